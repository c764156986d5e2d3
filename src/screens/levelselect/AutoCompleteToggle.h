// The switch on a level card that resolves a level at once instead of fighting it: a knob that slides between two
// places and a colour for on, off and not available.
#pragma once

#include "engine/core/Fields.h"
#include "engine/render/Color.h"
#include "engine/scene/Component.h"
#include "engine/tween/Tween.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/UiImage.h"
#include "foundation/events/Event.h"

#include <glm/vec3.hpp>

namespace Zentor::Tidereach::Game {

class AutoCompleteToggle : public Engine::Component {
public:
    /// "_toggle", "_toggleImage", "_targetImage" (either image may be left out), "_target" (the knob), "_duration",
    /// "_onPosition", "_offPosition" (x and y are the knob's anchored position), "_onColor", "_offColor",
    /// "_disableColor".
    static void Describe(Engine::Fields<AutoCompleteToggle>& fields);

    bool IsOn() const { return _toggle && _toggle->IsOn(); }
    /// Sets the flag without telling anyone; the knob is not moved.
    void SetIsOn(bool on);
    /// Puts the knob in place at once, sets the flag and colours the switch.
    void ChangeToggle(bool on);
    /// The on or off colour while the switch can be used, else the disabled one.
    void SwitchColor();
    void SetToggleInteractive(bool interactive);
    bool IsInteractive() const { return _toggle && _toggle->Interactable; }
    /// The player flipped the switch: the knob slides over, and the card hears of it.
    void OnChangeToggle(bool on);

    /// The player's flips, after the knob has started moving.
    Commons::Event<bool> OnAutoToggleChanged;

protected:
    void OnCreated() override;
    void OnDestroyed() override;

private:
    void PlaceKnob(bool on);
    void Colour(const Engine::Color& color);

    Engine::Handle<Engine::Toggle> _toggle;
    Engine::Handle<Engine::UiImage> _toggleImage;
    Engine::Handle<Engine::UiImage> _targetImage;
    Engine::Handle<Engine::RectTransform> _target;
    float _duration = 0.2f;
    glm::vec3 _onPosition{0.0f};
    glm::vec3 _offPosition{0.0f};
    Engine::Color _onColor{1.0f};
    Engine::Color _offColor{1.0f};
    Engine::Color _disableColor{1.0f};
    Engine::Tween _knobTween;
    Commons::Subscription _valueChanged;
};

}  // namespace Zentor::Tidereach::Game
