/*
 * Prepares a model when an anchor announces it through OnModelAttached. One manipulator finds the
 * model's animator for later triggers and parameters, another sets the idle parameter and studio
 * placement from the view, and the portrait setup turns its own object and aims the camera at a
 * joint. Each keeps handles rather than pointers, since a model can be destroyed between calls.
 * The portrait framing finishes later than the rest, in a routine at the end of the frame.
 */
#include "presentation/photostudio/PhotoStudioManipulators.h"

#include "engine/core/World.h"
#include "engine/routines/Routine.h"
#include "foundation/text/StringExtensions.h"
#include "presentation/characters/CharacterView.h"
#include "presentation/characters/GachaView.h"
#include "shell/logging/Log.h"

namespace Zentor::Tidereach::Game {

namespace PhotoStudioManipulatorsDetail {

void WarnNotACharacterView() {
    Log::Instance().Warning(PhotoStudioModelCharacterViewSetupManipulator::NOT_A_CHARACTER_VIEW);
}

void ApplyStudioPlacement(Engine::Transform& transform, const CharacterViewPhotoStudioData& data) {
    transform.LocalPosition += data.Offset;
    transform.SetLocalEulerAngles(data.Rotation);
}

// Searches parents before children and finishes one child's subtree before the next, so with
// duplicate names the first in that order wins. The starting object itself can match.
Engine::GameObject* FindDepthFirst(Engine::GameObject& object, const std::string& name) {
    if (object.Name == name) {
        return &object;
    }
    for (auto* child : object.Children()) {
        if (auto* found = FindDepthFirst(*child, name)) {
            return found;
        }
    }
    return nullptr;
}

}  // namespace PhotoStudioManipulatorsDetail

void PhotoStudioModelAnimationManipulator::OnModelAttached(Engine::Component& model) {
    auto* characterView = dynamic_cast<CharacterView*>(&model);
    Engine::Animator* animator = characterView ? characterView->GetAnimator() : nullptr;
    if (!animator) {
        animator = model.GetGameObject().GetComponentInChildren<Engine::Animator>(true);
    }
    // Stored even when no animator was found, so the setters below then do nothing instead of
    // driving the previous model's animator.
    _animator = Engine::Handle<Engine::Animator>(animator);
}

void PhotoStudioModelAnimationManipulator::SetAnimatorTrigger(std::string_view animationTrigger) {
    // The name is checked before the animator is looked up, so an empty name is rejected even
    // while no model is attached.
    Commons::VerifyNotNullOrEmpty(animationTrigger, "animationTrigger");
    if (auto* animator = _animator.Get()) {
        animator->SetTrigger(animationTrigger);
    }
}

void PhotoStudioModelAnimationManipulator::SetAnimatorParameter(std::string_view parameterName, int value) {
    Commons::VerifyNotNullOrEmpty(parameterName, "parameterName");
    if (auto* animator = _animator.Get()) {
        animator->SetInteger(parameterName, value);
    }
}

void PhotoStudioModelAnimationManipulator::ResetAnimationTrigger(std::string_view parameterName) {
    Commons::VerifyNotNullOrEmpty(parameterName, "parameterName");
    if (auto* animator = _animator.Get()) {
        animator->ResetTrigger(parameterName);
    }
}

template <class TView>
void PhotoStudioModelViewSetupManipulator<TView>::OnModelAttached(Engine::Component& model) {
    auto* view = dynamic_cast<TView*>(&model);
    // Replaced before the type check, so a model of another type also clears the former view and
    // OnEnabled leaves that one alone. Both calls below read _view, not the local pointer.
    _view = Engine::Handle<TView>(view);
    if (!view) {
        PhotoStudioManipulatorsDetail::WarnNotACharacterView();
        return;
    }
    SetIdleAnimation();
    SetTransformDefaults();
}

// Sets the idle parameter again whenever the component is enabled with a view present. Placement
// is not repeated here, because its offset is added to the current position and would pile up.
template <class TView>
void PhotoStudioModelViewSetupManipulator<TView>::OnEnabled() {
    if (_view) {
        SetIdleAnimation();
    }
}

template <class TView>
void PhotoStudioModelViewSetupManipulator<TView>::SetIdleAnimation() {
    auto* view = _view.Get();
    if (_animationParameterName.empty() || !view) {
        return;
    }
    if (auto* animator = view->GetAnimator()) {
        animator->SetInteger(_animationParameterName, _animationParameterValue);
    }
}

template <class TView>
void PhotoStudioModelViewSetupManipulator<TView>::SetTransformDefaults() {
    if (auto* view = _view.Get()) {
        PhotoStudioManipulatorsDetail::ApplyStudioPlacement(view->GetTransform(), view->Data().PhotoStudioData);
    }
}

// The template's bodies are in this source file, so other files can link only against the view
// types instantiated here; a further view type needs its own line.
template class PhotoStudioModelViewSetupManipulator<CharacterView>;
template class PhotoStudioModelViewSetupManipulator<GachaView>;

void PhotoStudioModelCharacterViewPortraitSetup::Describe(
    Engine::Fields<PhotoStudioModelCharacterViewPortraitSetup>& fields) {
    fields.Add("_camera", &PhotoStudioModelCharacterViewPortraitSetup::_camera)
        .Add("_fallbackJointName", &PhotoStudioModelCharacterViewPortraitSetup::_fallbackJointName);
}

// Records the camera's starting pose, which RestoreCameraTransform returns to, so it has to run
// before the first model is attached.
void PhotoStudioModelCharacterViewPortraitSetup::Initialize() {
    if (auto* camera = _camera.Get()) {
        _cameraOriginPosition = camera->GetTransform().LocalPosition;
        _cameraOriginRotation = camera->GetTransform().LocalRotation;
    }
}

void PhotoStudioModelCharacterViewPortraitSetup::RestoreCameraTransform() {
    _framing.Stop();  // a framing still waiting for the last model must not move the camera for this one
    // MoveToDistanceOf works from where the camera stands, so without this reset each portrait
    // would depend on the one framed before it.
    if (auto* camera = _camera.Get()) {
        camera->GetTransform().LocalPosition = _cameraOriginPosition;
        camera->GetTransform().LocalRotation = _cameraOriginRotation;
    }
}

Engine::GameObject* PhotoStudioModelCharacterViewPortraitSetup::FocalPoint(const Game::CharacterView& view) const {
    const auto& portrait = view.Data().PhotoStudioData.PortraitData;
    if (auto* joint = portrait.LookAtJoint.Get()) {
        return joint;
    }
    return PhotoStudioManipulatorsDetail::FindDepthFirst(view.GetGameObject(), _fallbackJointName);
}

void PhotoStudioModelCharacterViewPortraitSetup::OnModelAttached(Engine::Component& model) {
    // Done before the type check, so a model that is no character view still finds the camera at
    // its starting pose.
    RestoreCameraTransform();
    auto* view = dynamic_cast<Game::CharacterView*>(&model);
    if (!view) {
        PhotoStudioManipulatorsDetail::WarnNotACharacterView();
        return;
    }
    const auto& portrait = view->Data().PhotoStudioData.PortraitData;
    GetTransform().SetLocalEulerAngles(portrait.Rotation);
    auto* focalPoint = FocalPoint(*view);
    if (!focalPoint) {
        return;
    }
    // The routine is kept so that the next attachment can stop it. It receives a handle because
    // the joint may be gone by the end of the frame.
    _framing = StartRoutine(FrameAtEndOfFrame(Engine::Handle<Engine::GameObject>(focalPoint), portrait.CameraDistance));
}

Commons::Task<> PhotoStudioModelCharacterViewPortraitSetup::FrameAtEndOfFrame(
    Engine::Handle<Engine::GameObject> focalPoint, float distance) {
    // The figure is posed by then, so the head is where it will be seen.
    co_await Engine::EndOfFrame();
    auto* joint = focalPoint.Get();
    auto* camera = _camera.Get();
    if (!joint || !camera) {
        co_return;
    }
    glm::vec3 point = joint->GetTransform().Position();
    // Aiming comes first, and the move then runs along the line of sight, so the joint stays
    // centred. From 5 units away with a distance of 2, the camera advances 3.
    camera->LookAt(point);
    camera->MoveToDistanceOf(point, distance);
}

}  // namespace Zentor::Tidereach::Game
