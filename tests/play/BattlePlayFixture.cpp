/*
 * Drives the running game into a battle and back out, by taps on what the screen shows or straight
 * from a dungeon's id. The Enter methods return once the combat scene reports its running phase;
 * LeaveBattle and Quit return once the hub is up again. Battle() looks the scene up anew at each
 * call, so a wait may span a scene change. Waits for the interface go through the driver, while
 * RunBattleUntil also holds frames back as long as a worker is busy with an action.
 */
#include "play/BattlePlayFixture.h"

#include "backend/gateway/ApiGatewayClient.h"
#include "engine/ui/Button.h"
#include "foundation/errors/Exceptions.h"
#include "foundation/modules/ServiceLocator.h"
#include "foundation/time/Clock.h"
#include "screens/levelselect/LevelSelectItem.h"
#include "services/globalstate/CombatSettingsModels.h"
#include "shell/scenes/SceneService.h"
#include "shell/ui/UiService.h"

#include <chrono>
#include <thread>

namespace Zentor::Tidereach::Game::Testing {

namespace BattlePlayFixtureFile {

/// How long a worker may take over one action, in real time, before the play-through gives up on it.
constexpr std::chrono::milliseconds RealTimeLimit = std::chrono::minutes(2);

}  // namespace BattlePlayFixtureFile

CombatScene* Battle() {
    auto* scenes = Commons::ServiceLocator<ISceneService>::TryService();
    return scenes ? dynamic_cast<CombatScene*>(scenes->CurrentScene()) : nullptr;
}

bool BattleRuns() {
    auto* battle = Battle();
    return battle && battle->CurrentPhase() == CombatScene::Phase::Running;
}

// False also while no combat scene is loaded, so a wait for the end has to begin with the battle
// already up.
bool BattleOver() {
    auto* battle = Battle();
    return battle && battle->OutcomeLogged();
}

GlobalStateService& Global() {
    return Commons::ServiceLocator<GlobalStateService>::Service();
}

// Climbs from the object itself through its parents and stops at the nearest card, so a label deep
// inside a card finds the card around it.
LevelSelectItem* CardOf(Engine::GameObject& object) {
    for (auto* holder = &object; holder != nullptr; holder = holder->Parent()) {
        if (auto* card = holder->GetComponent<LevelSelectItem>()) {
            return card;
        }
    }
    return nullptr;
}

// The first start makes the stored player that the win is recorded for. The game is stopped before
// the record is written, so the next start reads it. The first call copies the options because the
// second one takes them over.
void BattlePlayFixture::StartWithTheFirstLevelWon(PlayOptions options) {
    StartOnHub(options);
    Stop();
    StoredPlayer(DataFolder()).FinishDungeon(FirstLevel);
    RestartOnHub(std::move(options));
}

void BattlePlayFixture::OpenFirstLevelCard() {
    Driver().Tap(FirstCampaign);
    Driver().Find(FirstLevelName);
    Driver().RunFor(1.5);
}

void BattlePlayFixture::OpenPreparation() {
    OpenFirstLevelCard();
    Driver().Tap("Play");
    Driver().Find("Ready");
    Driver().RunFor(1.0);
}

void BattlePlayFixture::EnterFirstLevel() {
    OpenPreparation();
    Driver().Tap("Ready");
    Driver().RunUntil(BattleRuns, 120.0, "the battle");
}

void BattlePlayFixture::EnterLevel(const std::string& chapterTab, const std::string& levelName) {
    OpenFirstLevelCard();
    Driver().Tap(chapterTab);
    Driver().Find(levelName);
    Driver().RunFor(1.0);  // the chapter's cards have come in
    // The label is found again after the pause, and the tap goes to the Play button of this very
    // card: Tap("Play") names no level and could hit another card's button.
    auto* card = CardOf(Driver().Find(levelName));
    auto* play = card != nullptr ? card->GetGameObject().FindChild("Foot/Play") : nullptr;
    if (play == nullptr) {
        throw Commons::ItemNotFoundException("No Play button on the card of " + levelName + ".");
    }
    Driver().TapAt(Driver().ScreenPosition(*play));
    Driver().Find("Ready");
    Driver().RunFor(1.0);
    Driver().Tap("Ready");
    Driver().RunUntil(BattleRuns, 120.0, "the battle of " + levelName);
}

void BattlePlayFixture::EnterDungeon(const std::string& dungeonId) {
    auto& global = Global();
    global.CurrentDungeonId = dungeonId;
    // front() needs the gateway to hold at least one team for the player.
    global.PlayerTeamId = Commons::ServiceLocator<ApiGatewayClient>::Service().PlayerTeamClient->Get().front().Id;
    auto& ui = Commons::ServiceLocator<UiService>::Service();
    ui.CreateAndShow(UiId::LoadingOverlay);
    Commons::ServiceLocator<ISceneService>::Service().LoadScene("Combat");
    ui.CloseAllExceptCurrent();
    Driver().RunUntil(BattleRuns, 120.0, "the battle of " + dungeonId);
}

// Both settings are read before a button is tapped, so a call with auto-play or the top speed
// already on doesn't switch it off again.
void BattlePlayFixture::PlayOnAutoAtTopSpeed() {
    auto& global = Global();
    if (global.AutoCombatModel->InputMode() != PlayerInputMode::Auto) {
        Driver().Tap("Auto");
    }
    while (global.CombatSpeedModel->Speed() != CombatSpeed::FOUR_TIMES) {
        Driver().Tap("Speed");
    }
}

void BattlePlayFixture::PlayByTaps() {
    // The wait ends on a hero's turn or on the battle's end, so the end is checked again before
    // the tap, when there may be no ability left to tap. A battle still undecided after 200 rounds
    // fails the assertion below.
    for (int turn = 0; turn < 200 && !BattleOver(); ++turn) {
        Driver().RunUntil([this] { return BattleOver() || Driver().TryFind("Ability1") != nullptr; }, 300.0,
                          "a hero's turn or the end");
        if (!BattleOver()) {
            Driver().Tap("Ability1");
        }
    }
    ASSERT_TRUE(BattleOver());
}

void BattlePlayFixture::RunBattleUntil(const std::function<bool()>& condition, double seconds,
                                       const std::string& what) {
    // The limit in clock ticks: 2.5 seconds become 2.5 times TicksPerSecond, cut to a whole
    // number.
    const auto limit = static_cast<std::int64_t>(seconds * static_cast<double>(Commons::Clock::TicksPerSecond));
    const auto start = Commons::Clock::Current().UtcTicks();
    while (true) {
        // Fetched in each round, as the last step may have loaded or left a battle. With none
        // loaded there is no worker to wait for, and the condition is asked at once.
        auto* battle = Battle();
        if (battle && !WaitInRealTime([battle] { return !battle->ActionGate().IsWorkerBusy(); },
                                      BattlePlayFixtureFile::RealTimeLimit)) {
            throw Commons::TimeoutException("A worker has been working out an action for two minutes.");
        }
        // Asked before the limit, so a condition met by the last frame still counts, and one that
        // already holds returns without a step even when seconds is 0.
        if (condition()) {
            return;
        }
        if (Commons::Clock::Current().UtcTicks() - start >= limit) {
            throw Commons::TimeoutException("Waited " + std::to_string(seconds) + " s of the battle's own time for " +
                                            what + " in vain.");
        }
        Driver().Step();
    }
}

void BattlePlayFixture::RunUntilBattleOver(double seconds) {
    RunBattleUntil(BattleOver, seconds, "the end of the battle");
}

// Polls on the steady clock, which a change of the system time does not move. The condition comes
// before the time check, so one that already holds succeeds even with a limit of zero.
bool BattlePlayFixture::WaitInRealTime(const std::function<bool()>& condition, std::chrono::milliseconds limit) {
    const auto giveUp = std::chrono::steady_clock::now() + limit;
    while (!condition()) {
        if (std::chrono::steady_clock::now() > giveUp) {
            return false;
        }
        std::this_thread::sleep_for(std::chrono::microseconds(200));
    }
    return true;
}

void BattlePlayFixture::RunUntilContinueOpens() {
    // The text is found on an object at or below the button, so the button is sought upwards from
    // it. The text alone is not enough, as it shows before the button takes taps.
    auto continueOpen = [this] {
        auto* found = Driver().TryFind("Continue");
        auto* button = found ? found->GetComponentInParent<Engine::Button>() : nullptr;
        return button != nullptr && button->Interactable;
    };
    Driver().RunUntil(continueOpen, 60.0, "Continue on the end screen");
}

void BattlePlayFixture::LeaveBattle() {
    RunUntilContinueOpens();
    Driver().Tap("Continue");
    RunUntilHub();
}

void BattlePlayFixture::AnswerTheQuitQuestionWithYes() {
    Driver().Tap("Back");
    Driver().Find(CombatScene::ExitCombatConfirmationDialogAccept);
    Driver().RunFor(0.5);
    Driver().Tap(CombatScene::ExitCombatConfirmationDialogAccept);
}

void BattlePlayFixture::Quit() {
    AnswerTheQuitQuestionWithYes();
    RunUntilHub();
}

}  // namespace Zentor::Tidereach::Game::Testing
