// The tutorial's first battle as a new player meets it: straight from the first start into the scripted battle,
// pressing only the abilities each turn asks for, through both rooms to the victory screen and the hub. The battle
// sends nothing for validation and leaves the wallet as it was; a game stopped in the middle starts the battle again.
#include "play/PlayFixture.h"

#include "app/startup/CloudPagePresenter.h"
#include "combat/tutorial/FtueCombatScene.h"
#include "combat/ui/AbilityButton.h"
#include "engine/assets/Resources.h"
#include "engine/core/World.h"
#include "engine/render/Texture.h"
#include "engine/scene/SceneManager.h"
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

class PlayTutorialBattle : public PlayFixture {
protected:
    void SetUp() override {
        PlayFixture::SetUp();
        if (IsSkipped()) {
            return;
        }
        Engine::Resources::Mount(GameHost::DefaultContentFolder() / "resources" / "resources.bundle");
        auto script = Engine::Resources::Load<FtueSteps>(FtueSteps::ResourcePath);
        Engine::Resources::Unmount();
        const bool scripted =
            script && std::ranges::any_of(script->Steps, [](const FtueStep& step) { return step.Id == BattleStep; });
        if (!scripted) {
            GTEST_SKIP() << "The built content has no tutorial script with the scripted battle yet.";
        }
    }

    /// The first start of a new player, up to the running scripted battle.
    void StartIntoTheBattle(bool restart = false) {
        if (restart) {
            Restart();
        } else {
            Start();
        }
        RunUntilStarted();
        StandInForTheTutorialsPresenter();
        if (!restart) {
            Driver().Tap(CloudPagePresenter::AcceptText);
        }
        Driver().RunUntil([] { return Battle() && Battle()->CurrentPhase() == FtueCombatScene::Phase::Running; }, 300.0,
                          "the scripted battle");
    }

    /// Until the tutorial's own presenter is part of the game, the press of an awaited ability button is hooked
    /// here as it would hook it, and its additive scene is an empty one.
    void StandInForTheTutorialsPresenter() {
        if (Engine::Resources::Load<Engine::SceneAsset>("Scenes/Ftue")) {
            return;
        }
        Game().World().Scenes().RegisterBuilder(FtueService::FtueSceneName, [](Engine::Scene& /*scene*/) {});
        _standIn = Tutorial().OnExecuteStepBehaviour.Subscribe(
            [this](const FtueStepBehaviour* behaviour, const std::string& /*parameter*/) {
                if (behaviour == nullptr || behaviour->Type != FtueStepBehaviourType::WaitForAbilityButtonPress) {
                    return;
                }
                for (auto* button : Game().World().FindObjectsOfType<AbilityButton>(true)) {
                    if (button->GetGameObject().Tag == behaviour->HideShowAbilityTag) {
                        button->SetupWaitForClick([] {
                            Tutorial().GoToNextStepBehaviour();
                            Tutorial().TryExecuteBehaviour("", true);
                        });
                        return;
                    }
                }
                FAIL() << "no ability button is tagged " << behaviour->HideShowAbilityTag;
            });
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

    Commons::Subscription _standIn;
};

TEST_F(PlayTutorialBattle, BattleFromAFreshStartReachesTheHubGrantingNothingAndPlaysAgainAlike) {
    StartIntoTheBattle();
    const auto wallet = Wallet();
    const auto* battle = Battle()->Battle();
    ASSERT_NE(battle, nullptr);
    Driver().RunFor(3.0);
    SavePicture("tutorial-battle-opening");
    PressTheAwaitedAbilities(4, true);
    LeaveThroughTheVictoryScreen(true);

    EXPECT_EQ(Tutorial().GetCurrentStep(), nullptr) << "the battle's step is done";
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
        Tutorial().ResetFtue();
        Commons::ServiceLocator<ISceneService>::Service().LoadScene(std::string("FtueCombat"));
        Driver().RunUntil([] { return Battle() && Battle()->CurrentPhase() == FtueCombatScene::Phase::Running; }, 300.0,
                          "the scripted battle again");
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
    PressTheAwaitedAbilities(1);
    Driver().RunFor(2.0);
    ASSERT_NE(Tutorial().GetCurrentStep(), nullptr);
    StartIntoTheBattle(true);
    EXPECT_EQ(Tutorial().GetCurrentStep()->Id, BattleStep);
    PressTheAwaitedAbilities(4);
    LeaveThroughTheVictoryScreen();
    EXPECT_EQ(Tutorial().GetCurrentStep(), nullptr);
}

}  // namespace
}  // namespace Zentor::Tidereach::Game::Testing::PlayTutorialBattleFile
