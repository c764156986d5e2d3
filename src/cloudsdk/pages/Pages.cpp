#include "cloudsdk/pages/Pages.h"

#include "cloudsdk/consents/Consents.h"

namespace Nimbus {
namespace PagesFile {

std::mutex presenterLock;
std::function<void(const PageRequest&)> presenter;

}  // namespace PagesFile

void PagePresenter::Install(std::function<void(const PageRequest&)> presenter) {
    bool installing = static_cast<bool>(presenter);
    {
        std::scoped_lock lock(PagesFile::presenterLock);
        PagesFile::presenter = std::move(presenter);
    }
    Native::Nimbus_PagePresenter_Set(installing ? OnPresent : nullptr);
}

void PagePresenter::Answer(NimbusId request, bool accepted) {
    Native::Nimbus_PagePresenter_Answer(request, accepted);
}

void PagePresenter::OnPresent(NimbusId request, std::int32_t kind, const char* locale, const char* address) {
    Bridge::Guard([&] {
        std::function<void(const PageRequest&)> present;
        {
            std::scoped_lock lock(PagesFile::presenterLock);
            present = PagesFile::presenter;
        }
        if (present) {
            present(PageRequest{request, static_cast<PageRequest::Kind>(kind), locale != nullptr ? locale : "",
                                address != nullptr ? address : ""});
        }
    });
    // The library called in here: a presenter's error waits for the next pump rather than unwinding through it.
}

TosDialog::TosDialog(IdentitySessionBase& session, const std::string& locale) {
    Adopt(Native::Nimbus_new_TosDialog_0(session.SharedHandle(), locale.c_str()), true);
    ConnectCallbacks();
}

TosDialog::TosDialog(IdentitySessionBase& session) {
    Adopt(Native::Nimbus_new_TosDialog_1(session.SharedHandle()), true);
    ConnectCallbacks();
}

TosDialog::TosDialog(IdentitySessionBase& session, const Consent& tosConsent) {
    Adopt(Native::Nimbus_new_TosDialog_2(session.SharedHandle(), Consent::GetHandle(tosConsent)), true);
    ConnectCallbacks();
}

void TosDialog::ConnectCallbacks() {
    Native::Nimbus_TosDialog_connect_callbacks(_handle, OnInitSuccess, OnDialogDismissed, OnError);
}

void TosDialog::Initialize(InitSuccessCallback onSuccess, ErrorCallback onError) {
    Start<false>([](NimbusHandle handle, NimbusId id) { Native::Nimbus_TosDialog_Initialize(handle, id, id); },
                 std::move(onSuccess), std::move(onError));
}

void TosDialog::Show(DialogDismissedCallback callback) {
    Start<false>([](NimbusHandle handle, NimbusId id) { Native::Nimbus_TosDialog_Show(handle, id); },
                 std::move(callback));
}

std::string TosDialog::TosConsentIdentifier() {
    return Bridge::TakeText(Native::Nimbus_TosDialog_TosConsentIdentifier());
}

void TosDialog::OnInitSuccess(NimbusId call, std::int32_t state) {
    Deliver<InitSuccessCallback>(call, false,
                                 [&](const InitSuccessCallback& handler) { handler(static_cast<TosState>(state)); });
}

void TosDialog::OnDialogDismissed(NimbusId call, std::int32_t state) {
    Deliver<DialogDismissedCallback>(
        call, false, [&](const DialogDismissedCallback& handler) { handler(static_cast<TosState>(state)); });
}

void TosDialog::OnError(NimbusId call, std::int32_t code, const char* message) {
    Deliver<ErrorCallback>(call, true, [&](const ErrorCallback& handler) {
        handler(static_cast<ErrorCode>(code), Bridge::FromNative(message));
    });
}

ErasureDialog::ErasureDialog(IdentitySessionBase& session, const std::string& locale) {
    Adopt(Native::Nimbus_new_ErasureDialog_0(session.SharedHandle(), locale.c_str()), true);
    ConnectCallbacks();
}

ErasureDialog::ErasureDialog(IdentitySessionBase& session) {
    Adopt(Native::Nimbus_new_ErasureDialog_1(session.SharedHandle()), true);
    ConnectCallbacks();
}

void ErasureDialog::ConnectCallbacks() {
    Native::Nimbus_ErasureDialog_connect_callbacks(_handle, OnInitSuccess, OnDialogDismissed, OnError);
}

void ErasureDialog::Initialize(InitSuccessCallback onSuccess, ErrorCallback onError) {
    Start<false>([](NimbusHandle handle, NimbusId id) { Native::Nimbus_ErasureDialog_Initialize(handle, id, id); },
                 std::move(onSuccess), std::move(onError));
}

void ErasureDialog::Show(DialogDismissedCallback callback) {
    Start<false>([](NimbusHandle handle, NimbusId id) { Native::Nimbus_ErasureDialog_Show(handle, id); },
                 std::move(callback));
}

void ErasureDialog::OnInitSuccess(NimbusId call) {
    Deliver<InitSuccessCallback>(call, false, [](const InitSuccessCallback& handler) { handler(); });
}

void ErasureDialog::OnDialogDismissed(NimbusId call) {
    Deliver<DialogDismissedCallback>(call, false, [](const DialogDismissedCallback& handler) { handler(); });
}

void ErasureDialog::OnError(NimbusId call, std::int32_t code, const char* message) {
    Deliver<ErrorCallback>(call, true, [&](const ErrorCallback& handler) {
        handler(static_cast<ErrorCode>(code), Bridge::FromNative(message));
    });
}

void PrivacyWeb::Open(IdentitySessionBase& session, const std::string& locale) {
    Native::Nimbus_PrivacyWeb_Open_0(session.SharedHandle(), locale.c_str());
    Bridge::ThrowPending();
}

void PrivacyWeb::Open(IdentitySessionBase& session, const std::string& locale,
                      const std::map<std::string, std::string>& customArguments) {
    NimbusHandle handle = session.SharedHandle();
    NativeStringDict native(customArguments);
    Native::Nimbus_PrivacyWeb_Open_1(handle, locale.c_str(), native.Handle());
    Bridge::ThrowPending();
}

void PrivacyWeb::OpenCustom(IdentitySessionBase& session, const std::string& locale, const std::string& baseUrl) {
    Native::Nimbus_PrivacyWeb_OpenCustom_0(session.SharedHandle(), locale.c_str(), baseUrl.c_str());
    Bridge::ThrowPending();
}

void PrivacyWeb::OpenCustom(IdentitySessionBase& session, const std::string& locale, const std::string& baseUrl,
                            const std::map<std::string, std::string>& customArguments) {
    NimbusHandle handle = session.SharedHandle();
    NativeStringDict native(customArguments);
    Native::Nimbus_PrivacyWeb_OpenCustom_1(handle, locale.c_str(), baseUrl.c_str(), native.Handle());
    Bridge::ThrowPending();
}

}  // namespace Nimbus
