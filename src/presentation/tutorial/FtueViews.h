// The four views of the tutorial's layer, each made from its template by the presenter.
//
// A view that closes for good (the dialog after its tap, the highlight and the arrow after their hide, the blocker
// when input is allowed again) destroys its object before it hands over, so that a show of the same kind right after
// gets a fresh view rather than the one on its way out.
#pragma once

#include "engine/tween/Ease.h"

#include "engine/core/Fields.h"
#include "engine/render/Color.h"
#include "engine/routines/Routine.h"
#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"
#include "engine/ui/Button.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiImage.h"
#include "foundation/events/Event.h"
#include "foundation/tasks/Task.h"
#include "services/tutorial/FtueStep.h"

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include <functional>
#include <string>
#include <vector>

namespace Zentor::Tidereach::Game {

/// What the four views share: a view that is closing for good counts as gone, so that the presenter makes a new one
/// for the next behaviour of its kind, even when that behaviour runs inside this view's hand-over.
class FtueViewBase : public Engine::Component {
public:
    /// Neither destroyed nor closing.
    bool IsUsable() const { return !_closing && !IsDestroyed(); }

protected:
    /// Marks the view as gone, hands over to the next behaviour, then destroys the view's object (unless the next
    /// behaviour has already taken the scene away).
    void CloseAndHandOver(bool isUserInteraction);
    /// Hands over to the next behaviour and stays.
    static void HandOver(bool isUserInteraction);

private:
    bool _closing = false;
};

/// The guide's face beside a speech bubble, sliding in from its authored place; a tap closes it once it has been
/// up for a second.
class FtueTextDialogView : public FtueViewBase {
public:
    static constexpr double AnimationInTime = 0.25;
    static constexpr double AnimationOutTime = 0.25;
    static constexpr double MinTimeToSkip = 1.0;

    /// "_dialog", "_faceImage", "_text", "_dialogButton", "_blockerImage", "_bubbleImage", "_leftFaceAnchor",
    /// "_rightFaceAnchor", "_tapHint" (shown only on a dialog that a tap closes).
    static void Describe(Engine::Fields<FtueTextDialogView>& fields);

    void Execute(const FtueStepBehaviour& behaviour);
    /// Closes it as a tap would, without waiting for the second to pass, and hands over as a user interaction.
    void ForceCloseDialog();

    FtueTextCharacterSide Side() const { return _currentSide; }

protected:
    void OnCreated() override;

private:
    void SetSide(FtueTextCharacterSide side);
    void OnDialogTapped(bool finishesBehaviour);
    Commons::Task<> RemoveLater();
    double Now() const;

    Engine::Handle<Engine::RectTransform> _dialog;
    Engine::Handle<Engine::UiImage> _faceImage;
    Engine::Handle<Engine::Label> _text;
    Engine::Handle<Engine::Button> _dialogButton;
    Engine::Handle<Engine::UiImage> _blockerImage;
    Engine::Handle<Engine::UiImage> _bubbleImage;
    Engine::Handle<Engine::RectTransform> _leftFaceAnchor;
    Engine::Handle<Engine::RectTransform> _rightFaceAnchor;
    Engine::Handle<Engine::GameObject> _tapHint;

    glm::vec2 _authoredPosition{0.0f};
    Engine::Color _authoredBlockerColor{0.0f};
    double _shownAt = 0.0;
    bool _allowClick = false;
    bool _tapped = false;
    FtueTextCharacterSide _currentSide = FtueTextCharacterSide::Right;
    glm::vec3 _bubbleScale{1.0f};
    float _bubbleOffsetX = 0.0f;
    glm::vec3 _textScale{1.0f};
    glm::vec3 _hintScale{1.0f};
    Commons::Subscription _tapSubscription;
};

/// Darkens the screen around one tagged object. With a tap allowed, a tap on the lit area presses the object and
/// hands over; otherwise touches there reach the object below and the tutorial moves on at once.
class FtueHighlightView : public FtueViewBase {
public:
    static constexpr double AnimationInTime = 0.25;
    static constexpr double AnimationOutTime = 0.25;

    /// "_focusImage", "_focusButton", "_darkBlockers" (images around the focus), "_darkBlockerColor".
    static void Describe(Engine::Fields<FtueHighlightView>& fields);

    /// ShowHighlight or HideHighlight.
    void Execute(const FtueStepBehaviour& behaviour);

    Engine::GameObject* Target() const { return _target.Get(); }
    /// Takes a tap on the lit area now, as if it had come once the highlight was ready; nothing unless the current
    /// show allows a tap.
    void TakeTap();

protected:
    void OnCreated() override;

private:
    void Show(const FtueStepBehaviour& behaviour);
    void Hide();
    void OnFocusTapped();
    Commons::Task<> ShowEnd(bool allowClick);
    Commons::Task<> HideEnd();
    glm::vec2 FocusReferenceSize() const;

    Engine::Handle<Engine::UiImage> _focusImage;
    Engine::Handle<Engine::Button> _focusButton;
    std::vector<Engine::Handle<Engine::UiImage>> _darkBlockers;
    Engine::Color _darkBlockerColor{0.02f, 0.04f, 0.07f, 0.78f};

    Engine::Handle<Engine::GameObject> _target;
    Engine::RoutineHandle _showEnd;
    Engine::RoutineHandle _hideEnd;
    Commons::Subscription _focusTap;
    bool _tapAllowed = false;
};

/// An arrow that swoops onto a tagged object, taps it and leaves, over and over until it is hidden.
///
/// From the show on, only the object pointed at takes taps: a frame round it swallows every touch outside. A tap on
/// the object while the arrow is still coming in is not lost: the arrow hands over at once and gives the tap to the
/// behaviour that follows (see EarlyTap). Once the arrow has handed over, taps on the object reach what lies below.
class FtuePointingIndicationView : public FtueViewBase {
public:
    static constexpr double ANIMATION_IN_TIME = 0.75;
    static constexpr double ANIMATION_OUT_TIME = 0.75;
    static constexpr double ANIMATION_PAUSE_TIME = 0.75;
    static constexpr float SIZE_MODIFIER = 0.5f;

    /// "_arrowImage", "_arrowSize", "_tapImage", "_tapSize", "_tapRotation" (degrees), "_tapScaleFactor",
    /// "_startOffset", "_endOffset", "_inCurve", "_outCurve", "_pauseCurve" (the easings of the arrow's coming,
    /// going and tap), "_frame" (an image over the target whose children, with buttons that do nothing, cover the
    /// rest of the screen), "_frameButton" (the frame's own button).
    static void Describe(Engine::Fields<FtuePointingIndicationView>& fields);

    /// ShowPointingIndication or HidePointingIndication.
    void Execute(const FtueStepBehaviour& behaviour);

    Engine::GameObject* Target() const { return _target.Get(); }
    /// Whether the arrow is cycling; one cycle at most runs.
    bool IsCycling() const { return _idle.IsRunning(); }

    /// Called with the target after a tap on it made the arrow hand over early, once the next behaviour has started.
    std::function<void(Engine::GameObject& target)> EarlyTap;

protected:
    void OnCreated() override;

private:
    void Show(const FtueStepBehaviour& behaviour);
    void Hide();
    void AnimateIn();
    void AnimateTap();
    void AnimateOut();
    void KillTweens();
    Commons::Task<> ShowEnd();
    Commons::Task<> HideEnd();
    Commons::Task<> IdleCycle();
    void OnTargetTappedEarly();
    /// The frame round the target catches taps on it only while the arrow comes in.
    void SetFrameCatchesTarget(bool catches);

    Engine::Handle<Engine::UiImage> _arrowImage;
    glm::vec2 _arrowSize{160.0f};
    Engine::Handle<Engine::UiImage> _tapImage;
    glm::vec2 _tapSize{160.0f};
    glm::vec3 _tapRotation{0.0f, 0.0f, -12.0f};
    float _tapScaleFactor = 0.85f;
    glm::vec3 _startOffset{120.0f, 200.0f, 0.0f};
    glm::vec3 _endOffset{120.0f, 200.0f, 0.0f};
    Engine::Ease _inCurve = Engine::Ease::OutBack;
    Engine::Ease _outCurve = Engine::Ease::InBack;
    Engine::Ease _pauseCurve = Engine::Ease::InOutSine;
    Engine::Handle<Engine::UiImage> _frame;
    Engine::Handle<Engine::Button> _frameButton;

    glm::vec3 _pivotOffset{0.0f};
    glm::vec3 _point{0.0f};
    Engine::Handle<Engine::GameObject> _target;
    Engine::RoutineHandle _showEnd;
    Engine::RoutineHandle _hideEnd;
    Engine::RoutineHandle _idle;
    Commons::Subscription _frameTap;
};

/// A full-screen element that takes every touch while it is there.
class FtueInteractionBlockerView : public FtueViewBase {
public:
    static void Describe(Engine::Fields<FtueInteractionBlockerView>& fields);

    /// BlockUserInteraction or AllowUserInteraction; both hand over at once.
    void Execute(const FtueStepBehaviour& behaviour);
};

/// Where a tagged object shows, as a rectangle in the local space of into (pivot at 0), whatever canvas or camera
/// the object is drawn through. An object without a rectangle is a point at its world position.
struct FtueTargetArea {
    glm::vec2 Centre{0.0f};
    glm::vec2 Size{0.0f};
};
FtueTargetArea FtueAreaOf(Engine::GameObject& target, Engine::RectTransform& into);

/// The first object, inactive ones included, with that tag; the message names what it was for when there is none.
Engine::GameObject& FtueTaggedObject(Engine::World& world, const std::string& tag, const std::string& purpose);

}  // namespace Zentor::Tidereach::Game
