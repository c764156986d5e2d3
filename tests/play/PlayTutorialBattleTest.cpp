// The tutorial's first battle as a new player meets it: from the intro story's last page into the scripted battle,
// pressing only the abilities each turn asks for, through both rooms to the victory screen and the hub. The battle
// sends nothing for validation, leaves the wallet as it was and nothing behind; a game stopped in the middle starts
// the battle again.
#include "play/PlayFixture.h"

#include "app/startup/CloudPagePresenter.h"
#include "battle/state/StateQueries.h"
#include "combat/environments/EnvironmentSettings.h"
#include "combat/presentation/CharacterPresentation.h"
#include "combat/tutorial/FtueCombatScene.h"
#include "engine/animation/Animator.h"
#include "engine/core/World.h"
#include "engine/render/Texture.h"
#include "engine/ui/Button.h"
#include "foundation/errors/Exceptions.h"
#include "foundation/modules/ServiceLocator.h"
#include "presentation/characters/CharacterView.h"
#include "services/dungeons/DungeonService.h"
#include "services/globalstate/GlobalStateService.h"
#include "services/resources/ResourceService.h"
#include "services/tutorial/FtueService.h"
#include "shell/messaging/MessengerService.h"
#include "shell/scenes/SceneService.h"
#include "shell/ui/UiService.h"

#include <boost/describe/enum_to_string.hpp>

#include <array>
#include <map>
#include <string>

// Everything of this file is in a namespace of its own: the play-throughs are compiled together.
namespace Zentor::Tidereach::Game::Testing::PlayTutorialBattleFile {
namespace {

using Type = FtueStepBehaviourType;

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

/// Nothing granted and nothing spent: coins and pearls are as they were, and energy, which recharges while the
/// battle goes on in game time, has not gone down.
void ExpectTheWalletAsItWas(const std::map<std::string, std::int64_t>& before) {
    auto now = Wallet();
    EXPECT_EQ(now.at("currency_soft"), before.at("currency_soft"));
    EXPECT_EQ(now.at("currency_hard"), before.at("currency_hard"));
    EXPECT_GE(now.at("energy_campaign"), before.at("energy_campaign"));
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
            StartThroughTheStory();
        }
        WaitUntilRunning("the scripted battle");
    }

    /// The first start of a new player: the terms accepted and the story's pages turned.
    void StartThroughTheStory() {
        Start({.FreshTutorial = true});
        RunUntilStarted();
        Driver().Tap(CloudPagePresenter::AcceptText);
        Driver().Find("Next");
        for (int page = 0; page < 3; ++page) {
            Driver().Tap("Next");
        }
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
        // Past the story's steps.
        for (int step = 0; step < 4 && Tutorial().GetCurrentStep()->Id != BattleStep; ++step) {
            Tutorial().GoToNextStep();
        }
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
            SavePicture("tutorial-battle-alone-victory");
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
    ExpectTheWalletAsItWas(wallet);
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
    ExpectTheWalletAsItWas(wallet);
}

TEST_F(PlayTutorialBattle, TheScriptSetsHealthPlaysAnimationsAndHidesAndShowsFiguresOfTheBattle) {
    StartIntoTheBattle();
    AnswerTheCall();
    Driver().RunUntil([] { return AwaitsAbilityButton(); }, 300.0, "the first turn");
    constexpr const char* Marrow = "0e79a359-0ce5-506b-6cfd-e2dc3b396802";
    constexpr const char* Ishbel = "73dbfefe-6061-0c9d-168c-5fd5d91d3a7f";
    constexpr const char* Gull = "1ac25b76-37f9-1786-9a6e-ba79d7955a9b";
    auto behaviour = [](Type type, const char* combatant) {
        FtueStepBehaviour made;
        made.Type = type;
        made.Combatant = combatant;
        return made;
    };
    auto health = [&](const char* combatant, std::int32_t amount) {
        auto made = behaviour(Type::SetCombatantHealth, combatant);
        made.HealthAmount = amount;
        return made;
    };
    auto animation = [&](const char* combatant, const char* name) {
        auto made = behaviour(Type::PlayCombatantAnimation, combatant);
        made.Animation = name;
        return made;
    };
    struct Case {
        FtueStepBehaviour Behaviour;
        std::optional<std::int32_t> Health;
        std::string Playing;  // empty: not looked at
        std::optional<bool> Visible;
    };
    const std::vector<Case> cases{
        {health(Marrow, 37), 37, "", std::nullopt},
        {animation(Marrow, "Death"), std::nullopt, "Hurt", std::nullopt},  // a scripted fall only flinches
        {animation(Ishbel, "Victory"), std::nullopt, "Victory", std::nullopt},
        {behaviour(Type::HideCharacter, Gull), std::nullopt, "", false},
        {behaviour(Type::ShowCharacter, Gull), std::nullopt, "", true},
    };
    // A script of the test's own in the battle's place: each case, then a behaviour nobody carries out.
    auto script = std::make_shared<FtueSteps>();
    FtueStep step{"scripted", {{FtueCondition::Location, "FtueCombat"}}, {}};
    for (const auto& entry : cases) {
        step.BehaviourList.push_back(entry.Behaviour);
        step.BehaviourList.push_back(behaviour(Type::Dummy, ""));
    }
    step.BehaviourList.push_back(health("00000000-0000-0000-0000-000000000001", 1));
    script->Steps.push_back(std::move(step));
    auto& model = Tutorial().GetModel();
    model.Steps = script;
    model.CurrentStep = &script->Steps.front();
    model.CurrentStepBehaviour = &model.CurrentStep->BehaviourList.front();

    for (const auto& entry : cases) {
        const auto kind = std::string(boost::describe::enum_to_string(entry.Behaviour.Type, "?"));
        SCOPED_TRACE(kind + " " + entry.Behaviour.Animation);
        Tutorial().TryExecuteBehaviour("", false);
        Driver().RunFor(0.2);
        EXPECT_EQ(Tutorial().GetCurrentStepBehaviour()->Type, Type::Dummy) << "done once the queue has played";
        auto* combatant = Battle()->Battle()->GetCombatant(entry.Behaviour.Combatant);
        ASSERT_NE(combatant, nullptr);
        auto* figure = combatant->Metadata.Get<CharacterPresentation>();
        ASSERT_NE(figure, nullptr) << "the figure goes with the new state";
        if (entry.Health) {
            EXPECT_DOUBLE_EQ(Health(*combatant).ToDouble(), *entry.Health);
        }
        if (!entry.Playing.empty()) {
            auto* animator = figure->View()->GetAnimator();
            auto next = animator->NextState(0);
            EXPECT_EQ(std::string(next ? next->Name : animator->CurrentState(0).Name), entry.Playing);
        }
        if (entry.Visible) {
            EXPECT_EQ(figure->IsVisible(), *entry.Visible);
        }
        Tutorial().GoToNextStepBehaviour();
    }
    const auto* unknown = Tutorial().GetCurrentStepBehaviour();
    EXPECT_THROW(Tutorial().TryExecuteBehaviour("", false), Commons::InvalidOperationException)
        << "a combatant who is not in the battle";
    EXPECT_EQ(Tutorial().GetCurrentStepBehaviour(), unknown) << "the tutorial stays";
}

TEST_F(PlayTutorialBattle, TheSecondRoomOpensWithTheHeroesOnTheirStandsAndARepeatedRoomStepPlaysCleanly) {
    StartIntoTheBattle();
    AnswerTheCall();
    Driver().RunUntil([] { return AwaitsAbilityButton(); }, 300.0, "the first turn");
    auto* rig = Game().World().FindObjectOfType<DungeonSettings>();
    ASSERT_NE(rig, nullptr);
    auto* stands = rig->PlayerSpawnPoints.SpawnPoints.front()->Parent();
    ASSERT_NE(stands, nullptr);
    const glm::vec3 standing = stands->GetTransform().LocalPosition;

    // A script of the test's own: the second room's step, and the same step once more, as an author might repeat it.
    auto script = std::make_shared<FtueSteps>();
    FtueStep step{"scripted", {{FtueCondition::Location, "FtueCombat"}}, {}};
    for (int time = 0; time < 2; ++time) {
        FtueStepBehaviour room;
        room.Type = Type::AddCombatDirector;
        room.CombatDirectorBlueprint = "Ftue/Directors/wave_2";
        step.BehaviourList.push_back(room);
        FtueStepBehaviour nothing;
        nothing.Type = Type::Dummy;
        step.BehaviourList.push_back(nothing);
    }
    script->Steps.push_back(std::move(step));
    auto& model = Tutorial().GetModel();
    model.Steps = script;
    model.CurrentStep = &script->Steps.front();
    model.CurrentStepBehaviour = &model.CurrentStep->BehaviourList.front();

    Tutorial().TryExecuteBehaviour("", false);
    auto inSecondRoom = [] {
        const auto& enemies = Battle()->Battle()->Enemies();
        return !enemies.empty() && enemies.front()->Metadata.Get<CharacterPresentation>() != nullptr &&
               Battle()->Battle()->State()->Dungeon->CurrentWaveIndex == 1;
    };
    Driver().RunUntil(inSecondRoom, 30.0, "the second room");
    EXPECT_LT(glm::distance(stands->GetTransform().LocalPosition, standing), 1e-3f)
        << "the heroes arrive on their stands, not a run's length into the room";
    Driver().RunFor(0.4);
    EXPECT_LT(glm::distance(stands->GetTransform().LocalPosition, standing), 1e-3f) << "and do not jump back";
    SavePicture("tutorial-battle-second-room");
    Driver().RunUntil([] { return Tutorial().GetCurrentStepBehaviour()->Type == Type::Dummy; }, 30.0,
                      "the room's step done");
    const auto figures = Game().World().FindObjectsOfType<CharacterView>().size();

    Tutorial().GoToNextStepBehaviour();
    Tutorial().TryExecuteBehaviour("", false);
    Driver().RunUntil([] { return Tutorial().GetCurrentStepBehaviour()->Type == Type::Dummy; }, 30.0,
                      "the repeated step done");
    Driver().RunFor(1.0);
    EXPECT_EQ(Game().World().FindObjectsOfType<CharacterView>().size(), figures) << "one figure a combatant";
    auto& ui = Commons::ServiceLocator<UiService>::Service();
    EXPECT_EQ(ui.GetById("WaveTransitionOverlay"), nullptr) << "the band has gone again";
    for (const auto& enemy : Battle()->Battle()->Enemies()) {
        auto* figure = enemy->Metadata.Get<CharacterPresentation>();
        ASSERT_NE(figure, nullptr);
        EXPECT_NE(figure->View(), nullptr);
    }
    SavePicture("tutorial-battle-second-room-again");
}

// Auto-play switched on while the battle loads (a tap on its control before the battle hides it, which a slow gateway
// leaves time for) must not leave the battle on auto: the ability row shows only in play by hand, and the guide would
// point at buttons that never come.
TEST_F(PlayTutorialBattle, AutoPlaySwitchedOnWhileTheBattleLoadsStillShowsTheAwaitedAbilities) {
    StartThroughTheStory();
    Driver().RunUntil([] { return Battle() != nullptr && Battle()->CurrentPhase() == FtueCombatScene::Phase::Loading; },
                      300.0, "the battle loading");
    auto* autoPlay = Game().World().FindObjectWithTag("FtueCombatAuto", true);
    ASSERT_NE(autoPlay, nullptr);
    EXPECT_FALSE(autoPlay->IsActiveInHierarchy()) << "no tap reaches auto-play while the battle loads";
    auto& model = *Commons::ServiceLocator<GlobalStateService>::Service().AutoCombatModel;
    model.SetInputMode(PlayerInputMode::Auto);
    WaitUntilRunning("the scripted battle");
    AnswerTheCall();
    PressTheAwaitedAbilities(4);
    LeaveThroughTheVictoryScreen();
    EXPECT_EQ(Tutorial().GetCurrentStep()->Id, "welcome");
    EXPECT_EQ(model.InputMode(), PlayerInputMode::Manual);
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
