/*
 * Shows a control as inactive in one of two ways: by switching an overlay on, or by recolouring
 * graphics and giving them their colours back later. The tinting way records the colours on its
 * first SetActive, before it overwrites any, and restores from that record afterwards.
 */
#include "screens/toolkit/UiActiveHandler.h"

#include "foundation/errors/Exceptions.h"

namespace Zentor::Tidereach::Game {

void OverlayUiActiveHandler::Describe(Engine::Fields<OverlayUiActiveHandler>& fields) {
    fields.Add("_inactiveOverlay", &OverlayUiActiveHandler::_inactiveOverlay);
}

void OverlayUiActiveHandler::SetActive(bool value) {
    if (auto* overlay = _inactiveOverlay.Get()) {
        overlay->SetActive(!value);
    }
}

void TintingUiActiveHandler::Describe(Engine::Fields<TintingUiActiveHandler>& fields) {
    fields.Add("_graphics", &TintingUiActiveHandler::_graphics)
        .Add("_inactiveColor", &TintingUiActiveHandler::_inactiveColor);
}

void TintingUiActiveHandler::RememberColors() {
    std::map<const Engine::Graphic*, Engine::Color> colors;
    for (const auto& handle : _graphics) {
        const auto* graphic = handle.Get();
        if (!graphic) {
            continue;
        }
        // A second entry for the same graphic makes emplace report false.
        if (!colors.emplace(graphic, graphic->Tint).second) {
            throw Commons::InvalidOperationException("The graphic '" + graphic->GetGameObject().Name +
                                                     "' is listed twice for tinting.");
        }
    }
    // Stored only once the whole list has passed: after a throw nothing is remembered, and the
    // next SetActive starts the recording again.
    _defaultColorMap = std::move(colors);
    _remembered = true;
}

void TintingUiActiveHandler::SetActive(bool value) {
    if (!_remembered) {
        RememberColors();
    }
    for (const auto& handle : _graphics) {
        auto* graphic = handle.Get();
        if (!graphic) {
            continue;
        }
        auto remembered = _defaultColorMap.find(graphic);
        // A graphic without a remembered colour keeps the one it has.
        if (value && remembered != _defaultColorMap.end()) {
            graphic->Tint = remembered->second;
        } else if (!value) {
            graphic->Tint = _inactiveColor;
        }
    }
}

}  // namespace Zentor::Tidereach::Game
