/*
 * Keeps a shadow under its model after each animation step, and turns the model's height into a
 * fade that drives the shadow's scale and vertex alpha through two curves. Start gives the
 * renderer a mesh of its own, without which the alpha can't change, though scale and position
 * still follow. The timeline clip only stores an influence on the shadow; the next mesh update
 * multiplies it in.
 */
#include "presentation/characters/DropShadow.h"

#include <algorithm>
#include <cmath>

#include "presentation/effects/MotionMath.h"

namespace Zentor::Tidereach::Game {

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

float DropShadow::Fade(float height, float heightFade) {
    // Without a fade range there is nothing to divide by, so the shadow is full at or below 0 and
    // gone above it.
    if (heightFade <= 0.0f) {
        return height <= 0.0f ? 1.0f : 0.0f;
    }
    // With heightFade 2, a height of 0.5 gives (2 - 0.5) / 2 = 0.75; heights below 0 count as 0.
    return (heightFade - std::clamp(height, 0.0f, heightFade)) / heightFade;
}

std::uint8_t DropShadow::Alpha(float timelineInfluence, float value) {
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
    if (_affectsScale > 0.0f) {
        // _affectsScale blends the curve's input, not its result: at 0.5, a fade of 0.5 reads the
        // curve at 0.75.
        GetTransform().LocalScale = glm::vec3(baseSize * _scaleCurve.Evaluate(std::lerp(1.0f, fade, _affectsScale)));
    }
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
    // Activation comes first, since OnEnabled puts the influence back to 1 and would undo an
    // amount set before it.
    shadow->GetGameObject().SetActive(ShadowActive);
    if (ShadowActive) {
        shadow->SetTimelineInfluence(ShadowAmount);
    }
}

Engine::Playable* ShadowControlAsset::CreatePlayable(Engine::PlayableGraph& graph, Engine::GameObject& owner) {
    // The copy keeps the found shadow out of the asset's template; when no shadow is found, the
    // handle stays null and ProcessFrame does nothing.
    ShadowControlBehaviour behaviour = Template;
    behaviour.Shadow = owner.GetComponentInChildren<DropShadow>(false);
    return &graph.Create(std::move(behaviour));
}

}  // namespace Zentor::Tidereach::Game
