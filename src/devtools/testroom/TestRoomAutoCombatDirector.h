// The testing room's automatic combat: the characters of both teams take turns, each playing one of its own
// timelines at a random character of the other team, spaced by the windows the timelines declare for automatic
// combat. Only presentation plays; there is no battle behind it.
//
// Slots that are empty or whose character has nothing to play are skipped; when no turn is possible (nobody to play
// or nobody to aim at) the loop stops, says why in the log and switches the panel's toggle off. Switching off and on
// while a loop still waits out its last turn replaces that loop with a fresh one.
#pragma once

#include <memory>
#include <optional>
#include <vector>

#include "devtools/testroom/TestRoomTeams.h"
#include "engine/core/Fields.h"
#include "engine/routines/Routine.h"
#include "engine/scene/Component.h"
#include "foundation/math/Random.h"

namespace Zentor::Tidereach::Game {

class TestRoomUI;

class TestRoomAutoCombatDirector : public Engine::Component {
public:
    /// One slot in the rotation, with the timelines it still has to play in this cycle.
    class CharacterState {
    public:
        explicit CharacterState(TestRoomCharacterSlot& slot);
        /// The next timeline; a new shuffled cycle when this one is used up. None when the slot has nothing to play.
        std::optional<TestRoomPlayable> GetAction();
        TestRoomCharacterSlot* Slot() const { return _slot.Get(); }

    private:
        void FillActions();

        Engine::Handle<TestRoomCharacterSlot> _slot;
        std::vector<TestRoomPlayable> _playable;
        std::vector<TestRoomPlayable> _stack;
    };

    /// One planned turn.
    struct CharacterAction {
        TimelineExtensions::TimelineData Data;
        TestRoomPlayable Context;
        Engine::Handle<TestRoomCharacterSlot> Attacker;
        Engine::Handle<TestRoomCharacterSlot> Target;

        /// Aims the attacker at the target and plays the timeline.
        void Execute() const;
    };

    static void Describe(Engine::Fields<TestRoomAutoCombatDirector>& /*fields*/) {}
    TestRoomAutoCombatDirector();

    void Setup(TestRoomUI& ui, TestRoomTeamController& playerTeam, TestRoomTeamController& enemyTeam);
    void SetRemoveTime(float seconds) { _removeTime = seconds; }
    void SetAutoCombatActive(bool on);
    bool IsRunning() const { return _isRunning; }

    /// player 1, enemy 1, player 2, enemy 2, ...; a team with more slots adds its extra slots at the end.
    std::vector<TestRoomCharacterSlot*> GetCharacters() const;
    /// The next turn of the state, or none when its slot cannot play now.
    std::optional<CharacterAction> PlanAction(CharacterState& state);
    /// Seconds to wait after current before next starts.
    double WaitBetween(const CharacterAction& current, const std::optional<CharacterAction>& next) const;

    /// Turns played since the loop started; for tools and tests.
    int TurnsPlayed() const { return _turnsPlayed; }

private:
    Commons::Task<> Running();
    /// Ends the loop when nobody can take a turn, and shows it on the panel.
    void StopForLackOfTurns();
    /// The next turn from position onwards in the rotation (wrapping), moving position past it; none when no slot
    /// can play.
    std::optional<CharacterAction> PlanNext(std::vector<CharacterState>& rotation, std::size_t& position);

    float _removeTime = 0.0f;
    Engine::Handle<TestRoomUI> _ui;
    Engine::Handle<TestRoomTeamController> _playerTeam;
    Engine::Handle<TestRoomTeamController> _enemyTeam;
    bool _isRunning = false;
    Engine::RoutineHandle _loop;
    std::unique_ptr<Commons::IRandom> _random;
    int _turnsPlayed = 0;
};

}  // namespace Zentor::Tidereach::Game
