// What the battle play-throughs share: the battle on screen, the ways into it (through level select and preparation,
// or straight from a dungeon's id), auto-play at the top speed, play by taps, the quit question and the end screen's
// way back to the hub.
//
//     StartWithTheFirstLevelWon();
//     EnterDungeon("shore_1_2");
//     PlayOnAutoAtTopSpeed();
//     RunUntilBattleOver();
//     LeaveBattle();
#pragma once

#include "play/HubPlayFixture.h"

#include "combat/scene/CombatScene.h"
#include "services/globalstate/GlobalStateService.h"

#include <chrono>
#include <functional>
#include <string>

namespace Zentor::Tidereach::Game {
class LevelSelectItem;
}  // namespace Zentor::Tidereach::Game

namespace Zentor::Tidereach::Game::Testing {

/// The first campaign's first level, and the name its card shows.
inline constexpr const char* FirstLevel = "shore_1_1";
inline constexpr const char* FirstLevelName = "The Sunken Steps";

/// The battle's scene while one is loaded, or null.
CombatScene* Battle();
/// A battle is loaded and its loop runs.
bool BattleRuns();
/// The battle's outcome has been logged: won, lost or left.
bool BattleOver();
GlobalStateService& Global();
/// The level select card that object (its level's name, say) shows on, or null.
LevelSelectItem* CardOf(Engine::GameObject& object);

class BattlePlayFixture : public HubPlayFixture {
protected:
    /// A first start, the first level won once with every star, and a start again: the second level is open.
    void StartWithTheFirstLevelWon(PlayOptions options = {});

    /// The first campaign's level select, at the first chapter.
    void OpenFirstLevelCard();
    /// The first level's preparation, with Ready up.
    void OpenPreparation();
    /// From the hub into the first level, and Ready.
    void EnterFirstLevel();
    /// From the hub into any level of the first campaign as a player goes there: the chapter's tab, the level's
    /// card, Play, and Ready.
    void EnterLevel(const std::string& chapterTab, const std::string& levelName);
    /// A battle of any dungeon, entered as Ready does: the dungeon and the first team in the global state, the
    /// loading overlay up, the scene loaded.
    void EnterDungeon(const std::string& dungeonId);

    /// Auto-play at the top speed, by the screen's own buttons.
    void PlayOnAutoAtTopSpeed();
    /// Taps the first ability whenever a hero waits for it, until the battle is over.
    void PlayByTaps();
    /// Runs the battle's frames until condition holds, for at most seconds of game time. While an action is worked
    /// out on a worker, the driver waits for it in real time and lets no game time pass, so a slow or loaded machine
    /// spends no more of the limit, and plays the battle no further meanwhile, than a quick one. The condition is
    /// asked only while no worker is busy with the battle: it may read the battle's state.
    void RunBattleUntil(const std::function<bool()>& condition, double seconds, const std::string& what);
    /// RunBattleUntil the battle's outcome is logged.
    void RunUntilBattleOver(double seconds);
    /// Waits in real time, playing no frame, until condition holds (what a relay or a worker does on its own), for
    /// at most limit; whether it came to hold.
    static bool WaitInRealTime(const std::function<bool()>& condition, std::chrono::milliseconds limit);

    /// Continue comes up with the end screen and opens once its entrance has played.
    void RunUntilContinueOpens();
    /// The end screen's way back to the hub.
    void LeaveBattle();
    /// Back, then "Yes".
    void AnswerTheQuitQuestionWithYes();
    /// Back, "Yes", and the hub.
    void Quit();
};

}  // namespace Zentor::Tidereach::Game::Testing
