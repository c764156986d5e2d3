/*
 * Turns the frame's pointer events into one click or one hold on a 3D character. Update follows a
 * single pointer at a time: a press that hits the character starts it, and the release or cancel
 * of that same pointer ends it. The hold check runs after the events, and the pressed and hold
 * flags decide which callback is due.
 */
#include "shell/input/CharacterInputEventHandler.h"

#include "engine/core/World.h"
#include "engine/scene/Collider.h"
#include "engine/ui/UiSystem.h"

namespace Zentor::Tidereach::Game {

void CharacterInputEventHandler::Describe(Engine::Fields<CharacterInputEventHandler>& fields) {
    fields.Add("_camera", &CharacterInputEventHandler::_camera);
}

double CharacterInputEventHandler::Now() const {
    return GetGameObject().GetWorld().Time().Time;
}

void CharacterInputEventHandler::OnPressed(bool overUi) {
    if (overUi) {
        return;
    }
    _isPressed = true;
    _isHold = false;
    _pressStartTime = Now();
}

void CharacterInputEventHandler::OnHeld() {
    // The comparison is strict, so exactly 0.5 seconds is not yet a hold. The hold flag stops the
    // callback from repeating in later frames.
    if (!_isPressed || _isHold || Now() - _pressStartTime <= TAP_THRESHOULD) {
        return;
    }
    _isHold = true;
    if (OnHoldCallback) {
        OnHoldCallback();
    }
}

void CharacterInputEventHandler::OnReleased() {
    // Read before the flags are cleared; they are cleared before the callback, which therefore
    // sees IsPressed as false.
    bool clicked = _isPressed && !_isHold;
    _isPressed = false;
    _isHold = false;
    if (clicked && OnClickCallback) {
        OnClickCallback();
    }
}

bool CharacterInputEventHandler::HitsThisCharacter(glm::vec2 screen) const {
    auto& world = GetGameObject().GetWorld();
    const Engine::SceneCamera* camera = _camera.Get();
    if (!camera) {
        camera = world.FindObjectOfType<Engine::SceneCamera>();
    }
    auto* ui = Engine::UiSystem::TryCurrent();
    if (!camera || !ui) {
        return false;
    }
    auto hit = Engine::Raycast(world, camera->Current().ScreenPointToRay(screen, ui->ScreenSize));
    // Walks up from the object that was hit, so a collider on a child of the character counts as
    // the character itself.
    for (const auto* object = hit ? &hit->Target->GetGameObject() : nullptr; object; object = object->Parent()) {
        if (object == &GetGameObject()) {
            return true;
        }
    }
    return false;
}

void CharacterInputEventHandler::Update() {
    for (const auto& pointer : GetGameObject().GetWorld().Input().Pointers) {
        // Pointers with a negative id start a press only with button 1; for ids from 0 up the
        // button does not matter.
        bool pressing = pointer.Phase == Engine::PointerPhase::Down && (pointer.PointerId >= 0 || pointer.Button == 1);
        if (pressing && !_isPressed && HitsThisCharacter(pointer.Position)) {
            auto* ui = Engine::UiSystem::TryCurrent();
            _pointerId = pointer.PointerId;
            OnPressed(ui && ui->IsPointerOverUi(pointer.Position));
        } else if (pointer.Phase == Engine::PointerPhase::Up && _isPressed && pointer.PointerId == _pointerId) {
            OnReleased();
        } else if (pointer.Phase == Engine::PointerPhase::Cancel && pointer.PointerId == _pointerId) {
            // A press the system took away (focus lost) is no click.
            _isPressed = false;
            _isHold = false;
        }
    }
    // Runs after the loop, so a release comes first: if the last frame was at 0.49 seconds and the
    // release arrives at 0.52, it is still a click.
    OnHeld();
}

}  // namespace Zentor::Tidereach::Game
