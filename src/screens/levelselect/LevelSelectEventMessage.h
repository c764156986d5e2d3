// A level card's play control was used: the level select screen starts the level, or resolves it at once.
#pragma once

#include "domain/campaigns/Dungeon.h"
#include "shell/messaging/Message.h"

#include <boost/describe/enum.hpp>

#include <cstdint>
#include <memory>
#include <utility>

namespace Zentor::Tidereach::Game {

/// How far a level card is open; the level card names it as its own State.
enum class LevelSelectItemState : std::uint8_t { Locked = 0, Active = 1, ActiveWithAutoComplete = 2 };
BOOST_DESCRIBE_ENUM(LevelSelectItemState, Locked, Active, ActiveWithAutoComplete)

class LevelSelectEventMessage final : public SimpleMessageBase {
public:
    LevelSelectEventMessage(std::shared_ptr<const Tidereach::Dungeon> dungeon, LevelSelectItemState state,
                            bool isAutoComplete)
        : Dungeon(std::move(dungeon)), State(state), IsAutoComplete(isAutoComplete) {}

    /// The card's level.
    std::shared_ptr<const Tidereach::Dungeon> Dungeon;
    LevelSelectItemState State;
    /// The card's auto-complete toggle.
    bool IsAutoComplete;
};

}  // namespace Zentor::Tidereach::Game
