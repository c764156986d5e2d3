// A monkey at the controls: seeded random taps (anywhere, and more often where a tap acts on something), drags, holds,
// double taps and back keys over the whole game, with waits between them, the gateway failing a call or a few now and
// then, and the game stopped and started again on the same data folder now and then. Even seeds start a new player
// (the tutorial is in play), odd seeds one who has finished it.
//
// What must hold: no error is logged (the fixture fails on one); at every checkpoint and at the end, a bounded number
// of back keys and taps on the controls that close or go on brings the game back to the hub; and at the end the
// wallet and the heroes, with their levels, are what the gateway holds, both ways (a resource the game shows that the
// gateway has no row of must be at 0). A failure names the seed and the last inputs.
//
// A few short seeds run with the suite. A long run of one seed, e.g. 50000 inputs of seed 12:
//
//     TIDEREACH_MONKEY=12:50000 tidereach-tests-play --gtest_filter=PlayMonkey.TheChosenSeed
//
// (without the variable that test is skipped). A replay draws the same inputs, but the gateway's answers and the
// battle's workers take real time, so on a busy machine a run can take another turn where they come late.
#include "play/BattlePlayFixture.h"

#include "app/startup/BootstrapperInitializer.h"
#include "combat/scene/CombatScene.h"
#include "engine/core/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/UiSystem.h"
#include "foundation/modules/ServiceLocator.h"
#include "presentation/tutorial/FtuePresenter.h"
#include "presentation/tutorial/FtueViews.h"
#include "screens/main/MainScene.h"
#include "services/characters/CharacterService.h"
#include "services/globalstate/GlobalStateService.h"
#include "services/resources/ResourceService.h"
#include "services/tutorial/FtueService.h"
#include "shell/scenes/SceneService.h"
#include "shell/scenes/Startup.h"
#include "shell/ui/UiService.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstdlib>
#include <deque>
#include <iostream>
#include <map>
#include <random>
#include <set>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

// Everything of this file is in a namespace of its own: the play-throughs are compiled together.
namespace Zentor::Tidereach::Game::Testing::PlayMonkeyFile {
namespace {

/// Inputs between two checks that the hub can still be reached.
constexpr int CheckpointInputs = 250;
/// The inputs a failure report lists.
constexpr std::size_t RememberedInputs = 40;
constexpr std::size_t RememberedHomeMoves = 8;
/// Moves the way back to the hub may take (a wait for a loading screen counts as none).
constexpr int MovesHome = 80;
/// Taps of one control on one way back before it counts as leading nowhere.
constexpr int TapsOfOneControl = 3;

/// What a gateway fault may hit: the calls a player's taps make between the start-up and the hub.
constexpr std::array FaultTargets = {
    "player/",  "levelup",  "starup",       "ascend",         "upgrade", "unlock",   "player/teams",
    "merchant", "purchase", "combat/start", "combat/resolve", "gacha",   "dungeons",
};

/// Controls that close what is open or go on, in the order the way back tries them.
constexpr std::array HomeControls = {"Continue", "Next", "Close",  "CloseButton", "OK",
                                     "Got it",   "Skip", "Return", "Cancel",      "Back"};
/// Game seconds the way back waits, at most, for loading screens and for a tutorial battle that plays itself.
constexpr double MostWaitHome = 900.0;

struct MonkeyRun {
    std::uint32_t Seed = 0;
    int Inputs = 0;
};

std::ostream& operator<<(std::ostream& stream, const MonkeyRun& run) {
    return stream << "seed " << run.Seed << ", " << run.Inputs << " inputs";
}

bool InBattle() {
    return Battle() != nullptr;
}

bool InTutorial() {
    auto* tutorial = Commons::ServiceLocator<FtueService>::TryService();
    return tutorial != nullptr && tutorial->GetCurrentStep() != nullptr;
}

/// A run of the monkey on the fixture's data folder, behind a gateway that fails on request.
class PlayMonkey : public BattlePlayFixture {
protected:
    void Play(MonkeyRun run) {
        _run = run;
        _random.seed(run.Seed);
        _newPlayer = run.Seed % 2 == 0;
        _gateway = &StartFailingGateway();
        // The game logs a call the gateway failed with the gateway's own words; any other error line fails the run.
        ExpectLoggedError(FailingGateway::FailureMessage);
        bool walletDiffers = false;
        try {
            StartGame();
            for (_input = 1; _input <= run.Inputs; ++_input) {
                OneInput();
                if (Game().World().IsQuitRequested()) {
                    Note("the game quit");
                    RestartGame();
                }
                NoteWhereItIs();
                if (_input % CheckpointInputs == 0) {
                    GoHome("checkpoint after input " + std::to_string(_input));
                }
            }
            GoHome("the end");
            SettleOnTheHub();
            walletDiffers = !ExpectTheGatewaysWalletAndHeroes();
            std::string seen;
            for (const auto& place : _seen) {
                seen += " " + place;
            }
            std::cout << "[ monkey   ] seed " << run.Seed << ": " << run.Inputs << " inputs, " << _restarts
                      << " starts again, " << _gateway->Failed() << " calls failed by the gateway, " << _battles
                      << " battles; seen:" << seen << "\n";
        } catch (const std::exception& error) {
            FAIL() << error.what() << Replay();
        }
        if (walletDiffers) {
            ADD_FAILURE() << "The wallet or the heroes differ from the gateway's." << Replay();
        } else if (HasFailure()) {
            ADD_FAILURE() << "The run failed." << Replay();
        }
    }

private:
    int Draw(int count) { return static_cast<int>(_random() % static_cast<std::uint64_t>(count)); }
    float DrawBetween(float low, float high) {
        return low + (high - low) * static_cast<float>(_random() % 10001) / 10000.0f;
    }
    glm::vec2 AnyPlace() {
        const glm::vec2 screen(Game().Ui().ScreenSize);
        return {DrawBetween(0.0f, screen.x), DrawBetween(0.0f, screen.y)};
    }
    /// Mostly what a tap acts on, else anywhere.
    glm::vec2 SomePlace(bool preferTappable) {
        if (preferTappable) {
            auto places = Driver().TappablePlaces();
            if (!places.empty()) {
                return places[static_cast<std::size_t>(Draw(static_cast<int>(places.size())))];
            }
        }
        return AnyPlace();
    }

    static std::string At(glm::vec2 place) {
        return "(" + std::to_string(static_cast<int>(place.x)) + ", " + std::to_string(static_cast<int>(place.y)) + ")";
    }

    void Note(const std::string& input) {
        _recent.push_back(std::to_string(_input) + ": " + input);
        if (_recent.size() > RememberedInputs) {
            _recent.pop_front();
        }
    }

    /// A move of the way back to the hub, kept apart from the inputs that led there.
    void NoteHome(const std::string& move) {
        _homeMoves.push_back(move);
        if (_homeMoves.size() > RememberedHomeMoves) {
            _homeMoves.pop_front();
        }
    }

    std::string Replay() const {
        std::ostringstream text;
        text << "\nReplay with TIDEREACH_MONKEY=" << _run.Seed << ":" << _run.Inputs
             << " (--gtest_filter=PlayMonkey.TheChosenSeed); it stopped at input " << _input << ". The last inputs:";
        for (const auto& input : _recent) {
            text << "\n  " << input;
        }
        if (!_homeMoves.empty()) {
            text << "\nThe last moves on the way back to the hub:";
            for (const auto& move : _homeMoves) {
                text << "\n  " << move;
            }
        }
        return text.str();
    }

    void OneInput() {
        auto& driver = Driver();
        const int pick = Draw(100);
        if (pick < 46) {
            const auto place = SomePlace(true);
            Note("tap on something at " + At(place));
            driver.TapAt(place);
        } else if (pick < 56) {
            const auto place = AnyPlace();
            Note("tap at " + At(place));
            driver.TapAt(place);
        } else if (pick < 60) {
            const auto place = SomePlace(true);
            Note("double tap at " + At(place));
            driver.TapAt(place);
            driver.TapAt(place);
        } else if (pick < 67) {
            const auto from = SomePlace(Draw(2) == 0);
            const auto to = AnyPlace();
            const double seconds = DrawBetween(0.05f, 0.8f);
            Note("drag from " + At(from) + " to " + At(to) + " over " + std::to_string(seconds) + " s");
            driver.Drag(from, to, seconds);
        } else if (pick < 71) {
            const auto place = SomePlace(true);
            const double seconds = DrawBetween(0.4f, 2.5f);
            Note("hold at " + At(place) + " for " + std::to_string(seconds) + " s");
            driver.HoldAt(place, seconds);
        } else if (pick < 80) {
            Note("back key");
            driver.PressBack();
        } else if (pick < 95) {
            const double seconds = Draw(6) == 0 ? DrawBetween(3.0f, 20.0f) : DrawBetween(0.2f, 2.0f);
            Note("wait " + std::to_string(seconds) + " s");
            driver.RunFor(seconds);
        } else if (pick < 99) {
            if (Startup::IsStarted()) {
                const std::string target =
                    FaultTargets[static_cast<std::size_t>(Draw(static_cast<int>(FaultTargets.size())))];
                const int times = 1 + Draw(4);
                Note("the gateway fails the next " + std::to_string(times) + " calls to " + target);
                _gateway->Fail(target, times);
            }
        } else if (Draw(3) == 0) {
            Note("restart");
            RestartGame();
        }
        // A restart made a driver of its own.
        Driver().Step(Draw(6));
    }

    /// A start on the data folder, past the terms (asked again of a player who never finished a tutorial step).
    void StartGame() {
        _gateway->Fail("");
        Start({.Gateway = _gateway->Address(), .FreshTutorial = _newPlayer});
        // The clock goes on from where the last run of the game left it, as a phone's would.
        if (_lastTicks > Driver().Clock().UtcTicks()) {
            Driver().Clock().Set(_lastTicks);
        }
        RunThroughTheTermsToTheFirstScene();
    }

    /// Keeps what the run has reached: the screens and dialogs on top, and the battles entered.
    void NoteWhereItIs() {
        auto* ui = Commons::ServiceLocator<UiService>::TryService();
        if (ui != nullptr && !ui->Stack().Items().empty()) {
            _seen.insert(ui->Stack().Items().back().Blueprint.Name);
        }
        auto* battle = Battle();
        if (battle != nullptr && battle != _lastBattle) {
            ++_battles;
        }
        _lastBattle = battle;
    }

    void RestartGame() {
        ++_restarts;
        _lastBattle = nullptr;
        _lastTicks = Driver().Clock().UtcTicks();
        Stop();
        StartGame();
    }

    bool AtHub() {
        auto* ui = Commons::ServiceLocator<UiService>::TryService();
        // The hub's screen alone on the stack (the tutorial's guide may be speaking over it).
        return ui != nullptr && !ui->GetById("LoadingOverlay") && !ui->GetById("InitialLoadingOverlay") &&
               !IsLoadingOverlayShown() && !InBattle() && ui->Stack().Count() == 1 &&
               Driver().TryFind(FirstCampaign) != nullptr;
    }

    bool Loading() {
        auto* ui = Commons::ServiceLocator<UiService>::TryService();
        return ui == nullptr || ui->GetById("LoadingOverlay") || ui->GetById("InitialLoadingOverlay") ||
               IsLoadingOverlayShown() ||
               (Battle() != nullptr && Battle()->CurrentPhase() == CombatScene::Phase::Loading);
    }

    /// Taps what the tutorial waits for: its line, or what it lights up or points at.
    bool TapTheGuide() {
        auto* presenter = Game().World().FindObjectOfType<FtuePresenter>();
        if (presenter == nullptr) {
            return false;
        }
        Engine::GameObject* target = nullptr;
        if (auto* highlight = presenter->CurrentHighlight(); highlight != nullptr && highlight->Target() != nullptr) {
            target = highlight->Target();
        } else if (auto* arrow = presenter->CurrentPointingIndication();
                   arrow != nullptr && arrow->Target() != nullptr) {
            target = arrow->Target();
        } else if (auto* line = presenter->CurrentTextDialog(); line != nullptr) {
            target = &line->GetGameObject();
        }
        if (target == nullptr) {
            return false;
        }
        NoteHome("the guide's " + target->Name);
        Driver().TapAt(Driver().ScreenPosition(*target));
        return true;
    }

    /// Something shows text where a tap reaches it.
    bool Shows(std::string_view text) {
        auto* found = Driver().TryFind(text);
        return found != nullptr && Driver().Reaches(*found);
    }

    /// Taps the first of texts that shows where the pointer reaches it.
    template <std::size_t Count>
    bool TapFirstOf(const std::array<const char*, Count>& texts) {
        for (const char* text : texts) {
            auto* found = _useless.contains(text) ? nullptr : Driver().TryFind(text);
            if (found == nullptr || !Driver().Reaches(*found)) {
                continue;
            }
            auto* button = found->GetComponentInParent<Engine::Button>();
            if (button != nullptr && !button->IsInteractable()) {
                continue;
            }
            NoteHome(text);
            _lastControl = text;
            _textsBefore = Driver().VisibleTexts();
            Driver().TapAt(Driver().ScreenPosition(*found));
            return true;
        }
        return false;
    }

    static bool OnAuto() {
        auto* state = Commons::ServiceLocator<GlobalStateService>::TryService();
        return state != nullptr && state->AutoCombatModel != nullptr &&
               state->AutoCombatModel->InputMode() == PlayerInputMode::Auto;
    }

    /// A battle of the tutorial on auto with nothing to tap: it plays itself (the guide set it on auto). One in play
    /// by hand does not: it waits for a tap.
    bool TutorialBattlePlaysOn() {
        if (!InBattle() || !InTutorial() || Battle()->CurrentPhase() != CombatScene::Phase::Running || !OnAuto()) {
            return false;
        }
        auto* presenter = Game().World().FindObjectOfType<FtuePresenter>();
        return presenter == nullptr ||
               (presenter->CurrentTextDialog() == nullptr && presenter->CurrentHighlight() == nullptr &&
                presenter->CurrentPointingIndication() == nullptr);
    }

    /// Back keys and taps on what closes or goes on, until the hub shows; throws when it never does.
    void GoHome(const std::string& where) {
        _gateway->Fail("");
        _homeMoves.clear();
        double waited = 0.0;
        _useless.clear();
        _controlTaps.clear();
        for (int moves = 0; moves < MovesHome;) {
            if (Game().World().IsQuitRequested()) {
                NoteHome("the game quit");
                RestartGame();
            }
            if (AtHub()) {
                return;
            }
            if (waited < MostWaitHome && (Loading() || TutorialBattlePlaysOn())) {
                Driver().RunFor(1.0);
                waited += 1.0;
                continue;
            }
            ++moves;
            _lastControl.clear();
            const bool leaving = Shows(CombatScene::ExitCombatConfirmationDialogDenied) &&
                                 Driver().TryFind(CombatScene::ExitCombatConfirmationDialogTitle) != nullptr;
            if (Shows(MainScene::QuitGameConfirmationDialogDenied) &&
                Driver().TryFind(MainScene::QuitGameConfirmationDialogTitle) != nullptr) {
                NoteHome("not quitting");
                Driver().Tap(MainScene::QuitGameConfirmationDialogDenied);
            } else if (InBattle() && InTutorial()) {
                // The tutorial sends a captain who leaves its battle straight back in: it is played to its end.
                if (leaving) {
                    NoteHome("staying in the tutorial's battle");
                    Driver().Tap(CombatScene::ExitCombatConfirmationDialogDenied);
                } else if (!TapTheGuide() && !TapFirstOf(std::array{"Continue"})) {
                    // Auto is switched on, never off again: a second tap would leave the battle waiting for a hand.
                    // Once the battle is over its controls are gone, and the end screen's Continue comes a little
                    // after it shows: that is waited for.
                    if (!OnAuto() && Shows("Auto")) {
                        NoteHome("the tutorial's battle on auto");
                        Driver().TapAt(Driver().ScreenPosition(*Driver().TryFind("Auto")));
                        Driver().RunFor(30.0);
                    } else {
                        NoteHome("waiting for the tutorial's battle to end");
                    }
                }
            } else if (InBattle() && leaving) {
                NoteHome("leaving the battle");
                Driver().Tap(CombatScene::ExitCombatConfirmationDialogAccept);
            } else if (!TapTheGuide() && !TapFirstOf(HomeControls)) {
                NoteHome("back key");
                Driver().PressBack();
            }
            Driver().RunFor(1.0);
            // A control that changed nothing on screen, or that was tapped a few times already (a pager's arrow), is
            // not tried again on this way back.
            if (!_lastControl.empty() &&
                (Driver().VisibleTexts() == _textsBefore || ++_controlTaps[_lastControl] >= TapsOfOneControl)) {
                _useless.insert(_lastControl);
            }
        }
        SavePicture("monkey-dead-end-seed-" + std::to_string(_run.Seed));
        std::string texts;
        for (const auto& text : Driver().VisibleTexts()) {
            texts += "\n  \"" + text + "\"";
        }
        // What a tap on the answers of a question would reach: something may lie over them.
        for (const char* answer : {"No", "Yes"}) {
            if (auto* found = Driver().TryFind(answer)) {
                texts += std::string("\nA tap on \"") + answer + "\" reaches:";
                for (auto& hit : Game().Ui().RaycastAll(Driver().ScreenPosition(*found))) {
                    auto& object = hit.Target->GetGameObject();
                    texts +=
                        " " + object.Name + (object.Parent() != nullptr ? " (in " + object.Parent()->Name + ")" : "");
                }
            }
        }
        texts += "\nThe UI stack, bottom first:";
        for (const auto& item : Commons::ServiceLocator<UiService>::Service().Stack().Items()) {
            texts += " " + item.Blueprint.Name;
        }
        const auto* step = InTutorial() ? Commons::ServiceLocator<FtueService>::Service().GetCurrentStep() : nullptr;
        throw std::runtime_error("No way back to the hub at " + where + " after " + std::to_string(MovesHome) +
                                 " moves (the tutorial at " + (step != nullptr ? step->Id : "its end") +
                                 ", its picture saved); the screen shows:" + texts);
    }

    /// The hub shows before its set-up has ended: its check of the player's level, a request on a worker, may still
    /// bring a level's rewards (which the gateway has already credited) and the level-up dialog. The set-up is waited
    /// for, and the way back taken again, before the wallet is compared with the gateway's.
    void SettleOnTheHub() {
        Driver().RunUntil(
            [] {
                auto* scenes = Commons::ServiceLocator<ISceneService>::TryService();
                return scenes == nullptr || !scenes->IsLoading();
            },
            600.0, "the hub's set-up");
        GoHome("the end, the hub set up");
    }

    /// Both ways: every balance the gateway stores is the game's, and every resource the game holds is stored by the
    /// gateway (as 0 where it has no row); then the heroes. False when anything differed.
    bool ExpectTheGatewaysWalletAndHeroes() {
        const auto* result = ::testing::UnitTest::GetInstance()->current_test_info()->result();
        const int failuresBefore = result->total_part_count();
        StoredPlayer player(DataFolder());
        std::map<std::string, std::int64_t> stored;
        for (const auto& balance : player.Balances()) {
            stored[balance->ResourceId] = balance->Amount;
        }
        auto& wallet = Commons::ServiceLocator<IResourceService>::Service();
        auto* resources = dynamic_cast<ResourceService*>(&wallet);
        if (resources == nullptr) {
            ADD_FAILURE() << "the game's wallet is not its resource service";
            return false;
        }
        std::set<std::string> ids;
        for (const auto& [id, amount] : stored) {
            ids.insert(id);
        }
        for (const auto& model : resources->GetAll()) {
            ids.insert(model->Id());
        }
        for (const auto& id : ids) {
            auto model = wallet.CreateOrGet(id);
            const auto found = stored.find(id);
            const std::int64_t atGateway = found != stored.end() ? found->second : 0;
            if (!model->IsRechargeable()) {
                EXPECT_EQ(model->Amount(), atGateway)
                    << id << (found == stored.end() ? " (no row at the gateway)" : "");
                continue;
            }
            // The gateway credits recharge when it answers, not in its store: the game may be ahead of the stored
            // amount by what has recharged since, up to the cap, never behind it.
            EXPECT_GE(model->Amount(), atGateway) << id;
            EXPECT_LE(model->Amount(), std::max(atGateway, model->Cap())) << id;
        }
        std::map<Commons::Guid, const PlayerCombatant*> heroes;
        const auto storedHeroes = player.Heroes();
        for (const auto& hero : storedHeroes) {
            heroes[hero->Id] = hero.get();
        }
        int held = 0;
        for (const auto& model : Commons::ServiceLocator<CharacterService>::Service().GetHeroes()) {
            const auto& hero = model->PlayerCombatant();
            if (!hero) {
                continue;
            }
            ++held;
            auto found = heroes.find(hero->Id);
            if (found == heroes.end()) {
                ADD_FAILURE() << "the game holds a hero the gateway has not: " << hero->Id.ToString();
                continue;
            }
            const auto& heroAtGateway = *found->second;
            EXPECT_EQ(hero->Level, heroAtGateway.Level) << hero->Id.ToString();
            EXPECT_EQ(hero->Stars, heroAtGateway.Stars) << hero->Id.ToString();
            EXPECT_EQ(hero->AscensionTier, heroAtGateway.AscensionTier) << hero->Id.ToString();
            EXPECT_EQ(hero->AbilityLevels, heroAtGateway.AbilityLevels) << hero->Id.ToString();
        }
        EXPECT_EQ(held, static_cast<int>(storedHeroes.size())) << "heroes in the game and at the gateway";
        return result->total_part_count() == failuresBefore;
    }

    MonkeyRun _run;
    std::mt19937_64 _random;
    bool _newPlayer = false;
    FailingGateway* _gateway = nullptr;
    int _input = 0;
    std::int64_t _lastTicks = 0;
    std::deque<std::string> _recent;
    std::deque<std::string> _homeMoves;
    std::set<std::string> _useless;
    std::map<std::string, int> _controlTaps;
    std::string _lastControl;
    std::vector<std::string> _textsBefore;
    std::set<std::string> _seen;
    int _restarts = 0;
    int _battles = 0;
    const CombatScene* _lastBattle = nullptr;
};

class PlayMonkeySeeds : public PlayMonkey, public ::testing::WithParamInterface<MonkeyRun> {};

TEST_P(PlayMonkeySeeds, RandomInputLeavesNoDeadEndAndTheGatewaysWalletAndHeroes) {
    Play(GetParam());
}

// Two new players and two who have finished the tutorial.
INSTANTIATE_TEST_SUITE_P(PlayMonkey, PlayMonkeySeeds,
                         ::testing::Values(MonkeyRun{1, 500}, MonkeyRun{2, 500}, MonkeyRun{3, 500}, MonkeyRun{4, 500}));

// ---- What the monkey found, shown on its own.

TEST_F(PlayMonkey, TheSettingsLinksOpenThroughTheGamesOwnOpener) {
    StartOnHub();
    Driver().Tap("Settings");
    Driver().Find("Contact support");
    Driver().RunFor(1.0);
    for (const char* link : {"Community", "Contact support"}) {
        Driver().Tap(link);
        Driver().RunFor(0.5);
    }
    ASSERT_EQ(OpenedAddresses.size(), 2U) << "each link reaches the opener the game was started with";
    EXPECT_EQ(OpenedAddresses[1].rfind("mailto:", 0), 0U) << OpenedAddresses[1];
}

TEST_F(PlayMonkey, YesToLeavingABattleAndTheBackKeyAtOnceStillLandOnTheHub) {
    StartOnHub();
    EnterFirstLevel();
    Driver().RunUntil(BattleRuns, 120.0, "the battle");
    Driver().Tap("Back");
    Driver().Find(CombatScene::ExitCombatConfirmationDialogAccept);
    Driver().RunFor(0.5);
    Driver().Tap(CombatScene::ExitCombatConfirmationDialogAccept);
    // The back key takes the loading overlay away before its show has ended.
    Driver().PressBack();
    RunUntilHub();
    EXPECT_EQ(Commons::ServiceLocator<UiService>::Service().Stack().Count(), 1) << "nothing of the battle is left";
}

TEST_F(PlayMonkey, TheChosenSeed) {
    const char* chosen = std::getenv("TIDEREACH_MONKEY");
    if (chosen == nullptr) {
        GTEST_SKIP() << "Set TIDEREACH_MONKEY=<seed>:<inputs> for a long run of one seed.";
    }
    const std::string text(chosen);
    const auto colon = text.find(':');
    ASSERT_NE(colon, std::string::npos) << "TIDEREACH_MONKEY is <seed>:<inputs>, not " << text;
    MonkeyRun run;
    run.Seed = static_cast<std::uint32_t>(std::stoul(text.substr(0, colon)));
    run.Inputs = std::stoi(text.substr(colon + 1));
    Play(run);
}

}  // namespace
}  // namespace Zentor::Tidereach::Game::Testing::PlayMonkeyFile
