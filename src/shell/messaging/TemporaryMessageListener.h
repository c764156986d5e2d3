// Subscriptions that last exactly as long as a listener object: made in its constructor, removed when it is disposed
// or destroyed.
#pragma once

#include "foundation/modules/ServiceLocator.h"
#include "foundation/tasks/Task.h"
#include "shell/messaging/MessengerService.h"

#include <functional>
#include <memory>

namespace Zentor::Tidereach::Game {

/// Listens for T on the registered hub; without a handler, OnMessageReceived hears the messages.
template <MessageType T>
class TemporaryMessageListener {
public:
    explicit TemporaryMessageListener(std::function<void(const T&)> handler = {})
        : _hub(Commons::ServiceLocator<IMessengerService>::SharedService()) {
        if (!_hub) {
            throw Commons::InvalidOperationException("No message hub is registered.");
        }
        if (!handler) {
            handler = [this](const T& message) { OnMessageReceived(message); };
        }
        _token = _hub->Subscribe<T>(std::move(handler));
    }
    virtual ~TemporaryMessageListener() { Dispose(); }
    TemporaryMessageListener(const TemporaryMessageListener&) = delete;
    TemporaryMessageListener& operator=(const TemporaryMessageListener&) = delete;

    /// Stops listening; harmless twice.
    void Dispose() { _token.Dispose(); }

protected:
    virtual void OnMessageReceived(const T& /*message*/) {}

private:
    std::shared_ptr<IMessengerService> _hub;
    MessageSubscriptionToken _token;
};

/// Completes its task with the first T published after it was made (the first that `accepts`, when it is given);
/// later ones until it is disposed are ignored. `accepts` runs on the publishing thread.
template <MessageType T>
class AsyncTemporaryMessageListener final : public TemporaryMessageListener<T> {
public:
    explicit AsyncTemporaryMessageListener(std::function<bool(const T&)> accepts = {}) : _accepts(std::move(accepts)) {}
    ~AsyncTemporaryMessageListener() override { this->Dispose(); }
    AsyncTemporaryMessageListener(const AsyncTemporaryMessageListener&) = delete;
    AsyncTemporaryMessageListener& operator=(const AsyncTemporaryMessageListener&) = delete;

    Commons::Task<T> Task() const { return _source.GetTask(); }

protected:
    void OnMessageReceived(const T& message) override {
        if (!_accepts || _accepts(message)) {
            _source.TrySetResult(message);
        }
    }

private:
    std::function<bool(const T&)> _accepts;
    Commons::TaskSource<T> _source;
};

}  // namespace Zentor::Tidereach::Game
