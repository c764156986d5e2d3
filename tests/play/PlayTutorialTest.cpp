// The tutorial, played: a new captain tapping only what the guide points at, from the intro story through the first
// real level and a look at the crew to free play; a quit at any point, and taps and keys the guide did not ask for.
#include "play/PlayFixture.h"

#include "app/startup/CloudPagePresenter.h"
#include "backend/gateway/ApiGatewayClient.h"
#include "combat/scene/CombatScene.h"
#include "engine/core/World.h"
#include "engine/ui/Button.h"
#include "foundation/modules/ServiceLocator.h"
#include "presentation/tutorial/FtuePresenter.h"
#include "presentation/tutorial/FtueViews.h"
#include "services/teams/TeamService.h"
#include "services/tutorial/FtueService.h"
#include "shell/scenes/SceneService.h"
#include "shell/ui/UiService.h"

#include <filesystem>
#include <functional>
#include <string>

// Everything of this file is in a namespace of its own: the play-throughs are compiled together.
namespace Zentor::Tidereach::Game::Testing::PlayTutorialFile {
namespace {

using PlayTutorial = PlayFixture;

constexpr const char* Welcome =
    "Welcome to what is left of Tidereach, captain. I'm Wren. I keep the lamps lit, and I'll keep you right.";
constexpr const char* FirstLevel =
    "Your crew is waiting at the Sunken Steps. Gulls have taken the old harbour stairs. Let's clear them.";
constexpr const char* WellFought =
    "Well fought! The stairs are ours again. Tap Continue and we'll head back to the harbour.";
constexpr const char* CrewIntro =
    "Every battle brings back coins, tonics and hero tokens. Let's see what your crew can become.";
constexpr const char* FreePlay =
    "Every hero of the coast is here. Gather a hero's tokens and they join you; spend tonics and coins to make your "
    "crew stronger. The coast is yours to win back.";
constexpr const char* FirstCampaign = "The Drowned Shore";

FtueService& Tutorial() {
    return Commons::ServiceLocator<FtueService>::Service();
}

std::string CurrentStepId() {
    const auto* step = Tutorial().GetCurrentStep();
    return step != nullptr ? step->Id : "";
}

FtuePresenter* Presenter(GameHost& game) {
    return game.World().FindObjectOfType<FtuePresenter>();
}

bool InBattle() {
    auto* scenes = Commons::ServiceLocator<SceneService>::TryService();
    return scenes != nullptr && dynamic_cast<CombatScene*>(scenes->CurrentScene()) != nullptr;
}

/// Runs frames until the guide says text, then lets the dialog's first second pass so that a tap counts.
void WaitForLine(Engine::PlayDriver& driver, const std::string& text) {
    driver.RunUntil([&] { return driver.TryFind(text) != nullptr; }, 600.0, text);
    driver.RunFor(1.2);
}

/// Taps the middle of what the guide highlights or points at, as a player would; a picture first when named.
void TapTagged(GameHost& game, Engine::PlayDriver& driver, const std::string& tag, const std::string& picture = "") {
    driver.RunUntil(
        [&] {
            auto* presenter = Presenter(game);
            auto* highlight = presenter != nullptr ? presenter->CurrentHighlight() : nullptr;
            return highlight != nullptr && highlight->Target() != nullptr && highlight->Target()->Tag == tag;
        },
        600.0, "the highlight on " + tag);
    driver.RunFor(0.5);
    if (!picture.empty()) {
        driver.SavePicture(std::filesystem::current_path() / "test-output" / "play" / (picture + ".png"));
    }
    driver.TapAt(driver.ScreenPosition(*game.World().FindObjectWithTag(tag)));
}

void RunUntilHub(Engine::PlayDriver& driver) {
    driver.RunUntil(
        [&driver] {
            auto* ui = Commons::ServiceLocator<UiService>::TryService();
            return driver.TryFind(FirstCampaign) != nullptr && ui != nullptr && !ui->GetById("LoadingOverlay") &&
                   !ui->GetById("InitialLoadingOverlay") && !InBattle();
        },
        600.0, "the hub");
}

/// The story, turned with Next only; back keys and taps beside the buttons on the way change nothing.
void ReadTheStory(PlayTutorial& test, Engine::PlayDriver& driver, bool picture) {
    driver.Find("Next");
    driver.RunFor(1.0);
    if (picture) {
        driver.SavePicture(std::filesystem::current_path() / "test-output" / "play" / "tutorial-story.png");
    }
    driver.PressBack();
    driver.RunFor(0.5);
    EXPECT_NE(driver.TryFind("Next"), nullptr) << "the back key leaves the story up";
    driver.TapAt({20.0f, 700.0f});
    driver.Tap("Next");
    driver.Tap("Next");
    driver.Tap("Next");
    driver.Tap("Next");
    (void)test;
}

/// The first level: the guide's word, the forced battle, Auto, the win and back to the hub.
void PlayTheFirstLevel(GameHost& game, Engine::PlayDriver& driver, bool pictures) {
    WaitForLine(driver, FirstLevel);
    driver.Tap(FirstLevel);
    driver.RunUntil(InBattle, 600.0, "the first level");
    TapTagged(game, driver, "FtueCombatAuto", pictures ? "tutorial-battle-highlight" : "");
    WaitForLine(driver, WellFought);
    driver.Tap(WellFought);
    driver.RunUntil(
        [&driver] {
            auto* found = driver.TryFind("Continue");
            auto* button = found ? found->GetComponentInParent<Engine::Button>() : nullptr;
            return button != nullptr && button->Interactable;
        },
        120.0, "Continue on the victory screen");
    driver.Tap("Continue");
    RunUntilHub(driver);
}

/// The crew: the Heroes button pointed at and lit, the collection, the last word.
void MeetTheCrew(GameHost& game, Engine::PlayDriver& driver, bool pictures) {
    WaitForLine(driver, CrewIntro);
    driver.Tap(CrewIntro);
    if (pictures) {
        driver.RunFor(0.5);
        driver.SavePicture(std::filesystem::current_path() / "test-output" / "play" / "tutorial-arrow.png");
    }
    TapTagged(game, driver, "FtueHubHeroes");
    WaitForLine(driver, FreePlay);
    driver.Tap(FreePlay);
    driver.RunFor(1.0);
}

TEST_F(PlayTutorial, ANewCaptainIsLedFromTheStoryToFreePlayAndARestartGoesStraightToTheHub) {
    Start({.FreshTutorial = true});
    RunUntilStarted();
    Driver().Tap(CloudPagePresenter::AcceptText);
    RunUntilFirstScene();
    ReadTheStory(*this, Driver(), true);

    WaitForLine(Driver(), Welcome);
    SavePicture("tutorial-guide");
    Driver().PressBack();
    Driver().Step(2);
    EXPECT_NE(Driver().TryFind(Welcome), nullptr) << "the back key neither closes the guide nor asks to quit";
    Driver().Tap(Welcome);
    EXPECT_EQ(CurrentStepId(), "first_level");

    PlayTheFirstLevel(Game(), Driver(), true);
    auto& gateway = Commons::ServiceLocator<ApiGatewayClient>::Service();
    auto teams = gateway.PlayerTeamClient->Get();
    ASSERT_FALSE(teams.empty());
    EXPECT_EQ(Commons::ServiceLocator<TeamService>::Service().GetPlayerTeam()->Team().CombatantIds,
              teams.front().CombatantIds)
        << "the team the tutorial sent is the one the hub shows";

    MeetTheCrew(Game(), Driver(), true);
    EXPECT_EQ(Tutorial().GetCurrentStep(), nullptr) << "free play";

    Restart({.FreshTutorial = true});
    RunUntilFirstScene();
    RunUntilHub(Driver());
    Driver().RunFor(2.0);
    EXPECT_EQ(Tutorial().GetCurrentStep(), nullptr);
    EXPECT_EQ(Driver().TryFind("Next"), nullptr) << "no story";
    EXPECT_EQ(Driver().TryFind(CrewIntro), nullptr);
}

TEST_F(PlayTutorial, AQuitInTheStoryInTheBattleOrOnTheHubResumesThereAndFinishes) {
    Start({.FreshTutorial = true});
    RunUntilStarted();
    Driver().Tap(CloudPagePresenter::AcceptText);
    RunUntilFirstScene();
    Driver().Find("Next");
    Driver().Tap("Next");

    // Left in the story: it begins again.
    Restart({.FreshTutorial = true});
    RunUntilFirstScene();
    ReadTheStory(*this, Driver(), false);
    WaitForLine(Driver(), Welcome);
    Driver().Tap(Welcome);
    WaitForLine(Driver(), FirstLevel);
    Driver().Tap(FirstLevel);
    Driver().RunUntil(InBattle, 600.0, "the first level");

    // Left in the battle: the game starts in it again.
    Restart({.FreshTutorial = true});
    RunUntilFirstScene();
    Driver().RunUntil(InBattle, 600.0, "the first level again");
    EXPECT_EQ(CurrentStepId(), "first_level_battle");
    TapTagged(Game(), Driver(), "FtueCombatAuto");
    WaitForLine(Driver(), WellFought);
    Driver().Tap(WellFought);

    // Left before the crew: the hub step begins.
    Restart({.FreshTutorial = true});
    RunUntilFirstScene();
    RunUntilHub(Driver());
    MeetTheCrew(Game(), Driver(), false);
    EXPECT_EQ(Tutorial().GetCurrentStep(), nullptr);
}

TEST_F(PlayTutorial, OtherPlayThroughsAndTheOfflineBackEndStartPastTheTutorial) {
    Start();
    RunUntilFirstScene();
    RunUntilHub(Driver());
    EXPECT_EQ(Tutorial().GetCurrentStep(), nullptr);
    EXPECT_EQ(Driver().TryFind(CloudPagePresenter::TermsText), nullptr) << "a player past the tutorial has agreed";

    Start({.Mock = true, .FreshTutorial = true});
    RunUntilFirstScene();
    RunUntilHub(Driver());
    EXPECT_EQ(Tutorial().GetCurrentStep(), nullptr) << "the offline back-end's data does not fit the script";
    EXPECT_EQ(Game().DataFolder(), DataFolder() / "mock") << "a data folder of its own";
    EXPECT_TRUE(std::filesystem::exists(DataFolder() / "mock" / FtueProgressStore::FileName));
}

}  // namespace
}  // namespace Zentor::Tidereach::Game::Testing::PlayTutorialFile
