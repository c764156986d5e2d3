// Consents, account erasure and the data summary, answered from local files.
#include <algorithm>
#include <boost/json.hpp>
#include <chrono>

#include "foundation/hashing/Hex.h"
#include "standins/cloud/library/Files.h"
#include "standins/cloud/library/Identity.h"

using namespace Nimbus::Local;

namespace AccountEntries {

constexpr std::int32_t InvalidParameters = 1;
constexpr std::int32_t ConsentsOtherError = 2;
constexpr std::int32_t AccountOtherError = 1;
constexpr std::int32_t StateNotScheduled = 0;
constexpr std::int32_t StateScheduled = 1;
constexpr std::int32_t StateSucceeded = 3;
constexpr std::int64_t ErasureDelayMillis = 30LL * 24 * 60 * 60 * 1000;

std::int64_t AccountNowMillis() {
    return std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::system_clock::now().time_since_epoch())
        .count();
}

struct ConsentsCallbacks {
    NimbusCallIdCallback UpdateSuccess = nullptr;
    NimbusCallHandleCallback GetSuccess = nullptr;
    NimbusCallCodeTextCallback Error = nullptr;
};

struct ConsentsObject {
    IdentityReference Identity;
    std::shared_ptr<ConsentsCallbacks> Callbacks = std::make_shared<ConsentsCallbacks>();
};

/// The consents this library asks for, each with the player's stored answer.
std::vector<ConsentRecord> KnownConsents(const std::string& locale) {
    auto consent = [&locale](const char* id, const char* section, const char* title, const char* address,
                             const char* grant) {
        ConsentRecord record;
        record.Id = id;
        record.Version = "1";
        record.Sections = std::vector<SectionRecord>{{section, title, locale, address}};
        record.Grants = std::vector<std::string>{grant};
        return record;
    };
    std::vector<ConsentRecord> consents{
        consent("terms-of-service", "terms", "Terms of service", "local://nimbus/terms", "play"),
        consent("analytics", "analytics", "Usage statistics", "local://nimbus/privacy", "analytics"),
    };

    auto answers = Files::ReadJson(Library::Instance().DataFile("consents.json"), boost::json::object());
    for (auto& consent : consents) {
        const auto* answer = answers.is_object() ? answers.as_object().if_contains(consent.Id) : nullptr;
        if (answer == nullptr || !answer->is_object()) {
            continue;
        }
        const auto& object = answer->as_object();
        const auto* version = object.if_contains("Version");
        const auto* value = object.if_contains("Answer");
        const auto* modified = object.if_contains("Modified");
        if (version == nullptr || !version->is_string() || value == nullptr || !value->is_int64()) {
            continue;
        }
        // An answer to an older version of the text no longer counts.
        consent.Answer =
            std::string(version->as_string()) == consent.Version ? static_cast<std::int32_t>(value->as_int64()) : 1;
        consent.Modified = modified != nullptr && modified->is_int64() ? modified->as_int64() : 0;
    }
    return consents;
}

struct EraserCallbacks {
    NimbusCallHandleCallback Success = nullptr;
    NimbusCallCodeTextCallback Error = nullptr;
    NimbusCallIdCallback CancelSuccess = nullptr;
};

struct EraserObject {
    IdentityReference Identity;
    std::shared_ptr<EraserCallbacks> Callbacks = std::make_shared<EraserCallbacks>();
};

struct SummaryCallbacks {
    NimbusCallHandleCallback Success = nullptr;
    NimbusCallCodeTextCallback Error = nullptr;
};

struct SummaryObject {
    IdentityReference Identity;
    std::shared_ptr<SummaryCallbacks> Callbacks = std::make_shared<SummaryCallbacks>();
};

ErasureRecord ReadErasure() {
    auto value = Files::ReadJson(Library::Instance().DataFile("erasure.json"), boost::json::object());
    ErasureRecord erasure;
    if (!value.is_object()) {
        return erasure;
    }
    auto read = [&](const char* key) -> std::int64_t {
        const auto* item = value.as_object().if_contains(key);
        return item != nullptr && item->is_int64() ? item->as_int64() : 0;
    };
    erasure.State = static_cast<std::int32_t>(read("State"));
    erasure.Created = read("Created");
    erasure.LastModified = read("LastModified");
    erasure.ScheduledErasure = read("ScheduledErasure");
    return erasure;
}

void WriteErasure(const ErasureRecord& erasure) {
    Files::WriteJson(Library::Instance().DataFile("erasure.json"), {{"State", erasure.State},
                                                                    {"Created", erasure.Created},
                                                                    {"LastModified", erasure.LastModified},
                                                                    {"ScheduledErasure", erasure.ScheduledErasure}});
}

void PostErasure(const std::shared_ptr<EraserCallbacks>& callbacks, NimbusId success, ErasureRecord erasure) {
    Library::Instance().Post([callbacks, success, erasure]() mutable {
        if (callbacks->Success != nullptr) {
            callbacks->Success(success, &erasure);
        }
    });
}

}  // namespace AccountEntries

using namespace AccountEntries;

extern "C" {

NimbusHandle Nimbus_new_Consents(NimbusHandle identity) {
    return Entry<NimbusHandle>(nullptr, [&] { return new ConsentsObject{IdentityOf(identity)}; });
}
void Nimbus_delete_Consents(NimbusHandle handle) {
    delete static_cast<ConsentsObject*>(handle);
}
void Nimbus_Consents_connect_callbacks(NimbusHandle handle, NimbusCallIdCallback updateSuccess,
                                       NimbusCallHandleCallback getSuccess, NimbusCallCodeTextCallback error) {
    EntryVoid([&] { *Self<ConsentsObject>(handle).Callbacks = ConsentsCallbacks{updateSuccess, getSuccess, error}; });
}
void Nimbus_Consents_GetConsents(NimbusHandle handle, const char* locale, NimbusId success, NimbusId) {
    EntryVoid([&] {
        auto callbacks = Self<ConsentsObject>(handle).Callbacks;
        std::string language = RequireText(locale, "locale");
        Library::Instance().Post([callbacks, language, success] {
            auto consents = KnownConsents(language);
            if (callbacks->GetSuccess != nullptr) {
                callbacks->GetSuccess(success, &consents);
            }
        });
    });
}
void Nimbus_Consents_UpdateAnswer(NimbusHandle handle, const char* consentId, const char* consentVersion,
                                  std::int32_t answer, NimbusId success, NimbusId error) {
    EntryVoid([&] {
        auto callbacks = Self<ConsentsObject>(handle).Callbacks;
        std::string id = RequireText(consentId, "consentId");
        std::string version = RequireText(consentVersion, "consentVersion");
        Library::Instance().Post([callbacks, id, version, answer, success, error] {
            auto known = KnownConsents("en-US");
            bool exists = std::any_of(known.begin(), known.end(), [&](const auto& consent) {
                return consent.Id == id && consent.Version == version;
            });
            if (!exists || answer < 0 || answer > 3) {
                if (callbacks->Error != nullptr) {
                    callbacks->Error(error, InvalidParameters, "No such consent or answer.");
                }
                return;
            }
            auto path = Library::Instance().DataFile("consents.json");
            auto answers = Files::ReadJson(path, boost::json::object());
            if (!answers.is_object()) {
                answers = boost::json::object();
            }
            answers.as_object()[id] = {{"Version", version}, {"Answer", answer}, {"Modified", AccountNowMillis()}};
            try {
                Files::WriteJson(path, answers);
            } catch (const std::exception& failure) {
                // An answer that could not be kept is a failed update, never a call left without an outcome.
                if (callbacks->Error != nullptr) {
                    callbacks->Error(error, ConsentsOtherError, failure.what());
                }
                return;
            }
            if (callbacks->UpdateSuccess != nullptr) {
                callbacks->UpdateSuccess(success);
            }
        });
    });
}

NimbusHandle Nimbus_new_Eraser(NimbusHandle identity) {
    return Entry<NimbusHandle>(nullptr, [&] { return new EraserObject{IdentityOf(identity)}; });
}
void Nimbus_delete_Eraser(NimbusHandle handle) {
    delete static_cast<EraserObject*>(handle);
}
void Nimbus_Eraser_connect_callbacks(NimbusHandle handle, NimbusCallHandleCallback success,
                                     NimbusCallCodeTextCallback error, NimbusCallIdCallback cancelSuccess) {
    EntryVoid([&] { *Self<EraserObject>(handle).Callbacks = EraserCallbacks{success, error, cancelSuccess}; });
}
void Nimbus_Eraser_RequestErasure(NimbusHandle handle, NimbusId success, NimbusId) {
    EntryVoid([&] {
        auto callbacks = Self<EraserObject>(handle).Callbacks;
        auto erasure = ReadErasure();
        if (erasure.State != StateScheduled) {
            auto now = AccountNowMillis();
            erasure = ErasureRecord{StateScheduled, now, now, now + ErasureDelayMillis};
            WriteErasure(erasure);
        }
        PostErasure(callbacks, success, erasure);
    });
}
void Nimbus_Eraser_GetErasureState(NimbusHandle handle, NimbusId success, NimbusId) {
    EntryVoid([&] { PostErasure(Self<EraserObject>(handle).Callbacks, success, ReadErasure()); });
}
void Nimbus_Eraser_CancelErasure(NimbusHandle handle, NimbusId success, NimbusId error) {
    EntryVoid([&] {
        auto callbacks = Self<EraserObject>(handle).Callbacks;
        auto erasure = ReadErasure();
        bool scheduled = erasure.State == StateScheduled;
        if (scheduled) {
            erasure.State = StateNotScheduled;
            erasure.LastModified = AccountNowMillis();
            WriteErasure(erasure);
        }
        Library::Instance().Post([callbacks, scheduled, success, error] {
            if (scheduled && callbacks->CancelSuccess != nullptr) {
                callbacks->CancelSuccess(success);
            } else if (!scheduled && callbacks->Error != nullptr) {
                callbacks->Error(error, AccountOtherError, "No erasure is scheduled.");
            }
        });
    });
}

NimbusHandle Nimbus_new_Summary(NimbusHandle identity) {
    return Entry<NimbusHandle>(nullptr, [&] { return new SummaryObject{IdentityOf(identity)}; });
}
void Nimbus_delete_Summary(NimbusHandle handle) {
    delete static_cast<SummaryObject*>(handle);
}
void Nimbus_Summary_connect_callbacks(NimbusHandle handle, NimbusCallHandleCallback success,
                                      NimbusCallCodeTextCallback error) {
    EntryVoid([&] { *Self<SummaryObject>(handle).Callbacks = SummaryCallbacks{success, error}; });
}
void Nimbus_Summary_RequestSummary(NimbusHandle handle, NimbusId success, NimbusId error) {
    EntryVoid([&] {
        auto callbacks = Self<SummaryObject>(handle).Callbacks;
        Library::Instance().Post([callbacks, success, error] {
            auto account = Account::Load();
            auto data = LoadPlayerData();
            boost::json::object publicData;
            for (const auto& [key, value] : data.Public.Entries) {
                publicData[key] = value;
            }
            auto now = AccountNowMillis();
            ResponseRecord response{
                StateSucceeded, now, now, now, Zentor::Commons::RandomHex(8), {}, "The local account's data."};
            auto path = Library::Instance().DataFile("summary-" + response.Id + ".json");
            try {
                Files::WriteJson(path,
                                 {{"PlayerId", account.PlayerId},
                                  {"CustomerId", account.CustomerId},
                                  {"Public", publicData},
                                  {"Birthday", data.Birthday}},
                                 true);
            } catch (const std::exception& failure) {
                if (callbacks->Error != nullptr) {
                    callbacks->Error(error, AccountOtherError, failure.what());
                }
                return;
            }
            response.Url = "file://" + path.string();
            if (callbacks->Success != nullptr) {
                callbacks->Success(success, &response);
            }
        });
    });
}

}  // extern "C"
