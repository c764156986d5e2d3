#include "cloudsdk/consents/Consents.h"

namespace Nimbus {
namespace ConsentsFile {

/// A native list of copies of the sections, or null for none; the caller deletes it.
NimbusHandle SectionList(const std::optional<std::vector<Section>>& sections) {
    if (!sections) {
        return nullptr;
    }
    NimbusHandle list = Native::Nimbus_new_SectionList();
    for (const auto& section : *sections) {
        Native::Nimbus_SectionList_Add(list, Section::GetHandle(section));
    }
    return list;
}

NimbusHandle StringDict(const std::optional<std::map<std::string, std::string>>& values) {
    if (!values) {
        return nullptr;
    }
    NimbusHandle dict = Native::Nimbus_new_StringDict();
    for (const auto& [key, value] : *values) {
        Native::Nimbus_StringDict_Set(dict, key.c_str(), value.c_str());
    }
    return dict;
}

NimbusHandle StringList(const std::optional<std::vector<std::string>>& values) {
    if (!values) {
        return nullptr;
    }
    NimbusHandle list = Native::Nimbus_new_StringList();
    for (const auto& value : *values) {
        Native::Nimbus_StringList_Add(list, value.c_str());
    }
    return list;
}

struct Containers {
    NimbusHandle Sections;
    NimbusHandle Properties;
    NimbusHandle Grants;
    ~Containers() {
        if (Sections != nullptr) {
            Native::Nimbus_delete_SectionList(Sections);
        }
        if (Properties != nullptr) {
            Native::Nimbus_delete_StringDict(Properties);
        }
        if (Grants != nullptr) {
            Native::Nimbus_delete_StringList(Grants);
        }
    }
};

}  // namespace ConsentsFile

Section::Section(const std::string& id, const std::string& text, const std::string& locale, const std::string& url) {
    Adopt(Native::Nimbus_new_Consents_Section_0(id.c_str(), text.c_str(), locale.c_str(), url.c_str()), true);
}

Section::Section(const Section& other) : Proxy() {
    Adopt(Native::Nimbus_new_Consents_Section_1(GetHandle(other)), true);
}

Consent::Consent(const std::string& id, const std::string& version, ConsentAnswer answer,
                 const std::optional<std::vector<Section>>& sections,
                 const std::optional<std::map<std::string, std::string>>& properties,
                 const std::optional<std::vector<std::string>>& grants, std::int64_t modified) {
    ConsentsFile::Containers native{ConsentsFile::SectionList(sections), ConsentsFile::StringDict(properties),
                                    ConsentsFile::StringList(grants)};
    Adopt(Native::Nimbus_new_Consents_Consent_0(id.c_str(), version.c_str(), static_cast<std::int32_t>(answer),
                                                native.Sections, native.Properties, native.Grants, modified),
          true);
}

Consent::Consent(const Consent& other) : Proxy() {
    Adopt(Native::Nimbus_new_Consents_Consent_1(GetHandle(other)), true);
}

std::optional<std::vector<Section>> Consent::Sections() const {
    NimbusHandle list = Native::Nimbus_Consents_Consent_Sections_get(Live());
    Bridge::ThrowPending();
    if (list == nullptr) {
        return std::nullopt;
    }
    std::vector<Section> sections;
    auto size = Native::Nimbus_SectionList_Size(list);
    for (std::int32_t index = 0; index < size; ++index) {
        Section view(Native::Nimbus_SectionList_Get(list, index), false);
        sections.emplace_back(view);
    }
    return sections;
}

std::optional<std::map<std::string, std::string>> Consent::Properties() const {
    NimbusHandle dict = Native::Nimbus_Consents_Consent_Properties_get(Live());
    Bridge::ThrowPending();
    if (dict == nullptr) {
        return std::nullopt;
    }
    return BridgeTypeExtensions::ToDictionary(dict);
}

std::optional<std::vector<std::string>> Consent::Grants() const {
    NimbusHandle list = Native::Nimbus_Consents_Consent_Grants_get(Live());
    Bridge::ThrowPending();
    if (list == nullptr) {
        return std::nullopt;
    }
    return BridgeTypeExtensions::ToList(list);
}

void Consent::SetId(const std::string& value) {
    Native::Nimbus_Consents_Consent_Id_set(Live(), value.c_str());
    Bridge::ThrowPending();
}

void Consent::SetVersion(const std::string& value) {
    Native::Nimbus_Consents_Consent_Version_set(Live(), value.c_str());
    Bridge::ThrowPending();
}

void Consent::SetSections(const std::optional<std::vector<Section>>& value) {
    NimbusHandle handle = Live();
    ConsentsFile::Containers native{ConsentsFile::SectionList(value), nullptr, nullptr};
    Native::Nimbus_Consents_Consent_Sections_set(handle, native.Sections);
    Bridge::ThrowPending();
}

void Consent::SetProperties(const std::optional<std::map<std::string, std::string>>& value) {
    NimbusHandle handle = Live();
    ConsentsFile::Containers native{nullptr, ConsentsFile::StringDict(value), nullptr};
    Native::Nimbus_Consents_Consent_Properties_set(handle, native.Properties);
    Bridge::ThrowPending();
}

void Consent::SetGrants(const std::optional<std::vector<std::string>>& value) {
    NimbusHandle handle = Live();
    ConsentsFile::Containers native{nullptr, nullptr, ConsentsFile::StringList(value)};
    Native::Nimbus_Consents_Consent_Grants_set(handle, native.Grants);
    Bridge::ThrowPending();
}

Consents::Consents(IdentitySessionBase& session) {
    Adopt(Native::Nimbus_new_Consents(session.SharedHandle()), true);
    Native::Nimbus_Consents_connect_callbacks(_handle, OnUpdateAnswerSuccess, OnGetConsentsSuccess, OnError);
}

void Consents::GetConsents(const std::string& locale, GetConsentsSuccessCallback onSuccess, ErrorCallback onError) {
    Start<true>([&locale](NimbusHandle handle,
                          NimbusId id) { Native::Nimbus_Consents_GetConsents(handle, locale.c_str(), id, id); },
                std::move(onSuccess), std::move(onError));
}

void Consents::UpdateAnswer(const std::string& consentId, const std::string& consentVersion, Answer answer,
                            UpdateAnswerSuccessCallback onSuccess, ErrorCallback onError) {
    Start<true>(
        [&, answer](NimbusHandle handle, NimbusId id) {
            Native::Nimbus_Consents_UpdateAnswer(handle, consentId.c_str(), consentVersion.c_str(),
                                                 static_cast<std::int32_t>(answer), id, id);
        },
        std::move(onSuccess), std::move(onError));
}

void Consents::OnUpdateAnswerSuccess(NimbusId call) {
    Deliver<UpdateAnswerSuccessCallback>(call, false, [](const UpdateAnswerSuccessCallback& handler) { handler(); });
}

void Consents::OnGetConsentsSuccess(NimbusId call, NimbusHandle consents) {
    Deliver<GetConsentsSuccessCallback>(call, true, [&](const GetConsentsSuccessCallback& handler) {
        std::vector<Consent> copies;
        auto size = Native::Nimbus_ConsentList_Size(consents);
        for (std::int32_t index = 0; index < size; ++index) {
            Consent view(Native::Nimbus_ConsentList_Get(consents, index), false);
            copies.emplace_back(view);
        }
        handler(std::move(copies));
    });
}

void Consents::OnError(NimbusId call, std::int32_t code, const char* message) {
    Deliver<ErrorCallback>(call, true, [&](const ErrorCallback& handler) {
        handler(static_cast<ErrorCode>(code), Bridge::FromNative(message));
    });
}

}  // namespace Nimbus
