// A small world for battle tests: in-memory repositories, a scripted generator, and builders that make characters,
// abilities (as node graphs) and dungeons in a few lines.
#pragma once

#include <deque>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "battle/engine/CombatManager.h"
#include "battle/state/CombatStateFactory.h"
#include "foundation/text/StringExtensions.h"

namespace Zentor::Tidereach::Testing {

template <typename T, typename Id = Guid>
class MemoryRepository final : public Commons::IBlueprintRepository<T, Id> {
public:
    void Put(std::shared_ptr<const T> item) { _items[item->Id] = std::move(item); }
    Commons::ItemPtr<T> Get(const Id& id) const override {
        auto found = _items.find(id);
        return found == _items.end() ? nullptr : found->second;
    }
    Commons::ItemList<T> GetRange(const std::vector<Id>& ids) const override {
        Commons::ItemList<T> result;
        result.reserve(ids.size());
        for (const Id& id : ids) {
            if (auto item = Get(id)) {
                result.push_back(item);
            }
        }
        return result;
    }
    Commons::ItemList<T> GetByCriteria(const Commons::BlueprintCriteria& /*criteria*/) const override {
        Commons::ItemList<T> result;
        for (const auto& [id, item] : _items) {
            result.push_back(item);
        }
        return result;
    }

private:
    std::map<Id, std::shared_ptr<const T>> _items;
};

class MemoryTeams final : public IReadOnlyPlayerTeamRepository {
public:
    Commons::ItemList<PlayerCombatant> Combatants;
    Commons::ItemPtr<PlayerTeam> Get(const Guid& /*id*/) const override { return nullptr; }
    Commons::ItemList<PlayerCombatant> GetCombatants(const Guid& /*id*/) const override { return Combatants; }
};

/// Hands out queued rolls; an empty queue gives the lowest value. Counts every draw.
class ScriptedRandom final : public IRandom {
public:
    std::deque<int32_t> Rolls;
    std::deque<FixedPoint> Numbers;
    int32_t Draws = 0;

    int32_t Next() override { return Next(0, 2147483647); }
    int32_t Next(int32_t maxValue) override { return Next(0, maxValue); }
    int32_t Next(int32_t minValue, int32_t maxValue) override {
        Draws += 1;
        if (maxValue < minValue) {
            throw Commons::ArgumentOutOfRangeException("maxValue");
        }
        int32_t value = minValue;
        if (!Rolls.empty()) {
            value = Rolls.front();
            Rolls.pop_front();
        }
        return std::clamp(value, minValue, std::max(minValue, maxValue - 1));
    }
    int64_t NextInt64(int64_t minValue, int64_t /*maxValue*/) override {
        Draws += 1;
        return minValue;
    }
    FixedPoint NextFixedPoint(FixedPoint minValue, FixedPoint maxValue) override {
        Draws += 1;
        if (maxValue < minValue) {
            throw Commons::ArgumentOutOfRangeException("maxValue");
        }
        FixedPoint value = minValue;
        if (!Numbers.empty()) {
            value = Numbers.front();
            Numbers.pop_front();
        }
        return value;
    }
    void NextBytes(std::span<uint8_t> /*buffer*/) override { Draws += 1; }
    double NextDouble() override {
        Draws += 1;
        return 0;
    }
    uint32_t Seed() const override { return 0; }
};

class ScriptedRandomFactory final : public Commons::IRandomFactory {
public:
    using IRandomFactory::Create;
    mutable ScriptedRandom* Last = nullptr;
    std::unique_ptr<IRandom> Create(uint32_t /*seed*/) const override { return Create(); }
    std::unique_ptr<IRandom> Create() const override {
        auto random = std::make_unique<ScriptedRandom>();
        Last = random.get();
        return random;
    }
};

inline FixedPoint Fp(int32_t value) {
    return FixedPoint(value);
}
inline FixedPoint Fp(std::string_view text) {
    return FixedPoint::Parse(text);
}

inline Stats MakeStats(int32_t health, int32_t attack = 10, int32_t speed = 10, int32_t critical = 0,
                       int32_t shield = 0) {
    Stats stats;
    stats.Health = Fp(health);
    stats.Attack = Fp(attack);
    stats.Spirit = Fp(10);
    stats.Critical = Fp(critical);
    stats.Speed = Fp(speed);
    stats.Shield = Fp(shield);
    return stats;
}

/// Builds an ability graph; nodes run in the order they are added unless outputs are given.
class AbilityBuilder {
public:
    explicit AbilityBuilder(std::string name, AbilityBehaviour behaviour = AbilityBehaviour::Debuff);

    /// An "AssignedVariable" node holding `text`.
    Guid Value(std::string text);
    /// A node of that controller reading `inputs` in order (the empty Guid leaves a position unconnected).
    Guid Node(std::string controller, std::vector<Guid> inputs = {});
    /// The id that the next node added will have, so that a node can name itself among its inputs.
    Guid NextNodeId() const;
    /// Gives a node its outputs explicitly (a condition's two branches, a loop, or none at all).
    void Outputs(const Guid& node, std::vector<Guid> outputs);
    AbilityBuilder& Cooldown(int32_t initial, int32_t cooldown);
    AbilityBuilder& MainStat(Stat stat, CharacterColor color = CharacterColor::None);
    AbilityBuilder& BreaksStealth();
    AbilityBuilder& Variable(const Guid& id, std::vector<std::pair<int32_t, std::string>> levels);

    std::shared_ptr<const Ability> Build() const;

    /// Damage `amount` of colour `color` to whom `target` names (a Target name).
    static AbilityBuilder Strike(std::string name, std::string amount, std::string target = "SelectedEnemy",
                                 std::string color = "None");
    static AbilityBuilder Mend(std::string name, std::string amount, std::string target = "SelectedAlly");

private:
    Ability _ability;
    std::map<Guid, bool> _explicitOutputs;
    int32_t _counter = 0;
};

/// Heroes, enemies and waves of one test battle.
class World {
public:
    World();

    std::shared_ptr<MemoryRepository<Character>> Characters = std::make_shared<MemoryRepository<Character>>();
    std::shared_ptr<MemoryRepository<Ability>> Abilities = std::make_shared<MemoryRepository<Ability>>();
    std::shared_ptr<MemoryRepository<Dungeon, std::string>> Dungeons =
        std::make_shared<MemoryRepository<Dungeon, std::string>>();
    std::shared_ptr<MemoryTeams> Teams = std::make_shared<MemoryTeams>();
    ScriptedRandomFactory Scripted;

    Guid Add(const AbilityBuilder& ability);
    /// A character with those abilities (active ones in order); returns its id.
    Guid AddCharacter(const std::string& name, const Stats& stats, std::vector<Guid> active, Guid landing = {},
                      CharacterColor color = CharacterColor::None, std::vector<std::string> tags = {});
    /// A hero of that character in the team, in team order.
    void AddHero(const Guid& character, CharacterColor color = CharacterColor::None);
    /// A wave of enemies of those characters at `level`.
    void AddWave(std::vector<Guid> enemies, int32_t level = 1);

    /// The battle's state and manager; with `seed` the real generator, otherwise the scripted one.
    std::unique_ptr<CombatManager> Start(std::optional<int32_t> seed = std::nullopt);
    ScriptedRandom& Rolls() const { return *Scripted.Last; }

private:
    Dungeon _dungeon;
    int32_t _counter = 0;
};

/// The combatants of the battle by position: players first in team order, then the current wave's enemies.
CombatantState& Player(const CombatState& state, size_t index);
CombatantState& Enemy(const CombatState& state, size_t index);

/// The action naming one ally and one enemy, as the screen does.
CombatAction Use(const CombatantState& user, size_t ability, const CombatantState* ally = nullptr,
                 const CombatantState* enemy = nullptr);

}  // namespace Zentor::Tidereach::Testing
