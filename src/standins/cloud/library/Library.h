// The state of the local cloud library that every entry point shares: registered reporters and text factory,
// the callback queue, the settings, the host's page presenter.
#pragma once

#include <cstdint>
#include <exception>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "cloudsdk/bridge/NimbusApi.h"
#include "standins/cloud/library/LibrarySettings.h"

namespace Nimbus::Local {

/// The kinds the binding's reporters raise, in the order they were registered.
enum class ErrorKind {
    Application,
    Arithmetic,
    DivideByZero,
    IndexOutOfRange,
    InvalidCast,
    InvalidOperation,
    InputOutput,
    NullReference,
    OutOfMemory,
    Overflow,
    System,
    Argument,
    ArgumentNull,
    ArgumentOutOfRange
};

/// Raised inside the library and turned into a report at the entry point.
struct Failure {
    ErrorKind Kind;
    std::string Message;
    std::string ParamName;
};

class Library {
public:
    static Library& Instance();

    NimbusErrorReporter Plain[11] = {};
    NimbusArgumentErrorReporter Argument[3] = {};
    NimbusTextFactory TextFactory = nullptr;
    NimbusLogger Logger = nullptr;
    NimbusPagePresenter Presenter = nullptr;

    void Report(const Failure& failure) const;
    /// A text made by the binding's factory, as every text result must be.
    char* Text(const std::string& text) const;

    /// Queues work for the next Update; callbacks reach the binding only from there.
    void Post(std::function<void()> work);
    void Update();

    /// Starts in home; an empty home takes the one the host set last (once), else the default.
    void Start(const std::filesystem::path& home);
    /// The home of the next start that names none.
    void SetHome(const std::filesystem::path& home);
    /// Writes who started the library into application.json of the data folder; a failed write is let pass.
    void RecordApplication(const std::string& publisherName, const std::string& productName);
    const LibrarySettings& Settings();
    std::filesystem::path DataFile(const std::string& name);

    /// Page requests waiting for the host's answer.
    NimbusId AskPage(std::int32_t kind, const std::string& locale, const std::string& address,
                     std::function<void(bool)> answer);
    void AnswerPage(NimbusId request, bool accepted);
    /// Installs or removes the host's presenter; taken under the lock that the pump reads it under.
    void SetPresenter(NimbusPagePresenter presenter);

private:
    std::recursive_mutex _lock;
    std::vector<std::function<void()>> _queue;
    bool _updating = false;
    bool _started = false;
    std::filesystem::path _nextHome;
    LibrarySettings _settings;
    NimbusId _lastPage = 0;
    std::map<NimbusId, std::function<void(bool)>> _pages;
};

/// Raises a Failure for a missing text or handle argument.
const char* RequireText(const char* text, const char* name);
template <class T>
T& RequireHandle(NimbusHandle handle, const char* name) {
    if (handle == nullptr) {
        throw Failure{ErrorKind::ArgumentNull, "Value cannot be null.", name};
    }
    return *static_cast<T*>(handle);
}

/// Runs an entry point's body: no error leaves through the C boundary, each one becomes a report.
template <class Result, class Body>
Result Entry(Result fallback, Body&& body) noexcept {
    try {
        return body();
    } catch (const Failure& failure) {
        Library::Instance().Report(failure);
    } catch (const std::exception& error) {
        Library::Instance().Report(Failure{ErrorKind::System, error.what(), {}});
    } catch (...) {
        Library::Instance().Report(Failure{ErrorKind::System, "Unknown failure in the cloud library.", {}});
    }
    return fallback;
}
template <class Body>
void EntryVoid(Body&& body) noexcept {
    Entry(0, [&] {
        body();
        return 0;
    });
}

}  // namespace Nimbus::Local

extern "C" {
#define NIMBUS_DECLARE_ENTRY(name, result, parameters) result name parameters;
NIMBUS_ENTRY_POINTS(NIMBUS_DECLARE_ENTRY)
#undef NIMBUS_DECLARE_ENTRY
}
