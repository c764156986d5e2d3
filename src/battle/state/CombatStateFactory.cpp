/*
 * Builds the starting state of a battle from the ids and the seed in a context. The loader
 * resolves the dungeon and the team; the waves are then sorted and their enemies turned into
 * combatants, and enemies and players go through the same step that gives a combatant its stats
 * and abilities. Repository data is only read here, so what a battle changes lives in the new
 * state objects. A process-wide table of enemy ids, guarded by a mutex, is kept between battles.
 * The star rating reads a finished state and takes no part in the building.
 */
#include "battle/state/CombatStateFactory.h"
#include "battle/state/StableSort.h"

#include <algorithm>
#include <mutex>
#include <unordered_map>

#include "battle/state/StateQueries.h"
#include "foundation/math/MersenneTwister.h"
#include "foundation/text/StringExtensions.h"

namespace Zentor::Tidereach {

CombatContextLoader::CombatContextLoader(std::shared_ptr<const IReadOnlyDungeonRepository> dungeons,
                                         std::shared_ptr<const IReadOnlyPlayerTeamRepository> teams)
    : _dungeons(std::move(dungeons)), _teams(std::move(teams)) {}

LoadedCombatContext CombatContextLoader::Load(const CombatContext& context) const {
    if (context.DungeonId.empty()) {
        throw Commons::ArgumentNullException("DungeonId");
    }
    if (context.PlayerTeamId == Guid::Empty) {
        throw Commons::ArgumentException("PlayerTeamId cannot be empty.", "PlayerTeamId");
    }
    auto dungeon = _dungeons->Get(context.DungeonId);
    auto players = _teams->GetCombatants(context.PlayerTeamId);
    // A missing dungeon is reported only after the team has been read too, so an exception from
    // the team repository comes first.
    if (!dungeon) {
        throw Commons::ArgumentNullException("dungeon");
    }
    LoadedCombatContext loaded;
    loaded.Dungeon = dungeon;
    // A copy, so that Create can sort these waves and move them away while the repository's
    // dungeon stays as it is.
    loaded.Waves = dungeon->Waves;
    loaded.Players.reserve(players.size());
    for (auto& player : players) {
        loaded.Players.push_back(player);
    }
    loaded.Seed = context.Seed;
    return loaded;
}

// With one dead hero the result is 3 - 1 = 2; with four dead it is max(1, -1) = 1. The outcome of
// the battle is not looked at, so the caller must know that it was won.
int32_t EvaluateRating(const CombatState& endState) {
    int32_t dead = 0;
    for (const auto& player : endState.Players->Combatants) {
        dead += IsDead(*player) ? 1 : 0;
    }
    return std::max(1, 3 - dead);
}

namespace NpcCombatantFactoryDetail {
/// The id of the enemy at `position` of the wave: the MD5 of "<wave id>:<position>". Hashing is the dearest part of
/// making a battle's enemies, and a server makes the same dungeon's enemies again and again, so the ids are kept
/// for the process. They are a pure function of the two, so every thread may share them.
Guid EnemyId(const Guid& waveId, int32_t position) {
    static std::mutex mutex;
    static std::unordered_map<Guid, std::vector<Guid>> idsByWave;
    // Enough for every wave of a large catalogue; past it the table starts again rather than growing for good.
    constexpr size_t MaxWaves = 65536;
    const auto index = static_cast<size_t>(position);
    // Held until the return, and the id is returned by value, because another thread may grow or
    // clear the table as soon as the lock is released.
    std::lock_guard lock(mutex);
    // A wave that is already in the table adds no entry and so never causes a clear. Clearing
    // costs only time, since the same ids are computed again.
    if (idsByWave.size() >= MaxWaves && !idsByWave.contains(waveId)) {
        idsByWave.clear();
    }
    std::vector<Guid>& ids = idsByWave[waveId];
    // Fills the list up to the position: asked for 2 on a new wave, it hashes the suffixes 0, 1
    // and 2. The suffix is the list's size, so each id sits at the index it was made from. The
    // position must not be negative, as the cast would turn it into a huge index.
    while (ids.size() <= index) {
        ids.push_back(Commons::AsGuid(waveId.ToString() + ":" + std::to_string(ids.size())));
    }
    return ids[index];
}
}  // namespace NpcCombatantFactoryDetail

std::vector<std::shared_ptr<const Combatant>> NpcCombatantFactory::Create(const Wave& wave) const {
    std::vector<std::shared_ptr<const Combatant>> result;
    result.reserve(wave.Enemies.size());
    int32_t position = 0;
    for (const Enemy& enemy : wave.Enemies) {
        auto character = _characters->Get(enemy.NpcId);
        // An enemy without a character uses up no position: if the second of three is missing, the
        // third gets position 1, not 2. Counting it would change the ids of the enemies after it,
        // and logs that name them would no longer match.
        if (!character) {
            continue;
        }
        auto combatant = std::make_shared<Combatant>();
        combatant->Id = NpcCombatantFactoryDetail::EnemyId(wave.Id, position);
        position += 1;
        combatant->CharacterId = character->Id;
        // An absent color and None both fall back to the character's base color.
        combatant->Color = enemy.Color && *enemy.Color != CharacterColor::None ? *enemy.Color : character->BaseColor;
        combatant->Stats = CalculateStats(*character, enemy.NpcLevel);
        combatant->Level = enemy.NpcLevel;
        result.push_back(std::move(combatant));
    }
    return result;
}

Stats NpcCombatantFactory::CalculateStats(const Character& character, int32_t level) {
    // Level 1 and anything below it add no growth. Level 5 adds it four times, so a base health of
    // 100 with a growth of 10 gives 140.
    const FixedPoint factor = level < 2 ? FixedPoint::Zero : FixedPoint(level - 1);
    const Stats growth = character.NpcAttributes ? character.NpcAttributes->StatsGrowth : Stats{};
    const Stats& base = character.BaseStats;
    Stats stats;
    stats.Health = base.Health + growth.Health * factor;
    stats.Attack = base.Attack + growth.Attack * factor;
    stats.Spirit = base.Spirit + growth.Spirit * factor;
    stats.Critical = base.Critical + growth.Critical * factor;
    stats.Speed = base.Speed + growth.Speed * factor;
    return stats;
}

namespace CombatStateFactoryDetail {
std::vector<std::unique_ptr<AbilityState>> AbilityStates(const std::vector<std::shared_ptr<const Ability>>& abilities,
                                                         const Combatant& combatant) {
    std::vector<std::unique_ptr<AbilityState>> states;
    states.reserve(abilities.size());
    for (const auto& ability : abilities) {
        // Null entries are dropped, so there can be fewer states than ids asked for; the order of
        // the rest is kept.
        if (ability) {
            states.push_back(std::make_unique<AbilityState>(ability, combatant.GetAbilityLevel(ability->Id)));
        }
    }
    return states;
}
}  // namespace CombatStateFactoryDetail

std::shared_ptr<CombatantState> CombatantStateFactory::Create(const std::shared_ptr<const Combatant>& combatant,
                                                              CombatantType type) const {
    if (!combatant) {
        throw Commons::ArgumentNullException("combatant");
    }
    auto character = _characters->Get(combatant->CharacterId);
    if (!character) {
        throw Commons::ArgumentNullException("character");
    }
    std::shared_ptr<const Ability> landing;
    // The landing ability is optional: an empty id, or a null answer from the repository, leaves
    // the landing state null instead of failing.
    if (character->LandingAbilityId != Guid::Empty) {
        landing = _abilities->Get(character->LandingAbilityId);
    }
    std::vector<Guid> activeIds;
    activeIds.reserve(character->ActiveAbilityIds.size());
    const auto& levels = combatant->AbilityLevels;
    for (const Guid& id : character->ActiveAbilityIds) {
        // A combatant without ability levels gets every active ability of its character; one with
        // levels gets only those listed there. Passive abilities are not filtered this way.
        if (!levels || levels->empty() || levels->contains(id)) {
            activeIds.push_back(id);
        }
    }
    auto active = _abilities->GetRange(activeIds);
    auto passive = _abilities->GetRange(character->PassiveAbilityIds);
    auto stats = std::make_unique<StatsState>(combatant->Stats);
    std::unique_ptr<AbilityState> landingState;
    if (landing) {
        landingState = std::make_unique<AbilityState>(landing, combatant->GetAbilityLevel(landing->Id));
    }
    return std::make_shared<CombatantState>(std::move(stats), combatant, character, std::move(landingState),
                                            CombatStateFactoryDetail::AbilityStates(active, *combatant),
                                            CombatStateFactoryDetail::AbilityStates(passive, *combatant), type);
}

std::shared_ptr<TeamState> TeamStateFactory::Create(const std::vector<std::shared_ptr<const Combatant>>& combatants,
                                                    CombatantType type) const {
    std::vector<std::shared_ptr<CombatantState>> states;
    states.reserve(combatants.size());
    for (const auto& combatant : combatants) {
        // One combatant that is null or has no character fails the whole team with an exception.
        // Enemies without a character were already left out by NpcCombatantFactory, whereas a
        // player is not skipped.
        states.push_back(_combatants->Create(combatant, type));
    }
    return std::make_shared<TeamState>(std::move(states));
}

// The random factory is kept as a plain pointer and not owned, so one passed in must outlive this
// object.
CombatStateFactory::CombatStateFactory(std::shared_ptr<const IReadOnlyPlayerTeamRepository> teams,
                                       std::shared_ptr<const IReadOnlyDungeonRepository> dungeons,
                                       std::shared_ptr<const IReadOnlyCharacterRepository> characters,
                                       std::shared_ptr<const IReadOnlyAbilityRepository> abilities,
                                       const Commons::IRandomFactory* randomFactory)
    : _loader(std::move(dungeons), std::move(teams)),
      _npcFactory(characters),
      _teamFactory(std::make_shared<const CombatantStateFactory>(characters, std::move(abilities))),
      _randomFactory(randomFactory != nullptr ? randomFactory : &Commons::MT64RandomFactory::Instance()) {}

std::shared_ptr<CombatState> CombatStateFactory::Create(const CombatContext& context) const {
    LoadedCombatContext loaded = _loader.Load(context);
    // DungeonState steps through the waves by their place in the list, so the sort decides the
    // order of play. Gaps in Index do no harm: 10, 20 and 30 become places 0, 1 and 2.
    StableSort(loaded.Waves, [](const Wave& a, const Wave& b) { return a.Index < b.Index; });
    std::vector<std::shared_ptr<WaveState>> waves;
    waves.reserve(loaded.Waves.size());
    for (Wave& wave : loaded.Waves) {
        // The enemies must be built before the next statement, which moves the wave's contents
        // away.
        auto npcs = _teamFactory.Create(_npcFactory.Create(wave), CombatantType::Npc);
        // The loaded waves are this battle's own copies.
        waves.push_back(std::make_shared<WaveState>(std::make_shared<const Wave>(std::move(wave)), std::move(npcs)));
    }
    auto dungeon = std::make_shared<DungeonState>(loaded.Dungeon, std::move(waves));
    auto players = _teamFactory.Create(loaded.Players, CombatantType::Player);
    std::shared_ptr<IRandom> random = _randomFactory->Create(context.Seed);
    // No turn order is passed, so the battle starts with an empty one, and no wave is current
    // until NextWave is called.
    return std::make_shared<CombatState>(std::move(dungeon), std::move(players), std::move(random));
}

}  // namespace Zentor::Tidereach
