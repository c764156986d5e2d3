/*
 * Carries out the visual steps of the tutorial: a talking guide, a lit area amid darkened
 * surroundings, a tapping arrow and an input blocker. A view receives a behaviour through Execute,
 * sets up its images and tweens, and reports the end to FtueService through HandOver. Where the
 * end waits for an animation, a routine of matching length does the reporting; the highlight and
 * the arrow keep handles to these routines and stop them when another behaviour arrives. HandOver
 * may destroy the calling view, so it is either the last step of a path or followed by work on
 * local copies only.
 */
#include "presentation/tutorial/FtueViews.h"

#include "engine/core/World.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiSystem.h"
#include "foundation/errors/Exceptions.h"
#include "foundation/modules/ServiceLocator.h"
#include "services/tutorial/FtueService.h"

#include <glm/gtc/quaternion.hpp>

#include <algorithm>
#include <limits>

namespace Zentor::Tidereach::Game {

namespace FtueViewsFile {

constexpr Engine::Color Transparent{0.0f, 0.0f, 0.0f, 0.0f};
constexpr Engine::Color OpaqueWhite{1.0f, 1.0f, 1.0f, 1.0f};
// White without alpha, not the black of Transparent: a fade between this and OpaqueWhite changes
// alpha alone, where black would take the image through grey.
constexpr Engine::Color TransparentWhite{1.0f, 1.0f, 1.0f, 0.0f};

// Both callbacks go through a handle instead of the reference, so a step that comes after the rect
// has died reads zero and writes nothing. The tween is returned so that the arrow can add an ease
// and a kill target to it.
Engine::Tween MoveAnchored(Engine::RectTransform& rect, glm::vec2 end, double seconds) {
    Engine::Handle<Engine::RectTransform> handle(rect);
    return Engine::Tweens::To(
               [handle] {
                   auto* live = handle.Get();
                   return live != nullptr ? live->AnchoredPosition : glm::vec2(0.0f);
               },
               [handle](const glm::vec2& value) {
                   if (auto* live = handle.Get()) {
                       live->AnchoredPosition = value;
                   }
               },
               end, seconds)
        .SetLink(rect);
}

// Built like MoveAnchored. The highlight starts the two together with equal times, so that place
// and size arrive at the target at the same moment.
Engine::Tween Resize(Engine::RectTransform& rect, glm::vec2 end, double seconds) {
    Engine::Handle<Engine::RectTransform> handle(rect);
    return Engine::Tweens::To(
               [handle] {
                   auto* live = handle.Get();
                   return live != nullptr ? live->Size() : glm::vec2(0.0f);
               },
               [handle](const glm::vec2& value) {
                   if (auto* live = handle.Get()) {
                       live->SetSize(value);
                   }
               },
               end, seconds)
        .SetLink(rect);
}

// Animates all four channels, alpha included, so a fade is simply a tint towards or away from a
// transparent colour.
Engine::Tween Tint(Engine::Graphic& graphic, Engine::Color end, double seconds) {
    Engine::Handle<Engine::Graphic> handle(graphic);
    return Engine::Tweens::To(
               [handle] {
                   auto* live = handle.Get();
                   return live != nullptr ? live->Tint : Engine::Color(0.0f);
               },
               [handle](const glm::vec4& value) {
                   if (auto* live = handle.Get()) {
                       live->Tint = value;
                   }
               },
               end, seconds)
        .SetLink(graphic);
}

/// The world's UI system presses what is there; without one (a test world) nothing is pressed.
void SubmitTo(Engine::GameObject& target) {
    if (auto* ui = Engine::UiSystem::TryCurrent()) {
        ui->Submit(target);
    }
}

}  // namespace FtueViewsFile

// ---- shared ----

void FtueViewBase::HandOver(bool isUserInteraction) {
    // The flag is true when a tap ended the behaviour and when a dialog is force-closed; it is
    // false when a behaviour ends by itself, at once or after its animation.
    Commons::ServiceLocator<FtueService>::Service().FinishBehaviour(isUserInteraction);
}

// For views that leave together with their behaviour. The closing mark is set before the
// hand-over, so whatever the next behaviour runs inside that call already finds this view marked
// as leaving.
void FtueViewBase::CloseAndHandOver(bool isUserInteraction) {
    _closing = true;
    auto& world = GetGameObject().GetWorld();
    // World and handle are fetched while the view surely lives; after the hand-over no member may
    // be read.
    Engine::Handle<Engine::GameObject> self(GetGameObject());
    HandOver(isUserInteraction);
    // The next behaviour may have destroyed this object already. The handle is then empty or the
    // object is marked destroyed, and a second Destroy is skipped.
    if (auto* object = self.Get(); object != nullptr && !object->IsDestroyed()) {
        world.Destroy(*object);
    }
}

// Throws instead of returning null, so callers get a reference they need not check. Both Show
// methods call it first, which means that a missing object stops them before any image has been
// moved or tinted.
Engine::GameObject& FtueTaggedObject(Engine::World& world, const std::string& tag, const std::string& purpose) {
    auto* target = tag.empty() ? nullptr : world.FindObjectWithTag(tag, true);
    if (target == nullptr) {
        throw Commons::InvalidOperationException("Object with tag " + tag + " not found for use in " + purpose);
    }
    return *target;
}

// Measures the target in the local space of the given rect, so that the result can place an image
// whose parent is that rect. The way goes from world to screen and from screen to local, because
// the two may sit on different canvases.
FtueTargetArea FtueAreaOf(Engine::GameObject& target, Engine::RectTransform& into) {
    // Either may have been made or moved this frame, or sit on a canvas that has not been laid out since it came up
    // (the tutorial's own, in the frame its scene loads).
    if (auto* ui = Engine::UiSystem::TryCurrent()) {
        ui->ForceUpdateCanvases();
    }
    into.ApplyUpward();
    auto* rect = target.GetComponent<Engine::RectTransform>();
    if (rect != nullptr) {
        rect->ApplyUpward();
    }
    auto* canvas = rect != nullptr ? rect->GetCanvas() : nullptr;
    auto toScreen = [canvas](const glm::vec3& world) {
        // Without a canvas there is nothing to project with, and world x and y are taken as screen
        // coordinates unchanged.
        return canvas != nullptr ? canvas->WorldToScreenPoint(world) : glm::vec2(world);
    };
    // A screen point that cannot be mapped into the rect becomes its local origin, so callers get
    // a usable area instead of a failure.
    auto toLocal = [&into](glm::vec2 screen) { return into.ScreenToLocalPoint(screen).value_or(glm::vec2(0.0f)); };
    // A target without a rect has a place but no extent: the area is a point of size zero.
    if (rect == nullptr) {
        return {toLocal(glm::vec2(target.GetTransform().Position())), glm::vec2(0.0f)};
    }
    // Corners 0 and 2 are diagonally opposite, which is enough for a box. Sorting them per axis
    // keeps the size from going negative when the target is mirrored: local corners (300, 80) and
    // (100, 20) give the minimum (100, 20) and the maximum (300, 80), hence centre (200, 50) and
    // size (200, 60).
    auto corners = rect->WorldCorners();
    glm::vec2 low = toLocal(toScreen(corners[0]));
    glm::vec2 high = toLocal(toScreen(corners[2]));
    glm::vec2 minimum = glm::min(low, high);
    glm::vec2 maximum = glm::max(low, high);
    return {(minimum + maximum) * 0.5f, maximum - minimum};
}

// ---- text dialog ----

void FtueTextDialogView::Describe(Engine::Fields<FtueTextDialogView>& fields) {
    fields.Add("_dialog", &FtueTextDialogView::_dialog)
        .Add("_faceImage", &FtueTextDialogView::_faceImage)
        .Add("_text", &FtueTextDialogView::_text)
        .Add("_dialogButton", &FtueTextDialogView::_dialogButton)
        .Add("_blockerImage", &FtueTextDialogView::_blockerImage)
        .Add("_bubbleImage", &FtueTextDialogView::_bubbleImage)
        .Add("_leftFaceAnchor", &FtueTextDialogView::_leftFaceAnchor)
        .Add("_rightFaceAnchor", &FtueTextDialogView::_rightFaceAnchor)
        .Add("_tapHint", &FtueTextDialogView::_tapHint);
}

// Keeps the authored scales and the bubble's offset before anything is mirrored. SetSide works
// from these values and not from the current ones, so changing sides repeatedly neither adds up
// nor drifts.
void FtueTextDialogView::OnCreated() {
    if (auto* bubble = _bubbleImage.Get()) {
        _bubbleScale = bubble->GetTransform().LocalScale;
        if (auto* rect = bubble->GetGameObject().GetComponent<Engine::RectTransform>()) {
            _bubbleOffsetX = rect->AnchoredPosition.x;
        }
    }
    if (auto* text = _text.Get()) {
        _textScale = text->GetTransform().LocalScale;
    }
    if (auto* hint = _tapHint.Get()) {
        _hintScale = hint->GetTransform().LocalScale;
    }
}

double FtueTextDialogView::Now() const {
    // Unscaled time, so the shortest showing time of the dialog also passes while the game's time
    // scale is slowed or zero.
    return GetGameObject().GetWorld().Time().UnscaledTime;
}

// Sets the dialog up in one go and starts its slide-in. With AllowClick the behaviour ends in
// OnDialogTapped; without it the behaviour ends at the foot of this method while the bubble stays
// on screen.
void FtueTextDialogView::Execute(const FtueStepBehaviour& behaviour) {
    if (behaviour.Type != FtueStepBehaviourType::TextDialog) {
        throw Commons::InvalidOperationException("Wrong Behaviour Type Created!");
    }
    _shownAt = Now();
    _allowClick = behaviour.AllowClick;
    if (auto* dialog = _dialog.Get()) {
        // The authored place is where the dialog starts from; it slides to (0, 0) below, and
        // OnDialogTapped sends it back here.
        _authoredPosition = dialog->AnchoredPosition;
    }
    if (auto* blocker = _blockerImage.Get()) {
        _authoredBlockerColor = blocker->Tint;
        // The authored colour is saved before it is cleared, as it is the end value of the fade.
        // Without ShowBackground the blocker stays invisible, yet it is still a raycast target
        // whenever taps are allowed.
        blocker->Tint = FtueViewsFile::Transparent;
        if (behaviour.ShowBackground) {
            FtueViewsFile::Tint(*blocker, _authoredBlockerColor, AnimationInTime);
        }
        blocker->RaycastTarget = behaviour.AllowClick;
    }
    // An empty sprite name keeps the face that is already there, whereas the text is replaced even
    // by an empty one.
    if (auto* face = _faceImage.Get(); face != nullptr && !behaviour.FaceSprite.empty()) {
        face->SetSprite(behaviour.FaceSprite);
    }
    if (auto* text = _text.Get()) {
        text->Text = behaviour.Text;
    }
    if (auto* hint = _tapHint.Get()) {
        hint->SetActive(behaviour.AllowClick);
    }
    SetSide(behaviour.FtueCharacterSide);
    if (auto* dialog = _dialog.Get()) {
        FtueViewsFile::MoveAnchored(*dialog, glm::vec2(0.0f), AnimationInTime);
    }
    auto* button = _dialogButton.Get();
    if (button != nullptr) {
        button->Interactable = behaviour.AllowClick;
        // Dropping the earlier listener first leaves one listener if Execute runs again, so one
        // tap is not handled twice.
        _tapSubscription.Unsubscribe();
        _tapSubscription = button->Clicked.Subscribe(*this, [this] { OnDialogTapped(_allowClick); });
    }
    if (!behaviour.AllowClick) {
        // The bubble stays until a later behaviour closes it; the tutorial goes on now.
        HandOver(false);
    }
}

// Mirrors the bubble by the sign of its x scale and moves the face to the anchor of its side. With
// an authored offset of 120 and a scale of 1, Left gives -120 and -1, Right gives 120 and 1.
void FtueTextDialogView::SetSide(FtueTextCharacterSide side) {
    if (side == _currentSide) {
        return;
    }
    float sign = side == FtueTextCharacterSide::Right ? 1.0f : -1.0f;
    if (auto* bubble = _bubbleImage.Get()) {
        bubble->GetTransform().LocalScale = {sign * _bubbleScale.x, _bubbleScale.y, _bubbleScale.z};
        // The bubble stands beside the face, on whichever side the face is: its authored place is the right side's.
        if (auto* rect = bubble->GetGameObject().GetComponent<Engine::RectTransform>()) {
            rect->AnchoredPosition.x = sign * _bubbleOffsetX;
        }
    }
    if (auto* text = _text.Get()) {
        text->GetTransform().LocalScale = {sign * _textScale.x, _textScale.y, _textScale.z};
    }
    // The texts sit in the bubble: mirrored once with it and once back, so that they always read left to right.
    if (auto* hint = _tapHint.Get()) {
        hint->GetTransform().LocalScale = {sign * _hintScale.x, _hintScale.y, _hintScale.z};
    }
    auto* anchor = side == FtueTextCharacterSide::Left ? _leftFaceAnchor.Get() : _rightFaceAnchor.Get();
    // When the side's anchor is not set, the face stays under its present parent, though the
    // bubble has already been mirrored.
    if (auto* face = _faceImage.Get(); face != nullptr && anchor != nullptr) {
        face->GetGameObject().SetParent(&anchor->GetGameObject(), false);
    }
    _currentSide = side;
}

// Closes the dialog once. Taps up to and including MinTimeToSkip after showing are dropped, so
// that a touch meant for what was there before does not skip the text unread; _tapped drops those
// that come during the slide-out.
void FtueTextDialogView::OnDialogTapped(bool finishesBehaviour) {
    if (_tapped || Now() - _shownAt <= MinTimeToSkip) {
        return;
    }
    _tapped = true;
    if (auto* dialog = _dialog.Get()) {
        FtueViewsFile::MoveAnchored(*dialog, _authoredPosition, AnimationOutTime);
    }
    if (auto* blocker = _blockerImage.Get()) {
        FtueViewsFile::Tint(*blocker, FtueViewsFile::Transparent, AnimationOutTime);
        blocker->RaycastTarget = false;
    }
    if (auto* button = _dialogButton.Get()) {
        button->Interactable = false;
    }
    // Removal is scheduled before the hand-over, because this view may be gone once HandOver
    // returns.
    StartRoutine(RemoveLater());
    if (finishesBehaviour) {
        HandOver(true);
    }
}

// Serves the behaviour that closes a dialog, and that behaviour is the one finished here. A dialog
// shown without AllowClick has already handed over its own, so the close passes true whatever
// _allowClick says.
void FtueTextDialogView::ForceCloseDialog() {
    if (_tapped) {
        // Already on its way out: only the hand-over is left to do.
        HandOver(true);
        return;
    }
    // The lowest double makes the time since showing enormous, so the MinTimeToSkip check lets the
    // close through even in the frame in which the dialog appeared.
    _shownAt = std::numeric_limits<double>::lowest();
    OnDialogTapped(true);
}

// Waits as long as the slide-out and the fade take, so that the object is not destroyed in the
// middle of them. It hands nothing over; that was done when the dialog was tapped or closed.
Commons::Task<> FtueTextDialogView::RemoveLater() {
    co_await Engine::Seconds(AnimationOutTime);
    co_await Engine::EndOfFrame();
    GetGameObject().GetWorld().Destroy(GetGameObject());
}

// ---- highlight ----

void FtueHighlightView::Describe(Engine::Fields<FtueHighlightView>& fields) {
    fields.Add("_focusImage", &FtueHighlightView::_focusImage)
        .Add("_focusButton", &FtueHighlightView::_focusButton)
        .Add("_darkBlockers", &FtueHighlightView::_darkBlockers)
        .Add("_darkBlockerColor", &FtueHighlightView::_darkBlockerColor);
}

// The size at which the focus counts as fully open: the canvas's reference resolution, or 1920 by
// 1080 when there is no focus image or canvas to ask.
glm::vec2 FtueHighlightView::FocusReferenceSize() const {
    auto* focus = _focusImage.Get();
    auto* canvas = focus != nullptr ? focus->GetRectTransform().GetCanvas() : nullptr;
    return canvas != nullptr ? canvas->ReferenceResolution : glm::vec2(1920.0f, 1080.0f);
}

// Starts fully open and undarkened, so the first Show closes in from the whole screen onto its
// target. Hide returns to this same state.
void FtueHighlightView::OnCreated() {
    if (auto* focus = _focusImage.Get()) {
        auto& rect = focus->GetRectTransform();
        rect.AnchoredPosition = glm::vec2(0.0f);
        rect.SetSize(FocusReferenceSize());
    }
    for (const auto& blocker : _darkBlockers) {
        if (auto* image = blocker.Get()) {
            image->Tint = FtueViewsFile::Transparent;
        }
    }
}

void FtueHighlightView::Execute(const FtueStepBehaviour& behaviour) {
    if (behaviour.Type != FtueStepBehaviourType::ShowHighlight &&
        behaviour.Type != FtueStepBehaviourType::HideHighlight) {
        throw Commons::InvalidOperationException("Wrong Behaviour Type Created!");
    }
    // Both pending ends are stopped first. Otherwise the end of a replaced show could hand over a
    // behaviour that is not its own, or the end of a hide could destroy a view that has just been
    // shown again.
    _showEnd.Stop();
    _hideEnd.Stop();
    if (behaviour.Type == FtueStepBehaviourType::ShowHighlight) {
        Show(behaviour);
    } else {
        Hide();
    }
}

// Moves the lit area onto the tagged object and darkens the rest. The behaviour ends by a tap on
// the area when that is allowed, otherwise when ShowEnd has waited out the animation.
void FtueHighlightView::Show(const FtueStepBehaviour& behaviour) {
    auto& target = FtueTaggedObject(GetGameObject().GetWorld(), behaviour.ObjectTag, "highlight");
    _target = &target;
    auto* focus = _focusImage.Get();
    auto* button = _focusButton.Get();
    if (focus != nullptr) {
        auto& rect = focus->GetRectTransform();
        auto* parent = rect.ParentRect();
        auto area = FtueAreaOf(target, parent != nullptr ? *parent : rect);
        // While the area is still moving, the focus image takes touches itself and its button is
        // off, so an early touch does not fall through to what lies below.
        focus->RaycastTarget = true;
        FtueViewsFile::MoveAnchored(rect, area.Centre, AnimationInTime);
        FtueViewsFile::Resize(rect, area.Size, AnimationInTime);
    }
    for (const auto& blocker : _darkBlockers) {
        if (auto* image = blocker.Get()) {
            FtueViewsFile::Tint(*image, _darkBlockerColor, AnimationInTime);
        }
    }
    if (button != nullptr) {
        button->Interactable = false;
        // One listener however many shows come in a row, so that one tap hands over once.
        _focusTap.Unsubscribe();
        _tapAllowed = behaviour.AllowClickOnSelectedArea;
        if (behaviour.AllowClickOnSelectedArea) {
            _focusTap = button->Clicked.Subscribe(*this, [this] { OnFocusTapped(); });
        }
    }
    _showEnd = StartRoutine(ShowEnd(behaviour.AllowClickOnSelectedArea));
}

Commons::Task<> FtueHighlightView::ShowEnd(bool allowClick) {
    co_await Engine::Seconds(AnimationInTime);
    co_await Engine::EndOfFrame();
    if (auto* focus = _focusImage.Get()) {
        // Without a tap of its own, touches on the lit area reach what lies below.
        focus->RaycastTarget = allowClick;
    }
    // The listener was attached in Show, but the button does not react until here, when the area
    // has reached its target.
    if (auto* button = _focusButton.Get()) {
        button->Interactable = allowClick;
    }
    if (!allowClick) {
        HandOver(false);
    }
}

// Lets a caller deliver the tap without the button, even while the area is still moving. ShowEnd
// has to be stopped first, since it would switch the button back on after the tap was spent. Does
// nothing when no tap is awaited.
void FtueHighlightView::TakeTap() {
    if (!_tapAllowed) {
        return;
    }
    _showEnd.Stop();
    OnFocusTapped();
}

// Disarms the button, the listener and TakeTap before anything else runs, so that neither the
// press nor the hand-over can lead to a second tap.
void FtueHighlightView::OnFocusTapped() {
    if (auto* button = _focusButton.Get()) {
        button->Interactable = false;
    }
    _focusTap.Unsubscribe();
    _tapAllowed = false;
    auto* target = _target.Get();
    // The target is pressed before the hand-over, so its own click handling runs while this
    // behaviour is still the current one. If the target has died meanwhile, the press is skipped
    // but the tutorial still moves on.
    if (target != nullptr && !target->IsDestroyed()) {
        FtueViewsFile::SubmitTo(*target);
    }
    HandOver(true);
}

// Opens the focus back to full size and clears the darkening. Touches on the focus are held until
// the view is gone, and no tap can finish anything from here on.
void FtueHighlightView::Hide() {
    _focusTap.Unsubscribe();
    _tapAllowed = false;
    if (auto* button = _focusButton.Get()) {
        button->Interactable = false;
    }
    if (auto* focus = _focusImage.Get()) {
        auto& rect = focus->GetRectTransform();
        focus->RaycastTarget = true;
        FtueViewsFile::MoveAnchored(rect, glm::vec2(0.0f), AnimationOutTime);
        FtueViewsFile::Resize(rect, FocusReferenceSize(), AnimationOutTime);
    }
    for (const auto& blocker : _darkBlockers) {
        if (auto* image = blocker.Get()) {
            FtueViewsFile::Tint(*image, FtueViewsFile::Transparent, AnimationOutTime);
        }
    }
    _hideEnd = StartRoutine(HideEnd());
}

// Until the wait is over, a new Show can stop this routine and keep the view; afterwards the view
// goes, together with its behaviour.
Commons::Task<> FtueHighlightView::HideEnd() {
    co_await Engine::Seconds(AnimationOutTime);
    co_await Engine::EndOfFrame();
    CloseAndHandOver(false);
}

// ---- pointing indication ----

void FtuePointingIndicationView::Describe(Engine::Fields<FtuePointingIndicationView>& fields) {
    fields.Add("_arrowImage", &FtuePointingIndicationView::_arrowImage)
        .Add("_arrowSize", &FtuePointingIndicationView::_arrowSize)
        .Add("_tapImage", &FtuePointingIndicationView::_tapImage)
        .Add("_tapSize", &FtuePointingIndicationView::_tapSize)
        .Add("_tapRotation", &FtuePointingIndicationView::_tapRotation)
        .Add("_tapScaleFactor", &FtuePointingIndicationView::_tapScaleFactor)
        .Add("_startOffset", &FtuePointingIndicationView::_startOffset)
        .Add("_endOffset", &FtuePointingIndicationView::_endOffset)
        .Add("_inCurve", &FtuePointingIndicationView::_inCurve)
        .Add("_outCurve", &FtuePointingIndicationView::_outCurve)
        .Add("_pauseCurve", &FtuePointingIndicationView::_pauseCurve)
        .Add("_frame", &FtuePointingIndicationView::_frame)
        .Add("_frameButton", &FtuePointingIndicationView::_frameButton);
}

void FtuePointingIndicationView::OnCreated() {
    if (auto* frame = _frame.Get()) {
        frame->GetGameObject().SetActive(false);
    }
    if (auto* button = _frameButton.Get()) {
        // Subscribed once for the life of the view; SetFrameCatchesTarget decides when the button
        // can react.
        _frameTap = button->Clicked.Subscribe(*this, [this] { OnTargetTappedEarly(); });
    }
    auto* arrow = _arrowImage.Get();
    if (arrow == nullptr) {
        return;
    }
    auto& rect = arrow->GetRectTransform();
    rect.SetSize(_arrowSize);
    // The authored pivot marks the arrow's tip; the arrow then turns and scales about its middle.
    _pivotOffset = glm::vec3(_arrowSize.x * rect.Pivot.x, _arrowSize.y * rect.Pivot.y, 0.0f);
    rect.Pivot = glm::vec2(0.5f);
    arrow->Tint = FtueViewsFile::TransparentWhite;
    if (auto* tap = _tapImage.Get()) {
        tap->Tint = FtueViewsFile::TransparentWhite;
        tap->GetRectTransform().SetSize(glm::vec2(0.0f));
    }
}

void FtuePointingIndicationView::Execute(const FtueStepBehaviour& behaviour) {
    if (behaviour.Type != FtueStepBehaviourType::ShowPointingIndication &&
        behaviour.Type != FtueStepBehaviourType::HidePointingIndication) {
        throw Commons::InvalidOperationException("Wrong Behaviour Type Created!");
    }
    // A replaced show must not hand over later, and a replaced hide must not destroy the view that
    // is now in use again.
    _showEnd.Stop();
    _hideEnd.Stop();
    if (behaviour.Type == FtueStepBehaviourType::ShowPointingIndication) {
        Show(behaviour);
    } else {
        Hide();
    }
}

// Places arrow, tap mark and frame on the tagged object and starts two routines: IdleCycle repeats
// the animation until it is stopped, while ShowEnd finishes the behaviour after the first swing
// in. The arrow therefore goes on pointing while later behaviours run.
void FtuePointingIndicationView::Show(const FtueStepBehaviour& behaviour) {
    auto& target = FtueTaggedObject(GetGameObject().GetWorld(), behaviour.ObjectTag, "pointing arrow");
    _target = &target;
    auto* arrow = _arrowImage.Get();
    if (arrow != nullptr) {
        auto* parent = arrow->GetRectTransform().ParentRect();
        auto area = FtueAreaOf(target, parent != nullptr ? *parent : arrow->GetRectTransform());
        // Measured in the space of the arrow's parent. The tap mark below uses the same point, so
        // it has to share that space; the frame measures for itself against its own parent.
        _point = glm::vec3(area.Centre, 0.0f);
        arrow->GetRectTransform().AnchoredPosition = area.Centre;
        arrow->RaycastTarget = false;
    }
    if (auto* tap = _tapImage.Get()) {
        tap->GetRectTransform().AnchoredPosition = glm::vec2(_point);
        tap->RaycastTarget = false;
    }
    if (auto* frame = _frame.Get()) {
        auto& rect = frame->GetRectTransform();
        auto* parent = rect.ParentRect();
        auto area = FtueAreaOf(target, parent != nullptr ? *parent : rect);
        rect.AnchoredPosition = area.Centre;
        rect.SetSize(area.Size);
        frame->GetGameObject().SetActive(true);
    }
    // From now until ShowEnd the frame lies over the target and takes its taps, so that an early
    // one reaches OnTargetTappedEarly.
    SetFrameCatchesTarget(true);
    // A new show takes over from a cycle still running: one arrow, one cycle.
    _idle.Stop();
    // Has to come before the new cycle starts: the new tweens carry the same kill target and would
    // be ended along with the old ones.
    KillTweens();
    _idle = StartRoutine(IdleCycle());
    _showEnd = StartRoutine(ShowEnd());
}

void FtuePointingIndicationView::KillTweens() {
    Engine::Tweens::Kill(this);
}

// First phase: from the start offset to the resting place, while size and alpha reach their full
// values. Place, size and rotation are set outright first, so each round starts alike however the
// last one left the arrow.
void FtuePointingIndicationView::AnimateIn() {
    auto* arrow = _arrowImage.Get();
    if (arrow == nullptr) {
        return;
    }
    auto& rect = arrow->GetRectTransform();
    rect.AnchoredPosition = glm::vec2(_point + _startOffset);
    rect.SetSize(_arrowSize * SIZE_MODIFIER);
    rect.GetTransform().LocalRotation = glm::quat(1.0f, 0.0f, 0.0f, 0.0f);
    FtueViewsFile::MoveAnchored(rect, glm::vec2(_point + _pivotOffset), ANIMATION_IN_TIME)
        .SetEase(_inCurve)
        .SetTarget(this);
    FtueViewsFile::Resize(rect, _arrowSize, ANIMATION_IN_TIME).SetEase(_inCurve).SetTarget(this);
    FtueViewsFile::Tint(*arrow, FtueViewsFile::OpaqueWhite, ANIMATION_IN_TIME).SetTarget(this);
}

// Second phase: the arrow scales and turns on the spot while the tap mark grows from nothing and
// fades out. _tapRotation holds Euler angles in degrees, so it is converted to radians for the
// quaternion.
void FtuePointingIndicationView::AnimateTap() {
    auto* arrow = _arrowImage.Get();
    if (arrow != nullptr) {
        auto& rect = arrow->GetRectTransform();
        FtueViewsFile::Resize(rect, _arrowSize * _tapScaleFactor, ANIMATION_PAUSE_TIME)
            .SetEase(_pauseCurve)
            .SetTarget(this);
        Engine::Tweens::RotateLocal(rect.GetTransform(), glm::quat(glm::radians(_tapRotation)), ANIMATION_PAUSE_TIME)
            .SetEase(_pauseCurve)
            .SetTarget(this);
    }
    if (auto* tap = _tapImage.Get()) {
        auto& rect = tap->GetRectTransform();
        rect.SetSize(glm::vec2(0.0f));
        tap->Tint = FtueViewsFile::OpaqueWhite;
        FtueViewsFile::Resize(rect, _tapSize, ANIMATION_PAUSE_TIME).SetTarget(this);
        FtueViewsFile::Tint(*tap, FtueViewsFile::TransparentWhite, ANIMATION_PAUSE_TIME).SetTarget(this);
    }
}

// Last phase of a round, and also the exit animation of Hide. It starts from wherever the arrow is
// at that moment, so it also works when a round is cut short.
void FtuePointingIndicationView::AnimateOut() {
    auto* arrow = _arrowImage.Get();
    if (arrow == nullptr) {
        return;
    }
    auto& rect = arrow->GetRectTransform();
    FtueViewsFile::MoveAnchored(rect, glm::vec2(_point + _endOffset), ANIMATION_OUT_TIME)
        .SetEase(_outCurve)
        .SetTarget(this);
    FtueViewsFile::Resize(rect, _arrowSize * SIZE_MODIFIER, ANIMATION_OUT_TIME).SetEase(_outCurve).SetTarget(this);
    FtueViewsFile::Tint(*arrow, FtueViewsFile::TransparentWhite, ANIMATION_OUT_TIME).SetTarget(this);
}

// Each wait equals the length of the tweens just started, so one phase is over before the next
// animates the same properties. The loop has no exit of its own; Show and Hide end it by stopping
// _idle.
Commons::Task<> FtuePointingIndicationView::IdleCycle() {
    while (true) {
        AnimateIn();
        co_await Engine::Seconds(ANIMATION_IN_TIME);
        co_await Engine::NextFrame();
        AnimateTap();
        co_await Engine::Seconds(ANIMATION_PAUSE_TIME);
        co_await Engine::NextFrame();
        AnimateOut();
        co_await Engine::Seconds(ANIMATION_OUT_TIME);
        co_await Engine::NextFrame();
    }
}

Commons::Task<> FtuePointingIndicationView::ShowEnd() {
    co_await Engine::Seconds(ANIMATION_IN_TIME);
    co_await Engine::EndOfFrame();
    if (auto* arrow = _arrowImage.Get()) {
        arrow->RaycastTarget = false;
    }
    // The frame lets go before the hand-over, so that whatever the next behaviour waits for can be
    // tapped on the target itself. It also has to be done first because the view may not outlive
    // HandOver.
    SetFrameCatchesTarget(false);
    HandOver(false);
}

// Image and button change together: an image that still took touches with its button off would
// swallow taps meant for the target.
void FtuePointingIndicationView::SetFrameCatchesTarget(bool catches) {
    if (auto* frame = _frame.Get()) {
        frame->RaycastTarget = catches;
    }
    if (auto* button = _frameButton.Get()) {
        button->Interactable = catches;
    }
}

void FtuePointingIndicationView::OnTargetTappedEarly() {
    // Once ShowEnd has finished or been stopped, this behaviour is already handed over, and a late
    // tap must not finish the one that followed it.
    if (!_showEnd.IsRunning()) {
        return;
    }
    _showEnd.Stop();
    SetFrameCatchesTarget(false);
    Engine::Handle<Engine::GameObject> target = _target;
    // Taken before the hand-over, which may end this view.
    auto passOn = EarlyTap;
    // The hand-over comes first so that the next behaviour is already current when the tap is
    // passed on. From here only the local copies are used; a target that has died, or an unset
    // EarlyTap, lets the tap go.
    HandOver(true);
    if (auto* live = target.Get(); live != nullptr && !live->IsDestroyed() && passOn) {
        passOn(*live);
    }
}

void FtuePointingIndicationView::Hide() {
    if (auto* frame = _frame.Get()) {
        // Leaving, the arrow lets the screen take its taps again.
        frame->GetGameObject().SetActive(false);
    }
    // The cycle and its tweens end before the exit starts; otherwise they would pull the arrow's
    // place, size and tint against AnimateOut.
    _idle.Stop();
    KillTweens();
    AnimateOut();
    _hideEnd = StartRoutine(HideEnd());
}

Commons::Task<> FtuePointingIndicationView::HideEnd() {
    co_await Engine::Seconds(ANIMATION_OUT_TIME);
    co_await Engine::EndOfFrame();
    CloseAndHandOver(false);
}

// ---- interaction blocker ----

void FtueInteractionBlockerView::Describe(Engine::Fields<FtueInteractionBlockerView>& /*fields*/) {}

// Blocking lasts as long as the view exists; nothing is switched here. Block hands over at once
// and leaves the view standing, while Allow removes it, though only after the next behaviour has
// been started by the hand-over. Any other kind throws.
void FtueInteractionBlockerView::Execute(const FtueStepBehaviour& behaviour) {
    if (behaviour.Type == FtueStepBehaviourType::BlockUserInteraction) {
        HandOver(false);
        return;
    }
    if (behaviour.Type == FtueStepBehaviourType::AllowUserInteraction) {
        CloseAndHandOver(false);
        return;
    }
    throw Commons::InvalidOperationException("Wrong Behaviour Type Created!");
}

}  // namespace Zentor::Tidereach::Game
