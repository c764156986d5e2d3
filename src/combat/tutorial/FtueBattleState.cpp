#include "combat/tutorial/FtueBattleState.h"

#include "backend/mock/FakeApiGatewayClient.h"
#include "combat/presentation/CharacterPresentation.h"
#include "combat/tutorial/FtueDirectorBlueprints.h"
#include "domain/combatants/PlayerCombatantFactory.h"
#include "domain/combatants/StatsCalculator.h"
#include "foundation/json/Json.h"
#include "foundation/text/StringExtensions.h"

#include <algorithm>
#include <map>

namespace Zentor::Tidereach::Game {

namespace FtueBattleStateFile {

/// The offline defaults with the few records that make a stand-in hero: no unlocking cost, stars that change
/// nothing, and no power from passive abilities or tier. Its own copy: nothing else sees these changes.
class FtueHeroConfigHandler final : public Commons::ReadOnlyConfigHandler {
public:
    explicit FtueHeroConfigHandler(const Character& character) {
        UnlockingConfig unlocking;
        for (const auto rarity : {HeroRarity::Rare, HeroRarity::Epic, HeroRarity::Legendary}) {
            unlocking.Thresholds.push_back({rarity, 0, 0});
        }
        Override(std::string(UnlockingConfig::ConfigKey), unlocking);
        // Starts from the default record, so that everything but the three star tables keeps its
        // default value. The unlocking and shield records are built from scratch instead.
        auto stats = _defaults.Get<StatsCalculationConfig>();
        const StarFactorMap noStars{{0, Commons::FixedPoint::One}};
        stats.HealthStarContributionFactor = noStars;
        stats.AttackStarContributionFactor = noStars;
        stats.SpiritStarContributionFactor = noStars;
        Override(std::string(StatsCalculationConfig::ConfigKey), stats);
        ShieldCalculationConfig shield;
        shield.ShieldAmount = StarFactorMap{{1, Commons::FixedPoint::One}};
        Override(std::string(ShieldCalculationConfig::ConfigKey), shield);
        auto power = _defaults.Get<PowerCalculationConfig>();
        // Nothing for passive abilities, however many the hero has: a table of only {0: 0} would fail for a hero
        // with one.
        StarFactorMap passives;
        // The bound is inclusive, because a hero may have no passive abilities at all: with two of
        // them the table becomes {0: 0, 1: 0, 2: 0}.
        for (std::size_t count = 0; count <= character.PassiveAbilityIds.size(); ++count) {
            passives[static_cast<std::int32_t>(count)] = Commons::FixedPoint::Zero;
        }
        power.PassiveAbilityCountContributionPoints = passives;
        power.AscensionTierContributionPoints = StarFactorMap{{1, Commons::FixedPoint::Zero}};
        Override(std::string(PowerCalculationConfig::ConfigKey), power);
    }

protected:
    std::optional<boost::json::value> FindValue(const std::string& key) const override {
        if (auto found = _overrides.find(key); found != _overrides.end()) {
            return found->second;
        }
        return _defaults.Get<boost::json::value>(key);
    }

private:
    template <typename T>
    void Override(const std::string& key, const T& record) {
        _overrides[key] = Commons::Json::ToValue(record);
    }

    FakeReadOnlyConfigHandler _defaults;
    std::map<std::string, boost::json::value> _overrides;
};

// Carries cooldown and mute over by hand, since the constructor takes only the ability and its
// level. Null gives null, which is how a combatant without a landing ability passes through.
std::unique_ptr<AbilityState> CopyAbility(const AbilityState* ability) {
    if (ability == nullptr) {
        return nullptr;
    }
    auto copy = std::make_unique<AbilityState>(ability->Ability, ability->Level);
    copy->CurrentCooldown = ability->CurrentCooldown;
    copy->IsMuted = ability->IsMuted;
    return copy;
}

// Keeps order and length, null entries included, so an index into the old list means the same
// ability in the copy.
std::vector<std::unique_ptr<AbilityState>> CopyAbilities(const std::vector<std::unique_ptr<AbilityState>>& abilities) {
    std::vector<std::unique_ptr<AbilityState>> copies;
    copies.reserve(abilities.size());
    for (const auto& ability : abilities) {
        copies.push_back(CopyAbility(ability.get()));
    }
    return copies;
}

bool HoldsCharacter(const CombatantStates& states, const Guid& characterId) {
    return std::ranges::any_of(
        states, [&characterId](const auto& state) { return state->Character && state->Character->Id == characterId; });
}

/// Replaces the first state of that combatant id, in place; false when the list holds none.
bool ReplaceFirst(CombatantStates& states, const Guid& combatantId, FixedPoint health, CombatantStates& retired) {
    auto found = std::ranges::find_if(states, [&combatantId](const auto& state) { return state->Id() == combatantId; });
    if (found == states.end()) {
        return false;
    }
    // Must come before the assignment below, which drops the list's share of the old state while
    // others may still hold plain pointers to it.
    retired.push_back(*found);
    *found = FtueBattleState::CreateCombatantStateWithCorrectStat(**found, health);
    return true;
}

}  // namespace FtueBattleStateFile

// Index and pointer change together, and only after the range check, so a refused index leaves the
// current wave as it was. The pointer is borrowed from AllWaves.
void FtueDungeonState::SetCurrentWave(std::int32_t index) {
    if (index < 0 || index >= static_cast<std::int32_t>(AllWaves.size())) {
        throw Commons::ArgumentOutOfRangeException("index", "The dungeon has no wave " + std::to_string(index) + ".");
    }
    CurrentWaveIndex = index;
    CurrentWave = AllWaves[static_cast<std::size_t>(index)].get();
}

FtueStatsState::FtueStatsState(const Stats& initialStats, StatusEffectState* origin, Stat stat, FixedPoint value,
                               StatsModifiedAction hook)
    : StatsState(initialStats, std::move(hook)) {
    SetCurrentStat(origin, stat, value);
}

FtueBattleState::FtueBattleState(std::shared_ptr<CombatState> opening, std::vector<Guid> forcedHeroes,
                                 FtueBattleServices services)
    : _state(std::move(opening)), _forcedHeroes(std::move(forcedHeroes)), _services(std::move(services)) {
    if (!_state) {
        throw Commons::ArgumentNullException("opening");
    }
    // Empty ids are dropped once here, so FillWithLockedCombatants never looks one up.
    std::erase(_forcedHeroes, Guid::Empty);
}

void FtueBattleState::SetCombatants(std::int32_t waveIndex) {
    // The index starts at -1, so the first call for wave 0 gets past this test. A repeated wave
    // returns here and keeps the health changes made in it.
    if (waveIndex == _currentWaveIndex) {
        return;
    }
    const auto& waves = _state->Dungeon->AllWaves;
    if (waveIndex < 0 || waveIndex >= static_cast<std::int32_t>(waves.size())) {
        throw Commons::ArgumentOutOfRangeException(
            "waveIndex", "The tutorial's dungeon has no wave " + std::to_string(waveIndex) + ".");
    }
    _currentWaveIndex = waveIndex;
    if (_players.empty()) {
        _players = _state->Players->Combatants;
    }
    FillWithLockedCombatants(_players);
    if (_services.LoadAvatarIcon) {
        for (const auto& player : _players) {
            _services.LoadAvatarIcon(player->Character->AssetId);
        }
    }
    // Saved before the enemies are overwritten. On the first call this is empty; moving from wave
    // 0 to wave 1 leaves wave 0's enemies here, with any replacements made among them.
    _previousEnemies = _enemies;
    _enemies = waves[static_cast<std::size_t>(waveIndex)]->Npcs->Combatants;
    // The waves reference points into the old state's dungeon, so _state may be reassigned only
    // after the new dungeon state has been built from it.
    auto dungeon = std::make_shared<FtueDungeonState>(_state->Dungeon->Dungeon, waves);
    dungeon->SetCurrentWave(waveIndex);
    auto players = std::make_shared<TeamState>(_players);
    // The turn order the state makes for itself needs a generator; the opening one's is never drawn from.
    auto random = _state->Random;
    _state = std::make_shared<CombatState>(std::move(dungeon), std::move(players), std::move(random));
}

// The list is searched again for each id, so an id forced twice still adds one hero. New heroes go
// to the end, in the order they were forced.
void FtueBattleState::FillWithLockedCombatants(CombatantStates& list) const {
    for (const Guid& characterId : _forcedHeroes) {
        if (!FtueBattleStateFile::HoldsCharacter(list, characterId)) {
            list.push_back(MakeLocalHero(characterId));
        }
    }
}

std::shared_ptr<CombatantState> FtueBattleState::MakeLocalHero(const Guid& characterId) const {
    auto character = _services.Characters ? _services.Characters(characterId) : nullptr;
    if (!character) {
        throw Commons::ItemNotFoundException("The tutorial forces the hero " + characterId.ToString() +
                                             ", and there is no such character.");
    }
    if (!_services.Combatants) {
        throw Commons::InvalidOperationException("The tutorial's battle has no combatant state factory.");
    }
    FtueBattleStateFile::FtueHeroConfigHandler config(*character);
    // No ability levels: a hero the player does not own yet shows every one of its abilities.
    PlayerCombatantFactory factory(config, AbilityLevelStep::None);
    const Guid playerId = _services.PlayerId ? _services.PlayerId() : Guid::Empty;
    auto hero = std::make_shared<PlayerCombatant>(factory.Create(playerId, *character));
    // A repository would give a stored hero its id. Each stand-in needs its own: health is set by combatant id.
    hero->Id = Commons::AsGuid("tidereach:ftue-hero:" + characterId.ToString());
    return _services.Combatants->Create(hero, CombatantType::Player);
}

// An id found in neither list changes nothing and raises no error. Pointers to the old state stay
// valid but no longer show the current health, so callers should look the combatant up again.
void FtueBattleState::UpdateCombatantHealth(const Guid& combatantId, FixedPoint health) {
    FtueBattleStateFile::ReplaceFirst(_players, combatantId, health, _retired);
    FtueBattleStateFile::ReplaceFirst(_enemies, combatantId, health, _retired);
}

// Builds from the initial stats, not the current ones, so the health given is absolute: setting 50
// and then 20 leaves 20, and earlier changes to other stats are not carried over. The figure is
// taken out of the old state first, so that only the replacement refers to it.
std::shared_ptr<CombatantState> FtueBattleState::CreateCombatantStateWithCorrectStat(CombatantState& state,
                                                                                     FixedPoint health) {
    auto figure = state.Metadata.TryGetValue<CharacterPresentation>();
    state.Metadata.Remove<CharacterPresentation>();
    // Nothing listens to these stats, so the change needs no effect behind it.
    auto stats = std::make_unique<FtueStatsState>(state.CurrentStats->InitialStats, nullptr, Stat::Health, health);
    auto replacement =
        std::make_shared<CombatantState>(std::move(stats), state.Combatant, state.Character,
                                         FtueBattleStateFile::CopyAbility(state.LandingAbility.get()),
                                         FtueBattleStateFile::CopyAbilities(state.ActiveAbilities),
                                         FtueBattleStateFile::CopyAbilities(state.PassiveAbilities), state.Type);
    if (figure) {
        replacement->Metadata.Add(std::move(figure));
    }
    return replacement;
}

// Dead combatants are found too. When several share a character, the first in list order is
// returned.
CombatantState* FtueBattleState::GetCombatant(const std::string& characterId) const {
    auto id = Guid::TryParse(characterId);
    if (!id) {
        return nullptr;
    }
    for (const CombatantStates* list : {&_players, &_enemies}) {
        for (const auto& state : *list) {
            if (state->Character && state->Character->Id == *id) {
                return state.get();
            }
        }
    }
    return nullptr;
}

// One state can appear twice, since an enemy that was not replaced is both in the current list and
// in its wave's. The pointers are borrowed from this battle.
std::vector<CombatantState*> FtueBattleState::AllStatesEverMade() const {
    std::vector<CombatantState*> all;
    for (const CombatantStates* list : {&_players, &_enemies, &_previousEnemies, &_retired}) {
        for (const auto& state : *list) {
            all.push_back(state.get());
        }
    }
    for (const auto& wave : _state->Dungeon->AllWaves) {
        for (const auto& state : wave->Npcs->Combatants) {
            all.push_back(state.get());
        }
    }
    return all;
}

// The pointers are a snapshot: after a health change the slot holds another state, so a list made
// earlier still names the replaced one.
CombatantList FtueCombatantList(const CombatantStates& states) {
    CombatantList list;
    list.reserve(states.size());
    for (const auto& state : states) {
        list.push_back(state.get());
    }
    return list;
}

}  // namespace Zentor::Tidereach::Game
