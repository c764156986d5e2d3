// The tutorial, played: a new captain tapping only what the guide points at, from the intro story through the
// scripted first battle, the first real level and a first hero upgrade to free play; a quit at any point, and taps and
// keys the guide did not ask for.
#include "play/HubPlayFixture.h"

#include "app/startup/BootstrapperInitializer.h"
#include "app/startup/CloudPagePresenter.h"
#include "backend/gateway/ApiGatewayClient.h"
#include "combat/scene/CombatScene.h"
#include "combat/tutorial/FtueCombatScene.h"
#include "combat/validation/CombatValidation.h"
#include "engine/core/World.h"
#include "engine/ui/Button.h"
#include "foundation/modules/ServiceLocator.h"
#include "presentation/bundles/AssetsDownloader.h"
#include "presentation/tutorial/FtuePresenter.h"
#include "presentation/tutorial/FtueViews.h"
#include "screens/main/MainScene.h"
#include "screens/tutorial/IntroStory.h"
#include "services/characters/CharacterService.h"
#include "services/dungeons/DungeonService.h"
#include "services/teams/TeamService.h"
#include "services/tutorial/FtueService.h"
#include "shell/scenes/SceneService.h"
#include "shell/ui/UiService.h"

#include <cstdint>
#include <filesystem>
#include <functional>
#include <set>
#include <string>

// Everything of this file is in a namespace of its own: the play-throughs are compiled together.
namespace Zentor::Tidereach::Game::Testing::PlayTutorialFile {
namespace {

constexpr const char* BattleCall =
    "The sea's over the breakwater! Marrow, Ishbel, hold the line. Captain, you give the orders.";
constexpr const char* Welcome =
    "Welcome to what is left of Tidereach, captain. I'm Wren. I keep the lamps lit, and I'll keep you right.";
constexpr const char* FirstLevel =
    "Your crew is waiting at the Sunken Steps. Gulls have taken the old harbour stairs. Let's clear them.";
constexpr const char* WellFought =
    "Well fought! The stairs are ours again, and the harbour's a little brighter for it.";
constexpr const char* CrewIntro =
    "Every battle brings back coins, tonics and hero tokens. Let's see what your crew can become.";
constexpr const char* FreePlay =
    "Stronger already! Gather tokens to bring new heroes in, and keep your crew growing. The coast is yours to win "
    "back.";
constexpr const char* Marrow = "0e79a359-0ce5-506b-6cfd-e2dc3b396802";
constexpr const char* MarrowItemTag = "FtueHero/0e79a359-0ce5-506b-6cfd-e2dc3b396802";
constexpr int AwaitedAbilities = 4;

FtueService& Tutorial() {
    return Commons::ServiceLocator<FtueService>::Service();
}

std::string CurrentStepId() {
    const auto* step = Tutorial().GetCurrentStep();
    return step != nullptr ? step->Id : "";
}

bool InBattle() {
    auto* scenes = Commons::ServiceLocator<SceneService>::TryService();
    return scenes != nullptr && dynamic_cast<CombatScene*>(scenes->CurrentScene()) != nullptr;
}

FtueCombatScene* ScriptedBattle() {
    auto* scenes = Commons::ServiceLocator<SceneService>::TryService();
    return scenes != nullptr ? dynamic_cast<FtueCombatScene*>(scenes->CurrentScene()) : nullptr;
}

bool Downloading() {
    return Commons::ServiceLocator<IAssetsDownloader>::Service().IsSyncing();
}

bool OnTheHub() {
    auto* scenes = Commons::ServiceLocator<SceneService>::TryService();
    return scenes != nullptr && dynamic_cast<MainScene*>(scenes->CurrentScene()) != nullptr;
}

/// The intro stories on the UI stack.
int OpenStories() {
    int count = 0;
    for (const auto& item : Commons::ServiceLocator<UiService>::Service().Stack().Items()) {
        count += dynamic_cast<IntroStory*>(item.Ui.Get()) != nullptr ? 1 : 0;
    }
    return count;
}

/// The megabytes that have come, as a size text "(1.23mb / 2mb)" says; -1 for any other text.
double ArrivedMegabytes(const std::string& sizeText) {
    if (!sizeText.starts_with("(") || !sizeText.ends_with("mb)") || sizeText.find("mb / ") == std::string::npos) {
        return -1.0;
    }
    return std::stod(sizeText.substr(1));
}

std::int32_t MarrowsLevel() {
    auto hero = Commons::ServiceLocator<CharacterService>::Service().CreateOrGet(Commons::Guid::Parse(Marrow));
    return hero && hero->PlayerCombatant() ? hero->PlayerCombatant()->Level : 0;
}

/// Plays the tutorial as a new captain: each step of the script has its part, and a part can be cut short by a quit
/// (the game is stopped and started again there), after which the step the tutorial resumes at is played again.
class PlayTutorial : public HubPlayFixture {
protected:
    /// The places a play-through quits at, each the first time it gets there.
    std::set<std::string> QuitAt;
    std::vector<std::string> Quits;
    bool Pictures = false;

    /// A first start, on the game's own gateway unless another's address is given.
    void StartAsANewCaptain(std::string gateway = "") {
        Start({.Gateway = std::move(gateway), .FreshTutorial = true});
        RunUntilStarted();
        Driver().Tap(CloudPagePresenter::AcceptText);
        RunUntilFirstScene();
    }

    /// Plays whatever step is current until the tutorial is over.
    void PlayToFreePlay() {
        for (int parts = 0; Tutorial().GetCurrentStep() != nullptr; ++parts) {
            ASSERT_LT(parts, 40) << "the tutorial goes round in circles at " << CurrentStepId();
            PlayCurrentStep();
            if (HasFatalFailure()) {
                return;
            }
        }
    }

    void PlayCurrentStep() {
        const std::string step = CurrentStepId();
        if (step == "intro_story") {
            ReadTheStory();
        } else if (step == "intro_story_end") {
            Driver().RunUntil([] { return ScriptedBattle() != nullptr; }, 600.0, "the scripted battle");
        } else if (step == "FtueCombat") {
            PlayTheScriptedBattle();
        } else if (step == "welcome") {
            WaitForLine(Welcome);
            if (Checkpoint("welcome")) {
                MeetWren();
            }
        } else if (step == "first_level" || step == "first_level_battle") {
            PlayTheFirstLevel(step == "first_level");
        } else if (step == "first_level_won") {
            WaitForLine(WellFought);
            Picture("tutorial-first-level-won");
            Driver().Tap(WellFought);
        } else if (step == "first_upgrade") {
            GrowTheFirstHero();
        } else {
            FAIL() << "no part is played for the step " << step;
        }
    }

    /// True to go on; false when the game was quit and started again here.
    bool Checkpoint(const std::string& place) {
        if (!QuitAt.contains(place)) {
            return true;
        }
        QuitAt.erase(place);
        Quits.push_back(place);
        Restart({.FreshTutorial = true});
        // A captain who never finished a step is asked the terms again.
        RunThroughTheTermsToTheFirstScene();
        return false;
    }

    void Picture(const std::string& name) {
        if (Pictures) {
            SavePicture(name);
        }
    }

    /// Runs frames until the guide says text, then lets the dialog's first second pass so that a tap counts.
    void WaitForLine(const std::string& text) {
        Driver().RunUntil([&] { return Driver().TryFind(text) != nullptr; }, 600.0, text);
        Driver().RunFor(1.2);
    }

    FtuePresenter* Presenter() { return Game().World().FindObjectOfType<FtuePresenter>(); }

    /// Taps the middle of what the guide lights up, as a player would.
    void TapHighlighted(const std::string& tag, const std::string& picture = "") {
        Driver().RunUntil(
            [&] {
                auto* presenter = Presenter();
                auto* highlight = presenter != nullptr ? presenter->CurrentHighlight() : nullptr;
                return highlight != nullptr && highlight->Target() != nullptr && highlight->Target()->Tag == tag;
            },
            600.0, "the highlight on " + tag);
        Driver().RunFor(0.5);
        if (!picture.empty()) {
            Picture(picture);
        }
        // Beside the lit area the tap is swallowed; the back key neither closes what it points into nor skips it.
        const auto* behaviour = Tutorial().GetCurrentStepBehaviour();
        Driver().TapAt({12.0f, 12.0f});
        Driver().PressBack();
        Driver().Step(2);
        EXPECT_EQ(Tutorial().GetCurrentStepBehaviour(), behaviour) << "a tap beside " << tag << " or the back key";
        Driver().TapAt(Driver().ScreenPosition(*Game().World().FindObjectWithTag(tag)));
    }

    /// Presses the ability the moment the arrow starts coming in, after a tap beside it: the first is taken, the
    /// press counts.
    void PressTheAbilityWhileTheArrowComesIn() {
        Driver().RunUntil(
            [&] {
                auto* presenter = Presenter();
                auto* arrow = presenter != nullptr ? presenter->CurrentPointingIndication() : nullptr;
                const auto* behaviour = Tutorial().GetCurrentStepBehaviour();
                return arrow != nullptr && behaviour != nullptr &&
                       behaviour->Type == FtueStepBehaviourType::ShowPointingIndication;
            },
            600.0, "the arrow coming in");
        const auto* arriving = Tutorial().GetCurrentStepBehaviour();
        Driver().TapAt({12.0f, 12.0f});
        EXPECT_EQ(Tutorial().GetCurrentStepBehaviour(), arriving)
            << "a tap beside the ability while the arrow comes in";
        Driver().TapAt(Driver().ScreenPosition(*Game().World().FindObjectWithTag("AbilityButton1")));
        const auto* after = Tutorial().GetCurrentStepBehaviour();
        ASSERT_NE(after, nullptr);
        EXPECT_NE(after->Type, FtueStepBehaviourType::ShowPointingIndication);
        EXPECT_NE(after->Type, FtueStepBehaviourType::WaitForAbilityButtonPress) << "the early press was not lost";
    }

    /// Waits until the guide's arrow points at the ability and its press is awaited, then presses it twice.
    void PressTheAbilityPointedAt(int press) {
        Driver().RunUntil(
            [&] {
                auto* presenter = Presenter();
                auto* arrow = presenter != nullptr ? presenter->CurrentPointingIndication() : nullptr;
                const auto* behaviour = Tutorial().GetCurrentStepBehaviour();
                return arrow != nullptr && arrow->Target() != nullptr && arrow->Target()->Tag == "AbilityButton1" &&
                       behaviour != nullptr && behaviour->Type == FtueStepBehaviourType::WaitForAbilityButtonPress;
            },
            600.0, "the arrow on the ability");
        Driver().RunFor(1.0);
        Picture("tutorial-battle-press-" + std::to_string(press));
        const auto* awaited = Tutorial().GetCurrentStepBehaviour();
        auto& button = *Game().World().FindObjectWithTag("AbilityButton1");
        Driver().TapAt(Driver().ScreenPosition(button));
        // A second tap at once lands on the next turn's button before it is asked for: it must change nothing.
        Driver().TapAt(Driver().ScreenPosition(button));
        EXPECT_NE(Tutorial().GetCurrentStepBehaviour(), awaited);
    }

    /// The welcome, answered with a double tap and a back key on the way: neither closes nor skips anything.
    void MeetWren() {
        Picture("tutorial-welcome");
        Driver().PressBack();
        Driver().Step(2);
        EXPECT_NE(Driver().TryFind(Welcome), nullptr) << "the back key neither closes the guide nor asks to quit";
        const glm::vec2 middle = Driver().ScreenPosition(Driver().Find(Welcome));
        Driver().TapAt(middle);
        Driver().TapAt(middle);
        Driver().RunUntil([this] { return Driver().TryFind(FirstLevel) != nullptr; }, 60.0, FirstLevel);
        EXPECT_EQ(CurrentStepId(), "first_level");
        EXPECT_EQ(Tutorial().GetCurrentStepBehaviour()->Type, FtueStepBehaviourType::TextDialog)
            << "the second tap of a double tap does not close the next line";
    }

    void ReadTheStory() {
        Driver().Find("Next");
        Driver().RunFor(1.0);
        Picture("tutorial-story");
        Driver().PressBack();
        Driver().RunFor(0.5);
        EXPECT_NE(Driver().TryFind("Next"), nullptr) << "the back key leaves the story up";
        Driver().TapAt({20.0f, 700.0f});
        Driver().Tap("Next");
        if (!Checkpoint("story")) {
            return;
        }
        Driver().Tap("Next");
        Picture("tutorial-story-last");
        // The last page hands over once, however often it is pressed.
        Driver().Tap("Next");
        if (auto* next = Driver().TryFind("Next")) {
            Driver().TapAt(Driver().ScreenPosition(*next));
        }
        Driver().RunUntil([] { return ScriptedBattle() != nullptr; }, 600.0, "the scripted battle");
    }

    /// A first start on a line so slow that the content takes minutes of game time to come: up to the story, which
    /// opens while it downloads. Start-up runs frames while it waits for the gateway's answers, which take real
    /// time; the line is slow enough that a busy machine still opens the story with most of the content to come.
    IntroStory& StartAsANewCaptainOnASlowLine(std::string gateway = "") {
        constexpr std::int64_t bytesPerFrame = 256;
        Start({.Gateway = std::move(gateway), .FreshTutorial = true, .DownloadBytesPerFrame = bytesPerFrame});
        RunUntilStarted();
        Driver().Tap(CloudPagePresenter::AcceptText);
        Driver().RunUntil([] { return OpenElement<IntroStory>() != nullptr; }, 60.0, "the intro story");
        Driver().Find("Next");
        return *OpenElement<IntroStory>();
    }

    Engine::GameObject& DownloadTexts(IntroStory& story) { return *story.GetGameObject().FindChild("Download"); }
    std::string SizeText(IntroStory& story) { return Driver().ReadLabel(*DownloadTexts(story).FindChild("Progress")); }

    void PlayTheScriptedBattle() {
        Driver().RunUntil([] { return ScriptedBattle() != nullptr; }, 600.0, "the scripted battle");
        WaitForLine(BattleCall);
        Picture("tutorial-battle-opening");
        Driver().Tap(BattleCall);
        for (int press = 1; press <= AwaitedAbilities; ++press) {
            if (press == 3) {
                PressTheAbilityWhileTheArrowComesIn();
                continue;
            }
            PressTheAbilityPointedAt(press);
            if (press == 2 && !Checkpoint("battle")) {
                return;
            }
        }
        LeaveThroughTheVictoryScreen("tutorial-battle-victory");
    }

    void LeaveThroughTheVictoryScreen(const std::string& picture) {
        Driver().RunUntil(
            [this] {
                auto* found = Driver().TryFind("Continue");
                auto* button = found ? found->GetComponentInParent<Engine::Button>() : nullptr;
                return button != nullptr && button->Interactable;
            },
            300.0, "Continue on the victory screen");
        Picture(picture);
        Driver().Tap("Continue");
        RunUntilHub();
    }

    void RunUntilHub() {
        Driver().RunUntil(
            [this] {
                auto* ui = Commons::ServiceLocator<UiService>::TryService();
                return Driver().TryFind(FirstCampaign) != nullptr && ui != nullptr && !ui->GetById("LoadingOverlay") &&
                       !ui->GetById("InitialLoadingOverlay") && !InBattle() && !ScriptedBattle();
            },
            600.0, "the hub");
    }

    void PlayTheFirstLevel(bool fromTheHub) {
        if (fromTheHub) {
            WaitForLine(FirstLevel);
            Picture("tutorial-first-level");
            Driver().Tap(FirstLevel);
        }
        Driver().RunUntil(InBattle, 600.0, "the first level");
        if (!Checkpoint("first-level")) {
            return;
        }
        TapHighlighted("FtueCombatAuto", "tutorial-battle-highlight");
        if (QuitAt.erase("leave-first-level") > 0) {
            // Out through the quit question: the hub sends the captain straight back in.
            Quits.emplace_back("leave-first-level");
            Driver().RunFor(1.0);
            Driver().Tap("Back");
            Driver().Find(CombatScene::ExitCombatConfirmationDialogAccept);
            Driver().RunFor(0.5);
            Driver().Tap(CombatScene::ExitCombatConfirmationDialogAccept);
            Driver().RunUntil([] { return !InBattle(); }, 600.0, "the way out of the first level");
            Driver().RunUntil(InBattle, 600.0, "the first level again");
            EXPECT_EQ(CurrentStepId(), "first_level_battle");
            TapHighlighted("FtueCombatAuto");
        }
        LeaveThroughTheVictoryScreen("tutorial-first-level-victory");
    }

    void GrowTheFirstHero() {
        WaitForLine(CrewIntro);
        Driver().Tap(CrewIntro);
        // The arrow is still coming in: the campaign beside it must not open.
        ASSERT_EQ(Tutorial().GetCurrentStepBehaviour()->Type, FtueStepBehaviourType::ShowPointingIndication);
        Driver().TapAt(Driver().ScreenPosition(Driver().Find(FirstCampaign)));
        Driver().Step(2);
        EXPECT_EQ(Commons::ServiceLocator<UiService>::Service().GetById("LevelSelectScreen"), nullptr)
            << "a tap beside the arrow's target while it comes in";
        EXPECT_EQ(Tutorial().GetCurrentStepBehaviour()->Type, FtueStepBehaviourType::ShowPointingIndication);
        Driver().RunFor(0.5);
        Picture("tutorial-arrow");
        if (!Checkpoint("crew")) {
            return;
        }
        TapHighlighted("FtueHubHeroes");
        TapHighlighted(MarrowItemTag, "tutorial-collection");
        Driver().RunUntil([] { return Commons::ServiceLocator<UiService>::Service().GetById("HeroScreen"); }, 60.0,
                          "Marrow's screen");
        if (!Checkpoint("hero-screen")) {
            return;
        }
        const std::int32_t level = MarrowsLevel();
        TapHighlighted("FtueHeroLevelUp", "tutorial-hero-screen");
        Driver().RunUntil([&] { return MarrowsLevel() == level + 1; }, 60.0, "Marrow's new level");
        WaitForLine(FreePlay);
        Picture("tutorial-free-play");
        Driver().Tap(FreePlay);
        Driver().RunFor(1.0);
    }
};

TEST_F(PlayTutorial, ANewCaptainIsLedFromTheStoryToFreePlayAndARestartGoesStraightToTheHub) {
    Pictures = true;
    StartAsANewCaptain();
    ASSERT_EQ(CurrentStepId(), "intro_story");
    PlayToFreePlay();
    EXPECT_EQ(Tutorial().GetCurrentStep(), nullptr) << "free play";
    EXPECT_EQ(MarrowsLevel(), 2) << "the first upgrade was bought";

    auto& gateway = Commons::ServiceLocator<ApiGatewayClient>::Service();
    auto teams = gateway.PlayerTeamClient->Get();
    ASSERT_FALSE(teams.empty());
    EXPECT_EQ(Commons::ServiceLocator<TeamService>::Service().GetPlayerTeam()->Team().CombatantIds,
              teams.front().CombatantIds)
        << "the team the tutorial sent is the one the hub shows";
    auto prologue = Commons::ServiceLocator<DungeonService>::Service().CreateOrGet("shore_prologue");
    EXPECT_FALSE(prologue && prologue->DungeonFinished()) << "the scripted battle was never resolved";

    Restart({.FreshTutorial = true});
    RunUntilFirstScene();
    RunUntilHub();
    Driver().RunFor(2.0);
    EXPECT_EQ(Tutorial().GetCurrentStep(), nullptr);
    EXPECT_EQ(Driver().TryFind("Next"), nullptr) << "no story";
    EXPECT_EQ(Driver().TryFind(CrewIntro), nullptr);
}

TEST_F(PlayTutorial, OnASlowLineTheStoryShowsTheDownloadAndTheBattleWaitsForItAndTheHub) {
    auto& story = StartAsANewCaptainOnASlowLine();
    ASSERT_TRUE(Downloading()) << "the story opens while the content still comes";
    EXPECT_TRUE(IsLoadingOverlayShown()) << "over the loading screen";

    // Under the pages: what start-up is doing, and how much has come, counting up.
    Driver().RunUntil([&] { return ArrivedMegabytes(SizeText(story)) > 0.0; }, 30.0, "the size text");
    EXPECT_EQ(Driver().ReadLabel(*DownloadTexts(story).FindChild("Text")), "Downloading Content...");
    const double before = ArrivedMegabytes(SizeText(story));
    Driver().RunFor(5.0);
    const double after = ArrivedMegabytes(SizeText(story));
    EXPECT_GT(after, before) << SizeText(story);
    EXPECT_NE(SizeText(story).find("mb / 2mb)"), std::string::npos) << SizeText(story);
    ASSERT_TRUE(Downloading());
    SaveScreen("tutorial-story-downloading");

    // Read to the end before the content is in: the battle waits on the last page, which a press does not skip.
    Driver().Tap("Next");
    Driver().Tap("Next");
    Driver().Tap("Next");
    Driver().Tap("Next");
    EXPECT_EQ(CurrentStepId(), "intro_story_end");
    // The back key there, with the content still coming, leaves the story and the loading screen beneath it alone.
    Driver().PressBack();
    Driver().RunFor(0.5);
    EXPECT_TRUE(IsLoadingOverlayShown()) << "the back key closed the loading screen under the story";
    EXPECT_EQ(OpenElement<IntroStory>(), &story);
    Driver().RunFor(1.5);
    ASSERT_TRUE(Downloading()) << "the story was read before the download ended";
    EXPECT_EQ(ScriptedBattle(), nullptr);
    EXPECT_EQ(CurrentStepId(), "intro_story_end");
    EXPECT_EQ(OpenElement<IntroStory>(), &story) << "the story stays up meanwhile";
    EXPECT_TRUE(DownloadTexts(story).IsActiveSelf());
    SaveScreen("tutorial-story-read-while-downloading");

    Driver().RunUntil([] { return ScriptedBattle() != nullptr; }, 600.0, "the scripted battle");
    EXPECT_FALSE(Downloading());
    PlayTheScriptedBattle();
    EXPECT_EQ(CurrentStepId(), "welcome");
}

TEST_F(PlayTutorial, OnASlowLineTheStoryOutlastsTheDownloadAndTheHubLoadingBeneathItUntilItIsRead) {
    auto& story = StartAsANewCaptainOnASlowLine();
    ASSERT_TRUE(Downloading());
    Driver().Tap("Next");
    RunUntilFirstScene();
    Driver().RunUntil([this] { return !IsLoadingOverlayShown(); }, 60.0, "the hub to close the loading screen");
    EXPECT_FALSE(story.IsShowing()) << "the story is not faded in again as the loading screen beneath it goes";
    Driver().RunUntil(OnTheHub, 60.0, "the hub");
    Driver().RunFor(2.0);
    EXPECT_EQ(OpenStories(), 1) << "the hub offered the story's step again, which opens no second story";
    EXPECT_EQ(OpenElement<IntroStory>(), &story);
    EXPECT_EQ(story.CurrentPanel(), 1) << "on the page the captain turned to";
    EXPECT_FALSE(DownloadTexts(story).IsActiveSelf()) << "the download's texts go once it is in";
    EXPECT_FALSE(IsLoadingOverlayShown());
    EXPECT_EQ(CurrentStepId(), "intro_story");
    EXPECT_EQ(ScriptedBattle(), nullptr) << "nothing goes on before the story is read";
    SaveScreen("tutorial-story-on-the-hub");

    // The back key neither closes the story over the hub nor asks to quit.
    Driver().PressBack();
    Driver().RunFor(0.5);
    EXPECT_EQ(OpenElement<IntroStory>(), &story);
    Driver().Tap("Next");
    Driver().Tap("Next");
    Driver().RunUntil([] { return ScriptedBattle() != nullptr; }, 60.0, "the scripted battle");
    EXPECT_EQ(CurrentStepId(), "FtueCombat");
}

// The last page's tap lands in the frame after the hub's scene was built, before the hub sets itself up: the battle it
// loads at once is set up once, and plays, instead of failing back to the hub.
TEST_F(PlayTutorial, TheStoryFinishedJustAsTheHubIsBuiltLeadsIntoTheBattle) {
    StartAsANewCaptainOnASlowLine();
    Driver().Tap("Next");
    Driver().Tap("Next");
    const auto lastPage = Driver().ScreenPosition(Driver().Find("Next"));
    Driver().QueuePointer({Engine::PointerPhase::Down, 0, 1, lastPage});
    ASSERT_TRUE(Downloading());
    Driver().RunUntil([] { return Commons::ServiceLocator<SceneService>::Service().CheckIfSceneIsLoaded("Main"); },
                      600.0, "the hub's scene");
    ASSERT_FALSE(OnTheHub()) << "the hub is built but not yet set up";
    Driver().QueuePointer({Engine::PointerPhase::Up, 0, 1, lastPage});
    Driver().Step();
    EXPECT_EQ(CurrentStepId(), "FtueCombat");
    Driver().RunUntil(
        [] {
            return ScriptedBattle() != nullptr && ScriptedBattle()->CurrentPhase() == FtueCombatScene::Phase::Running;
        },
        600.0, "the scripted battle");
    WaitForLine(BattleCall);
}

TEST_F(PlayTutorial, AStoryReadBeforeTheDownloadEndedIsNotToldAgainAfterAQuitAndTheBattleFollows) {
    StartAsANewCaptainOnASlowLine();
    for (int page = 0; page < 3; ++page) {
        Driver().Tap("Next");
    }
    ASSERT_TRUE(Downloading());
    ASSERT_EQ(CurrentStepId(), "intro_story_end");

    // Started again on the same slow line: the rest of the content comes, and then the battle, with no story.
    Restart({.FreshTutorial = true});
    RunUntilStarted();
    bool toldAgain = false;
    Driver().RunUntil(
        [&] {
            toldAgain = toldAgain || OpenElement<IntroStory>() != nullptr;
            return ScriptedBattle() != nullptr;
        },
        600.0, "the scripted battle");
    EXPECT_FALSE(toldAgain);
    EXPECT_EQ(Driver().TryFind(CloudPagePresenter::TermsText), nullptr) << "the terms were accepted the first time";
    WaitForLine(BattleCall);
}

TEST_F(PlayTutorial, ABattleThatFailsOnTheHubAfterTheStoryWasReadDuringTheDownloadIsTriedAgainFromTheStory) {
    auto& gateway = StartFailingGateway();
    ExpectLoggedError(FailingGateway::FailureMessage);
    StartAsANewCaptainOnASlowLine(gateway.Address());
    for (int page = 0; page < 3; ++page) {
        Driver().Tap("Next");
    }
    ASSERT_TRUE(Downloading());

    // The hub comes up under the story once the content is in, and can't set the battle up.
    gateway.Fail("player/teams");
    Driver().RunUntil([] { return OnTheHub(); }, 600.0, "the hub");
    Driver().RunUntil([&] { return gateway.Failed() > 0; }, 60.0, "the battle's set-up to fail");
    Driver().RunFor(1.0);
    ASSERT_NE(OpenElement<IntroStory>(), nullptr) << "the story is still up, over the hub";
    EXPECT_EQ(CurrentStepId(), "intro_story_end");

    // Its last page offers the battle again: refused, it says so; let through, the battle begins.
    Driver().Tap("Next");
    Driver().Find(IntroStory::HandOverFailedText);
    gateway.Fail("");
    Driver().RunFor(3.0);
    Driver().Tap("Next");
    Driver().RunUntil([] { return ScriptedBattle() != nullptr; }, 600.0, "the scripted battle");
}

TEST_F(PlayTutorial, AQuitAnywhereOrLeavingTheFirstLevelResumesThereAndFinishes) {
    QuitAt = {"story", "battle", "welcome", "first-level", "leave-first-level", "crew", "hero-screen"};
    StartAsANewCaptain();
    PlayToFreePlay();
    EXPECT_TRUE(QuitAt.empty()) << "every quit was made";
    EXPECT_EQ(Quits.size(), 7U);
    EXPECT_EQ(Tutorial().GetCurrentStep(), nullptr) << "free play after all";
    EXPECT_EQ(MarrowsLevel(), 2);
}

TEST_F(PlayTutorial, ABattleThatCannotStartLeavesTheCaptainSomewhereUsableAndALaterTryGoesOn) {
    auto& gateway = StartFailingGateway();
    ExpectLoggedError(FailingGateway::FailureMessage);
    StartAsANewCaptain(gateway.Address());
    Driver().Find("Next");
    Driver().RunFor(1.0);
    Driver().Tap("Next");
    Driver().Tap("Next");

    // The story's last page, with no team to be had: the story says so and stays.
    gateway.Fail("player/teams");
    Driver().Tap("Next");
    Driver().Find(IntroStory::HandOverFailedText);
    SavePicture("tutorial-story-could-not-go-on");
    EXPECT_EQ(CurrentStepId(), "intro_story_end");
    EXPECT_EQ(Tutorial().GetCurrentStepBehaviour()->Type, FtueStepBehaviourType::ForceGoToFtueCombat);

    // Pressed again, the story goes on; now the battle itself is refused. It is set up once, by the story.
    gateway.Fail("combat/start");
    const int teamsAsked = gateway.Asked("player/teams");
    const int heroesAsked = gateway.Asked("player/combatants");
    Driver().Tap("Next");
    auto waitFor = [this](const char* text) {
        Driver().RunUntil([this, text] { return Driver().TryFind(text) != nullptr; }, 600.0, text);
        Driver().RunFor(0.5);
    };
    waitFor(RetryToConnectDialogHandler::Text);
    EXPECT_EQ(gateway.Asked("player/teams") - teamsAsked, 1);
    EXPECT_EQ(gateway.Asked("player/combatants") - heroesAsked, 2) << "once for each forced hero";

    // Given up, the battle sends the captain to the hub, which says why and does not send them straight back.
    Driver().PressBack();
    waitFor(TutorialBattleRetryDialogHandler::Text);
    SavePicture("tutorial-battle-could-not-start");
    EXPECT_EQ(ScriptedBattle(), nullptr);
    EXPECT_EQ(CurrentStepId(), "FtueCombat");
    Driver().Tap(TutorialBattleRetryDialogHandler::Button);
    waitFor(RetryToConnectDialogHandler::Text);
    Driver().PressBack();
    waitFor(TutorialBattleRetryDialogHandler::Text);
    Driver().RunFor(3.0);
    EXPECT_EQ(ScriptedBattle(), nullptr) << "no battle unless the captain asks for one";
    Driver().Tap(TutorialBattleRetryDialogHandler::LaterButton);
    Driver().RunFor(1.0);
    EXPECT_EQ(Driver().TryFind(TutorialBattleRetryDialogHandler::Text), nullptr);
    EXPECT_NE(Driver().TryFind(FirstCampaign), nullptr) << "declined, the hub is the captain's";

    // With the gateway back, a later start goes into the battle and on with the tutorial.
    gateway.Fail("");
    Restart({.Gateway = gateway.Address(), .FreshTutorial = true});
    RunUntilStarted();
    AcceptTermsIfAsked();
    RunUntilFirstScene();
    Driver().RunUntil(
        [] {
            return ScriptedBattle() != nullptr && ScriptedBattle()->CurrentPhase() == FtueCombatScene::Phase::Running;
        },
        600.0, "the scripted battle");
    WaitForLine(BattleCall);
    Driver().Tap(BattleCall);
    PressTheAbilityPointedAt(1);
    EXPECT_EQ(CurrentStepId(), "FtueCombat");
}

TEST_F(PlayTutorial, AFirstLevelThatCannotStartIsNotForcedAgainUntilTheCaptainAsks) {
    auto& gateway = StartFailingGateway();
    ExpectLoggedError(FailingGateway::FailureMessage);
    StartAsANewCaptain(gateway.Address());
    for (int parts = 0; CurrentStepId() != "first_level"; ++parts) {
        ASSERT_LT(parts, 10) << "the tutorial never reached the first level";
        PlayCurrentStep();
    }
    gateway.Fail("combat/start");
    WaitForLine(FirstLevel);
    Driver().Tap(FirstLevel);
    auto waitFor = [this](const char* text) {
        Driver().RunUntil([this, text] { return Driver().TryFind(text) != nullptr; }, 600.0, text);
        Driver().RunFor(0.5);
    };
    waitFor(RetryToConnectDialogHandler::Text);
    Driver().PressBack();
    waitFor(TutorialBattleRetryDialogHandler::Text);
    Driver().RunFor(3.0);
    EXPECT_FALSE(InBattle()) << "the hub does not send the captain back into a battle that cannot start";
    EXPECT_EQ(CurrentStepId(), "first_level_battle");

    gateway.Fail("");
    Driver().Tap(TutorialBattleRetryDialogHandler::Button);
    Driver().RunUntil(InBattle, 600.0, "the first level");
    TapHighlighted("FtueCombatAuto");
    LeaveThroughTheVictoryScreen("");
    EXPECT_EQ(CurrentStepId(), "first_level_won");
}

TEST_F(PlayTutorial, OtherPlayThroughsAndTheOfflineBackEndStartPastTheTutorial) {
    Start();
    RunUntilFirstScene();
    RunUntilHub();
    EXPECT_EQ(Tutorial().GetCurrentStep(), nullptr);
    EXPECT_EQ(Driver().TryFind(CloudPagePresenter::TermsText), nullptr) << "a player past the tutorial has agreed";

    Start({.Mock = true, .FreshTutorial = true});
    RunThroughTheTermsToTheFirstScene();
    RunUntilHub();
    EXPECT_EQ(Tutorial().GetCurrentStep(), nullptr) << "the offline back-end's data does not fit the script";
    EXPECT_EQ(Game().DataFolder(), DataFolder() / "mock") << "a data folder of its own";
    EXPECT_TRUE(std::filesystem::exists(DataFolder() / "mock" / FtueProgressStore::FileName));
}

}  // namespace
}  // namespace Zentor::Tidereach::Game::Testing::PlayTutorialFile
