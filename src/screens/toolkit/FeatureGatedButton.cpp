/*
 * Ties a button to one feature gate. Initialize stores the handlers, subscribes to taps and calls
 * Bind, which looks up the gate, follows its state and writes the locked text. State changes then
 * drive the active look, while a tap reads the gate's state afresh to choose its handler. Bind
 * needs the service that Initialize fetches, so Initialize has to run before a gate can be bound.
 */
#include "screens/toolkit/FeatureGatedButton.h"

#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "foundation/modules/ServiceLocator.h"
#include "shell/formatting/ValuePresentation.h"

namespace Zentor::Tidereach::Game {
namespace FeatureGatedButtonFile {

// The search resumes behind the inserted value, so a value that contains the key is not replaced
// again. The key must not be empty, because an empty one matches at every position and the loop
// would not end.
void ReplaceAll(std::string& text, std::string_view key, const std::string& value) {
    for (auto at = text.find(key); at != std::string::npos; at = text.find(key, at + value.size())) {
        text.replace(at, key.size(), value);
    }
}

}  // namespace FeatureGatedButtonFile

void FeatureGatedButton::Describe(Engine::Fields<FeatureGatedButton>& fields) {
    fields.Add("_featureGateId", &FeatureGatedButton::_featureGateId)
        .Add("_button", &FeatureGatedButton::_button)
        .Add("_uiActiveHandler", &FeatureGatedButton::_uiActiveHandler)
        .Add("_optionalLockedText", &FeatureGatedButton::_optionalLockedText)
        .Add("_lockedTextFormatting", &FeatureGatedButton::_lockedTextFormatting);
}

void FeatureGatedButton::Initialize(UnlockedClickedHandle unlockedClickedHandle,
                                    LockedClickedHandle lockedClickedHandle) {
    _onUnlockedClicked = std::move(unlockedClickedHandle);
    _onLockedClicked = std::move(lockedClickedHandle);
    _featureGateService = &Commons::ServiceLocator<FeatureGateService>::Service();
    _clickSubscription.Unsubscribe();  // a second Initialize replaces the handlers, it does not add a second tap
    if (auto* button = _button.Get()) {
        _clickSubscription = button->Clicked.Subscribe(*this, [this] { OnClicked(); });
    }
    Bind();
}

void FeatureGatedButton::SetFeatureGateId(const std::string& id) {
    _featureGateId = id;
    // Without the service there is nothing to bind yet; Initialize picks up the id kept here.
    if (_featureGateService) {
        Bind();
    }
}

void FeatureGatedButton::Bind() {
    // The former gate is let go first, or its state changes would still switch this button's look.
    _stateSubscription.Unsubscribe();
    _featureGate = _featureGateService->Get(_featureGateId);
    _stateSubscription = _featureGate->StateChanged.Subscribe(
        *this, [this](const FeatureGateState& /*previous*/, const FeatureGateState& current) {
            SetActive(current == FeatureGateState::Unlocked);
        });
    // The subscription covers later changes; the state the gate has now is applied here.
    SetActive(_featureGate->State() == FeatureGateState::Unlocked);
    RefreshLockedText();
}

void FeatureGatedButton::RefreshLockedText() {
    auto* label = _optionalLockedText.Get();
    if (!label) {
        return;
    }
    // Works on a copy of the template, so the placeholders are still there for the next gate.
    std::string text = _lockedTextFormatting;
    FeatureGatedButtonFile::ReplaceAll(text, KEY_UNTIL_UNLOCK,
                                       ValuePresentationExtensions::ToPresentation(_featureGate->LevelsRemaining()));
    FeatureGatedButtonFile::ReplaceAll(
        text, KEY_REQUIRED_LEVEL, ValuePresentationExtensions::ToPresentation(_featureGate->Blueprint().PlayerLevel));
    label->Text = text;
}

void FeatureGatedButton::SetActive(bool value) {
    if (auto* handler = _uiActiveHandler.Get()) {
        handler->SetActive(value);
    }
}

void FeatureGatedButton::OnClicked() {
    if (!_featureGate) {
        return;
    }
    if (_featureGate->State() == FeatureGateState::Unlocked) {
        if (_onUnlockedClicked) {
            _onUnlockedClicked();
        }
        return;
    }
    if (_onLockedClicked) {
        // The handler may close the screen: it gets its own reference to the gate.
        auto gate = _featureGate;
        _onLockedClicked(*gate, GetGameObject().GetTransform().Position());
    }
}

void FeatureGatedButton::OnDestroyed() {
    _stateSubscription.Unsubscribe();
    _clickSubscription.Unsubscribe();
}

}  // namespace Zentor::Tidereach::Game
