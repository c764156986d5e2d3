// The terms-of-service, erasure and privacy pages that the library shows for the session, and the seam through
// which the host shows them.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <string>

#include "cloudsdk/bridge/Bridge.h"
#include "cloudsdk/identity/Session.h"

namespace Nimbus {

class Consent;

/// A page the library wants shown. The host shows it its own way and answers with PagePresenter::Answer.
struct PageRequest {
    enum class Kind : std::int32_t {
        Terms = NimbusPageTerms,
        Erasure = NimbusPageErasure,
        Privacy = NimbusPagePrivacy
    };

    NimbusId Id = 0;
    Kind PageKind = Kind::Terms;
    std::string Locale;
    std::string Address;
};

class PagePresenter {
public:
    /// Installs the host's presenter; it runs on the thread that called the page up. Empty uninstalls.
    static void Install(std::function<void(const PageRequest&)> presenter);
    /// The player's answer: accepted the terms, confirmed the erasure; a privacy page needs none.
    static void Answer(NimbusId request, bool accepted);

private:
    static void OnPresent(NimbusId request, std::int32_t kind, const char* locale, const char* address);
};

class TosDialog : public AsyncProxy<TosDialog> {
public:
    static constexpr const char* ClassName = "Nimbus.TosDialog";
    static void DeleteNative(NimbusHandle handle) { Native::Nimbus_delete_TosDialog(handle); }

    enum class TosState : std::int32_t { TosStateUnknown = 0, TosStateNotAccepted = 1, TosStateAccepted = 2 };
    enum class ErrorCode : std::int32_t { NetworkError = 0, OtherError = 1 };

    NIMBUS_CALLBACK(TosDialog, InitSuccessCallback, void(TosState state));
    NIMBUS_CALLBACK(TosDialog, DialogDismissedCallback, void(TosState state));
    NIMBUS_CALLBACK(TosDialog, ErrorCallback, void(ErrorCode code, std::string message));

    TosDialog(IdentitySessionBase& session, const std::string& locale);
    explicit TosDialog(IdentitySessionBase& session);
    TosDialog(IdentitySessionBase& session, const Consent& tosConsent);

    void Initialize(InitSuccessCallback onSuccess, ErrorCallback onError);
    void Show(DialogDismissedCallback callback);
    TosState GetTosState() { return static_cast<TosState>(Native::Nimbus_TosDialog_GetTosState(Live())); }
    static std::string TosConsentIdentifier();
    static bool IsSupported() { return Native::Nimbus_TosDialog_IsSupported(); }

private:
    void ConnectCallbacks();
    static void OnInitSuccess(NimbusId call, std::int32_t state);
    static void OnDialogDismissed(NimbusId call, std::int32_t state);
    static void OnError(NimbusId call, std::int32_t code, const char* message);
};

class ErasureDialog : public AsyncProxy<ErasureDialog> {
public:
    static constexpr const char* ClassName = "Nimbus.ErasureDialog";
    static void DeleteNative(NimbusHandle handle) { Native::Nimbus_delete_ErasureDialog(handle); }

    enum class ErrorCode : std::int32_t {
        NetworkError = 0,
        NotScheduledError = 1,
        AlreadyErasedError = 2,
        OtherError = 3
    };

    NIMBUS_CALLBACK(ErasureDialog, InitSuccessCallback, void());
    NIMBUS_CALLBACK(ErasureDialog, DialogDismissedCallback, void());
    NIMBUS_CALLBACK(ErasureDialog, ErrorCallback, void(ErrorCode code, std::string message));

    ErasureDialog(IdentitySessionBase& session, const std::string& locale);
    explicit ErasureDialog(IdentitySessionBase& session);

    void Initialize(InitSuccessCallback onSuccess, ErrorCallback onError);
    void Show(DialogDismissedCallback callback);
    bool GetErasureCompleted() { return Native::Nimbus_ErasureDialog_GetErasureCompleted(Live()); }
    static bool IsSupported() { return Native::Nimbus_ErasureDialog_IsSupported(); }

private:
    void ConnectCallbacks();
    static void OnInitSuccess(NimbusId call);
    static void OnDialogDismissed(NimbusId call);
    static void OnError(NimbusId call, std::int32_t code, const char* message);
};

struct PrivacyWeb {
    static void Open(IdentitySessionBase& session, const std::string& locale);
    static void Open(IdentitySessionBase& session, const std::string& locale,
                     const std::map<std::string, std::string>& customArguments);
    static void OpenCustom(IdentitySessionBase& session, const std::string& locale, const std::string& baseUrl);
    static void OpenCustom(IdentitySessionBase& session, const std::string& locale, const std::string& baseUrl,
                           const std::map<std::string, std::string>& customArguments);
};

}  // namespace Nimbus
