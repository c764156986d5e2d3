// The validation director on a real UI stack: no spinner for an answer that is already there, "Connection to server
// lost" for a failed run, and "Reconnect" until a run succeeds, also after a retry that failed again; declining ends
// the director with no rewards.
#include "combat/validation/CombatValidationDirector.h"

#include "services/globalstate/GlobalStateService.h"
#include "services/resources/ResourceService.h"
#include "shell/ui/UiServiceFixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <string>
#include <thread>
#include <vector>

namespace Zentor::Tidereach::Game::Testing {
namespace {

class ScriptedCombatClient final : public CombatClient {
public:
    ScriptedCombatClient() : CombatClient(nullptr) {}
    std::optional<LootResults> Resolve(const CombatResult& /*result*/) override {
        ++Sent;
        while (Held) {
            std::this_thread::yield();
        }
        if (Failures > 0) {
            --Failures;
            throw Commons::IOException("No connection to the backend.");
        }
        LootResults loot;
        loot.Rewards = std::vector<ResourceQuantity>{{"currency_soft", 5}};
        loot.AffectedResources = std::vector<PlayerResource>{};
        return loot;
    }
    std::atomic<int> Sent = 0;
    std::atomic<int> Failures = 0;
    /// While set, an answer waits on its worker.
    std::atomic<bool> Held = false;
};

class QuietWallet final : public IResourceService {
public:
    std::shared_ptr<ResourceModel> SoftCurrencyResource() override { return nullptr; }
    std::shared_ptr<ResourceModel> PlayerExperienceResource() override { return nullptr; }
    std::shared_ptr<ResourceModel> XpPotionResource() override { return nullptr; }
    void Initialize(PlayerResourceConfig /*config*/, std::shared_ptr<BalanceUpdaterClient> /*updater*/,
                    std::shared_ptr<PlayerProfileModel> /*profile*/) override {}
    std::shared_ptr<ResourceModel> CreateOrGet(const std::string& /*resourceId*/) override { return nullptr; }
    bool CanWithdraw(const std::string& /*resourceId*/, std::int64_t /*amount*/) override { return false; }
    void UpdateWithResults(const std::vector<PlayerResource>& /*records*/, AnalyticsEventSource /*source*/) override {
        ++Applied;
    }
    int Applied = 0;
};

class CombatValidationDirectorTest : public UiServiceFixture {
protected:
    void SetUp() override {
        UiServiceFixture::SetUp();
        // The battle's screen, which the game always has below the question: the stack closes no element of its own
        // when it is the last one.
        UiBlueprint root;
        root.IsRoot = true;
        Describe(UiId::Combat, UiType::Screen, "Battle", Engine::Color(0.1f, 0.1f, 0.1f, 1.0f), root);
        DescribeGenericDialog();
        Describe(UiId::SpinnerOverlay, UiType::Overlay, "SpinnerOverlay", Engine::Color(0, 0, 0, 0.5f));
        Service->CreateAndShow(UiId::Combat);
        Driver->RunFor(TransitionSeconds * 2);
        Service->ElementRemoved.Subscribe([this](UiBase& element) { Closed.push_back(element.GetGameObject().Name); });
    }
    std::unique_ptr<CombatValidationDirector> MakeDirector() {
        auto validation = CombatValidationFactory(Client, nullptr, Wallet, Global).Create();
        return std::make_unique<CombatValidationDirector>(CombatResult{{}, "signed"}, validation);
    }
    bool SpinnerWasShown() const {
        for (const auto& name : Closed) {
            if (name.find("SpinnerOverlay") != std::string::npos) {
                return true;
            }
        }
        return false;
    }
    bool DialogUp() const { return Service->GetById("GenericDialog") != nullptr; }
    long Questions() const { return std::ranges::count(StackNames(), std::string("GenericDialog")); }
    /// Runs frames until the question is up; the failing request answers from a worker, in its own time.
    void UntilAsked() {
        Driver->RunUntil([this] { return DialogUp(); }, 600, "the reconnect question");
    }

    std::shared_ptr<ScriptedCombatClient> Client = std::make_shared<ScriptedCombatClient>();
    std::shared_ptr<QuietWallet> Wallet = std::make_shared<QuietWallet>();
    std::shared_ptr<GlobalStateService> Global = std::make_shared<GlobalStateService>();
    std::vector<std::string> Closed;
};

TEST_F(CombatValidationDirectorTest, AnAnswerWithinTheFirstSecondShowsNoSpinner) {
    auto director = MakeDirector();
    Driver->RunUntil([&director] { return director->ValidationTask().IsCompleted(); }, 600, "the answer");
    auto play = director->ExecuteAsync();
    Driver->RunFor(1.2);
    EXPECT_TRUE(play.IsCompleted());
    EXPECT_FALSE(SpinnerWasShown());
    EXPECT_EQ(Client->Sent, 1);
    ASSERT_TRUE(Global->CurrentDungeonRewards);
    EXPECT_EQ(Wallet->Applied, 1);
}

// The first failure comes back before the spinner's delay or after it, with the spinner up; either way each question
// closes when answered, and the next one is a new one.
class ReconnectTest : public CombatValidationDirectorTest, public ::testing::WithParamInterface<bool> {};

TEST_P(ReconnectTest, IsOfferedAgainUntilARunSucceeds) {
    const bool late = GetParam();
    Client->Failures = 2;
    Client->Held = late;
    auto director = MakeDirector();
    if (!late) {
        Driver->RunUntil([&director] { return director->ValidationTask().IsCompleted(); }, 600, "the failure");
    }
    auto play = director->ExecuteAsync();
    if (late) {
        Driver->RunFor(CombatValidationDirector::SpinnerDelayMilliseconds / 1000.0 + 0.2);
        EXPECT_NE(Service->GetById("SpinnerOverlay"), nullptr);
        Client->Held = false;
    }
    UntilAsked();
    EXPECT_EQ(Driver->ReadLabel("Question"), RetryToConnectDialogHandler::Text);
    Driver->Tap(RetryToConnectDialogHandler::Button);
    EXPECT_LE(Questions(), 1) << "the answered question has closed; the retry's may be up already";
    Driver->RunUntil([this] { return Client->Sent == 2; }, 600, "the second run");
    UntilAsked();  // the retry failed as well: the question comes back
    EXPECT_FALSE(play.IsCompleted());
    Driver->Tap(RetryToConnectDialogHandler::Button);
    Driver->RunUntil([&play] { return play.IsCompleted(); }, 600, "the director's end");
    EXPECT_EQ(Client->Sent, 3);
    EXPECT_TRUE(director->ValidationTask().IsSucceeded());
    EXPECT_EQ(Wallet->Applied, 1);
    EXPECT_EQ(Questions(), 0);
}
INSTANTIATE_TEST_SUITE_P(CombatValidationDirectorTest, ReconnectTest, ::testing::Bool(),
                         [](const auto& info) { return info.param ? "FailureAfterTheSpinner" : "FailureBeforeIt"; });

TEST_F(CombatValidationDirectorTest, DecliningEndsTheDirectorWithoutRewards) {
    Client->Failures = 1;
    auto director = MakeDirector();
    auto play = director->ExecuteAsync();
    UntilAsked();
    Hub->Publish(ButtonEventMessage("SomethingElse"));
    Driver->RunUntil([&play] { return play.IsCompleted(); }, 600, "the director's end");
    EXPECT_FALSE(director->ValidationTask().IsValid());
    EXPECT_FALSE(Global->CurrentDungeonRewards);
    EXPECT_EQ(Wallet->Applied, 0);
}

}  // namespace
}  // namespace Zentor::Tidereach::Game::Testing
