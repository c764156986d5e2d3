// Taps and holds on a 3D character: a press on one of its colliders that no UI covers is a click when released
// within half a second, and a hold (reported once, with no click after it) when kept down longer.
#pragma once

#include "engine/core/Fields.h"
#include "engine/scene/Component.h"
#include "engine/scene/SceneCamera.h"

#include <functional>

namespace Zentor::Tidereach::Game {

class CharacterInputEventHandler : public Engine::Component {
public:
    /// Seconds of game time after which a press counts as a hold.
    static constexpr double TAP_THRESHOULD = 0.5;

    /// "_camera": the camera the character is seen through; the scene's first camera when none is set.
    static void Describe(Engine::Fields<CharacterInputEventHandler>& fields);

    std::function<void()> OnClickCallback;
    std::function<void()> OnHoldCallback;

    /// The steps of a press on the character, as Update finds them in the frame's input. A press through the UI
    /// (overUi) is no press at all.
    void OnPressed(bool overUi);
    void OnHeld();
    void OnReleased();

    bool IsPressed() const { return _isPressed; }

protected:
    void Update() override;

private:
    bool HitsThisCharacter(glm::vec2 screen) const;
    double Now() const;

    Engine::Handle<Engine::SceneCamera> _camera;
    bool _isPressed = false;
    bool _isHold = false;
    double _pressStartTime = 0.0;
    int _pointerId = 0;
};

}  // namespace Zentor::Tidereach::Game
