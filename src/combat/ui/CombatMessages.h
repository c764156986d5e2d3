// The hub messages of the combat screen: a tap on an ability, and the refresh that follows every turn start.
#pragma once

#include "shell/messaging/Message.h"

#include <cstdint>

namespace Zentor::Tidereach::Game {

/// The combatants' state has changed: whatever shows their details reads it again. Published as the last step of
/// every turn start.
class CombatantStateUpdateMessage final : public SimpleMessageBase {};

/// The player pressed an ability button. AbilityIndex is the button's slot in the row, from 0, which is also the
/// index into the acting hero's active abilities.
class AbilityButtonClickedMessage final : public SimpleMessageBase {
public:
    explicit AbilityButtonClickedMessage(std::int32_t abilityIndex) : AbilityIndex(abilityIndex) {}

    std::int32_t AbilityIndex;
};

}  // namespace Zentor::Tidereach::Game
