// The hub messages of start-up progress and of pressed buttons.
#pragma once

#include "shell/messaging/Message.h"

#include <string>
#include <utility>

namespace Zentor::Tidereach::Game {

/// The progress text of the initial loading overlay; the overlay shows the latest one.
class LoadingEventMessage final : public SimpleMessageBase {
public:
    explicit LoadingEventMessage(std::string text) : Text(std::move(text)) {}

    std::string Text;
};

/// A button with this id was pressed (also the generic dialog's buttons).
class ButtonEventMessage : public SimpleMessageBase {
public:
    explicit ButtonEventMessage(std::string id) : Id(std::move(id)) {}

    std::string Id;
};

}  // namespace Zentor::Tidereach::Game
