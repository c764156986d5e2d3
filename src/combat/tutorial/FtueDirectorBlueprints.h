// The scripted battle's director blueprints: one record for each piece of battle presentation the tutorial can ask
// for, with the inputs that a regular battle would take from the battle engine. Each is a record among the built-in
// resources; a step's `CombatDirectorBlueprint` names its path, and its record type says which director it makes.
#pragma once

#include "combat/ui/TurnOrderMovementController.h"
#include "domain/characters/Character.h"
#include "foundation/identity/Guid.h"
#include "foundation/math/FixedPoint.h"

#include <boost/describe.hpp>

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace Zentor::Tidereach::Game {

/// The battle's opening: the heroes' figures are made.
struct FtueCombatInitializedDirectorBlueprint {
    static constexpr std::string_view RecordType = "FtueCombatInitializedDirectorBlueprint";
    /// Records need one member; this one is only for the author.
    std::string Note;
};
BOOST_DESCRIBE_STRUCT(FtueCombatInitializedDirectorBlueprint, (), (Note))

/// A wave starts in a room.
struct FtueWaveStartedDirectorBlueprint {
    static constexpr std::string_view RecordType = "FtueWaveStartedDirectorBlueprint";
    std::int32_t CurrentWaveIndex = 0;
    /// The heroes stay out of sight until a landing ability brings them in.
    bool WaitForLandingAbility = false;
    std::string EnvironmentId;
};
BOOST_DESCRIBE_STRUCT(FtueWaveStartedDirectorBlueprint, (), (CurrentWaveIndex, WaitForLandingAbility, EnvironmentId))

/// One step of the turn-order strip.
struct FtueTurnStartedOrderList {
    TurnOrderMovementCommandType MovementCommandType = TurnOrderMovementCommandType::Enter;
    /// A character id, as Guid text.
    std::string CharacterGuid;
    std::int32_t CurrentIndex = 0;
    std::int32_t NextIndex = -1;
};
BOOST_DESCRIBE_STRUCT(FtueTurnStartedOrderList, (), (MovementCommandType, CharacterGuid, CurrentIndex, NextIndex))

/// A turn starts: the strip moves and, for a hero, the ability row shows.
struct FtueTurnStartedDirectorBlueprint {
    static constexpr std::string_view RecordType = "FtueTurnStartedDirectorBlueprint";
    /// The character id of whoever acts, as Guid text.
    std::string CurrentCharacterGuid;
    std::vector<FtueTurnStartedOrderList> TurnOrderList;
};
BOOST_DESCRIBE_STRUCT(FtueTurnStartedDirectorBlueprint, (), (CurrentCharacterGuid, TurnOrderList))

/// One authored change of an ability. The amounts are written as plain decimals and read as the fixed-point value
/// of that decimal (an authored 0.1 is the fixed-point value nearest 0.1), whatever float the file's reader made.
struct FtueAbilityEffect {
    Stat StatType = Stat::Health;
    float AmountModified = 0;
    float CurrentValue = 0;
    float Delta = 0;
    /// A character id, as Guid text.
    std::string CharacterTarget;

    Commons::FixedPoint AmountModifiedValue() const;
    Commons::FixedPoint CurrentValueValue() const;
    Commons::FixedPoint DeltaValue() const;
};
BOOST_DESCRIBE_STRUCT(FtueAbilityEffect, (), (StatType, AmountModified, CurrentValue, Delta, CharacterTarget))

/// An ability plays, with the changes the script says it makes.
struct FtueAbilityExecutionDirectorBlueprint {
    static constexpr std::string_view RecordType = "FtueAbilityExecutionDirectorBlueprint";
    /// The ability's id, as Guid text.
    std::string AbilityGuid;
    /// Character ids, as Guid text: who acts, whom the ability reaches, and whom it was aimed at.
    std::string CurrentCharacterGuid;
    std::vector<std::string> TargetCharacterGuid;
    std::string SelectedCharacterGuid;
    std::vector<FtueAbilityEffect> FtueAbilityEffects;
};
BOOST_DESCRIBE_STRUCT(FtueAbilityExecutionDirectorBlueprint, (),
                      (AbilityGuid, CurrentCharacterGuid, TargetCharacterGuid, SelectedCharacterGuid,
                       FtueAbilityEffects))

struct FtueCombatEndReward {
    std::string ResourceId;
    std::int32_t Quantity = 0;
};
BOOST_DESCRIBE_STRUCT(FtueCombatEndReward, (), (ResourceId, Quantity))

/// The battle ends in a win.
struct FtueCombatEndedDirectorBlueprint {
    static constexpr std::string_view RecordType = "FtueCombatEndedDirectorBlueprint";
    /// The victory screen shows these rewards; they are only shown, never granted.
    bool ShowWinRewardScreen = false;
    std::vector<FtueCombatEndReward> Rewards;
};
BOOST_DESCRIBE_STRUCT(FtueCombatEndedDirectorBlueprint, (), (ShowWinRewardScreen, Rewards))

using FtueCombatDirectorBlueprint =
    std::variant<std::monostate, std::shared_ptr<const FtueCombatInitializedDirectorBlueprint>,
                 std::shared_ptr<const FtueWaveStartedDirectorBlueprint>,
                 std::shared_ptr<const FtueTurnStartedDirectorBlueprint>,
                 std::shared_ptr<const FtueAbilityExecutionDirectorBlueprint>,
                 std::shared_ptr<const FtueCombatEndedDirectorBlueprint>>;

/// The blueprint at that path of the built-in resources, of whichever class it is; empty (monostate) when the path is
/// empty or holds no director blueprint.
FtueCombatDirectorBlueprint LoadFtueCombatDirectorBlueprint(std::string_view path);

/// An authored float as the fixed-point value of its shortest decimal text (at most seven significant digits).
Commons::FixedPoint FtueAuthoredFixedPoint(float value);

/// Guid text of the script; FormatException names the text when it is no Guid.
Commons::Guid ParseFtueGuid(const std::string& text);

}  // namespace Zentor::Tidereach::Game
