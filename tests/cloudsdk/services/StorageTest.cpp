/*
 * Tests key-value storage, above all its write conflicts, and the configuration read from local
 * files. A conflict takes two storage objects on one session: one changes a value behind the
 * other's back, and the other's next Set then asks its conflict handler for the text to store.
 * Outcomes arrive in Pump, so the order of Set, Dispose and Pump decides whether a handler or a
 * warning is seen. Stored values are checked through a separate, new object.
 */
#include "cloudsdk/storage/Storage.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <fstream>
#include <limits>

#include "../CloudFixture.h"
#include "cloudsdk/configuration/RemoteConfiguration.h"

namespace Nimbus::Testing {
namespace {

using namespace Zentor::Commons;
using ::testing::ElementsAre;
using ::testing::HasSubstr;

class StorageTest : public CloudTest {
protected:
    void SetUp() override {
        CloudTest::SetUp();
        Session = OpenSession();
    }

    std::string Read(const std::string& key) {
        auto reader = std::make_shared<Storage>(*Session);
        std::string value = "<none>";
        reader->Get(key, [&](std::string, std::string found) { value = found; }, [](auto&&...) {});
        Pump();
        return value;
    }

    /// Two storage objects that both know "slot" = "base"; the second has then changed it to "theirs".
    void SeedConflict(const std::shared_ptr<Storage>& mine) {
        auto theirs = std::make_shared<Storage>(*Session);
        mine->Set("slot", "base", [](auto&&) {}, [](auto&&...) {}, [](auto&&...) { return std::string(); });
        Pump();
        // Reading first lets this object learn "base", so its own Set does not conflict. Each step
        // is pumped before the next: mine still knows "base" while the store moves on to "theirs".
        theirs->Get("slot", [](auto&&...) {}, [](auto&&...) {});
        Pump();
        theirs->Set("slot", "theirs", [](auto&&) {}, [](auto&&...) {}, [](auto&&...) { return std::string(); });
        Pump();
    }

    std::shared_ptr<Nimbus::Session> Session;
};

TEST_F(StorageTest, ConflictIsAnsweredAndTheWriteThenEnds) {
    auto mine = std::make_shared<Storage>(*Session);
    SeedConflict(mine);
    std::vector<std::string> events;
    // The handler sees "mine" as local and "theirs" as remote, and its answer "merged" is what
    // gets stored, not either side.
    mine->Set(
        "slot", "mine", [&](std::string key) { events.push_back("set " + key); },
        [&](auto&&...) { events.push_back("failed"); },
        [&](std::string, std::string local, std::string remote) {
            events.push_back("conflict " + local + "/" + remote);
            return std::string("merged");
        },
        Storage::UploadMode::ModeCompressed);
    Pump();
    EXPECT_THAT(events, ElementsAre("conflict mine/theirs", "set slot"));
    // The write used the compressed mode, yet a plain Get returns the original text.
    EXPECT_EQ(Read("slot"), "merged");
    EXPECT_EQ(mine->PendingCallbackCount(), 0u);
}

TEST_F(StorageTest, ConflictAfterReleaseKeepsTheStoredValue) {
    auto mine = std::make_shared<Storage>(*Session);
    SeedConflict(mine);
    // Had this handler been asked, "mine" would be stored. Dispose comes before Pump, so it is
    // not, and the last check still finds "theirs".
    mine->Set("slot", "mine", [](auto&&) {}, [](auto&&...) {}, [](auto&&...) { return std::string("mine"); });
    mine->Dispose();
    Pump();
    // One warning for the conflict (answered with an empty text), one for the abandoned write's failure.
    EXPECT_THAT(Warnings, ElementsAre("[Nimbus.Storage] Ignoring callback from previously disposed object instance",
                                      "[Nimbus.Storage] Ignoring callback from previously disposed object instance"));
    EXPECT_EQ(Read("slot"), "theirs");
}

TEST_F(StorageTest, ConflictHandlerThatRaisesFailsTheWrite) {
    auto mine = std::make_shared<Storage>(*Session);
    SeedConflict(mine);
    std::optional<Storage::ErrorCode> failure;
    // The return type is spelled out because a body that only throws would be deduced as void.
    mine->Set(
        "slot", "mine", [](auto&&) { FAIL(); }, [&](std::string, Storage::ErrorCode code) { failure = code; },
        [](auto&&...) -> std::string { throw InvalidOperationException("cannot decide"); });
    EXPECT_THROW(Pump(), InvalidOperationException);
    // No second Pump runs before this check, so the write's failure has to be delivered before the
    // handler's exception leaves Pump.
    EXPECT_EQ(failure, Storage::ErrorCode::ErrorConflict);
    EXPECT_EQ(Read("slot"), "theirs");
}

TEST_F(StorageTest, ReadsMissingKeysAndAccounts) {
    auto storage = std::make_shared<Storage>(*Session, Storage::Scope::ScopeRawKeys);
    std::optional<Storage::ErrorCode> error;
    storage->Get("absent", [](auto&&...) { FAIL(); }, [&](std::string, Storage::ErrorCode code) { error = code; });
    std::optional<std::map<std::string, std::string>> byAccount;
    // A missing key is an error for the plain Get, but this overload reports success with an empty
    // map. The optional tells that apart from a handler that never ran.
    storage->Get(
        {}, "absent", [&](std::string, std::map<std::string, std::string> values) { byAccount = values; },
        [](auto&&...) { FAIL(); });
    Pump();
    EXPECT_EQ(error, Storage::ErrorCode::ErrorNoSuchKey);
    ASSERT_TRUE(byAccount);
    EXPECT_TRUE(byAccount->empty());
    // A missing conflict handler is refused in the call itself, not through the failure callback.
    EXPECT_THROW(storage->Set("k", "v", [](auto&&) {}, [](auto&&...) {}, nullptr), ArgumentException);
    storage->Dispose();
    EXPECT_THROW(storage->Get("k", [](auto&&...) {}, [](auto&&...) {}), ObjectDisposedException);
    // Answered, refused and disposed calls together must leave no handle pinned.
    EXPECT_EQ(HandleTable::Count(), PinnedBefore);
}

TEST_F(StorageTest, ConfigurationComesFromLocalFiles) {
    WriteFile("data/app-configuration.json", R"({"Events":["dusk"]})");
    WriteFile("data/remote-configuration.json",
              R"({"motd":"Welcome","waves":12,"ads":true,"huge":1e300,"tiny":-1e300,"ratio":2.75})");
    auto configuration = std::make_shared<AppConfiguration>(*Session);
    std::vector<std::string> documents;
    configuration->Fetch([&](std::string json) { documents.push_back(json); }, [](auto&&...) { FAIL(); });
    // Two fetches wait at the same time, and each gets its own answer.
    configuration->Fetch([&](std::string json) { documents.push_back(json); }, [](auto&&...) { FAIL(); });
    Pump();
    EXPECT_THAT(documents, ElementsAre(HasSubstr("dusk"), HasSubstr("dusk")));
    EXPECT_EQ(configuration->GetSignature().size(), 32u);

    auto remote = Session->GetRemoteConfiguration();
    EXPECT_EQ(remote->GetValueOrDefault("motd", "none"), "Welcome");
    EXPECT_EQ(remote->GetValueOrDefault("absent", "none"), "none");
    // The type of the default picks the overload, hence the explicit 64-bit integer.
    EXPECT_EQ(remote->GetValueOrDefault("waves", std::int64_t{3}), 12);
    EXPECT_TRUE(remote->GetValueOrDefault("ads", false));
    Variant fallback("text");  // a literal is a text, not a flag
    EXPECT_EQ(fallback.GetVariantType(), Variant::VariantType::TypeString);
    // For an absent key the result refers to the caller's fallback without owning it, so disposing
    // the result must leave the fallback readable.
    auto value = remote->GetValueOrDefault("absent", &fallback);
    EXPECT_FALSE(value.OwnsHandle());
    value.Dispose();
    EXPECT_EQ(fallback.StringValue(), "text");
    EXPECT_EQ(Variant(remote->GetValueOrDefault("waves", &fallback)).IntValue(), 12);
    // Numbers from the file read as integers without overflow.
    EXPECT_EQ(remote->GetValueOrDefault("ratio", &fallback).IntValue(), 2);
    // 1e300 is far outside the 64-bit range, and a plain cast of it would be undefined behaviour.
    // The value is held at the largest integer, and -1e300 at the smallest.
    EXPECT_EQ(remote->GetValueOrDefault("huge", &fallback).IntValue(), std::numeric_limits<std::int64_t>::max());
    EXPECT_EQ(remote->GetValueOrDefault("tiny", &fallback).IntValue(), std::numeric_limits<std::int64_t>::min());
    remote->Dispose();
    // Disposing one configuration object must not end the session's own: asking again gives a
    // working one.
    EXPECT_EQ(Session->GetRemoteConfiguration()->GetValueOrDefault("motd", "none"), "Welcome");
}

TEST_F(StorageTest, BrokenConfigurationDocumentIsAnError) {
    WriteFile("data/app-configuration.json", "{not json");
    auto configuration = std::make_shared<AppConfiguration>(*Session);
    std::optional<AppConfiguration::ErrorCode> status;
    // The parse error reaches the failure handler as ErrorOther; neither Fetch nor Pump throws it.
    configuration->Fetch([](auto&&) { FAIL(); }, [&](AppConfiguration::ErrorCode code, std::string) { status = code; });
    Pump();
    EXPECT_EQ(status, AppConfiguration::ErrorCode::ErrorOther);
    EXPECT_EQ(configuration->PendingCallbackCount(), 0u);
}

TEST_F(StorageTest, FetchAfterReleaseWarnsOnce) {
    auto configuration = std::make_shared<AppConfiguration>(*Session);
    // Neither handler may run once the object is disposed. The abandoned fetch counts as one
    // callback, unlike a conflicting write, which warns twice.
    configuration->Fetch([](auto&&) { FAIL(); }, [](auto&&...) { FAIL(); });
    configuration->Dispose();
    Pump();
    EXPECT_THAT(Warnings,
                ElementsAre("[Nimbus.AppConfiguration] Ignoring callback from previously disposed object instance"));
}

}  // namespace
}  // namespace Nimbus::Testing
