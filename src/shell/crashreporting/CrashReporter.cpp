/*
 * Writes a JSON report with a stack trace when the process terminates on an error. The module's
 * Initialize sets the data folder, then instantiates the settings object, whose OnCreated passes
 * folder, key and version to CrashReports::Start; only then can reporting be switched on, which
 * installs OnTerminate. These steps share one process-wide State, so their order matters.
 */
#include "shell/crashreporting/CrashReporter.h"

#include "engine/assets/Resources.h"
#include "engine/core/World.h"
#include "engine/platform/Application.h"
#include "engine/platform/Storage.h"
#include "foundation/errors/Exceptions.h"
#include "foundation/io/WholeFile.h"
#include "foundation/time/DateTimeProvider.h"

#include <boost/json.hpp>
#include <boost/stacktrace.hpp>

#include <atomic>
#include <mutex>
#include <sstream>

namespace Zentor::Tidereach::Game {
namespace CrashReporterFile {

struct State {
    std::mutex Mutex;
    bool Started = false;
    CrashReports::Settings Settings;
    // The handler that OnTerminate took the place of, called after the report and put back when
    // reporting is switched off.
    std::terminate_handler Previous = nullptr;
    bool Reporting = false;
    // Atomic because WriteReport advances it after letting go of the mutex.
    std::atomic<int> Sequence{0};
    std::filesystem::path DataFolder;
};

State& Shared() {
    static State state;
    return state;
}

// An exception_ptr can't be read directly, so the error is thrown again and caught here to get at
// its message.
std::string Describe(const std::exception_ptr& error) {
    if (!error) {
        return "no exception";
    }
    try {
        std::rethrow_exception(error);
    } catch (const std::exception& exception) {
        return exception.what();
    } catch (...) {
        return "an exception that is not a std::exception";
    }
}

[[noreturn]] void OnTerminate() {
    // std::terminate can also be reached with no exception in flight; the report's message is then
    // "no exception".
    CrashReports::WriteReport("uncaught exception", std::current_exception());
    auto previous = Shared().Previous;
    if (previous != nullptr) {
        previous();
    }
    // A terminate handler must not return, so the process ends here even if the previous handler
    // comes back or there was none.
    std::abort();
}

/// A folder name from the settings may not leave the data folder.
bool IsPlainFolderName(const std::filesystem::path& folder) {
    // Joining an absolute path to the data folder would replace that folder, and ".." would climb
    // out of it. "crashes/old" passes, "../crashes" does not.
    if (folder.empty() || folder.is_absolute() || folder.has_root_name()) {
        return false;
    }
    for (const auto& part : folder) {
        if (part == ".." || part == ".") {
            return false;
        }
    }
    return true;
}

}  // namespace CrashReporterFile

void CrashReports::Start(Settings settings) {
    auto& state = CrashReporterFile::Shared();
    std::scoped_lock lock(state.Mutex);
    state.Settings = std::move(settings);
    state.Started = true;
}

bool CrashReports::IsStarted() {
    auto& state = CrashReporterFile::Shared();
    std::scoped_lock lock(state.Mutex);
    return state.Started;
}

void CrashReports::SetReportUncaughtExceptions(bool report) {
    auto& state = CrashReporterFile::Shared();
    std::scoped_lock lock(state.Mutex);
    if (report && !state.Started) {
        throw Commons::InvalidOperationException("Crash reporting has not been started.");
    }
    // Switching on twice would otherwise save OnTerminate as its own previous handler, and it
    // would then call itself without end.
    if (report == state.Reporting) {
        return;
    }
    if (report) {
        state.Previous = std::set_terminate(&CrashReporterFile::OnTerminate);
    } else {
        std::set_terminate(state.Previous);
        state.Previous = nullptr;
    }
    state.Reporting = report;
}

bool CrashReports::IsReportingUncaughtExceptions() {
    auto& state = CrashReporterFile::Shared();
    std::scoped_lock lock(state.Mutex);
    return state.Reporting;
}

std::filesystem::path CrashReports::WriteReport(std::string_view reason, const std::exception_ptr& error) {
    auto& state = CrashReporterFile::Shared();
    Settings settings;
    {
        std::scoped_lock lock(state.Mutex);
        if (!state.Started) {
            return {};
        }
        // Copied so that the mutex is free again before the slow work of tracing and writing
        // begins.
        settings = state.Settings;
    }
    std::ostringstream trace;
    trace << boost::stacktrace::stacktrace();
    auto now = Commons::DateTimeProvider::UtcNow();
    boost::json::object report{{"ApplicationKey", settings.ApplicationKey},
                               {"Version", settings.Version},
                               {"Time", now.ToString()},
                               {"Reason", std::string(reason)},
                               {"Message", CrashReporterFile::Describe(error)},
                               {"StackTrace", trace.str()}};
    std::error_code failure;
    // The error code is not looked at: if the folder can't be made, the write below fails and the
    // caller gets an empty path.
    std::filesystem::create_directories(settings.Folder, failure);
    // The sequence number keeps reports from the same clock tick apart: the first in a process
    // ends in "-0.json", the next in "-1.json".
    auto name = "crash-" + std::to_string(now.Ticks()) + "-" + std::to_string(state.Sequence.fetch_add(1)) + ".json";
    auto file = settings.Folder / name;
    try {
        Commons::WriteFileReplacing(file, boost::json::serialize(report));
    } catch (const std::exception&) {
        // A report that can't be kept must not become a second failure while the first is reported.
        return {};
    }
    return file;
}

void CrashReporter::Describe(Engine::Fields<CrashReporter>& fields) {
    fields.Add("_applicationKey", &CrashReporter::_applicationKey).Add("_reportFolder", &CrashReporter::_reportFolder);
}

void CrashReporter::SetDataFolder(std::filesystem::path folder) {
    auto& state = CrashReporterFile::Shared();
    std::scoped_lock lock(state.Mutex);
    state.DataFolder = std::move(folder);
}

void CrashReporter::OnCreated() {
    std::filesystem::path dataFolder;
    {
        auto& state = CrashReporterFile::Shared();
        std::scoped_lock lock(state.Mutex);
        dataFolder = state.DataFolder;
    }
    if (dataFolder.empty()) {
        dataFolder = Engine::DataFolder();
    }
    std::filesystem::path folder = _reportFolder;
    // An unsuitable name is replaced as a whole, not repaired: "../logs" and an empty name both
    // become "crashes".
    if (!CrashReporterFile::IsPlainFolderName(folder)) {
        folder = DefaultFolder;
    }
    CrashReports::Start({dataFolder / folder, _applicationKey, Engine::ApplicationInfo::Current().Version});
}

std::shared_ptr<const Engine::Template> CrashReporterLoader::Load() {
    return Engine::Resources::Load<Engine::Template>(ResourcePath);
}

CrashReportModule::CrashReportModule(Engine::World& world, std::filesystem::path dataFolder, TemplateLoader loader)
    : _world(&world), _dataFolder(std::move(dataFolder)), _loader(std::move(loader)) {
    // Calling an empty std::function throws, so the default is filled in here and Initialize can
    // call the loader without a check.
    if (!_loader) {
        _loader = &CrashReporterLoader::Load;
    }
}

void CrashReportModule::Initialize() {
    auto settings = _loader();
    if (!settings) {
        throw Commons::ItemNotFoundException("The crash reporter's settings '" +
                                             std::string(CrashReporterLoader::ResourcePath) + "' load nothing.");
    }
    // Has to come before Instantiate, because OnCreated reads this folder when it starts the
    // library.
    CrashReporter::SetDataFolder(_dataFolder);
    auto& object = settings->Instantiate(*_world);
    object.MarkPersistent();
    // Throws unless Start has been called, so the settings template must carry a CrashReporter
    // whose OnCreated has run by this point.
    CrashReports::SetReportUncaughtExceptions(true);
}

}  // namespace Zentor::Tidereach::Game
