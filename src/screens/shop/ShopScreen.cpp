/*
 * Switches the shop's tabs in answer to button messages. Initialize subscribes with a filter on
 * the tab prefix, OnButtonEventMessage turns the rest of the id into an index and lights that tab,
 * and OnDestroyed ends the subscription. Show and Hide only toggle the object and leave the
 * subscription in place.
 */
#include "screens/shop/ShopScreen.h"

#include "foundation/errors/Exceptions.h"
#include "foundation/modules/ServiceLocator.h"
#include "shell/ui/UiMessages.h"

#include <fmt/format.h>

#include <charconv>

namespace Zentor::Tidereach::Game {

void ShopTab::Describe(Engine::Fields<ShopTab>& fields) {
    fields.Add("_selected", &ShopTab::_selected).Add("_deselected", &ShopTab::_deselected);
}

void ShopTab::SetTabActive(bool active) {
    if (auto* selected = _selected.Get()) {
        selected->SetActive(active);
    }
    if (auto* deselected = _deselected.Get()) {
        deselected->SetActive(!active);
    }
}

void ShopScreen::Describe(Engine::Fields<ShopScreen>& fields) {
    fields.Add("_shopTabs", &ShopScreen::_shopTabs);
}

void ShopScreen::Initialize(const std::string& id) {
    _id = id;
    // Ends an earlier subscription first, so that initializing twice doesn't handle each message
    // twice.
    _subscriptionToken.Dispose();
    _messengerService = &Commons::ServiceLocator<MessengerService>::Service();
    _subscriptionToken = _messengerService->Subscribe<ButtonEventMessage>(
        *this, [this](const ButtonEventMessage& message) { OnButtonEventMessage(message); },
        [](const ButtonEventMessage& message) { return message.Id.starts_with(TAB_PREFIX); });
}

void ShopScreen::Show() {
    GetGameObject().SetActive(true);
}

void ShopScreen::Hide() {
    GetGameObject().SetActive(false);
}

void ShopScreen::OnButtonEventMessage(const ButtonEventMessage& message) {
    for (const auto& tab : _shopTabs) {
        if (auto* live = tab.Get()) {
            live->SetTabActive(false);
        }
    }
    // The subscription's filter guarantees the prefix, which this cut relies on.
    const std::string_view number = std::string_view(message.Id).substr(TAB_PREFIX.size());
    std::int64_t parsed = 0;
    const auto* end = number.data() + number.size();
    auto [rest, error] = std::from_chars(number.data(), end, parsed);
    // from_chars stops at the first character that isn't a digit, so "ShopTab2x" is caught by rest
    // != end; a number too large for 64 bits sets error.
    if (number.empty() || error != std::errc() || rest != end) {
        throw Commons::FormatException("The shop tab id '" + message.Id + "' does not end in a number.");
    }
    // Ids count from 1 and the vector from 0: "ShopTab3" selects index 2, and "ShopTab0" gives -1
    // and is refused. An empty handle in the list is refused too.
    const std::int64_t index = parsed - 1;
    if (index < 0 || index >= static_cast<std::int64_t>(_shopTabs.size()) || !_shopTabs[index]) {
        throw Commons::ArgumentException(fmt::format("Unhandled shop tab index: {0}, Tab id: {1}", index, message.Id),
                                         "message");
    }
    _shopTabs[index]->SetTabActive(true);
}

void ShopScreen::OnDestroyed() {
    _subscriptionToken.Dispose();
    _subscriptionToken = {};
}

}  // namespace Zentor::Tidereach::Game
