// The process-wide typed publish/subscribe channel between components that don't know each other: buttons and
// screens, the combat presentation and its cues, the loading overlay and the modules reporting start-up progress.
//
//     hub.Subscribe<LoadingEventMessage>(*this, [this](const LoadingEventMessage& message) { Show(message); });
//     hub.Publish(LoadingEventMessage(...));
//
// Delivery is synchronous, in subscription order, on the publisher's thread, to every subscription of the message's
// type or of a base of it. A subscription made with an owner ends when the owner's lifetime ends; one made without an
// owner lasts until it is unsubscribed. Dropping a token changes nothing.
//
// The hub walks a snapshot of its subscriptions and holds no lock while handlers run, so a handler may publish,
// subscribe or unsubscribe on any thread without deadlock. A nested publish runs to its end inside the outer delivery;
// a subscription added during a publish first hears the next one; one removed during a publish hears no more of it.
#pragma once

#include "foundation/errors/Exceptions.h"
#include "foundation/events/Event.h"
#include "foundation/lifetime/Lifetime.h"
#include "foundation/tasks/Task.h"
#include "shell/messaging/Message.h"

#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <type_traits>
#include <typeindex>
#include <utility>
#include <vector>

namespace Zentor::Tidereach::Game {

template <class T>
concept MessageType = std::is_base_of_v<IMessage, T>;

class MessageSubscription;

namespace MessengerDetail {
struct Core;
struct TokenState;
}  // namespace MessengerDetail

/// Decides where and when a subscription's handler runs.
class IMessageProxy {
public:
    virtual ~IMessageProxy() = default;
    virtual void Deliver(const IMessage& message, const MessageSubscription& subscription) = 0;
};

/// Delivers at once, on the publishing thread.
class DefaultMessageProxy final : public IMessageProxy {
public:
    static const std::shared_ptr<DefaultMessageProxy>& Instance();
    void Deliver(const IMessage& message, const MessageSubscription& subscription) override;
};

/// Names one subscription. Copies name the same one; tokens compare by the subscription they name.
class MessageSubscriptionToken {
public:
    MessageSubscriptionToken() = default;

    /// Unsubscribes this token while its hub is alive; harmless when the hub is gone or it was disposed already.
    void Dispose() const;
    /// The message type subscribed to; typeid(void) for an empty token.
    std::type_index MessageType() const;

    bool operator==(const MessageSubscriptionToken& other) const { return _state == other._state; }

private:
    friend class MessengerService;
    friend class MessageSubscription;
    explicit MessageSubscriptionToken(std::shared_ptr<const MessengerDetail::TokenState> state)
        : _state(std::move(state)) {}

    std::shared_ptr<const MessengerDetail::TokenState> _state;
};

/// One handler with its filter and, for an owned subscription, the owner it ends with.
class MessageSubscription {
public:
    /// The message is of the subscribed type (or derived from it), the owner is alive, and the filter accepts it.
    bool ShouldAttemptDelivery(const IMessage& message) const;
    /// Calls the handler; ArgumentException when the message is not of the subscribed type; nothing once the owner
    /// has ended.
    void Deliver(const IMessage& message) const;

private:
    friend class MessengerService;
    using Check = std::function<bool(const IMessage&)>;
    using Call = std::function<void(const IMessage&)>;

    MessageSubscriptionToken _token;
    Check _isOfType;
    Check _filter;
    Call _handler;
    Commons::LifetimeRef _owner;
    bool _owned = false;
};

/// Raised by subscribers that cannot subscribe; the hub itself never raises it.
class MessengerSubscriptionException : public Commons::Exception {
public:
    MessengerSubscriptionException(const std::string& messageType, const std::string& reason,
                                   std::exception_ptr inner = nullptr)
        : Exception("Unable to add subscription for " + messageType + " : " + reason, std::move(inner)) {}
};

class MessengerService {
public:
    template <class T>
    using Handler = std::function<void(const T&)>;
    template <class T>
    using Filter = std::function<bool(const T&)>;
    using ProxyPointer = std::shared_ptr<IMessageProxy>;

    MessengerService();
    ~MessengerService();
    MessengerService(const MessengerService&) = delete;
    MessengerService& operator=(const MessengerService&) = delete;

    /// Lasts until unsubscribed. An empty handler or filter, or a null proxy, raises ArgumentNullException and adds
    /// nothing.
    template <MessageType T>
    MessageSubscriptionToken Subscribe(Handler<T> deliveryAction, Filter<T> messageFilter = AcceptAll<T>(),
                                       ProxyPointer proxy = DefaultProxy()) {
        return Add<T>(nullptr, std::move(deliveryAction), std::move(messageFilter), std::move(proxy));
    }
    template <MessageType T>
    MessageSubscriptionToken Subscribe(Handler<T> deliveryAction, ProxyPointer proxy) {
        return Add<T>(nullptr, std::move(deliveryAction), AcceptAll<T>(), std::move(proxy));
    }
    /// Ends when owner's lifetime ends; the hub never keeps the owner alive.
    template <MessageType T, class Owner>
        requires Commons::HasLifetime<Owner> || std::same_as<Owner, Commons::Lifetime>
    MessageSubscriptionToken Subscribe(Owner& owner, Handler<T> deliveryAction,
                                       Filter<T> messageFilter = AcceptAll<T>(), ProxyPointer proxy = DefaultProxy()) {
        return Add<T>(&Commons::LifetimeOf(owner), std::move(deliveryAction), std::move(messageFilter),
                      std::move(proxy));
    }
    template <MessageType T, class Owner>
        requires Commons::HasLifetime<Owner> || std::same_as<Owner, Commons::Lifetime>
    MessageSubscriptionToken Subscribe(Owner& owner, Handler<T> deliveryAction, ProxyPointer proxy) {
        return Add<T>(&Commons::LifetimeOf(owner), std::move(deliveryAction), AcceptAll<T>(), std::move(proxy));
    }

    /// Removes the subscription the token names; an empty token raises ArgumentNullException.
    void Unsubscribe(const MessageSubscriptionToken& subscriptionToken);
    /// Removes every subscription to T made with owner, whatever their filters.
    template <MessageType T, class Owner>
        requires Commons::HasLifetime<Owner> || std::same_as<Owner, Commons::Lifetime>
    void Unsubscribe(Owner& owner) {
        RemoveOwned(typeid(T), &Commons::LifetimeOf(owner));
    }
    /// Empties the whole hub, every subscriber's subscriptions included.
    void UnsubscribeAll();

    /// Delivers to every matching subscription. A failing handler or proxy is reported and the others still hear the
    /// message; a failing filter ends the publish with its error.
    template <MessageType T>
    void Publish(const T& message) {
        Raise(message);
    }
    /// The same publish on a worker; callback (when given) runs there once it has finished. The task fails when the
    /// publish does.
    template <MessageType T>
    Commons::Task<> PublishAsync(T message, std::function<void()> callback = {}) {
        return RaiseOnWorker(std::make_shared<const T>(std::move(message)), std::move(callback));
    }

    std::size_t SubscriptionCount() const;

private:
    template <class T>
    static Filter<T> AcceptAll() {
        return [](const T&) { return true; };
    }
    static ProxyPointer DefaultProxy() { return DefaultMessageProxy::Instance(); }

    template <class T>
    MessageSubscriptionToken Add(Commons::Lifetime* owner, Handler<T> deliveryAction, Filter<T> messageFilter,
                                 ProxyPointer proxy);
    MessageSubscriptionToken Insert(std::type_index type, Commons::Lifetime* owner,
                                    std::shared_ptr<MessageSubscription> subscription, ProxyPointer proxy);
    void RemoveOwned(std::type_index type, const Commons::Lifetime* owner);
    void Raise(const IMessage& message);
    Commons::Task<> RaiseOnWorker(std::shared_ptr<const IMessage> message, std::function<void()> callback);

    std::shared_ptr<MessengerDetail::Core> _core;
};

/// Other services find the hub under this name.
using IMessengerService = MessengerService;

template <class T>
MessageSubscriptionToken MessengerService::Add(Commons::Lifetime* owner, Handler<T> deliveryAction,
                                               Filter<T> messageFilter, ProxyPointer proxy) {
    if (!deliveryAction) {
        throw Commons::ArgumentNullException("deliveryAction");
    }
    if (!messageFilter) {
        throw Commons::ArgumentNullException("messageFilter");
    }
    if (!proxy) {
        throw Commons::ArgumentNullException("proxy");
    }
    auto subscription = std::make_shared<MessageSubscription>();
    subscription->_isOfType = [](const IMessage& message) { return dynamic_cast<const T*>(&message) != nullptr; };
    subscription->_filter = [filter = std::move(messageFilter)](const IMessage& message) {
        return filter(static_cast<const T&>(message));
    };
    subscription->_handler = [handler = std::move(deliveryAction)](const IMessage& message) {
        handler(static_cast<const T&>(message));
    };
    return Insert(typeid(T), owner, std::move(subscription), std::move(proxy));
}

}  // namespace Zentor::Tidereach::Game
