// The messages that travel through the hub. Every message type derives from IMessage; a subscription to a type also
// receives the types derived from it.
#pragma once

#include "foundation/errors/Exceptions.h"

#include <functional>
#include <memory>
#include <utility>

namespace Zentor::Tidereach::Game {

class IMessage {
public:
    virtual ~IMessage() = default;
    /// Who sent the message, while it is still alive; null for messages without a sender.
    virtual std::shared_ptr<void> Sender() const = 0;

protected:
    IMessage() = default;
    IMessage(const IMessage&) = default;
    IMessage& operator=(const IMessage&) = default;
};

/// A message that names its sender without keeping it alive.
class MessageBase : public IMessage {
public:
    std::shared_ptr<void> Sender() const override { return _sender.lock(); }

protected:
    explicit MessageBase(const std::shared_ptr<void>& sender) : _sender(sender) {
        if (!sender) {
            throw Commons::ArgumentNullException("sender");
        }
    }

private:
    std::weak_ptr<void> _sender;
};

/// A message without a sender; most of the game's messages are these.
class SimpleMessageBase : public IMessage {
public:
    std::shared_ptr<void> Sender() const override { return nullptr; }
};

template <class T>
class GenericMessage : public MessageBase {
public:
    GenericMessage(const std::shared_ptr<void>& sender, T content) : MessageBase(sender), Content(std::move(content)) {}

    T Content;
};

/// Carries an action the receiver may call to call off what the sender is about to do.
template <class T>
class CancellableGenericMessage : public MessageBase {
public:
    CancellableGenericMessage(const std::shared_ptr<void>& sender, T content, std::function<void()> cancelAction)
        : MessageBase(sender), Content(std::move(content)), Cancel(std::move(cancelAction)) {
        if (!Cancel) {
            throw Commons::ArgumentNullException("cancelAction");
        }
    }

    T Content;
    std::function<void()> Cancel;
};

/// The connection to the backend was lost.
class ConnectionLostEventMessage final : public SimpleMessageBase {};

}  // namespace Zentor::Tidereach::Game
