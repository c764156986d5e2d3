// The blueprint of an ability: the node graph that the battle interprets and the values that depend on its level.
#pragma once

#include "domain/characters/Character.h"
#include "foundation/conversion/ValueConverter.h"
#include "foundation/data/repositories/RepositoryItem.h"
#include "foundation/identity/Guid.h"
#include "foundation/json/JsonFwd.h"

#include <boost/describe.hpp>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace Zentor::Tidereach {

enum class AbilityType : std::int32_t { Active = 0, Passive = 1, Landing = 2 };
BOOST_DESCRIBE_ENUM(AbilityType, Active, Passive, Landing)

/// Read by the enemy AI to tell helpful abilities from harmful ones.
enum class AbilityBehaviour : std::int32_t { Debuff = 0, Buff = 1 };
BOOST_DESCRIBE_ENUM(AbilityBehaviour, Debuff, Buff)

/// A constant of the graph, kept as invariant text so that a number and its text read alike.
/// In JSON it is {"Value": ...}: a number, text or boolean is accepted on reading, text is always written.
class AbilityNodeData {
public:
    AbilityNodeData() = default;
    explicit AbilityNodeData(std::string value) : _value(std::move(value)) {}
    explicit AbilityNodeData(const char* value) : _value(std::string(value)) {}
    explicit AbilityNodeData(std::int64_t value);
    explicit AbilityNodeData(double value);
    explicit AbilityNodeData(bool value);
    explicit AbilityNodeData(Commons::FixedPoint value);

    /// Absent when the node was created from an absent value.
    const std::optional<std::string>& Value() const { return _value; }
    /// The text as a T in the invariant culture; the conversion error when it does not convert, T's default when the
    /// value is absent.
    template <typename T>
    T GetValue() const {
        return Commons::ConvertTo<T>(_value);
    }
    /// False, and T's default, when the text does not convert.
    template <typename T>
    bool TryGetValue(T& result) const {
        return Commons::TryConvertTo<T>(_value, result);
    }

    bool operator==(const AbilityNodeData&) const = default;

private:
    std::optional<std::string> _value;
};

void WriteJson(boost::json::value& out, const AbilityNodeData& value);
void ReadJson(const boost::json::value& in, AbilityNodeData& value);

struct AbilityNode {
    /// Unique within its ability.
    Commons::Guid Id;
    /// The nodes this node feeds.
    std::vector<Commons::Guid> OutputNodes;
    /// The nodes whose results this node reads, in input-index order.
    std::vector<Commons::Guid> InputNodes;
    std::optional<AbilityNodeData> AssignedValue;
    /// The serialisation id of the node controller that executes the node.
    std::string Controller;
};
BOOST_DESCRIBE_STRUCT(AbilityNode, (), (Id, OutputNodes, InputNodes, AssignedValue, Controller))

struct AbilityVariableLevel {
    /// The ability level from which the value applies.
    std::int32_t Level = 0;
    AbilityNodeData Data;
};
BOOST_DESCRIBE_STRUCT(AbilityVariableLevel, (), (Level, Data))

struct AbilityVariable {
    Commons::Guid Id;
    std::string Name;
    std::vector<AbilityVariableLevel> Levels;
};
BOOST_DESCRIBE_STRUCT(AbilityVariable, (), (Id, Name, Levels))

struct Ability : Commons::RepositoryItemBase<Commons::Guid> {
    std::string Name;
    std::string Description;
    std::int32_t InitialCooldown = 0;
    std::int32_t Cooldown = 0;
    bool ShouldBreakStealth = false;
    AbilityBehaviour Behaviour = AbilityBehaviour::Debuff;
    AbilityType Type = AbilityType::Active;
    Stat MainAffectedStat = Stat::Health;
    CharacterColor MainAffectedColor = CharacterColor::None;
    std::vector<AbilityNode> Nodes;
    std::vector<AbilityVariable> Variables;
    /// One per ability level, the first for level 1. An absent entry leaves its level undescribed; an empty one is
    /// a description like any other.
    std::vector<std::optional<std::string>> LevelDescriptions;
};
BOOST_DESCRIBE_STRUCT(Ability, (Commons::RepositoryItemBase<Commons::Guid>),
                      (Name, Description, InitialCooldown, Cooldown, ShouldBreakStealth, Behaviour, Type,
                       MainAffectedStat, MainAffectedColor, Nodes, Variables, LevelDescriptions))

}  // namespace Zentor::Tidereach
