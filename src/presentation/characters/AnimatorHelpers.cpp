/*
 * Small components that dress a character figure: upgrade effects, a drop shadow, random animator
 * values, mesh copying and preview targets. Two paths run across them. An animation event reaches
 * CharacterAnimationEventReciever, which publishes LevelUpCompleteMessage, and LevelUpEffect
 * closes its star-up ring on it. A timeline's ShadowControlBehaviour switches a DropShadow on or
 * off and sets its influence, which the shadow later turns into vertex alpha.
 */
#include "presentation/characters/AnimatorHelpers.h"

#include <algorithm>
#include <cmath>

#include "engine/animation/AnimationClip.h"
#include "engine/core/World.h"
#include "foundation/modules/ServiceLocator.h"
#include "presentation/characters/CharacterView.h"
#include "presentation/characters/RecolorableEffect.h"
#include "presentation/effects/EffectRandom.h"
#include "presentation/effects/MotionMath.h"
#include "shell/audio/MiddlewareAudioWrapper.h"
#include "shell/messaging/MessengerService.h"

namespace Zentor::Tidereach::Game {

void LevelUpEffect::Describe(Engine::Fields<LevelUpEffect>& fields) {
    fields.Add("_levelUpDirector", &LevelUpEffect::_levelUpDirector)
        .Add("_particleSystem", &LevelUpEffect::_particleSystem)
        .Add("_starUpDirector", &LevelUpEffect::_starUpDirector)
        .Add("_enterTimeline", &LevelUpEffect::_enterTimeline)
        .Add("_exitTimeline", &LevelUpEffect::_exitTimeline);
}

void LevelUpEffect::OnEnabled() {
    // One lifetime holds both subscriptions for as long as the effect is enabled; OnDisabled drops
    // it, so enabling again does not leave two sets listening.
    _subscriptions = std::make_unique<Commons::Lifetime>();
    if (auto* hub = Commons::ServiceLocator<MessengerService>::TryService()) {
        hub->Subscribe<LevelUpCompleteMessage>(*_subscriptions,
                                               [this](const LevelUpCompleteMessage&) { PlayLevelUpComplete(); });
        hub->Subscribe<LevelUpMessage>(*_subscriptions,
                                       [this](const LevelUpMessage& message) { LevelUp(message.Type); });
    }
    if (auto* director = _starUpDirector.Get()) {
        director->GetGameObject().SetActive(false);
    }
}

void LevelUpEffect::OnDisabled() {
    _subscriptions.reset();
}

// StarUp opens the ring, which stays open until PlayLevelUpComplete; LevelUp needs no closing, and
// Ascend does nothing here. The StarUp sound is posted even when no director is set.
void LevelUpEffect::LevelUp(Type type) {
    switch (type) {
        case Type::StarUp:
            if (auto* director = _starUpDirector.Get()) {
                _starUpOpen = true;
                director->GetGameObject().SetActive(true);
                director->Play(Engine::AnimationLibrary::Shared().FindTimeline(_enterTimeline));
            }
            if (auto* audio = AudioWrapper::Instance()) {
                audio->PostEvent(UPGRADE_SOUND);
            }
            break;
        case Type::LevelUp:
            if (auto* director = _levelUpDirector.Get()) {
                // Rewound first, so that a repeated level-up plays from the start.
                director->SetTime(0.0);
                director->Play();
            }
            if (auto* particles = _particleSystem.Get()) {
                particles->Play();
            }
            break;
        case Type::Ascend:
            break;
    }
}

void LevelUpEffect::PlayLevelUpComplete() {
    // Any upgrade motion of the figure ends with this cue; only a ring that is open closes.
    if (!_starUpOpen) {
        return;
    }
    // Cleared before the exit plays, so a further cue does not start it again.
    _starUpOpen = false;
    if (auto* director = _starUpDirector.Get()) {
        director->Play(Engine::AnimationLibrary::Shared().FindTimeline(_exitTimeline));
    }
}

// Collected on the first call and kept. The flag marks the search as done, so a figure without
// recolorable parts is not searched again, and parts added later are not picked up. Setup runs on
// each effect before SetColor reaches it.
const std::vector<Engine::Handle<RecolorableEffect>>& LevelUpEffect::GetRecolorables() {
    if (!_recolorablesCollected) {
        _recolorablesCollected = true;
        for (auto* effect : GetGameObject().GetComponentsInChildren<RecolorableEffect>(true)) {
            effect->Setup();
            _recolorables.emplace_back(effect);
        }
    }
    return _recolorables;
}

void LevelUpEffect::SetColor(CharacterColor heroColor) {
    for (const auto& effect : GetRecolorables()) {
        if (effect && !effect->IsDestroyed()) {
            effect->SetColor(heroColor);
        }
    }
}

void CharacterAnimationEventReciever::OnCreated() {
    auto* animator = GetComponent<Engine::Animator>();
    if (!animator) {
        return;
    }
    animator->EventFired.Subscribe(*this, [this](const Engine::AnimationEventData& event) {
        if (event.Name == LEVEL_UP_COMPLETE_EVENT) {
            LevelUpComplete();
        }
    });
}

void CharacterAnimationEventReciever::LevelUpComplete() {
    if (auto* hub = Commons::ServiceLocator<MessengerService>::TryService()) {
        // The message names no figure, so each LevelUpEffect that listens must tell by its own
        // _starUpOpen whether it has a ring to close.
        hub->Publish(LevelUpCompleteMessage());
    }
}

void DropShadow::Describe(Engine::Fields<DropShadow>& fields) {
    fields.Add("baseSize", &DropShadow::baseSize)
        .Add("heightFade", &DropShadow::heightFade)
        .Add("model", &DropShadow::model)
        .Add("_affectsScale", &DropShadow::_affectsScale)
        .Add("_affectsOpacity", &DropShadow::_affectsOpacity)
        .Add("_meshRenderer", &DropShadow::_meshRenderer)
        .Add("_groundHeight", &DropShadow::_groundHeight);
    fields.AddSetter<std::vector<glm::vec2>>("_scaleCurve",
                                             [](DropShadow& shadow, const std::vector<glm::vec2>& points) {
                                                 shadow._scaleCurve = MotionMath::PolylineCurve(points);
                                             });
    fields.AddSetter<std::vector<glm::vec2>>("_opacityCurve",
                                             [](DropShadow& shadow, const std::vector<glm::vec2>& points) {
                                                 shadow._opacityCurve = MotionMath::PolylineCurve(points);
                                             });
}

// Gives 1 on the ground, falling evenly to 0 at heightFade: height 0.5 with heightFade 2 gives (2
// - 0.5) / 2 = 0.75. A heightFade of 0 would divide by zero and a negative one would hand clamp
// reversed bounds, so both become a plain switch: full at height 0 or below, none above.
float DropShadow::Fade(float height, float heightFade) {
    if (heightFade <= 0.0f) {
        return height <= 0.0f ? 1.0f : 0.0f;
    }
    return (heightFade - std::clamp(height, 0.0f, heightFade)) / heightFade;
}

std::uint8_t DropShadow::Alpha(float timelineInfluence, float value) {
    // Clamping before the cast keeps the result within a byte. Rounding goes up: 0.5 gives 127.5
    // and so 128, and a value just above 0 still gives 1.
    return static_cast<std::uint8_t>(std::ceil(std::clamp(timelineInfluence * value, 0.0f, 1.0f) * 255.0f));
}

void DropShadow::Start() {
    if (!_meshRenderer) {
        _meshRenderer = GetComponent<Engine::MeshRenderer>();
    }
    if (auto* renderer = _meshRenderer.Get()) {
        // The shadow's own copy, so that its vertex colours are its alone.
        _mesh = std::make_shared<Engine::Mesh>(renderer->GetMesh());
        renderer->CustomMesh = _mesh;
    }
}

void DropShadow::OnEnabled() {
    _timelineInfluence = 1.0f;
}

void DropShadow::UpdateMesh(float opacityAffects) {
    if (!_mesh) {
        return;
    }
    std::uint8_t alpha = Alpha(_timelineInfluence, opacityAffects);
    for (auto& vertex : _mesh->EditVertices()) {
        vertex.Color = {255, 255, 255, alpha};
    }
}

void DropShadow::AfterAnimation() {
    auto* figure = model.Get();
    if (!figure) {
        return;
    }
    glm::vec3 position = figure->GetTransform().Position();
    float fade = Fade(position.y, heightFade);
    // The lerp sets how strongly height counts: with fade 0.75 and _affectsScale 0.5 the curve is
    // read at 0.875, and with _affectsScale 1 at 0.75 itself. At 0 or less the scale is left
    // untouched.
    if (_affectsScale > 0.0f) {
        GetTransform().LocalScale = glm::vec3(baseSize * _scaleCurve.Evaluate(std::lerp(1.0f, fade, _affectsScale)));
    }
    // The vertex alpha is written only in this branch, so with _affectsOpacity at 0 the timeline's
    // influence changes nothing in the mesh.
    if (_affectsOpacity > 0.0f) {
        UpdateMesh(_opacityCurve.Evaluate(std::lerp(1.0f, fade, _affectsOpacity)));
    }
    GetTransform().SetPosition({position.x, _groundHeight, position.z});
}

void ShadowControlBehaviour::ProcessFrame(Engine::Playable& /*playable*/, const Engine::FrameData& /*frame*/,
                                          Engine::GameObject* /*bound*/) {
    auto* shadow = Shadow.Get();
    if (!shadow || shadow->IsDestroyed()) {
        return;
    }
    shadow->GetGameObject().SetActive(ShadowActive);
    if (ShadowActive) {
        // Written after SetActive: when switching the object on enables the shadow, OnEnabled puts
        // the influence back to 1 and would wipe out a value set earlier.
        shadow->SetTimelineInfluence(ShadowAmount);
    }
}

Engine::Playable* ShadowControlAsset::CreatePlayable(Engine::PlayableGraph& graph, Engine::GameObject& owner) {
    ShadowControlBehaviour behaviour = Template;
    behaviour.Shadow = owner.GetComponentInChildren<DropShadow>(false);
    return &graph.Create(std::move(behaviour));
}

void SetRandomCycleOffset::OnStateEnter(Engine::Animator& animator, const Engine::AnimatorStateInfo& /*state*/) {
    animator.SetFloat(PARAMETER, EffectRandom::Range(0.0f, 1.0f));
}

void SetRandomNumberOnAnimator::Describe(Engine::Fields<SetRandomNumberOnAnimator>& /*fields*/) {}

void SetRandomNumberOnAnimator::Start() {
    _animators.clear();
    for (auto* animator : GetGameObject().GetComponentsInChildren<Engine::Animator>(false)) {
        if (animator->Controller() && animator->HasParameter(PARAMETER)) {
            _animators.emplace_back(animator);
        }
    }
}

void SetRandomNumberOnAnimator::Update() {
    Step();
}

// Counts calls down and sets new values at the end. A drawn 3 makes the next three calls return
// early and the fourth set values; a drawn 0 sets them again on the very next call. The animators
// share the countdown, but each gets its own random number.
void SetRandomNumberOnAnimator::Step() {
    int wait = _framesToWait;
    _framesToWait = wait - 1;
    if (wait > 0) {
        return;
    }
    for (const auto& animator : _animators) {
        if (animator && !animator->IsDestroyed() && animator->GetGameObject().IsActiveInHierarchy()) {
            animator->SetFloat(PARAMETER, EffectRandom::Range(0.0f, 1.0f));
        }
    }
    // Range stays below its maximum, but the clamp guards the float's rounding at the top.
    _framesToWait = std::min(5, static_cast<int>(EffectRandom::Range(0.0f, 6.0f)));
}

void MeshTransfer::Describe(Engine::Fields<MeshTransfer>& fields) {
    fields.Add("to", &MeshTransfer::to).Add("from", &MeshTransfer::from);
}

void MeshTransfer::Start() {
    // AfterAnimation passes over targets without a CustomMesh, so they get one here; a mesh that
    // is already set is kept.
    for (const auto& target : to) {
        if (target && !target->CustomMesh) {
            target->CustomMesh = std::make_shared<Engine::Mesh>();
        }
    }
}

void MeshTransfer::AfterAnimation() {
    auto* source = from.Get();
    if (!source) {
        return;
    }
    const auto& vertices = source->GetMesh().Vertices();
    for (const auto& target : to) {
        // The source may stand in the list itself; it is skipped, since the copy must not write
        // into the range it reads.
        if (target && target->CustomMesh && target.Get() != source) {
            auto& mesh = *target->CustomMesh;
            // Equal vertex counts are taken to mean the same mesh, and only the vertices are
            // refreshed. Otherwise, as when Start has just put in a new mesh, the whole source
            // mesh is copied.
            if (mesh.Vertices().size() == vertices.size()) {
                std::ranges::copy(vertices, mesh.EditVertices().begin());
            } else {
                target->CustomMesh = std::make_shared<Engine::Mesh>(source->GetMesh());
            }
        }
    }
}

void ShowDummyCharacter(Engine::MeshRenderer& mesh, const Engine::Color& color, bool shown) {
    mesh.SetColor(color);
    mesh.SetEnabled(shown);
}

// The hierarchy decides which targets exist and _targets is only a list made from it, so this must
// run after a target is added or removed.
void MultiTargetPreview::CollectTargets() {
    _targets.clear();
    for (auto* target : GetGameObject().GetComponentsInChildren<TargetView>(true)) {
        if (!target->IsDestroyed()) {
            _targets.emplace_back(target);
        }
    }
    if (auto* character = _character.Get()) {
        // A copy: the preview keeps its own list for its lines.
        character->SetTargets(std::make_shared<std::vector<Engine::Handle<TargetView>>>(_targets));
    }
}

void MultiTargetPreview::Validate() {
    _character = GetGameObject().GetComponentInParent<CharacterView>();
    CollectTargets();
    if (_targets.empty()) {
        AddTarget();
    }
}

void MultiTargetPreview::AddTarget() {
    if (!_character) {
        return;
    }
    // The first target sits on this object itself; later ones become children placed by
    // PositionByAmount.
    if (_targets.empty()) {
        if (!GetComponent<TargetView>()) {
            CreateTargetViewAtObject(GetGameObject());
        }
        CollectTargets();
        return;
    }
    AddTarget(PositionByAmount(static_cast<int>(_targets.size())));
}

void MultiTargetPreview::AddTarget(const glm::vec3& position) {
    if (!_character || static_cast<int>(_targets.size()) >= MAX_PREVIEW) {
        return;
    }
    auto& target = Engine::CreateObject("Preview Target", &GetGameObject());
    target.GetTransform().SetPosition(position);
    target.GetTransform().SetRotation(GetTransform().Rotation());
    CreateTargetViewAtObject(target);
    CollectTargets();
}

// The last remaining target cannot be removed. The handle is copied out before pop_back ends the
// element it came from.
void MultiTargetPreview::RemoveTarget() {
    if (_targets.size() <= 1) {
        return;
    }
    auto last = _targets.back();
    _targets.pop_back();
    if (auto* target = last.Get()) {
        target->GetGameObject().GetWorld().Destroy(target->GetGameObject());
    }
    CollectTargets();
    // The destroyed one goes at the end of the frame; until then it must not count.
    std::erase_if(_targets, [](const auto& target) { return !target || target->IsDestroyed(); });
    if (auto* character = _character.Get()) {
        // A copy: the preview keeps its own list for its lines.
        character->SetTargets(std::make_shared<std::vector<Engine::Handle<TargetView>>>(_targets));
    }
}

TargetView& MultiTargetPreview::CreateTargetViewAtObject(Engine::GameObject& object) {
    auto& view = object.AddComponent<PreviewCharacterView>();
    view.Setup(0.5f, 1);
    // a column as wide and tall as the target's data, standing on the object
    auto& body = Engine::CreateObject("Dummy", &object);
    // Half the cylinder's height of 1, so that its foot rests at the object's origin.
    body.GetTransform().LocalPosition = {0.0f, 0.5f, 0.0f};
    auto& mesh = body.AddComponent<Engine::MeshRenderer>();
    mesh.Shape = Engine::MeshShape::Cylinder;
    mesh.Size = {1.0f, 1.0f, 1.0f};
    ShowDummyCharacter(mesh, _color, true);
    return view;
}

// Here amount is the number of targets already present: the second goes half of _width to the left
// and the third as far to the right, so with _width 2 they stand 1 to either side. Other counts
// give the object's own position.
glm::vec3 MultiTargetPreview::PositionByAmount(int amount) const {
    const auto& transform = GetTransform();
    glm::vec3 position = transform.Position();
    if (amount == 1) {
        return position - transform.Right() * _width * 0.5f;
    }
    if (amount == 2) {
        return position + transform.Right() * _width * 0.5f;
    }
    return position;
}

void ToggleStaticAtRuntime::Describe(Engine::Fields<ToggleStaticAtRuntime>& fields) {
    fields.Add("_shouldBeStatic", &ToggleStaticAtRuntime::_shouldBeStatic);
}

void ToggleStaticAtRuntime::OnCreated() {
    // Applied once, at creation; changing the field afterwards does not reach the object from
    // here.
    GetGameObject().SetStatic(_shouldBeStatic);
}

}  // namespace Zentor::Tidereach::Game
