// A won battle validated against the development gateway: the loot reaches the wallet once, on the main thread, the
// rewards wait in the global state and the dungeon is marked finished; refusals and a gateway that is down fail the
// run, and a retry after a failure goes on from the step that failed.
#include "combat/validation/CombatValidation.h"

#include "battle/ai/AiInputStrategy.h"
#include "battle/engine/CombatManager.h"
#include "foundation/modules/ServiceLocator.h"
#include "services/GatewayFixture.h"
#include "services/dungeons/DungeonService.h"
#include "services/globalstate/GlobalStateService.h"
#include "services/profiles/PlayerProfileService.h"

#include <gtest/gtest.h>

#include <atomic>
#include <thread>

namespace Zentor::Tidereach::Game::Testing {
namespace {

/// The real combat client, counting the results it sends; it can fail the next sends as a lost connection would.
class CountingCombatClient final : public CombatClient {
public:
    using CombatClient::CombatClient;
    std::optional<LootResults> Resolve(const CombatResult& result) override {
        // Counted before the request goes out, so a send that throws counts as well; the test with
        // the gateway down relies on this to reach 2.
        ++Sent;
        return CombatClient::Resolve(result);
    }
    // Atomic, so that a send on one thread can be counted while the test reads it on another.
    std::atomic<int> Sent = 0;
};

/// The wallet, failing the first time a backend answer is applied.
class FlakyWallet final : public IResourceService {
public:
    // Every call but the applying of results goes straight to the real wallet, so totals read from
    // that wallet stay true.
    explicit FlakyWallet(std::shared_ptr<ResourceService> inner) : _inner(std::move(inner)) {}
    std::shared_ptr<ResourceModel> SoftCurrencyResource() override { return _inner->SoftCurrencyResource(); }
    std::shared_ptr<ResourceModel> PlayerExperienceResource() override { return _inner->PlayerExperienceResource(); }
    std::shared_ptr<ResourceModel> XpPotionResource() override { return _inner->XpPotionResource(); }
    void Initialize(PlayerResourceConfig config, std::shared_ptr<BalanceUpdaterClient> balanceUpdater,
                    std::shared_ptr<PlayerProfileModel> profile) override {
        _inner->Initialize(std::move(config), std::move(balanceUpdater), std::move(profile));
    }
    std::shared_ptr<ResourceModel> CreateOrGet(const std::string& resourceId) override {
        return _inner->CreateOrGet(resourceId);
    }
    bool CanWithdraw(const std::string& resourceId, std::int64_t amount) override {
        return _inner->CanWithdraw(resourceId, amount);
    }
    void UpdateWithResults(const std::vector<PlayerResource>& records, AnalyticsEventSource source) override {
        // The counter drops on each call: at 1 the first call throws and leaves 0, the second
        // finds 0 and goes through. The throw comes before the real wallet is touched, so a failed
        // call pays nothing.
        if (Failures-- > 0) {
            throw Commons::IOException("The wallet could not be written.");
        }
        _inner->UpdateWithResults(records, source);
    }
    int Failures = 1;

private:
    std::shared_ptr<ResourceService> _inner;
};

class CombatValidationTest : public GatewayFixture {
protected:
    void SetUp() override {
        GatewayFixture::SetUp();
        LoadPlayer();
        // The profile service is placed in a global locator, so TearDown has to take it out again
        // before the fixture goes.
        Commons::ServiceLocator<IPlayerProfileService>::SetService(Profiles);
        // Shares the fixture's HTTP client, so the counted sends go to the same gateway as the
        // other requests.
        Combat = std::make_shared<CountingCombatClient>(Client->HttpClient);
        DungeonService::Dependencies dependencies{Client->Blueprints->DungeonRepository,
                                                  Client->Blueprints->EntryRequirementsRepository,
                                                  Client->DungeonClient, CurrentPlayerProfile(), nullptr};
        Dungeons = std::make_shared<DungeonService>(std::move(dependencies));
        auto load = Dungeons->CacheAllAsync();
        Pump(load);
        // Pumping only waits for the load; Get rethrows its failure, so a test does not go on with
        // an empty dungeon cache.
        load.Get();
        // The dungeon and team that WinBattle starts its battle with; a player without a team
        // makes the setup throw here.
        Global->CurrentDungeonId = "d1";
        Global->PlayerTeamId = Client->PlayerTeamClient->Get().at(0).Id;
    }
    void TearDown() override {
        Commons::ServiceLocator<IPlayerProfileService>::SetService(nullptr);
        Dungeons.reset();
        GatewayFixture::TearDown();
    }

    /// A battle started on the gateway and won by the AI on this client.
    CombatResult WinBattle() {
        // The gateway has to be up here, since it starts the battle and signs it. The signature
        // goes into the result next to the actions, and the same signed context sets up the local
        // battle.
        auto signedContext = Client->CombatClient->Start(CombatContext{"d1", Global->PlayerTeamId, std::nullopt, ""});
        EXPECT_TRUE(signedContext);
        CombatManager manager(Client->CombatStateFactory);
        manager.Initialize(*signedContext);
        AiInputStrategy ai;
        CombatResult result;
        result.Signature = signedContext->Signature;
        while (!manager.State()->Players->AllDead() && !manager.State()->Dungeon->IsCompleted()) {
            manager.StartTurn();
            // A started turn may leave nothing to decide; such a turn adds no action to the log.
            if (manager.Controller().TurnInProcess()) {
                // The action is logged first and the logged one is then executed, so the log holds
                // exactly what was played, in order.
                result.Actions.push_back(ai.Execute(*manager.State()));
                manager.Execute(result.Actions.back());
            }
        }
        // The loop also ends when the whole team is dead; the tests need a win, so a defeat is
        // reported here.
        EXPECT_TRUE(manager.State()->Dungeon->IsCompleted());
        return result;
    }

    // Plays and wins a battle but does not start the validation; the test does that. The battle's
    // cost is already charged on return, so take the wallet's total after this call. The wallet is
    // a parameter so that a failing one can be put in.
    std::shared_ptr<CombatValidation> MakeValidation(std::shared_ptr<IResourceService> wallet) {
        auto validation = CombatValidationFactory(Combat, Dungeons, std::move(wallet), Global).Create();
        validation->SetResult(WinBattle());
        return validation;
    }

    /// Runs the validation's current run to its end.
    Commons::Task<CombatRewards> Finish(CombatValidation& validation) {
        // Each Start makes a new run, so the task is fetched anew here and this must be called
        // after Start. The finished task is returned without Get, which lets a test look at a
        // failed run without an exception.
        auto run = validation.ValidationTask();
        Pump(run);
        return run;
    }

    /// What the wallet holds of everything a battle can pay (its cost, energy, is charged at the start).
    std::int64_t Total() {
        // Amounts of different resources are added into one number, which can be compared with the
        // summed quantities of the rewards.
        std::int64_t total = 0;
        for (const auto& model : Wallet->GetAll().ToVector()) {
            if (model->Id() != "energy") {
                total += model->Amount();
            }
        }
        return total;
    }

    std::shared_ptr<CountingCombatClient> Combat;
    std::shared_ptr<DungeonService> Dungeons;
    std::shared_ptr<GlobalStateService> Global = std::make_shared<GlobalStateService>();
};

TEST_F(CombatValidationTest, AnAcceptedBattlePaysOnTheMainThreadAndMarksTheDungeon) {
    auto validation = MakeValidation(Wallet);
    const auto before = Total();
    const auto mainThread = std::this_thread::get_id();
    std::vector<std::thread::id> changedOn;
    for (const auto& model : Wallet->GetAll().ToVector()) {
        // Notes the thread of every change to a resource the wallet holds at this point.
        model->AmountChanged.Subscribe([&changedOn](auto&&...) { changedOn.push_back(std::this_thread::get_id()); });
    }
    // Started from another thread that has ended before the pumping begins, so a change made
    // directly on the starting thread would show up with a foreign id.
    std::thread([&validation] { validation->Start(); }).join();  // as the battle's last action starts it
    auto run = Finish(*validation);

    auto rewards = run.Get();
    ASSERT_FALSE(rewards.empty());
    EXPECT_EQ(Combat->Sent, 1);
    ASSERT_TRUE(Global->CurrentDungeonRewards);
    EXPECT_EQ(Global->CurrentDungeonRewards->size(), rewards.size());
    EXPECT_GT(Total(), before);
    // Without a recorded change the loop below would check nothing and pass.
    ASSERT_FALSE(changedOn.empty());
    for (const auto& thread : changedOn) {
        EXPECT_EQ(thread, mainThread);
    }
    EXPECT_TRUE(Dungeons->CreateOrGet("d1")->HasBeenPlayed());
}

TEST_F(CombatValidationTest, ARefusedResultPaysNothing) {
    ExpectErrors = true;
    auto validation = CombatValidationFactory(Combat, Dungeons, Wallet, Global).Create();
    auto signedContext = Client->CombatClient->Start(CombatContext{"d1", Global->PlayerTeamId, std::nullopt, ""});
    // The signature is genuine but the log is empty, so it is the content of the result that gets
    // refused.
    validation->SetResult(CombatResult{{}, signedContext->Signature});  // a log that wins nothing
    const auto before = Total();
    validation->Start();
    auto run = Finish(*validation);
    // The gateway's refusal comes out of the run as an exception of its own type, and nothing
    // after the sending step has happened.
    EXPECT_THROW(run.Get(), Commons::ForbiddenException);
    EXPECT_FALSE(validation->IsAccepted());
    EXPECT_FALSE(Global->CurrentDungeonRewards);
    EXPECT_EQ(Total(), before);
    EXPECT_FALSE(Dungeons->CreateOrGet("d1")->HasBeenPlayed());
}

TEST_F(CombatValidationTest, AGatewayThatIsDownFailsTheRunAndAReconnectPaysExactlyOnce) {
    ExpectErrors = true;
    auto validation = MakeValidation(Wallet);
    const auto before = Total();
    // The battle is already won and signed at this point; only its result still has to be sent.
    Server.reset();
    validation->Start();
    EXPECT_TRUE(Finish(*validation).IsFaulted());
    EXPECT_EQ(Total(), before);

    Server = std::make_unique<Gateway::Gateway>(World.Options(true));
    // The clients are not rebuilt, so the new gateway must take the same port for the retry to
    // reach it.
    ASSERT_EQ(Server->Listen(Port), Port);
    validation->Start();  // what the dialog's "Reconnect" does
    auto rewards = Finish(*validation).Get();
    // One send for the failed run and one for the retry, both from the same validation.
    EXPECT_EQ(Combat->Sent, 2);
    std::int64_t won = 0;
    for (const auto& reward : rewards) {
        won += reward.Quantity;
    }
    EXPECT_GT(won, 0);
    // With 100 before and rewards of 5 and 20 the total must be 125; 150 would mean they were
    // applied twice.
    EXPECT_EQ(Total(), before + won) << "each reward is in the wallet once";
}

TEST_F(CombatValidationTest, WhenOnlyApplyingFailsAReconnectKeepsTheAcceptedAnswer) {
    ExpectErrors = true;
    // Wraps the fixture's wallet, so Total still shows what was really paid.
    auto wallet = std::make_shared<FlakyWallet>(Wallet);
    auto validation = MakeValidation(wallet);
    const auto before = Total();
    validation->Start();
    EXPECT_TRUE(Finish(*validation).IsFaulted());
    // The run stopped between two steps: the gateway's answer is kept, but the wallet has not
    // taken it.
    EXPECT_TRUE(validation->IsAccepted());
    EXPECT_FALSE(validation->IsApplied());

    // The second run begins at applying, the step that failed, and goes on to saving and marking
    // the dungeon.
    validation->Start();
    auto rewards = Finish(*validation).Get();
    EXPECT_EQ(Combat->Sent, 1) << "the accepted result is not sent again";
    EXPECT_FALSE(rewards.empty());
    EXPECT_GT(Total(), before);
    EXPECT_TRUE(validation->IsSaved());
    EXPECT_TRUE(Dungeons->CreateOrGet("d1")->HasBeenPlayed());
}

TEST_F(CombatValidationTest, AValidationOfABattleLeftEarlierPaysButLeavesTheNextBattlesRewardsAlone) {
    auto late = MakeValidation(Wallet);
    const auto before = Total();
    // The player left that battle and started the next one before its answer came back.
    CombatRewardsClaim::Claim();
    // Emptied first, so that a value found below could only have come from the late validation.
    Global->CurrentDungeonRewards.reset();
    late->Start();
    EXPECT_FALSE(Finish(*late).Get().empty());
    EXPECT_GT(Total(), before) << "the wallet still gets what the gateway paid";
    EXPECT_TRUE(Dungeons->CreateOrGet("d1")->HasBeenPlayed());
    EXPECT_FALSE(Global->CurrentDungeonRewards.has_value()) << "the next battle shows none of them";

    // Made after the claim above, so this validation belongs to the current battle and its rewards
    // do reach the global state.
    auto current = MakeValidation(Wallet);
    current->Start();
    Finish(*current).Get();
    EXPECT_TRUE(Global->CurrentDungeonRewards.has_value());
}

TEST_F(CombatValidationTest, GivingUpLeavesNoRunAndNothingPaid) {
    auto validation = MakeValidation(Wallet);
    // There is no run until Start, and ending a validation that was never started does not create
    // one or send anything.
    EXPECT_FALSE(validation->ValidationTask().IsValid());
    const auto before = Total();
    validation->End();
    EXPECT_FALSE(validation->ValidationTask().IsValid());
    EXPECT_EQ(Combat->Sent, 0);
    EXPECT_EQ(Total(), before);
}

}  // namespace
}  // namespace Zentor::Tidereach::Game::Testing
