// A hub button bound to a feature gate: shown active once the player has reached the gate's level, greyed out before.
// A tap calls the unlocked handler, or the locked one with the gate (screens say why the feature is closed). The
// optional locked text tells how far the player is from it.
#pragma once

#include "engine/core/Fields.h"
#include "engine/scene/Component.h"
#include "engine/ui/Button.h"
#include "engine/ui/Label.h"
#include "foundation/events/Event.h"
#include "screens/toolkit/UiActiveHandler.h"
#include "services/featuregates/FeatureGateService.h"

#include <glm/vec3.hpp>

#include <functional>
#include <memory>
#include <string>

namespace Zentor::Tidereach::Game {

class FeatureGatedButton : public Engine::Component {
public:
    static constexpr const char* KEY_UNTIL_UNLOCK = "<UNTIL_UNLOCK>";
    static constexpr const char* KEY_REQUIRED_LEVEL = "<REQUIRED_LEVEL>";

    using UnlockedClickedHandle = std::function<void()>;
    /// The gate, and where the button is in the world (for a floating text over it).
    using LockedClickedHandle = std::function<void(const FeatureGateModel& gate, const glm::vec3& worldPosition)>;

    /// "_featureGateId", "_button", "_uiActiveHandler", "_optionalLockedText", "_lockedTextFormatting".
    static void Describe(Engine::Fields<FeatureGatedButton>& fields);

    /// Keeps the handlers (either may be empty: that tap then does nothing), listens to the button and binds the
    /// gate of "_featureGateId". Takes FeatureGateService from the service locator.
    void Initialize(UnlockedClickedHandle unlockedClickedHandle, LockedClickedHandle lockedClickedHandle);
    /// Binds another gate; before Initialize only the id is kept.
    void SetFeatureGateId(const std::string& id);
    /// Passes the look on to the active handler (screens grey a button out for reasons of their own too).
    void SetActive(bool value);

    /// The bound gate; null before Initialize.
    const std::shared_ptr<FeatureGateModel>& FeatureGate() const { return _featureGate; }

protected:
    void OnDestroyed() override;

private:
    void Bind();
    void RefreshLockedText();
    void OnClicked();

    std::string _featureGateId;
    Engine::Handle<Engine::Button> _button;
    Engine::Handle<UiActiveHandler> _uiActiveHandler;
    Engine::Handle<Engine::Label> _optionalLockedText;
    std::string _lockedTextFormatting = "Level <REQUIRED_LEVEL>";
    UnlockedClickedHandle _onUnlockedClicked;
    LockedClickedHandle _onLockedClicked;
    FeatureGateService* _featureGateService = nullptr;
    std::shared_ptr<FeatureGateModel> _featureGate;
    Commons::Subscription _stateSubscription;
    Commons::Subscription _clickSubscription;
};

}  // namespace Zentor::Tidereach::Game
