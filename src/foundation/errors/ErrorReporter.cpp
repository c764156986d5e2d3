/*
 * Keeps one process-wide reporter behind a mutex; ReportError copies it out and calls it, and
 * formats a line of its own only when the copy is empty.
 */
#include "foundation/errors/ErrorReporter.h"

#include <cstdio>
#include <mutex>

#include "foundation/errors/Exceptions.h"

namespace Zentor::Commons {
namespace {

std::mutex& ReporterMutex() {
    static std::mutex mutex;
    return mutex;
}

ErrorReporterFunction& InstalledReporter() {
    // Built on first use, so errors reported during static initialization find it ready.
    static ErrorReporterFunction reporter;
    return reporter;
}

}  // namespace

void ReportError(const std::exception_ptr& error, std::string_view context) {
    ErrorReporterFunction reporter;
    {
        std::lock_guard lock(ReporterMutex());
        // Copied so that the call runs after the lock is released; a reporter that itself calls
        // ReportError or SetErrorReporter would otherwise deadlock on this mutex.
        reporter = InstalledReporter();
    }
    if (reporter) {
        reporter(error, context);
        return;
    }
    auto message = DescribeError(error);
    // The view need not end in a NUL, so its length is passed as the precision.
    std::fprintf(stderr, "%.*s: %s\n", static_cast<int>(context.size()), context.data(), message.c_str());
}

void SetErrorReporter(ErrorReporterFunction reporter) {
    std::lock_guard lock(ReporterMutex());
    InstalledReporter() = std::move(reporter);
}

}  // namespace Zentor::Commons
