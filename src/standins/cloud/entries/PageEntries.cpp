// The terms, erasure and privacy pages, shown through the presenter that the host installs.
#include <algorithm>
#include <boost/json.hpp>
#include <cctype>
#include <chrono>

#include "standins/cloud/library/Files.h"
#include "standins/cloud/library/Identity.h"

using namespace Nimbus::Local;

namespace PageEntries {

constexpr std::int32_t TosNotAccepted = 1;
constexpr std::int32_t TosAccepted = 2;
constexpr std::int32_t ErasureScheduled = 1;
constexpr const char* TermsAddress = "local://nimbus/terms";
constexpr const char* ErasureAddress = "local://nimbus/erasure";
constexpr const char* PrivacyAddress = "local://nimbus/privacy";

struct DialogCallbacks {
    NimbusCallCodeCallback InitSuccess = nullptr;
    NimbusCallCodeCallback Dismissed = nullptr;
    NimbusCallCodeTextCallback Error = nullptr;
};

struct ErasureDialogCallbacks {
    NimbusCallIdCallback InitSuccess = nullptr;
    NimbusCallIdCallback Dismissed = nullptr;
    NimbusCallCodeTextCallback Error = nullptr;
};

struct TosDialogObject {
    IdentityReference Identity;
    std::string Locale;
    std::shared_ptr<DialogCallbacks> Callbacks = std::make_shared<DialogCallbacks>();
};

struct ErasureDialogObject {
    IdentityReference Identity;
    std::string Locale;
    std::shared_ptr<ErasureDialogCallbacks> Callbacks = std::make_shared<ErasureDialogCallbacks>();
};

bool TermsAccepted() {
    auto value = Files::ReadJson(Library::Instance().DataFile("terms.json"), boost::json::object());
    const auto* accepted = value.is_object() ? value.as_object().if_contains("Accepted") : nullptr;
    return accepted != nullptr && accepted->is_bool() && accepted->as_bool();
}

std::int32_t TermsState() {
    return TermsAccepted() ? TosAccepted : TosNotAccepted;
}

/// A caller's argument as it goes into an address: anything but unreserved characters is escaped, so a value can
/// neither add arguments of its own nor change the address it is appended to.
std::string EscapeArgument(const std::string& text) {
    static const char* digits = "0123456789ABCDEF";
    std::string escaped;
    for (unsigned char character : text) {
        if (std::isalnum(character) != 0 || character == '-' || character == '_' || character == '.' ||
            character == '~') {
            escaped += static_cast<char>(character);
        } else {
            escaped += '%';
            escaped += digits[character >> 4];
            escaped += digits[character & 0x0f];
        }
    }
    return escaped;
}

std::string WithArguments(std::string address, const StringMap* arguments) {
    if (arguments == nullptr) {
        return address;
    }
    char separator = address.find('?') == std::string::npos ? '?' : '&';
    for (const auto& [key, value] : arguments->Entries) {
        address += separator + EscapeArgument(key) + "=" + EscapeArgument(value);
        separator = '&';
    }
    return address;
}

void OpenPrivacy(NimbusHandle session, const char* locale, const std::string& address) {
    IdentityOf(session);
    Library::Instance().AskPage(NimbusPagePrivacy, RequireText(locale, "locale"), address, [](bool) {});
}

}  // namespace PageEntries

using namespace PageEntries;

extern "C" {

NimbusHandle Nimbus_new_TosDialog_0(NimbusHandle session, const char* locale) {
    return Entry<NimbusHandle>(nullptr,
                               [&] { return new TosDialogObject{IdentityOf(session), RequireText(locale, "locale")}; });
}
NimbusHandle Nimbus_new_TosDialog_1(NimbusHandle session) {
    return Entry<NimbusHandle>(nullptr, [&] { return new TosDialogObject{IdentityOf(session), "en-US"}; });
}
NimbusHandle Nimbus_new_TosDialog_2(NimbusHandle session, NimbusHandle consent) {
    return Entry<NimbusHandle>(nullptr, [&] {
        RequireHandle<ConsentRecord>(consent, "tosConsent");
        return new TosDialogObject{IdentityOf(session), "en-US"};
    });
}
void Nimbus_delete_TosDialog(NimbusHandle handle) {
    delete static_cast<TosDialogObject*>(handle);
}
void Nimbus_TosDialog_connect_callbacks(NimbusHandle handle, NimbusCallCodeCallback initSuccess,
                                        NimbusCallCodeCallback dismissed, NimbusCallCodeTextCallback error) {
    EntryVoid([&] { *Self<TosDialogObject>(handle).Callbacks = DialogCallbacks{initSuccess, dismissed, error}; });
}
void Nimbus_TosDialog_Initialize(NimbusHandle handle, NimbusId success, NimbusId) {
    EntryVoid([&] {
        auto callbacks = Self<TosDialogObject>(handle).Callbacks;
        Library::Instance().Post([callbacks, success] {
            if (callbacks->InitSuccess != nullptr) {
                callbacks->InitSuccess(success, TermsState());
            }
        });
    });
}
void Nimbus_TosDialog_Show(NimbusHandle handle, NimbusId dismissed) {
    EntryVoid([&] {
        auto& dialog = Self<TosDialogObject>(handle);
        auto callbacks = dialog.Callbacks;
        auto answer = [callbacks, dismissed](bool accepted) {
            if (accepted) {
                try {
                    Files::WriteJson(Library::Instance().DataFile("terms.json"), {{"Accepted", true}});
                } catch (const std::exception&) {
                    // Not remembered this time: the dialog still closes, reporting the terms as they stand.
                }
            }
            if (callbacks->Dismissed != nullptr) {
                callbacks->Dismissed(dismissed, TermsState());
            }
        };
        if (Library::Instance().AskPage(NimbusPageTerms, dialog.Locale, TermsAddress, answer) == 0) {
            // Without a presenter nothing can be shown: the dialog closes at once, the terms as they were.
            Library::Instance().Post([answer] { answer(false); });
        }
    });
}
std::int32_t Nimbus_TosDialog_GetTosState(NimbusHandle handle) {
    return Entry<std::int32_t>(0, [&] {
        Self<TosDialogObject>(handle);
        return TermsState();
    });
}
char* Nimbus_TosDialog_TosConsentIdentifier() {
    return Library::Instance().Text("terms-of-service");
}
bool Nimbus_TosDialog_IsSupported() {
    return true;
}

NimbusHandle Nimbus_new_ErasureDialog_0(NimbusHandle session, const char* locale) {
    return Entry<NimbusHandle>(
        nullptr, [&] { return new ErasureDialogObject{IdentityOf(session), RequireText(locale, "locale")}; });
}
NimbusHandle Nimbus_new_ErasureDialog_1(NimbusHandle session) {
    return Entry<NimbusHandle>(nullptr, [&] { return new ErasureDialogObject{IdentityOf(session), "en-US"}; });
}
void Nimbus_delete_ErasureDialog(NimbusHandle handle) {
    delete static_cast<ErasureDialogObject*>(handle);
}
void Nimbus_ErasureDialog_connect_callbacks(NimbusHandle handle, NimbusCallIdCallback initSuccess,
                                            NimbusCallIdCallback dismissed, NimbusCallCodeTextCallback error) {
    EntryVoid(
        [&] { *Self<ErasureDialogObject>(handle).Callbacks = ErasureDialogCallbacks{initSuccess, dismissed, error}; });
}
void Nimbus_ErasureDialog_Initialize(NimbusHandle handle, NimbusId success, NimbusId) {
    EntryVoid([&] {
        auto callbacks = Self<ErasureDialogObject>(handle).Callbacks;
        Library::Instance().Post([callbacks, success] {
            if (callbacks->InitSuccess != nullptr) {
                callbacks->InitSuccess(success);
            }
        });
    });
}
void Nimbus_ErasureDialog_Show(NimbusHandle handle, NimbusId dismissed) {
    EntryVoid([&] {
        auto& dialog = Self<ErasureDialogObject>(handle);
        auto callbacks = dialog.Callbacks;
        auto answer = [callbacks, dismissed](bool confirmed) {
            if (confirmed) {
                auto now = std::chrono::duration_cast<std::chrono::milliseconds>(
                               std::chrono::system_clock::now().time_since_epoch())
                               .count();
                Files::WriteJson(Library::Instance().DataFile("erasure.json"),
                                 {{"State", ErasureScheduled},
                                  {"Created", now},
                                  {"LastModified", now},
                                  {"ScheduledErasure", now + 30LL * 24 * 60 * 60 * 1000}});
            }
            if (callbacks->Dismissed != nullptr) {
                callbacks->Dismissed(dismissed);
            }
        };
        if (Library::Instance().AskPage(NimbusPageErasure, dialog.Locale, ErasureAddress, answer) == 0) {
            Library::Instance().Post([answer] { answer(false); });
        }
    });
}
bool Nimbus_ErasureDialog_GetErasureCompleted(NimbusHandle handle) {
    return Entry<bool>(false, [&] {
        Self<ErasureDialogObject>(handle);
        auto value = Files::ReadJson(Library::Instance().DataFile("erasure.json"), boost::json::object());
        const auto* state = value.is_object() ? value.as_object().if_contains("State") : nullptr;
        return state != nullptr && state->is_int64() && state->as_int64() >= ErasureScheduled;
    });
}
bool Nimbus_ErasureDialog_IsSupported() {
    return true;
}

void Nimbus_PrivacyWeb_Open_0(NimbusHandle session, const char* locale) {
    EntryVoid([&] { OpenPrivacy(session, locale, PrivacyAddress); });
}
void Nimbus_PrivacyWeb_Open_1(NimbusHandle session, const char* locale, NimbusHandle customArguments) {
    EntryVoid([&] {
        OpenPrivacy(session, locale,
                    WithArguments(PrivacyAddress, &RequireHandle<StringMap>(customArguments, "customArguments")));
    });
}
void Nimbus_PrivacyWeb_OpenCustom_0(NimbusHandle session, const char* locale, const char* baseUrl) {
    EntryVoid([&] { OpenPrivacy(session, locale, RequireText(baseUrl, "baseUrl")); });
}
void Nimbus_PrivacyWeb_OpenCustom_1(NimbusHandle session, const char* locale, const char* baseUrl,
                                    NimbusHandle customArguments) {
    EntryVoid([&] {
        OpenPrivacy(session, locale,
                    WithArguments(RequireText(baseUrl, "baseUrl"),
                                  &RequireHandle<StringMap>(customArguments, "customArguments")));
    });
}

}  // extern "C"
