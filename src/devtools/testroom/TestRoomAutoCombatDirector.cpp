/*
 * Plays automatic turns from a routine. The slots of both teams form one alternating rotation,
 * each with its own shuffled pile of timelines, and the loop plans one turn ahead because the wait
 * after a turn depends on the one that follows. Setup has to come first: it stores the teams and
 * ties the panel's toggle and time offset to this component. The loop checks _isRunning after each
 * wait, so clearing that flag is what ends it.
 */
#include "devtools/testroom/TestRoomAutoCombatDirector.h"

#include <algorithm>

#include "devtools/testroom/TestRoomUI.h"
#include "foundation/identity/GuidAdapter.h"
#include "foundation/math/MersenneTwister.h"
#include "shell/logging/Log.h"

namespace Zentor::Tidereach::Game {

// The timelines are read once per loop. Those of a character put into the slot later come in when
// the loop is next started.
TestRoomAutoCombatDirector::CharacterState::CharacterState(TestRoomCharacterSlot& slot)
    : _slot(slot), _playable(slot.GetAbilityData()) {
    FillActions();
}

// Shuffles by pairing each index with a fresh random key and sorting by the keys. The pile gets
// copies, so _playable stays whole for the next cycle.
void TestRoomAutoCombatDirector::CharacterState::FillActions() {
    std::vector<std::pair<Commons::Guid, std::size_t>> order;
    for (std::size_t index = 0; index < _playable.size(); ++index) {
        order.emplace_back(Commons::GuidAdapter::NewGuid(), index);
    }
    // Random keys are all different, so no two entries tie and a plain sort gives one order.
    std::ranges::sort(order, [](const auto& left, const auto& right) { return left.first < right.first; });
    _stack.clear();
    for (const auto& [key, index] : order) {
        _stack.push_back(_playable[index]);
    }
}

std::optional<TestRoomPlayable> TestRoomAutoCombatDirector::CharacterState::GetAction() {
    // Has to precede the refill: with nothing to play the pile would stay empty, and back() on an
    // empty vector is undefined.
    if (_playable.empty()) {
        return std::nullopt;
    }
    if (_stack.empty()) {
        FillActions();
    }
    auto action = _stack.back();
    _stack.pop_back();
    return action;
}

void TestRoomAutoCombatDirector::CharacterAction::Execute() const {
    auto* attacker = Attacker.Get();
    auto* target = Target.Get();
    // A turn is planned one wait before it plays, so either slot may be gone by now.
    if (attacker == nullptr || target == nullptr) {
        return;
    }
    attacker->SetTarget(target, target->BelongsToTeam());
    attacker->PlayAbility(Context.Index);
}

TestRoomAutoCombatDirector::TestRoomAutoCombatDirector() : _random(Commons::MT32RandomFactory::Instance().Create()) {}

void TestRoomAutoCombatDirector::Setup(TestRoomUI& ui, TestRoomTeamController& playerTeam,
                                       TestRoomTeamController& enemyTeam) {
    _ui = ui;
    _playerTeam = playerTeam;
    _enemyTeam = enemyTeam;
    ui.OnAutoCombatSet.Subscribe(*this, [this](bool on) { SetAutoCombatActive(on); });
    ui.OnTimeOffsetChanged.Subscribe(*this, [this](float seconds) { SetRemoveTime(seconds); });
}

void TestRoomAutoCombatDirector::SetAutoCombatActive(bool on) {
    // Only clears the flag. The loop sees it when its current wait is over.
    if (!on) {
        _isRunning = false;
        return;
    }
    if (_isRunning) {
        return;
    }
    // A loop still waiting out its last turn after an off gives way to the fresh one. The loop sets the flag itself,
    // and clears it again at once when nobody can take a turn.
    _loop.Stop();
    _loop = StartRoutine(Running());
}

std::vector<TestRoomCharacterSlot*> TestRoomAutoCombatDirector::GetCharacters() const {
    auto players = _playerTeam ? _playerTeam->Slots() : std::vector<TestRoomCharacterSlot*>{};
    auto enemies = _enemyTeam ? _enemyTeam->Slots() : std::vector<TestRoomCharacterSlot*>{};
    std::vector<TestRoomCharacterSlot*> rotation;
    // Players P1, P2, P3 and enemy E1 give P1, E1, P2, P3. A missing team counts as one without
    // slots.
    for (std::size_t index = 0; index < std::max(players.size(), enemies.size()); ++index) {
        if (index < players.size()) {
            rotation.push_back(players[index]);
        }
        if (index < enemies.size()) {
            rotation.push_back(enemies[index]);
        }
    }
    return rotation;
}

std::optional<TestRoomAutoCombatDirector::CharacterAction> TestRoomAutoCombatDirector::PlanAction(
    CharacterState& state) {
    auto* attacker = state.Slot();
    if (attacker == nullptr || attacker->View() == nullptr) {
        return std::nullopt;
    }
    auto* team = attacker->BelongsToTeam();
    auto* other = team != nullptr ? team->OtherTeam() : nullptr;
    auto targets = other != nullptr && other->Targeting() != nullptr ? other->Targeting()->GetAllFilledSlots()
                                                                     : std::vector<TestRoomCharacterSlot*>{};
    if (targets.empty()) {
        return std::nullopt;
    }
    auto* target = targets[static_cast<std::size_t>(_random->Next(0, static_cast<std::int32_t>(targets.size())))];
    // Drawn only once a target is certain, so that a slot with nobody to aim at does not use up a
    // timeline of its cycle.
    auto timeline = state.GetAction();
    if (!timeline) {
        return std::nullopt;
    }
    return CharacterAction{timeline->Data, *timeline, attacker, target};
}

double TestRoomAutoCombatDirector::WaitBetween(const CharacterAction& current,
                                               const std::optional<CharacterAction>& next) const {
    // With start 1.0 and duration 2.0 the wait is 3.0. If the next turn aims at another slot and
    // has start 0.5, it begins that much earlier, after 2.5; a remove time of 0.5 then leaves 2.0.
    // With the same target, or no next turn, the 3.0 is not shortened by a start.
    double wait = static_cast<double>(current.Data.AutoCombatStart) + current.Data.AutoCombatDuration;
    if (next && next->Target.Get() != current.Target.Get()) {
        wait -= next->Data.AutoCombatStart;
    }
    return std::max(wait - _removeTime, 0.0);
}

std::optional<TestRoomAutoCombatDirector::CharacterAction> TestRoomAutoCombatDirector::PlanNext(
    std::vector<CharacterState>& rotation, std::size_t& position) {
    // Asks each slot at most once per call, so the search ends when nobody can play. An empty
    // rotation skips the body and never reaches the remainder by zero.
    for (std::size_t tried = 0; tried < rotation.size(); ++tried) {
        auto& state = rotation[position];
        position = (position + 1) % rotation.size();
        if (auto action = PlanAction(state)) {
            return action;
        }
    }
    return std::nullopt;
}

void TestRoomAutoCombatDirector::StopForLackOfTurns() {
    Log::Instance().Warning(
        "The testing room's automatic combat stops: no character has a timeline to play at a character of the other "
        "team.");
    // Cleared before the toggle is touched, so a change reported by the toggle finds the loop
    // already off.
    _isRunning = false;
    auto* ui = _ui.Get();
    if (auto* buttons = ui != nullptr ? ui->Buttons() : nullptr) {
        buttons->SetAutoCombatOff();
    }
}

Commons::Task<> TestRoomAutoCombatDirector::Running() {
    _isRunning = true;
    _turnsPlayed = 0;
    std::vector<CharacterState> rotation;
    for (auto* slot : GetCharacters()) {
        rotation.emplace_back(*slot);
    }
    std::size_t position = 0;
    auto next = rotation.empty() ? std::nullopt : PlanNext(rotation, position);
    while (_isRunning) {
        // Reached only after the previous turn's wait, so the last turn that could be planned
        // still gets its full time.
        if (!next) {
            StopForLackOfTurns();
            co_return;
        }
        auto current = *next;
        next = PlanNext(rotation, position);
        double seconds = WaitBetween(current, next);
        current.Execute();
        ++_turnsPlayed;
        co_await Engine::Seconds(seconds);
    }
}

}  // namespace Zentor::Tidereach::Game
