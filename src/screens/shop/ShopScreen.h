// A tabbed page of the secondary UI: the hub's "ShopTab<n>" buttons select tab n (counted from 1). What each tab
// shows is laid out with it.
#pragma once

#include "engine/core/Fields.h"
#include "engine/scene/Component.h"
#include "shell/messaging/MessengerService.h"
#include "shell/secondary/Screens.h"

#include <string>
#include <string_view>
#include <vector>

namespace Zentor::Tidereach::Game {

class ButtonEventMessage;

class ShopTab : public Engine::Component {
public:
    /// "_selected", "_deselected".
    static void Describe(Engine::Fields<ShopTab>& fields);

    void SetTabActive(bool active);

private:
    Engine::Handle<Engine::GameObject> _selected;
    Engine::Handle<Engine::GameObject> _deselected;
};

class ShopScreen : public Engine::Component, public UISystem::IScreen {
public:
    static constexpr std::string_view TAB_PREFIX = "ShopTab";

    /// "_shopTabs".
    static void Describe(Engine::Fields<ShopScreen>& fields);

    std::string Id() const override { return _id; }
    /// Keeps the id and listens for the tab buttons until the screen is destroyed.
    void Initialize(const std::string& id) override;
    void Show() override;
    void Hide() override;
    void Terminate() override {}

    /// Deselects every tab, then selects the one the id names. FormatException for an id whose rest is not a
    /// number, ArgumentException "Unhandled shop tab index: {0}, Tab id: {1}" for a number without a tab; every tab
    /// stays deselected then.
    void OnButtonEventMessage(const ButtonEventMessage& message);

protected:
    void OnDestroyed() override;

private:
    std::vector<Engine::Handle<ShopTab>> _shopTabs;
    std::string _id;
    MessengerService* _messengerService = nullptr;
    MessageSubscriptionToken _subscriptionToken;
};

}  // namespace Zentor::Tidereach::Game
