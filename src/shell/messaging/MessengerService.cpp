/*
 * Each subscription is kept twice in a shared core: as an item in a list, used to find and remove
 * it, and as a delivery in an event, which carries messages to its handler. Adding and removing
 * change both under the core's mutex, while publishing goes straight to the event without taking
 * it. Tokens and owners' end actions hold the core weakly, so they don't prolong the hub; a
 * publish on a worker holds it strongly until it is done.
 */
#include "shell/messaging/MessengerService.h"

#include "foundation/errors/ErrorReporter.h"

#include <algorithm>

namespace Zentor::Tidereach::Game {

namespace MessengerDetail {

// The address of this object is the subscription's identity: removal compares pointers, so two
// subscriptions with equal type and owner stay distinct.
struct TokenState {
    std::weak_ptr<Core> Hub;
    std::type_index Type;
};

struct Item {
    std::shared_ptr<const TokenState> Token;
    // Compared only as an address, never dereferenced; null for a subscription without an owner.
    const Commons::Lifetime* Owner = nullptr;
    Commons::Subscription Delivery;
};

/// What tokens and workers reach the hub through; it outlives the service while a worker still publishes.
struct Core {
    /// Removes the items that match, oldest last, and stops their delivery.
    template <class Predicate>
    void RemoveWhere(Predicate matches) {
        // The predicate runs with this non-recursive mutex held, so it must not call back into the
        // hub.
        std::lock_guard guard(Mutex);
        // Walking backwards keeps the unvisited positions valid: erasing 1 of 0, 1, 2 moves only
        // the item already checked. The test precedes the decrement, so an empty list ends at
        // once.
        for (auto position = Items.size(); position-- > 0;) {
            if (matches(*Items[position])) {
                Items[position]->Delivery.Unsubscribe();
                Items.erase(Items.begin() + static_cast<std::ptrdiff_t>(position));
            }
        }
    }

    std::mutex Mutex;
    std::vector<std::shared_ptr<Item>> Items;
    Commons::Event<const IMessage&> Deliveries;
};

}  // namespace MessengerDetail

const std::shared_ptr<DefaultMessageProxy>& DefaultMessageProxy::Instance() {
    static const auto instance = std::make_shared<DefaultMessageProxy>();
    return instance;
}

void DefaultMessageProxy::Deliver(const IMessage& message, const MessageSubscription& subscription) {
    subscription.Deliver(message);
}

void MessageSubscriptionToken::Dispose() const {
    if (!_state) {
        return;
    }
    if (auto hub = _state->Hub.lock()) {
        const auto* state = _state.get();
        hub->RemoveWhere([state](const MessengerDetail::Item& item) { return item.Token.get() == state; });
    }
}

std::type_index MessageSubscriptionToken::MessageType() const {
    return _state ? _state->Type : std::type_index(typeid(void));
}

bool MessageSubscription::ShouldAttemptDelivery(const IMessage& message) const {
    // Must come first, because the filter casts the message to the subscribed type without
    // checking.
    if (!_isOfType(message)) {
        return false;
    }
    // _owned tells a subscription that never had an owner from one whose owner has ended.
    if (_owned && !_owner.IsAlive()) {
        return false;
    }
    return _filter(message);
}

void MessageSubscription::Deliver(const IMessage& message) const {
    if (!_isOfType(message)) {
        throw Commons::ArgumentException("Message is not the correct type", "message");
    }
    // Asked again because the owner may end between the filter's answer and the moment a proxy
    // calls this.
    if (_owned && !_owner.IsAlive()) {
        return;
    }
    _handler(message);
}

MessengerService::MessengerService() : _core(std::make_shared<MessengerDetail::Core>()) {}

MessengerService::~MessengerService() {
    // A worker still publishing shares the core, so the handlers are dropped here instead of
    // waiting for the core's destruction.
    UnsubscribeAll();
}

MessageSubscriptionToken MessengerService::Insert(std::type_index type, Commons::Lifetime* owner,
                                                  std::shared_ptr<MessageSubscription> subscription,
                                                  ProxyPointer proxy) {
    auto token = std::make_shared<const MessengerDetail::TokenState>(MessengerDetail::TokenState{_core, type});
    subscription->_token = MessageSubscriptionToken(token);
    if (owner) {
        subscription->_owner = owner->Ref();
        subscription->_owned = true;
    }
    auto item = std::make_shared<MessengerDetail::Item>();
    item->Token = token;
    item->Owner = owner;
    {
        // One lock spans both insertions, so a removal on another thread can't see one without the
        // other.
        std::lock_guard guard(_core->Mutex);
        item->Delivery = _core->Deliveries.Subscribe(
            [subscription = std::shared_ptr<const MessageSubscription>(std::move(subscription)),
             proxy = std::move(proxy)](const IMessage& message) {
                // A filter's error is the publisher's; a handler's or proxy's costs only this delivery.
                if (!subscription->ShouldAttemptDelivery(message)) {
                    return;
                }
                try {
                    proxy->Deliver(message, *subscription);
                } catch (...) {
                    Commons::ReportError(std::current_exception(), "Message delivery");
                }
            });
        _core->Items.push_back(item);
    }
    if (owner) {
        // Outside the lock: an owner that has already ended runs this at once. Guarded by the item, which the hub
        // holds only while the subscription lasts, so that an owner outliving many unsubscribed subscriptions can
        // drop their end actions.
        std::weak_ptr<MessengerDetail::Core> hub = _core;
        std::weak_ptr<const MessengerDetail::TokenState> weakToken = token;
        owner->OnEnd(
            [hub, weakToken] {
                auto alive = hub.lock();
                // The item holds the token state, so an expired one means the subscription is
                // already gone.
                auto ended = weakToken.lock();
                if (alive && ended) {
                    alive->RemoveWhere([&ended](const MessengerDetail::Item& each) { return each.Token == ended; });
                }
            },
            std::weak_ptr<const void>(item));
    }
    return MessageSubscriptionToken(std::move(token));
}

void MessengerService::Unsubscribe(const MessageSubscriptionToken& subscriptionToken) {
    if (!subscriptionToken._state) {
        throw Commons::ArgumentNullException("subscriptionToken");
    }
    const auto* state = subscriptionToken._state.get();
    // Searches this hub only, so another hub's token matches nothing here; Dispose goes to the
    // token's own hub.
    _core->RemoveWhere([state](const MessengerDetail::Item& item) { return item.Token.get() == state; });
}

void MessengerService::RemoveOwned(std::type_index type, const Commons::Lifetime* owner) {
    _core->RemoveWhere(
        [type, owner](const MessengerDetail::Item& item) { return item.Owner == owner && item.Token->Type == type; });
}

void MessengerService::UnsubscribeAll() {
    std::lock_guard guard(_core->Mutex);
    _core->Items.clear();
    _core->Deliveries.Clear();
}

std::size_t MessengerService::SubscriptionCount() const {
    std::lock_guard guard(_core->Mutex);
    return _core->Items.size();
}

void MessengerService::Raise(const IMessage& message) {
    _core->Deliveries.Raise(message);
}

Commons::Task<> MessengerService::RaiseOnWorker(std::shared_ptr<const IMessage> message,
                                                std::function<void()> callback) {
    // Captures the core instead of this, so the service may be destroyed before the worker runs.
    // If the publish throws, the callback is skipped.
    return Commons::RunOnWorker([core = _core, message = std::move(message), callback = std::move(callback)] {
        core->Deliveries.Raise(*message);
        if (callback) {
            callback();
        }
    });
}

}  // namespace Zentor::Tidereach::Game
