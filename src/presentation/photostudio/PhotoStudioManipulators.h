// The manipulators that studio templates put on their anchors: they set up each model as it is attached.
#pragma once

#include <string>
#include <string_view>

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

#include "engine/animation/Animator.h"
#include "engine/core/Fields.h"
#include "presentation/photostudio/PhotoStudio.h"

namespace Zentor::Tidereach::Game {

class CharacterView;
class GachaView;

/// Reaches the attached model's animator: the character view's own, else the first one found below the model.
class PhotoStudioModelAnimationManipulator : public PhotoStudioModelManipulatorBase {
public:
    void OnModelAttached(Engine::Component& model) override;

    /// Each throws ArgumentException for an empty name ("animationTrigger", "parameterName", "parameterName") and
    /// does nothing without an animator.
    void SetAnimatorTrigger(std::string_view animationTrigger);
    void SetAnimatorParameter(std::string_view parameterName, int value);
    void ResetAnimationTrigger(std::string_view parameterName);

    Engine::Animator* GetAnimator() const { return _animator.Get(); }

private:
    Engine::Handle<Engine::Animator> _animator;
};

/// Puts a model of one kind (a character, a gacha machine) into its studio idle and at the place and turn its own
/// data asks for; any other model gets the warning NOT_A_CHARACTER_VIEW and is left alone.
template <class TView>
class PhotoStudioModelViewSetupManipulator : public PhotoStudioModelManipulatorBase {
public:
    static constexpr std::string_view NOT_A_CHARACTER_VIEW = "Trying to manipulate a non-CharacterView object";

    void OnModelAttached(Engine::Component& model) override;

protected:
    /// "_animationParameterName" (empty: none is set), "_animationParameterValue".
    template <class TManipulator>
    static void DescribeSetup(Engine::Fields<TManipulator>& fields) {
        fields.Add("_animationParameterName", &PhotoStudioModelViewSetupManipulator::_animationParameterName)
            .Add("_animationParameterValue", &PhotoStudioModelViewSetupManipulator::_animationParameterValue);
    }

    /// Sets the idle again, as an animator forgets its parameters while switched off.
    void OnEnabled() override;

    TView* View() const { return _view.Get(); }

private:
    void SetIdleAnimation();
    void SetTransformDefaults();

    std::string _animationParameterName = "IdleIndex";
    int _animationParameterValue = 3;
    Engine::Handle<TView> _view;
};

class PhotoStudioModelCharacterViewSetupManipulator final
    : public PhotoStudioModelViewSetupManipulator<Game::CharacterView> {
public:
    static void Describe(Engine::Fields<PhotoStudioModelCharacterViewSetupManipulator>& fields) {
        DescribeSetup(fields);
    }
    Game::CharacterView* CharacterView() const { return View(); }
};

class PhotoStudioModelGachaViewSetupManipulator final : public PhotoStudioModelViewSetupManipulator<Game::GachaView> {
public:
    static void Describe(Engine::Fields<PhotoStudioModelGachaViewSetupManipulator>& fields) { DescribeSetup(fields); }
    Game::GachaView* GachaView() const { return View(); }
};

extern template class PhotoStudioModelViewSetupManipulator<CharacterView>;
extern template class PhotoStudioModelViewSetupManipulator<GachaView>;

/// Frames a character's head: turns the anchor by the character's portrait rotation and, at the end of the frame,
/// points the studio camera at the head from the character's portrait distance. Every attach starts again from the
/// camera's place as the studio was made, so framings never add up.
class PhotoStudioModelCharacterViewPortraitSetup : public PhotoStudioModelManipulatorBase {
public:
    /// "_camera" (the studio's camera), "_fallbackJointName" (the joint looked for when the data names none).
    static void Describe(Engine::Fields<PhotoStudioModelCharacterViewPortraitSetup>& fields);

    void Initialize() override;
    void OnModelAttached(Engine::Component& model) override;

    /// The data's joint, else the first object of that name in the view's tree (the view's own object first, then
    /// each child's subtree in order); null when there is none.
    Engine::GameObject* FocalPoint(const Game::CharacterView& view) const;

private:
    void RestoreCameraTransform();
    Commons::Task<> FrameAtEndOfFrame(Engine::Handle<Engine::GameObject> focalPoint, float distance);

    Engine::Handle<PhotoStudioCamera> _camera;
    std::string _fallbackJointName = "Head";
    glm::vec3 _cameraOriginPosition{0.0f};
    glm::quat _cameraOriginRotation{1.0f, 0.0f, 0.0f, 0.0f};
    Engine::RoutineHandle _framing;
};

}  // namespace Zentor::Tidereach::Game
