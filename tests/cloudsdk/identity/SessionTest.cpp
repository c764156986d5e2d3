#include "cloudsdk/identity/Session.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <sys/stat.h>

#include "../CloudFixture.h"
#include "cloudsdk/player/Player.h"
#include "cloudsdk/playerdata/PlayerData.h"

namespace Nimbus::Testing {
namespace {

using namespace Zentor::Commons;
using ::testing::ElementsAre;
using ::testing::HasSubstr;

class SessionTest : public CloudTest {};

TEST_F(SessionTest, RestoreAnswersOnlyInsideThePumpAndKeepsTheTokenPrivate) {
    IdentitySessionParameters parameters;
    auto session = std::make_shared<Session>(parameters);
    int opened = 0;
    // The offline mock hands out an empty token: it opens the session too.
    session->Restore("", [&] { ++opened; }, [](Session::ErrorCode) {});
    EXPECT_EQ(opened, 0);
    Pump();
    EXPECT_EQ(opened, 1);
    EXPECT_EQ(session->PendingCallbackCount(), 0u);
    EXPECT_EQ(HandleTable::Count(), PinnedBefore);

    struct stat status{};
    ASSERT_EQ(::stat((DataFolder() / "session.token").c_str(), &status), 0);
    EXPECT_EQ(status.st_mode & 0777, 0600);
    EXPECT_TRUE(Session::HasRestorableSession());
    session->Dispose();
}

TEST_F(SessionTest, RefusedCallsLeaveNothingRegistered) {
    auto session = OpenSession();
    EXPECT_THROW(session->Restore("token", [] {}, nullptr), ArgumentException);
    session->Dispose();
    EXPECT_THROW(session->Restore("token", [] {}, [](Session::ErrorCode) {}), ObjectDisposedException);
    EXPECT_THROW(session->GetRefreshToken(), ObjectDisposedException);
    EXPECT_EQ(session->PendingCallbackCount(), 0u);
    EXPECT_EQ(HandleTable::Count(), PinnedBefore);
    session->Dispose();
}

TEST_F(SessionTest, AHandlerErrorIsRaisedByThePumpAndItsRecordReleased) {
    auto session = OpenSession();
    session->Login(
        DummyNetworkCredentialsBuilder::Create("someone"), [] { throw IOException("handler failed"); },
        [](Session::ErrorCode) {});
    // Every failing kind releases its record, the failure and token handlers too.
    session->Login(
        FacebookNetworkCredentialsBuilder::Create("token"), [] {},
        [](Session::ErrorCode code) {
            EXPECT_EQ(code, Session::ErrorCode::ErrorNotAvailable);
            throw InvalidOperationException("failure handler failed");
        });
    session->UpdateAccessToken([](AccessToken) { throw OverflowException("token handler failed"); },
                               [](Session::ErrorCode) {});
    EXPECT_THROW(Application::Update(), IOException);
    EXPECT_THAT(Warnings, ElementsAre(HasSubstr("failure handler failed"), HasSubstr("token handler failed")));
    EXPECT_EQ(session->PendingCallbackCount(), 0u);
    EXPECT_EQ(HandleTable::Count(), PinnedBefore);
}

TEST_F(SessionTest, CallbackForADisposedSessionOnlyWarns) {
    auto session = OpenSession();
    bool ran = false;
    session->UpdateAccessToken([&](AccessToken) { ran = true; }, [](Session::ErrorCode) {});
    session->Dispose();
    session->Dispose();
    Pump();
    EXPECT_FALSE(ran);
    // A disposed session disconnects its callbacks: the library delivers nothing at all.
    EXPECT_TRUE(Warnings.empty());
}

TEST_F(SessionTest, AttachAsksOnceAndOnlyTheLatestHandlerAnswers) {
    IdentitySessionParameters parameters;
    auto session = std::make_shared<Session>(parameters);
    int first = 0;
    int second = 0;
    session->Attach(
        [&]() -> std::optional<std::string> {
            ++first;
            return "first";
        },
        [](Session::ErrorCode) {});
    session->Attach(
        [&]() -> std::optional<std::string> {
            ++second;
            // The token request may build services from the session: its lock is re-entered.
            EXPECT_FALSE(session->GetAccountId().empty());
            return std::nullopt;
        },
        [](Session::ErrorCode) {});
    Pump(2);
    EXPECT_EQ(first, 0);
    EXPECT_EQ(second, 1);
    EXPECT_EQ(Warnings.size(), 1u);  // the first attach's request finds its handler freed
    EXPECT_THAT(Warnings[0], HasSubstr("[Nimbus.Session] Ignoring callback"));
    session->Dispose();
}

TEST_F(SessionTest, TokenRequestAfterReleaseAnswersEmpty) {
    auto session = std::make_shared<Session>(IdentitySessionParameters());
    bool asked = false;
    session->Attach(
        [&]() -> std::optional<std::string> {
            asked = true;
            return "token";
        },
        [](Session::ErrorCode) {});
    session.reset();
    Pump();
    EXPECT_FALSE(asked);
    EXPECT_THAT(Warnings, ElementsAre("[Nimbus.Session] Ignoring callback from previously disposed object instance"));
}

TEST_F(SessionTest, ParametersCopyOutlivesTheSession) {
    IdentitySessionParameters parameters;
    parameters.SetClientId("tidereach");
    parameters.SetClientSecret("a-secret");
    auto session = std::make_shared<Session>(parameters);
    auto copy = session->GetParams();
    auto view = session->IdentitySessionBase::GetParams();
    EXPECT_TRUE(copy.OwnsHandle());
    EXPECT_FALSE(view.OwnsHandle());
    session->Dispose();
    EXPECT_EQ(copy.ClientId(), "tidereach");
    EXPECT_THROW(session->IdentitySessionBase::GetAccountId(), ObjectDisposedException);
    EXPECT_EQ(Session::GetEnvironment(copy), "custom");
    // The encoded environment names the client but never carries its secret.
    auto other = std::make_shared<Session>(parameters);
    EXPECT_EQ(other->GetEncodedAppEnv().find("a-secret"), std::string::npos);
    other->Dispose();
}

TEST_F(SessionTest, PlayerHasAStableCustomerIdAndData) {
    auto session = OpenSession();
    auto player = session->GetCurrentPlayer();
    auto customerId = player->GetCustomerId();
    EXPECT_FALSE(customerId.empty());
    EXPECT_EQ(session->GetCurrentPlayer()->GetCustomerId(), customerId);

    auto data = player->GetData();
    data.SetPublic("name", "Mira");
    data.SetPrivate({{"level", "7"}});
    auto readBack = data.GetPublic();
    readBack["name"] = "changed";
    EXPECT_EQ(data.GetPublic().at("name"), "Mira");
    bool saved = false;
    player->SetData(data, [&] { saved = true; }, [](Player::ErrorCode) {});
    Pump();
    EXPECT_TRUE(saved);
    EXPECT_EQ(player->GetData().GetPrivate().at("level"), "7");

    // An independent copy: releasing it leaves the view usable.
    auto copy = std::make_shared<Player>(*player);
    copy->Dispose();
    EXPECT_EQ(player->GetCustomerId(), customerId);
    EXPECT_THROW(copy->GetCustomerId(), ObjectDisposedException);

    std::map<std::string, OtherPlayer> found;
    session->FindPlayers(
        Session::IdType::PlayerId, {player->GetPlayerId(), "someone-else"},
        [&](std::map<std::string, OtherPlayer> players) { found = std::move(players); }, [](Session::ErrorCode) {});
    Pump();
    ASSERT_EQ(found.size(), 1u);
    auto& other = found.begin()->second;
    EXPECT_EQ(other.GetData().GetPublic().at("name"), "Mira");
    auto first = other.GetData();
    auto second = other.GetData();
    first.Dispose();
    EXPECT_EQ(second.GetPublic().size(), 1u);
}

TEST_F(SessionTest, PlayerViewKeepsItsSessionAlive) {
    auto session = OpenSession();
    std::weak_ptr<Session> weak = session;
    auto player = session->GetCurrentPlayer();
    const auto customerId = player->GetCustomerId();
    auto copy = std::make_shared<Player>(*player);
    session.reset();
    ASSERT_FALSE(weak.expired());
    EXPECT_EQ(&copy->Identity(), weak.lock().get()) << "a copy belongs to the same session";
    EXPECT_EQ(player->GetCustomerId(), customerId);
    player.reset();
    copy.reset();
    EXPECT_TRUE(weak.expired());
    EXPECT_THROW(Player(nullptr), ArgumentNullException);
}

TEST_F(SessionTest, PlayerCallbackAfterReleaseWarns) {
    auto session = OpenSession();
    auto player = std::make_shared<Player>(session);
    bool ran = false;
    player->SetData(PlayerData(), [&] { ran = true; }, [](Player::ErrorCode) {});
    player->Dispose();
    Pump();
    EXPECT_FALSE(ran);
    EXPECT_THAT(Warnings, ElementsAre("[Nimbus.Player] Ignoring callback from previously disposed object instance"));
}

}  // namespace
}  // namespace Nimbus::Testing
