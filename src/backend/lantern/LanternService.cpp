/*
 * Starts the remote-service library, opens a session and runs the consent, privacy and erasure
 * steps on it. Start initializes the library, raises the flag that lets LanternBehaviourHelper
 * pump it, and awaits a task that the session callbacks complete. On success SessionCreatedHandler
 * builds the objects that depend on the session. The dialog methods turn callbacks into tasks in
 * the same way, but answer a reported failure with false instead of an exception. Library start,
 * token and session opening are replaceable functions, and the constructor fills in those left
 * empty.
 */
#include "backend/lantern/LanternService.h"

#include "cloudsdk/application/NIMBUSSDK.h"
#include "cloudsdk/pages/Pages.h"
#include "engine/core/World.h"
#include "engine/scene/GameObject.h"
#include "shell/logging/Log.h"
#include "shell/ui/UiMessages.h"

namespace Zentor::Tidereach {
namespace LanternServiceFile {

const char* TosErrorName(Nimbus::TosDialog::ErrorCode code) {
    switch (code) {
        case Nimbus::TosDialog::ErrorCode::NetworkError:
            return "NetworkError";
        case Nimbus::TosDialog::ErrorCode::OtherError:
            return "OtherError";
    }
    // The switch has no default case, so a compiler can warn when the enum gains a value; an
    // unlisted value ends up here.
    return "Unknown";
}

const char* ErasureErrorName(Nimbus::ErasureDialog::ErrorCode code) {
    switch (code) {
        case Nimbus::ErasureDialog::ErrorCode::NetworkError:
            return "NetworkError";
        case Nimbus::ErasureDialog::ErrorCode::NotScheduledError:
            return "NotScheduledError";
        case Nimbus::ErasureDialog::ErrorCode::AlreadyErasedError:
            return "AlreadyErasedError";
        case Nimbus::ErasureDialog::ErrorCode::OtherError:
            return "OtherError";
    }
    return "Unknown";
}

// The default library start. The helper it creates stays idle until Start raises the initialized
// flag, and a given home is set before Initialize so that the library starts with it.
void StartLibrary(const LanternSettings& settings, const std::string& home) {
    LanternBehaviourHelper::Create();
    if (!home.empty()) {
        Nimbus::NIMBUSSDK::SetHome(home);
    }
    Nimbus::NIMBUSSDK::Initialize(settings.PublisherName, settings.ProductName);
}

}  // namespace LanternServiceFile

std::string ToString(Nimbus::Session::ErrorCode code) {
    using Code = Nimbus::Session::ErrorCode;
    switch (code) {
        case Code::ErrorInvalidParameters:
            return "ErrorInvalidParameters";
        case Code::ErrorPlayerNotFound:
            return "ErrorPlayerNotFound";
        case Code::ErrorPlayerDeleted:
            return "ErrorPlayerDeleted";
        case Code::ErrorNotAvailable:
            return "ErrorNotAvailable";
        case Code::ErrorNetworkFailure:
            return "ErrorNetworkFailure";
        case Code::ErrorSessionAlreadyInitialized:
            return "ErrorSessionAlreadyInitialized";
        case Code::ErrorBanned:
            return "ErrorBanned";
        case Code::ErrorOtherReason:
            return "ErrorOtherReason";
    }
    // An unlisted code is shown as its number, so the log and the exception text still identify
    // it.
    return std::to_string(static_cast<std::int32_t>(code));
}

// Does nothing when a helper already exists, so repeated calls leave one pump object.
void LanternBehaviourHelper::Create() {
    auto& world = Engine::World::Current();
    if (!world.FindObjectsOfType<LanternBehaviourHelper>(true).empty()) {
        return;
    }
    auto& object = world.CreateObject(ObjectName);
    object.MarkPersistent();
    object.AddComponent<LanternBehaviourHelper>();
}

// Create checks for an existing helper, but one added in another way does not pass through it, so
// each new helper looks for others and removes itself. It returns before subscribing and so
// forwards no pause or resume.
void LanternBehaviourHelper::OnCreated() {
    auto& world = Engine::World::Current();
    for (auto* other : world.FindObjectsOfType<LanternBehaviourHelper>(true)) {
        if (other != this) {
            world.Destroy(GetGameObject());  // one pump a process: the library must not be pumped twice a frame
            return;
        }
    }
    GetGameObject().MarkPersistent();
    world.Paused.Subscribe(*this, [] {
        // The application can pause before the library has started; the flag keeps such events
        // away from it.
        if (LanternService::IsLanternInitialized()) {
            Nimbus::Application::Suspend();
        }
    });
    world.Resumed.Subscribe(*this, [] {
        if (LanternService::IsLanternInitialized()) {
            Nimbus::Application::Activate();
        }
    });
}

// This per-frame pump is what delivers the library's callbacks. Without it the wait in Start for
// the session's outcome would not end.
void LanternBehaviourHelper::Update() {
    if (LanternService::IsLanternInitialized()) {
        Nimbus::Application::Update();
    }
}

LanternService::LanternService(std::shared_ptr<const LanternSettings> settings,
                               std::shared_ptr<const AuthService> authService, Game::MessengerService& hub,
                               LanternServiceOptions options)
    : _settings(std::move(settings)), _authService(std::move(authService)), _hub(hub), _options(std::move(options)) {
    if (!_settings) {
        throw Commons::ArgumentNullException("lanternSettings");
    }
    if (!_options.InitializeLantern) {
        // Captures the home by value, so the stored function does not depend on this object's
        // address.
        _options.InitializeLantern = [home = _options.LibraryHome](const LanternSettings& lantern) {
            LanternServiceFile::StartLibrary(lantern, home);
        };
    }
    if (!_options.RefreshToken) {
        // The token is read when the function is called, not when it is built. Without an auth
        // service it is an empty string.
        _options.RefreshToken = [auth = _authService] { return auth ? auth->RefreshToken() : std::string(); };
    }
    if (!_options.OpenSession) {
        auto settingsCopy = _settings;
        // Copied after the block above has filled in a default; in the opposite order this would
        // capture an empty function.
        auto refreshToken = _options.RefreshToken;
        _options.OpenSession = [settingsCopy, refreshToken](Nimbus::Session& session, std::function<void()> onOpened,
                                                            std::function<void(Nimbus::Session::ErrorCode)> onFailure) {
            if (settingsCopy->ShouldAttachSession) {
                // When attaching, the library's request for a token is taken as the sign that the
                // session is open; nullopt answers that request without supplying one.
                session.Attach(
                    Nimbus::Session::AttachedTokenUpdateRequestedCallback([onOpened]() -> std::optional<std::string> {
                        onOpened();
                        return std::nullopt;
                    }),
                    Nimbus::Session::FailureCallback(
                        [onFailure](Nimbus::Session::ErrorCode code) { onFailure(code); }));
            } else {
                // When restoring, the refresh token is fetched at this moment and success has a
                // callback of its own.
                session.Restore(refreshToken(), Nimbus::Session::NewSessionSuccessCallback([onOpened] { onOpened(); }),
                                Nimbus::Session::FailureCallback(
                                    [onFailure](Nimbus::Session::ErrorCode code) { onFailure(code); }));
            }
        };
    }
}

Nimbus::IdentitySessionParameters LanternService::BuildParameters() const {
    Nimbus::IdentitySessionParameters parameters;
    parameters.SetClientId(_settings->ClientId);
    parameters.SetClientSecret(_settings->Secret);
    parameters.SetClientVersion(_options.ClientVersion);
    parameters.SetDistributionChannel("GooglePlay");
    parameters.SetServerUrl(Nimbus::Application::ServerProduction());
    return parameters;
}

// The order matters: the library is initialized, then the flag is raised, then the session is
// made. If initialization throws, the flag stays down and the helper never calls into the library.
Commons::Task<> LanternService::Start() {
    Game::Log::Instance().Info("Using lantern id " + _settings->ClientId);
    _options.InitializeLantern(*_settings);
    // Release order lets a thread that reads the flag with acquire order also see everything the
    // initialization wrote.
    _isLanternInitialized.store(true, std::memory_order_release);
    _session = std::make_shared<Nimbus::Session>(BuildParameters());
    // The outcome arrives from the pump on the main thread; nothing polls for it.
    Commons::TaskSource<> opened;
    _options.OpenSession(
        *_session,
        [this, opened]() mutable {
            // Runs before the task completes, so whoever awaited Start finds the session's objects
            // already built.
            SessionCreatedHandler();
            opened.TrySetResult();
        },
        [opened](Nimbus::Session::ErrorCode code) mutable {
            auto message = "Cannot create session: " + ToString(code);
            Game::Log::Instance().Error(message);
            // The error is stored in the task and thrown at the co_await below, not inside the
            // library's callback.
            opened.TrySetException(std::make_exception_ptr(Commons::ApplicationException(message)));
        });
    try {
        co_await opened.GetTask();
    } catch (const std::exception&) {
        // Start-up stops here: the overlay keeps this text, and nothing that needs the session runs.
        _hub.Publish(Game::LoadingEventMessage("Failed to connect. Try again later..."));
        // Rethrown after the message is published, so the caller of Start also learns of the
        // failure.
        throw;
    }
}

// Needs _session, which Start sets before opening. It runs inside the success callback, and each
// object is built on that session.
void LanternService::SessionCreatedHandler() {
    _assets = std::make_shared<Nimbus::Assets>(*_session);
    _attribution = std::make_shared<Nimbus::Attribution>(*_session);
    _ads = std::make_shared<Nimbus::Ads>(*_session);
    _ads->StartSession();
    _analytics = std::make_shared<Nimbus::Analytics>(*_session);
}

void LanternService::OpenPrivacyWeb() {
    // Before Start has made a session there is nothing to open the page with, so the call is
    // ignored.
    if (!IsLanternInitialized() || !_session) {
        return;
    }
    Nimbus::PrivacyWeb::OpenCustom(*_session, "en-US", _settings->PrivacyAddress);
}

// Gives true when the terms were accepted earlier or are accepted now. False covers a refusal, a
// missing session and a dialog error alike; only the error is logged.
Commons::Task<bool> LanternService::HandleRequiredConsents(std::string locale) {
    if (!_session) {
        co_return false;
    }
    auto dialog = std::make_shared<Nimbus::TosDialog>(*_session, locale);
    Commons::TaskSource<bool> answered;
    dialog->Initialize(
        [dialog, answered](Nimbus::TosDialog::TosState state) mutable {
            // Terms already accepted settle the answer at once, and the player sees no dialog.
            if (state == Nimbus::TosDialog::TosState::TosStateAccepted) {
                answered.TrySetResult(true);
                return;
            }
            dialog->Show([answered](Nimbus::TosDialog::TosState answer) mutable {
                answered.TrySetResult(answer == Nimbus::TosDialog::TosState::TosStateAccepted);
            });
        },
        [answered](Nimbus::TosDialog::ErrorCode code, const std::string& message) mutable {
            Game::Log::Instance().Error(std::string(LanternServiceFile::TosErrorName(code)) + "   " + message);
            answered.TrySetResult(false);
        });
    co_return co_await answered.GetTask();
}

// Bridges the erasure dialog's callbacks to one awaited answer. A failure code such as
// NotScheduledError is logged and gives false, as does a missing session, so neither reaches the
// caller as an exception.
Commons::Task<bool> LanternService::HandleEraser(std::string locale) {
    if (!_session) {
        co_return false;
    }
    auto dialog = std::make_shared<Nimbus::ErasureDialog>(*_session, locale);
    Commons::TaskSource<bool> answered;
    dialog->Initialize(
        [dialog, answered]() mutable { answered.TrySetResult(true); },
        [answered](Nimbus::ErasureDialog::ErrorCode code, const std::string& message) mutable {
            Game::Log::Instance().Error(std::string(LanternServiceFile::ErasureErrorName(code)) + "   " + message);
            answered.TrySetResult(false);
        });
    co_return co_await answered.GetTask();
}

}  // namespace Zentor::Tidereach
