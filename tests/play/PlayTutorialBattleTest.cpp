// The tutorial's first battle as a new player meets it: from the intro story's last page into the scripted battle,
// pressing only the abilities each turn asks for, through both rooms to the victory screen and the hub. The battle
// sends nothing for validation, leaves the wallet as it was and nothing behind; a game stopped in the middle starts
// the battle again.
#include "play/PlayFixture.h"

#include "app/startup/CloudPagePresenter.h"
#include "combat/tutorial/FtueCombatScene.h"
#include "engine/core/World.h"
#include "engine/render/Texture.h"
#include "engine/ui/Button.h"
#include "foundation/modules/ServiceLocator.h"
#include "services/dungeons/DungeonService.h"
#include "services/resources/ResourceService.h"
#include "services/tutorial/FtueService.h"
#include "shell/messaging/MessengerService.h"
#include "shell/scenes/SceneService.h"
#include "shell/ui/UiService.h"

#include <array>
#include <map>
#include <string>

// Everything of this file is in a namespace of its own: the play-throughs are compiled together.
namespace Zentor::Tidereach::Game::Testing::PlayTutorialBattleFile {
namespace {

constexpr const char* BattleStep = "FtueCombat";
constexpr const char* PrologueDungeon = "shore_prologue";
constexpr std::array<const char*, 3> WalletResources{"currency_soft", "currency_hard", "energy_campaign"};

FtueCombatScene* Battle() {
    auto* scenes = Commons::ServiceLocator<ISceneService>::TryService();
    return scenes ? dynamic_cast<FtueCombatScene*>(scenes->CurrentScene()) : nullptr;
}

FtueService& Tutorial() {
    return Commons::ServiceLocator<FtueService>::Service();
}

bool AwaitsAbilityButton() {
    const auto* behaviour = Tutorial().GetCurrentStepBehaviour();
    return behaviour != nullptr && behaviour->Type == FtueStepBehaviourType::WaitForAbilityButtonPress;
}

std::map<std::string, std::int64_t> Wallet() {
    std::map<std::string, std::int64_t> wallet;
    for (const char* id : WalletResources) {
        wallet[id] = Commons::ServiceLocator<IResourceService>::Service().CreateOrGet(id)->Amount();
    }
    return wallet;
}

constexpr const char* BattleCall =
    "The sea's over the breakwater! Marrow, Ishbel, hold the line. Captain, you give the orders.";

class PlayTutorialBattle : public PlayFixture {
protected:
    /// The first start of a new player, through the story, up to the running scripted battle; a restart goes
    /// straight back into it.
    void StartIntoTheBattle(bool restart = false) {
        if (restart) {
            Restart({.FreshTutorial = true});
            RunUntilStarted();
        } else {
            Start({.FreshTutorial = true});
            RunUntilStarted();
            Driver().Tap(CloudPagePresenter::AcceptText);
            Driver().Find("Next");
            for (int page = 0; page < 3; ++page) {
                Driver().Tap("Next");
            }
        }
        WaitUntilRunning("the scripted battle");
    }

    void WaitUntilRunning(const std::string& what) {
        Driver().RunUntil([] { return Battle() && Battle()->CurrentPhase() == FtueCombatScene::Phase::Running; }, 300.0,
                          what);
    }

    /// The guide's call to arms, which waits for a tap.
    void AnswerTheCall() {
        Driver().RunUntil([this] { return Driver().TryFind(BattleCall) != nullptr; }, 300.0, "the guide's call");
        Driver().RunFor(1.2);
        Driver().Tap(BattleCall);
    }

    /// Straight into the battle step again, as a game whose tutorial was left at it.
    void PlayTheBattleAgain() {
        Tutorial().ResetFtue();
        Tutorial().GoToNextStep();
        Tutorial().GoToNextStepBehaviour();
        ASSERT_EQ(Tutorial().GetCurrentStep()->Id, BattleStep);
        Commons::ServiceLocator<ISceneService>::Service().LoadScene(std::string("FtueCombat"));
        WaitUntilRunning("the scripted battle again");
        AnswerTheCall();
    }

    /// Presses each awaited ability as soon as it is asked for, until the victory screen offers to go on.
    void PressTheAwaitedAbilities(int presses, bool savePictures = false) {
        for (int press = 0; press < presses; ++press) {
            Driver().RunUntil([this] { return AwaitsAbilityButton() && Driver().TryFind("Ability1") != nullptr; },
                              300.0, "an awaited ability");
            Driver().RunFor(savePictures ? 3.0 : 0.5);
            if (savePictures && press < 2) {
                SavePicture("tutorial-battle-turn-" + std::to_string(press + 1));
            }
            Driver().Tap("Ability1");
        }
    }

    void LeaveThroughTheVictoryScreen(bool savePicture = false) {
        auto continueOpen = [this] {
            auto* found = Driver().TryFind("Continue");
            auto* button = found ? found->GetComponentInParent<Engine::Button>() : nullptr;
            return button != nullptr && button->Interactable;
        };
        Driver().RunUntil(continueOpen, 300.0, "Continue on the victory screen");
        if (savePicture) {
            SavePicture("tutorial-battle-victory");
            // The back key takes nothing away from the victory screen: its Continue is the way on.
            Driver().PressBack();
            Driver().RunFor(0.5);
            Driver().RunUntil(continueOpen, 5.0, "Continue after the back key");
        }
        Driver().Tap("Continue");
        Driver().RunUntil(
            [this] {
                auto* ui = Commons::ServiceLocator<UiService>::TryService();
                return Driver().TryFind("The Drowned Shore") != nullptr && ui && !ui->GetById("LoadingOverlay") &&
                       !Battle();
            },
            300.0, "the hub");
        Driver().RunFor(1.0);
    }
};

TEST_F(PlayTutorialBattle, BattleFromAFreshStartReachesTheHubGrantingNothingAndPlaysAgainAlike) {
    StartIntoTheBattle();
    const auto wallet = Wallet();
    const auto* battle = Battle()->Battle();
    ASSERT_NE(battle, nullptr);
    AnswerTheCall();
    Driver().RunFor(3.0);
    SavePicture("tutorial-battle-started");
    PressTheAwaitedAbilities(4, true);
    LeaveThroughTheVictoryScreen(true);

    EXPECT_EQ(Tutorial().GetCurrentStep()->Id, "welcome") << "the battle's step is done; the hub's goes on";
    EXPECT_EQ(Wallet(), wallet);
    auto prologue = Commons::ServiceLocator<DungeonService>::Service().CreateOrGet(PrologueDungeon);
    EXPECT_FALSE(prologue && prologue->DungeonFinished()) << "nothing was resolved, so nothing was recorded";

    // Again and again from the hub: the battle leaves nothing behind.
    auto counts = [this] {
        return std::array<std::size_t, 3>{Game().World().Objects().size(),
                                          Commons::ServiceLocator<MessengerService>::Service().SubscriptionCount(),
                                          Engine::Texture::LiveCount()};
    };
    std::array<std::size_t, 3> after{};
    for (int round = 0; round < 2; ++round) {
        PlayTheBattleAgain();
        PressTheAwaitedAbilities(4);
        LeaveThroughTheVictoryScreen();
        if (round == 0) {
            after = counts();
        }
    }
    EXPECT_EQ(counts(), after);
    EXPECT_EQ(Wallet(), wallet);
}

TEST_F(PlayTutorialBattle, BattleStoppedInTheMiddleStartsAgainOnTheNextStart) {
    StartIntoTheBattle();
    AnswerTheCall();
    PressTheAwaitedAbilities(1);
    Driver().RunFor(2.0);
    ASSERT_NE(Tutorial().GetCurrentStep(), nullptr);
    StartIntoTheBattle(true);
    EXPECT_EQ(Tutorial().GetCurrentStep()->Id, BattleStep);
    AnswerTheCall();
    PressTheAwaitedAbilities(4);
    LeaveThroughTheVictoryScreen();
    EXPECT_EQ(Tutorial().GetCurrentStep()->Id, "welcome");
}

}  // namespace
}  // namespace Zentor::Tidereach::Game::Testing::PlayTutorialBattleFile
