// The tutorial's small behaviours: each object carries out one behaviour record of its kinds and hands over to the
// next behaviour when it is done. A new one is made for every run; none keeps anything between runs.
//
// Every Execute first checks the record's kind (InvalidOperationException "Wrong Behaviour Type Created!"). Missing
// ability buttons are InvalidOperationExceptions naming the tag; the tutorial then stays where it is.
#pragma once

#include "services/tutorial/FtueStep.h"

#include <cstdint>
#include <string>

namespace Zentor::Tidereach::Game {

class FtueService;

namespace FtueBehaviourChecks {
/// Throws unless type is one of the kinds a behaviour object handles.
void RequireType(const FtueStepBehaviour& behaviour, std::initializer_list<FtueStepBehaviourType> kinds);
}  // namespace FtueBehaviourChecks

/// Sets up the player's team and the dungeon for a battle the tutorial forces, moves on, and loads the battle.
class FtueForceGoToCombatBehaviour {
public:
    FtueForceGoToCombatBehaviour(std::string scene, bool ignoreLoadingScreen)
        : _scene(std::move(scene)), _ignoreLoadingScreen(ignoreLoadingScreen) {}

    /// Blocks on the backend for the teams and the heroes. The team's new heroes also reach the team service's
    /// model, so that every screen shows the team that fights. When that battle is already on (its scene loaded,
    /// its dungeon current), it only finishes and the next behaviour runs.
    void Execute(const FtueStepBehaviour& behaviour);
    /// The battle's campaign and dungeon in the global state, and the forced heroes in the player's first team,
    /// through the backend and in the team service, and manual play. A forced hero the player does not own is sent as
    /// the empty id.
    /// Blocks on the backend; moves the tutorial nowhere.
    static void PrepareBattle(const FtueStepBehaviour& behaviour);

private:
    std::string _scene;
    bool _ignoreLoadingScreen;
};

/// Moves on, loads the hub and closes every screen but the top one.
class FtueForceGoToMainBehaviour {
public:
    void Execute(const FtueStepBehaviour& behaviour);
};

/// Done when parameter names the awaited ability (any ability for WaitForSelectAnyAbility).
class FtueWaitForSelectAbilityBehaviour {
public:
    explicit FtueWaitForSelectAbilityBehaviour(std::string parameter) : _parameter(std::move(parameter)) {}
    void Execute(const FtueStepBehaviour& behaviour);

private:
    std::string _parameter;
};

class FtueShowHideAbilityBehaviour {
public:
    void Execute(const FtueStepBehaviour& behaviour);
};

class FtueInteractabilityAbilityBehaviour {
public:
    void Execute(const FtueStepBehaviour& behaviour);
};

class FtueShowAbilityButtonCooldownBehaviour {
public:
    void Execute(const FtueStepBehaviour& behaviour);
};

/// Done when the tagged ability button is pressed (a user interaction).
class FtueWaitForAbilityButtonPressBehaviour {
public:
    void Execute(const FtueStepBehaviour& behaviour);
};

/// Shows the screen, unless one of that id is open already; moves on at once only when the record says so.
class FtueShowUiScreenBehaviour {
public:
    void Execute(const FtueStepBehaviour& behaviour);
};

/// Closes the open screen of that id, when there is one; moves on at once only when the record says so.
class FtueCloseUiScreenBehaviour {
public:
    void Execute(const FtueStepBehaviour& behaviour);
};

/// Done, with its analytics event, once the dungeon being entered is this one.
class PlayerStartDungeonBehaviour {
public:
    explicit PlayerStartDungeonBehaviour(std::string dungeonId) : _dungeonId(std::move(dungeonId)) {}
    void Execute(const FtueStepBehaviour& behaviour);

private:
    std::string _dungeonId;
};

/// Done, with its analytics event, once the dungeon being entered is this one and it has been played.
class PlayerFinishDungeonBehaviour {
public:
    explicit PlayerFinishDungeonBehaviour(std::string dungeonId) : _dungeonId(std::move(dungeonId)) {}
    void Execute(const FtueStepBehaviour& behaviour);

private:
    std::string _dungeonId;
};

/// Done, with its analytics event, when the player is at exactly this level.
class PlayerLevelUpBehaviour {
public:
    explicit PlayerLevelUpBehaviour(std::int32_t level) : _level(level) {}
    void Execute(const FtueStepBehaviour& behaviour);

private:
    std::int32_t _level;
};

}  // namespace Zentor::Tidereach::Game
