// The player's consents: listed for a locale, answered one version at a time.
#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "cloudsdk/bridge/Bridge.h"
#include "cloudsdk/identity/Session.h"

namespace Nimbus {

enum class ConsentAnswer : std::int32_t { NotAnswered = 0, Obsolete = 1, Yes = 2, No = 3 };

class Section : public Proxy<Section> {
public:
    static constexpr const char* ClassName = "Nimbus.Consents.Section";
    static void DeleteNative(NimbusHandle handle) { Native::Nimbus_delete_Consents_Section(handle); }

    Section(const std::string& id, const std::string& text, const std::string& locale, const std::string& url);
    Section(const Section& other);
    Section(NimbusHandle handle, bool owns) : Proxy(handle, owns) {}

#define NIMBUS_SECTION_TEXT(Name)                                                                                  \
    std::string Name() const { return Bridge::CheckedText(Native::Nimbus_Consents_Section_##Name##_get(Live())); } \
    void Set##Name(const std::string& value) {                                                                     \
        Native::Nimbus_Consents_Section_##Name##_set(Live(), value.c_str());                                       \
        Bridge::ThrowPending();                                                                                    \
    }
    NIMBUS_SECTION_TEXT(Id)
    NIMBUS_SECTION_TEXT(Text)
    NIMBUS_SECTION_TEXT(Locale)
    NIMBUS_SECTION_TEXT(Url)
#undef NIMBUS_SECTION_TEXT
};

class Consent : public Proxy<Consent> {
public:
    static constexpr const char* ClassName = "Nimbus.Consents.Consent";
    static void DeleteNative(NimbusHandle handle) { Native::Nimbus_delete_Consents_Consent(handle); }

    /// Absent containers stay absent: none is not the same as empty.
    Consent(const std::string& id, const std::string& version, ConsentAnswer answer,
            const std::optional<std::vector<Section>>& sections,
            const std::optional<std::map<std::string, std::string>>& properties,
            const std::optional<std::vector<std::string>>& grants, std::int64_t modified);
    Consent(const Consent& other);
    Consent(NimbusHandle handle, bool owns) : Proxy(handle, owns) {}

    std::string Id() const { return Bridge::CheckedText(Native::Nimbus_Consents_Consent_Id_get(Live())); }
    std::string Version() const { return Bridge::CheckedText(Native::Nimbus_Consents_Consent_Version_get(Live())); }
    ConsentAnswer Answer() const {
        return static_cast<ConsentAnswer>(Native::Nimbus_Consents_Consent_Answer_get(Live()));
    }
    std::int64_t Modified() const { return Native::Nimbus_Consents_Consent_Modified_get(Live()); }
    std::optional<std::vector<Section>> Sections() const;
    std::optional<std::map<std::string, std::string>> Properties() const;
    std::optional<std::vector<std::string>> Grants() const;

    void SetId(const std::string& value);
    void SetVersion(const std::string& value);
    void SetAnswer(ConsentAnswer value) {
        Native::Nimbus_Consents_Consent_Answer_set(Live(), static_cast<std::int32_t>(value));
    }
    void SetModified(std::int64_t value) { Native::Nimbus_Consents_Consent_Modified_set(Live(), value); }
    void SetSections(const std::optional<std::vector<Section>>& value);
    void SetProperties(const std::optional<std::map<std::string, std::string>>& value);
    void SetGrants(const std::optional<std::vector<std::string>>& value);
};

class Consents : public AsyncProxy<Consents> {
public:
    static constexpr const char* ClassName = "Nimbus.Consents";
    static void DeleteNative(NimbusHandle handle) { Native::Nimbus_delete_Consents(handle); }

    using Answer = ConsentAnswer;
    enum class ErrorCode : std::int32_t { NetworkError = 0, InvalidParameters = 1, OtherError = 2 };

    NIMBUS_CALLBACK(Consents, GetConsentsSuccessCallback, void(std::vector<Consent> consents));
    NIMBUS_CALLBACK(Consents, UpdateAnswerSuccessCallback, void());
    NIMBUS_CALLBACK(Consents, ErrorCallback, void(ErrorCode errorCode, std::string message));

    explicit Consents(IdentitySessionBase& session);

    void GetConsents(const std::string& locale, GetConsentsSuccessCallback onSuccess, ErrorCallback onError);
    void UpdateAnswer(const std::string& consentId, const std::string& consentVersion, Answer answer,
                      UpdateAnswerSuccessCallback onSuccess, ErrorCallback onError);

private:
    static void OnUpdateAnswerSuccess(NimbusId call);
    static void OnGetConsentsSuccess(NimbusId call, NimbusHandle consents);
    static void OnError(NimbusId call, std::int32_t code, const char* message);
};

}  // namespace Nimbus
