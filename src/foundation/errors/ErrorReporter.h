// Where errors go that no caller can receive: a failed task nobody awaited, a throwing callback run by a scheduler.
// Until the game installs its log, they are written to the standard error stream.
#pragma once

#include <exception>
#include <functional>
#include <string_view>

namespace Zentor::Commons {

using ErrorReporterFunction = std::function<void(const std::exception_ptr& error, std::string_view context)>;

/// Reports error, with a few words on where it was caught.
void ReportError(const std::exception_ptr& error, std::string_view context);

/// Installs the reporter for the whole process; an empty function restores the default.
void SetErrorReporter(ErrorReporterFunction reporter);

}  // namespace Zentor::Commons
