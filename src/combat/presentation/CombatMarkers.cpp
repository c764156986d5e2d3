/*
 * Places, switches and animates the battle's markers. MarkersPresentation looks up a live marker
 * by kind, gives it a position or an object to follow, and then calls its virtual Show. A followed
 * position is copied anew in AfterAnimation until SetPosition ends the following or the object
 * goes. The tweens are separate from that: the ally arrow starts its endless bob in Start, while
 * the enemy marker resets and replays its sequences on each showing, using the start angles
 * recorded in OnCreated.
 */
#include "combat/presentation/CombatMarkers.h"

#include <glm/gtc/quaternion.hpp>

#include "engine/tween/Tween.h"
#include "engine/ui/RectTransform.h"
#include "shell/audio/MiddlewareAudioWrapper.h"

namespace Zentor::Tidereach::Game {

namespace CombatMarkersDetail {

/// UI objects move by their rectangle; anything else by its transform.
void PlaceAt(Engine::GameObject& object, const glm::vec3& position) {
    if (auto* rect = object.GetComponent<Engine::RectTransform>()) {
        rect->SetWorldPosition(position);
    } else {
        object.GetTransform().SetPosition(position);
    }
}

Engine::Tween MoveY(Engine::RectTransform& rect, float y, double duration) {
    // Both lambdas hold a handle instead of the reference, so a step that runs after the rectangle
    // is gone reads 0 and writes nothing. The address passed to SetTarget is the one
    // ResetAnimation later kills by.
    Engine::Handle<Engine::RectTransform> handle(rect);
    return Engine::Tweens::To([handle] { return handle ? handle->AnchoredPosition.y : 0.0f; },
                              [handle](float value) {
                                  if (handle) {
                                      handle->AnchoredPosition.y = value;
                                  }
                              },
                              y, duration)
        .SetTarget(&rect)
        .SetLink(rect);
}

Engine::Tween FadeImage(Engine::UiImage& image, float alpha, double duration) {
    // Same pattern as MoveY: a lost image reads as opaque white and is not written. The target is
    // the image's address, which ResetAnimation uses to stop the fade.
    Engine::Handle<Engine::UiImage> handle(image);
    return Engine::Tweens::Fade([handle] { return handle ? handle->Tint : Engine::Color(1.0f); },
                                [handle](const Engine::Color& color) {
                                    if (handle) {
                                        handle->Tint = color;
                                    }
                                },
                                alpha, duration)
        .SetTarget(&image)
        .SetLink(image);
}

glm::quat ZRotation(float degrees) {
    return glm::angleAxis(glm::radians(degrees), glm::vec3(0.0f, 0.0f, 1.0f));
}

}  // namespace CombatMarkersDetail

void CombatMarkerBase::Show(bool show) {
    GetGameObject().SetActive(show);
}

void CombatMarkerBase::SetPosition(const glm::vec3& position) {
    // Must be dropped here, or the next AfterAnimation would carry the marker back over the object
    // it followed before.
    _followed.Reset();
    CombatMarkersDetail::PlaceAt(GetGameObject(), position);
}

void CombatMarkerBase::Follow(Engine::GameObject& followed) {
    _followed = Engine::Handle<Engine::GameObject>(followed);
    // Places the marker at once, so that when ShowOver switches it on right afterwards it already
    // stands over the object.
    AfterAnimation();
}

void CombatMarkerBase::AfterAnimation() {
    auto* followed = _followed.Get();
    // With nothing left to follow, the marker stays where it last stood; it is not hidden here.
    if (followed == nullptr || followed->IsDestroyed()) {
        return;
    }
    auto* rect = followed->GetComponent<Engine::RectTransform>();
    // The two sides are decided separately: the source by whether the followed object has a
    // rectangle, the destination by whether the marker has one.
    CombatMarkersDetail::PlaceAt(GetGameObject(), rect ? rect->WorldPosition() : followed->GetTransform().Position());
}

void SelectedAllyMarker::Describe(Engine::Fields<SelectedAllyMarker>& fields) {
    fields.Add("_arrowImage", &SelectedAllyMarker::_arrowImage)
        .Add("_speed", &SelectedAllyMarker::_speed)
        .Add("_height", &SelectedAllyMarker::_height)
        .Add("_scale", &SelectedAllyMarker::_scale);
}

void SelectedAllyMarker::Start() {
    auto* arrow = _arrowImage.Get();
    auto* rect = arrow ? arrow->GetComponent<Engine::RectTransform>() : nullptr;
    if (!rect) {
        return;
    }
    float start = rect->AnchoredPosition.y;
    // The authored y is the low point of the bob. With y at 10 and the default height of 60, the
    // arrow starts at 70 and sinks to 10.
    rect->AnchoredPosition.y = start + _height;
    // Bobs down to where it started and back, squashing a little at the bottom, for as long as it lives.
    CombatMarkersDetail::MoveY(*rect, start, _speed).SetEase(Engine::Ease::Linear).SetLoops(-1, Engine::LoopType::Yoyo);
    auto& transform = arrow->GetTransform();
    glm::vec3 squashed = transform.LocalScale;
    // Only y shrinks, so a scale of 1 goes to 0.85 by default. _speed is used as a duration: a
    // larger value bobs more slowly. The squash starts 0.15 of it late, 0.0525 at the default
    // 0.35.
    squashed.y *= _scale;
    Engine::Tweens::Scale(transform, squashed, _speed)
        .SetDelay(0.15 * _speed)
        .SetEase(Engine::Ease::Linear)
        .SetLoops(-1, Engine::LoopType::Yoyo);
}

void EnemyTargetMarker::Describe(Engine::Fields<EnemyTargetMarker>& fields) {
    fields.Add("_arrows", &EnemyTargetMarker::_arrows)
        .Add("_arrowImages", &EnemyTargetMarker::_arrowImages)
        .Add("_circleImage", &EnemyTargetMarker::_circleImage)
        .Add("_delay", &EnemyTargetMarker::_delay);
}

void EnemyTargetMarker::OnCreated() {
    // Stops at the shorter of ARROW_COUNT and the list, as the angle array has a fixed size. An
    // entry without an arrow keeps the angle 0.
    for (int index = 0; index < ARROW_COUNT && index < static_cast<int>(_arrows.size()); ++index) {
        if (auto* arrow = _arrows[index].Get()) {
            _arrowStartAngles[index] = glm::degrees(glm::eulerAngles(arrow->GetTransform().Rotation()).z);
        }
    }
}

void EnemyTargetMarker::Show(bool show) {
    CombatMarkerBase::Show(show);
    if (!show) {
        return;
    }
    // Runs on every Show(true), even if the marker is already visible, so calling it again
    // restarts the animation and posts the sound once more.
    PlayTargetAnimation();
    if (auto* audio = AudioWrapper::Instance()) {
        audio->PostEvent(SELECT_SOUND, &GetGameObject());
    }
}

void EnemyTargetMarker::ResetAnimation() {
    if (auto* circle = _circleImage.Get()) {
        // Killing comes before writing, here and for the arrows below; a tween still running would
        // overwrite the restored value on its next step.
        Engine::Tweens::Kill(circle);
        circle->Tint.a = 1.0f;
    }
    for (int index = 0; index < ARROW_COUNT && index < static_cast<int>(_arrows.size()); ++index) {
        auto* arrow = _arrows[index].Get();
        if (!arrow) {
            continue;
        }
        if (auto* rect = arrow->GetComponent<Engine::RectTransform>()) {
            Engine::Tweens::Kill(rect);
            // The same height at which the second move in PlayTargetAnimation ends, so a reset
            // arrow and a finished one stand level.
            rect->AnchoredPosition.y = 40.0f;
        }
        if (auto* parent = arrow->Parent()) {
            Engine::Tweens::Kill(&parent->GetTransform());
            parent->GetTransform().LocalRotation = CombatMarkersDetail::ZRotation(_arrowStartAngles[index]);
        }
        if (index < static_cast<int>(_arrowImages.size())) {
            if (auto* image = _arrowImages[index].Get()) {
                Engine::Tweens::Kill(image);
                image->Tint.a = 1.0f;
            }
        }
    }
}

// Each arrow gets one sequence for its movement and another for its image, both timed from _delay.
// At the default 0.5 the movement takes 0.5 + 0.5 = 1.0 and the fades 0.5 + 0.45 + 0.175 = 1.125,
// so the images are still fading when the arrows have come to rest.
void EnemyTargetMarker::PlayTargetAnimation() {
    ResetAnimation();
    double delay = _delay;
    for (int index = 0; index < ARROW_COUNT && index < static_cast<int>(_arrows.size()); ++index) {
        auto* arrow = _arrows[index].Get();
        if (!arrow) {
            continue;
        }
        if (auto* rect = arrow->GetComponent<Engine::RectTransform>()) {
            auto move = Engine::Tweens::NewSequence(*rect);
            move.Append(CombatMarkersDetail::MoveY(*rect, 60.0f, delay));
            move.Append(CombatMarkersDetail::MoveY(*rect, 40.0f, delay));
            if (auto* parent = arrow->Parent()) {
                auto& turning = parent->GetTransform();
                float angle = _arrowStartAngles[index];
                // Joined after the second move, so the turn accompanies the way back to 40. From a
                // start angle of 45 it ends at -45.
                move.Join(Engine::Tweens::RotateLocal(turning, CombatMarkersDetail::ZRotation(angle - 90.0f), delay));
                Engine::Handle<Engine::GameObject> turned(*parent);
                // Puts the start angle back once the turn is over. The handle covers a parent
                // destroyed before then.
                move.AppendCallback([turned, angle] {
                    if (turned) {
                        turned->GetTransform().LocalRotation = CombatMarkersDetail::ZRotation(angle);
                    }
                });
            }
        }
        if (index < static_cast<int>(_arrowImages.size())) {
            if (auto* image = _arrowImages[index].Get()) {
                auto fade = Engine::Tweens::NewSequence(*image);
                fade.Append(CombatMarkersDetail::FadeImage(*image, 0.3f, delay));
                fade.Append(CombatMarkersDetail::FadeImage(*image, 1.0f, 0.9 * delay));
                fade.Append(CombatMarkersDetail::FadeImage(*image, 0.3f, 0.35 * delay));
                if (auto* circle = _circleImage.Get()) {
                    // The circle fades only alongside an arrow image's last step, so without any
                    // arrow image it keeps its full alpha.
                    fade.Join(CombatMarkersDetail::FadeImage(*circle, 0.3f, 0.35 * delay));
                }
            }
        }
    }
}

MarkersPresentation::MarkersPresentation(CombatMarkerBase* activeCharacter, CombatMarkerBase* selectedAlly,
                                         CombatMarkerBase* selectedEnemy)
    : _markers{{MarkerType::ActiveCharacter, activeCharacter},
               {MarkerType::SelectedAlly, selectedAlly},
               {MarkerType::SelectedEnemy, selectedEnemy}} {
    HideAllMarkers();
}

CombatMarkerBase* MarkersPresentation::Marker(MarkerType type) const {
    auto found = _markers.find(type);
    if (found == _markers.end()) {
        return nullptr;
    }
    auto* marker = found->second.Get();
    // Callers get null for a marker that is gone and do nothing, so showing or hiding it passes
    // silently.
    return marker && !marker->IsDestroyed() ? marker : nullptr;
}

void MarkersPresentation::Show(MarkerType type, const glm::vec3& position) {
    if (auto* marker = Marker(type)) {
        // The position comes first because showing the enemy marker also starts its animation and
        // sound.
        marker->SetPosition(position);
        marker->Show(true);
    }
}

void MarkersPresentation::ShowOver(MarkerType type, Engine::GameObject& followed) {
    if (auto* marker = Marker(type)) {
        marker->Follow(followed);
        marker->Show(true);
    }
}

void MarkersPresentation::Hide(MarkerType type) {
    if (auto* marker = Marker(type)) {
        marker->Show(false);
    }
}

void MarkersPresentation::HideAllMarkers() {
    Hide(MarkerType::ActiveCharacter);
    Hide(MarkerType::SelectedAlly);
    Hide(MarkerType::SelectedEnemy);
}

}  // namespace Zentor::Tidereach::Game
