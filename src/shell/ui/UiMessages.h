// The messages the UI layer puts on the hub: button presses, loading progress and the like. One definition for the
// whole game.
#pragma once

#include "shell/messaging/Message.h"

#include <cstdint>
#include <string>
#include <utility>

namespace Zentor::Tidereach::Game {

/// A button with this id was pressed (also the generic dialog's buttons, and the back key at the root of the UI).
class ButtonEventMessage final : public SimpleMessageBase {
public:
    explicit ButtonEventMessage(std::string id) : Id(std::move(id)) {}
    const std::string Id;
};

/// The status line to show while the game loads.
class LoadingEventMessage final : public SimpleMessageBase {
public:
    explicit LoadingEventMessage(std::string loadingText) : LoadingText(std::move(loadingText)) {}
    const std::string LoadingText;
};

class KeepLoadingScreenEvent final : public SimpleMessageBase {};

class BootCompletedEvent final : public SimpleMessageBase {};

/// The ability button with this id was clicked.
class AbilityButtonClickedEvent final : public SimpleMessageBase {
public:
    std::int32_t AbilityId = 0;
};

class PlayerResourceModifiedMessage final : public SimpleMessageBase {
public:
    explicit PlayerResourceModifiedMessage(std::string resourceId) : ResourceIdModified(std::move(resourceId)) {}
    std::string ResourceIdModified;
};

class TextMessageEvent final : public SimpleMessageBase {
public:
    explicit TextMessageEvent(std::string message) : Message(std::move(message)) {}
    std::string Message;
};

}  // namespace Zentor::Tidereach::Game
