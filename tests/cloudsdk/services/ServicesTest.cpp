/*
 * Runs the cloud services on an open session and checks the callbacks they deliver, the files they
 * leave in the data folder and the warnings they raise. Calls with callbacks only queue their
 * outcome, and Pump delivers it, so the tests collect results in locals, pump, and then assert.
 * Disposing a service before that Pump turns the queued outcome into a warning, while a later call
 * on it throws ObjectDisposedException.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "../CloudFixture.h"
#include "cloudsdk/ads/Ads.h"
#include "cloudsdk/consents/Consents.h"
#include "cloudsdk/gamelogs/GameLogs.h"
#include "cloudsdk/push/PushNotifications.h"
#include "foundation/errors/Exceptions.h"

namespace Nimbus::Testing {
namespace {

using namespace Zentor::Commons;
using ::testing::ElementsAre;
using ::testing::HasSubstr;

class ServicesTest : public CloudTest {
protected:
    void SetUp() override {
        CloudTest::SetUp();
        Session = OpenSession();
    }

    // A file that cannot be opened reads as an empty string, so a check that some text is absent
    // also passes when nothing was written.
    std::string ReadData(const std::string& name) const {
        std::ifstream stream(DataFolder() / name);
        return std::string(std::istreambuf_iterator<char>(stream), {});
    }

    // The type is qualified because the member has the same name and hides it inside the class.
    std::shared_ptr<Nimbus::Session> Session;
};

TEST_F(ServicesTest, AnalyticsAppendsEventsAndNeverTheSecret) {
    Analytics analytics(*Session);
    analytics.Log("battle_won", {{"dungeon", "marsh-1"}, {"stars", "3"}});
    analytics.Log("app_opened", {});
    analytics.Log("app_closed");
    auto log = ReadData("analytics.log");
    // Matching the raw text fixes the order of the parameters and the absence of spaces, not just
    // the values.
    EXPECT_THAT(log, HasSubstr(R"("Event":"battle_won","Parameters":{"dungeon":"marsh-1","stars":"3"})"));
    EXPECT_THAT(log, HasSubstr(R"("Event":"app_closed")"));
    // Three Log calls, with filled, empty and omitted parameters, give one line each. The file was
    // read before Dispose, so the events may not wait for it.
    EXPECT_EQ(std::count(log.begin(), log.end(), '\n'), 3);
    EXPECT_EQ(log.find("a-secret"), std::string::npos);
    analytics.Dispose();
    EXPECT_THROW(analytics.Log("late"), ObjectDisposedException);
}

TEST_F(ServicesTest, GameLogsKeepItemsAndStayBounded) {
    auto logs = std::make_shared<GameLogs>(*Session);
    std::vector<std::uint8_t> content{'a', 'b', 'c'};
    GameLogs::Item item("crash", "trace.txt", "text/plain", content);
    content[0] = 'z';  // the item holds its own copy
    GameLogs::Item empty("note", "empty.bin", "application/octet-stream", {});
    std::vector<std::int64_t> ids;
    for (int index = 0; index < 3; ++index) {
        // Both items are locals passed by address and shared by three posts, so they must stay
        // alive and belong to the test. FAIL marks the test as failed but leaves only the lambda.
        logs->Post("report", {&item, &empty}, [&](std::int64_t id) { ids.push_back(id); }, [](auto&&...) { FAIL(); });
    }
    logs->Post("no items", {}, [&](std::int64_t id) { ids.push_back(id); }, [](auto&&...) { FAIL(); });
    Pump();
    // Three posts from the loop and the one without items make four ids.
    EXPECT_EQ(ids.size(), 4u);
    auto log = ReadData("gamelogs.log");
    EXPECT_THAT(log, HasSubstr(R"("Content":"YWJj")"));
    EXPECT_THAT(log, HasSubstr(R"("Content":"")"));

    // A file that would outgrow its limit is moved aside first, so logs never fill the disk.
    std::string big(1024 * 1024, 'x');
    std::vector<std::uint8_t> bytes(big.begin(), big.end());
    GameLogs::Item large("dump", "dump.bin", "application/octet-stream", bytes);
    // The dump is 1,048,576 bytes before it is written as text, so a file holding it cannot pass
    // the size check below. The small post that follows has to land in a new file.
    logs->Post("large", {&large}, [](auto&&) {}, [](auto&&...) {});
    logs->Post("after", {}, [](auto&&) {}, [](auto&&...) {});
    Pump();
    EXPECT_TRUE(std::filesystem::exists(DataFolder() / "gamelogs.log.1"));
    EXPECT_LT(std::filesystem::file_size(DataFolder() / "gamelogs.log"), 1024u * 1024u);
}

TEST_F(ServicesTest, NetworkTimeSynchronisesAndWarnsAfterRelease) {
    auto time = std::make_shared<NetworkTime>(*Session);
    std::uint64_t synced = 0;
    time->Sync([&](std::uint64_t value) { synced = value; }, [](auto&&...) { FAIL(); });
    // The time is not taken over inside Sync itself; the state changes only once Pump delivers the
    // answer.
    EXPECT_FALSE(time->IsSync());
    Pump();
    EXPECT_TRUE(time->IsSync());
    EXPECT_GT(synced, 0u);
    EXPECT_GE(time->GetTime(), synced);
    // This second request is still queued when the object is disposed, so neither handler may run
    // and exactly one warning replaces them.
    time->Sync([](auto&&) { FAIL(); }, [](auto&&...) { FAIL(); });
    time->Dispose();
    Pump();
    EXPECT_THAT(Warnings,
                ElementsAre("[Nimbus.NetworkTime] Ignoring callback from previously disposed object instance"));
    EXPECT_THROW(time->IsSync(), ObjectDisposedException);
}

TEST_F(ServicesTest, AdsAndPushReportThatTheyAreUnavailable) {
    Ads ads(*Session);
    std::vector<std::string> first;
    std::vector<std::string> second;
    ads.SetStateChangedHandler([&](std::string placement, Ads::State) { first.push_back(placement); });
    // Setting a handler replaces the previous one, which is why the first list stays empty.
    ads.SetStateChangedHandler([&](std::string placement, Ads::State state) {
        EXPECT_EQ(state, Ads::State::Failed);
        second.push_back(placement);
    });
    ads.StartSession();
    ads.AddPlacement("shop-banner");
    EXPECT_FALSE(ads.Show("shop-banner"));
    // The failed state can be read at once, whereas the handler hears of it only in Pump.
    EXPECT_EQ(ads.GetState("shop-banner"), Ads::State::Failed);
    Pump();
    EXPECT_TRUE(first.empty());
    EXPECT_THAT(second, ElementsAre("shop-banner"));
    // A placement the library refuses leaves its renderer unregistered.
    auto pinned = HandleTable::Count();
    // The parked exception comes out of the next AddPlacement. The handle count must then match
    // the one taken just before, or the renderer of the refused placement would stay pinned.
    PendingException::Set(std::make_exception_ptr(IOException("reported earlier")));
    EXPECT_THROW(ads.AddPlacement("native", [](auto&&...) { return true; }), IOException);
    EXPECT_EQ(HandleTable::Count(), pinned);
    // Anything still queued is delivered here, so the single warning below belongs to "late".
    Pump();
    ads.AddPlacement("late");
    ads.Dispose();
    Pump();
    EXPECT_THAT(Warnings, ElementsAre("[Nimbus.Ads] Ignoring callback from previously disposed object instance"));

    auto push = std::make_shared<PushNotifications>(*Session, "device-token");
    EXPECT_EQ(push->GetDeviceToken(), "device-token");
    std::vector<std::string> errors;
    push->RegisterDevice([] { FAIL(); },
                         [&](std::int32_t, std::string message) { errors.push_back("register " + message); });
    push->UnregisterDevice([] { FAIL(); }, [&](std::int32_t, std::string) { errors.push_back("unregister"); });
    Pump();
    // Errors arrive in the order of the calls, and both calls fail through their handler instead
    // of throwing.
    EXPECT_THAT(errors, ElementsAre(HasSubstr("not available"), "unregister"));
    push->Dispose();
    EXPECT_THROW(push->RegisterDevice([] {}, [](auto&&...) {}), ObjectDisposedException);
    Pump();
    // Both push calls were answered before Dispose and the refused one queued nothing, so the
    // warning from the ads remains the only one.
    EXPECT_EQ(Warnings.size(), 1u);
    EXPECT_EQ(HandleTable::Count(), PinnedBefore);
}

TEST_F(ServicesTest, ConsentsAreListedAnsweredAndKeptAfterTheService) {
    auto consents = std::make_shared<Consents>(*Session);
    std::vector<Consent> received;
    consents->GetConsents(
        "de-DE", [&](std::vector<Consent> list) { received = std::move(list); }, [](auto&&...) { FAIL(); });
    Pump();
    ASSERT_EQ(received.size(), 2u);
    EXPECT_EQ(received[0].Id(), "terms-of-service");
    EXPECT_EQ(received[0].Answer(), ConsentAnswer::NotAnswered);
    ASSERT_TRUE(received[0].Sections());
    EXPECT_EQ(received[0].Sections()->at(0).Locale(), "de-DE");
    EXPECT_FALSE(received[0].Properties());  // absent, not empty

    bool answered = false;
    std::optional<Consents::ErrorCode> refused;
    // One known and one unknown consent are answered in the same Pump, so a refusal must not
    // disturb its neighbour. An empty optional never equals a code, so a handler that was not
    // called fails the check too.
    consents->UpdateAnswer(
        received[0].Id(), received[0].Version(), ConsentAnswer::Yes, [&] { answered = true; },
        [](auto&&...) { FAIL(); });
    consents->UpdateAnswer(
        "no-such-consent", "1", ConsentAnswer::Yes, [] { FAIL(); },
        [&](Consents::ErrorCode code, std::string) { refused = code; });
    Pump();
    EXPECT_TRUE(answered);
    EXPECT_EQ(refused, Consents::ErrorCode::InvalidParameters);

    // An answer that cannot be stored ends the call with an error instead of leaving it unanswered.
    std::filesystem::remove(DataFolder() / "consents.json");
    // A directory with something in it now has the file's name, so it can be neither opened for
    // writing nor replaced by renaming a file over it.
    std::filesystem::create_directories(DataFolder() / "consents.json" / "blocked");
    std::optional<Consents::ErrorCode> unsaved;
    consents->UpdateAnswer(
        received[1].Id(), received[1].Version(), ConsentAnswer::No, [] { FAIL(); },
        [&](Consents::ErrorCode code, std::string) { unsaved = code; });
    Pump();
    EXPECT_EQ(unsaved, Consents::ErrorCode::OtherError);
    EXPECT_EQ(consents->PendingCallbackCount(), 0u);
    consents->Dispose();
    // The list is read after the service is disposed: received consents must not depend on it.
    EXPECT_EQ(received[1].Grants(), (std::vector<std::string>{"analytics"}));

    // An empty map has to stay distinct from nullopt, so Properties is present here but has no
    // entries.
    Consent made("custom", "2", ConsentAnswer::No, std::nullopt, std::map<std::string, std::string>{}, std::nullopt, 5);
    ASSERT_TRUE(made.Properties());
    EXPECT_TRUE(made.Properties()->empty());
    made.SetGrants(std::vector<std::string>{"x"});
    EXPECT_EQ(Consent(made).Grants()->size(), 1u);
}

}  // namespace
}  // namespace Nimbus::Testing
