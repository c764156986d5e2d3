// One move of a battle, and the log of every move that the backend replays to validate a battle.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include <boost/describe/class.hpp>

#include "battle/state/Domain.h"

namespace Zentor::Tidereach {

/// An ability and the chosen target ids. Without ids the previous selection is kept; an empty list clears it.
struct CombatAction {
    Guid AbilityId;
    std::optional<std::vector<Guid>> SelectedCombatantIds;

    /// Equal abilities and equal id lists in the same order; two absent lists are equal, absent and empty differ.
    friend bool operator==(const CombatAction& left, const CombatAction& right) = default;
    /// An absent list hashes as an empty one.
    int32_t GetHashCode() const;
};
BOOST_DESCRIBE_STRUCT(CombatAction, (), (AbilityId, SelectedCombatantIds))

/// What the client sends when a battle is won: every executed action in order, and the battle's signature.
struct CombatResult {
    std::vector<CombatAction> Actions;
    std::string Signature;
};
BOOST_DESCRIBE_STRUCT(CombatResult, (), (Actions, Signature))

}  // namespace Zentor::Tidereach

template <>
struct std::hash<Zentor::Tidereach::CombatAction> {
    size_t operator()(const Zentor::Tidereach::CombatAction& action) const noexcept {
        return static_cast<size_t>(static_cast<uint32_t>(action.GetHashCode()));
    }
};
