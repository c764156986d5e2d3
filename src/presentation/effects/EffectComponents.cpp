/*
 * Recolours spawned effects, flies projectiles and draws ribbons. Projectile code is driven from
 * outside: Setup fixes the end points, target and index, then UpdateLerping places the bolt and
 * UpdateDamage publishes its hit. The line and the trail each gather world-space points and
 * rebuild their mesh in AfterAnimation. Both take the same route: a mesh kept on the MeshRenderer
 * is built to face the camera, then moved into the object's own space.
 */
#include "presentation/effects/EffectComponents.h"

#include <glm/common.hpp>

#include "engine/animation/AnimationClip.h"
#include "engine/core/World.h"
#include "foundation/modules/ServiceLocator.h"
#include "presentation/characters/RecolorableEffect.h"
#include "presentation/cues/CueMessages.h"
#include "presentation/effects/MotionMath.h"
#include "shell/cameras/MainCamera.h"
#include "shell/messaging/MessengerService.h"

namespace Zentor::Tidereach::Game {

namespace EffectComponentsParts {

// Ribbons turn towards this point. In a world without a main camera they face a fixed spot ten
// units down the negative z axis, so building still works.
glm::vec3 CameraPosition(Engine::World& world) {
    auto* camera = FindMainCamera(world);
    return camera ? camera->GetTransform().Position() : glm::vec3(0.0f, 0.0f, -10.0f);
}

Engine::Mesh& RibbonMesh(Engine::MeshRenderer& renderer) {
    // The mesh is made once and then refilled, so drawing a ribbon again allocates no new mesh
    // object. The renderer owns it, and a mesh already set there is the one written over.
    if (!renderer.CustomMesh) {
        renderer.CustomMesh = std::make_shared<Engine::Mesh>();
    }
    return *renderer.CustomMesh;
}

/// Moves a mesh built in world space into the object's own space, where its renderer draws it.
void IntoLocalSpace(const Engine::GameObject& object, Engine::Mesh& mesh) {
    // Run this exactly once after each rebuild: the vertices are changed in place, so a second
    // pass would apply the transform to positions that are already local.
    glm::mat4 toLocal = object.GetTransform().WorldToLocalMatrix();
    for (auto& vertex : mesh.EditVertices()) {
        vertex.Position = glm::vec3(toLocal * glm::vec4(vertex.Position, 1.0f));
    }
}

}  // namespace EffectComponentsParts

void InstantiatableEffect::FindAndSetupEffects() {
    if (_effectsFound) {
        return;
    }
    // The search runs once, so a recolourable part added below the effect later is neither set up
    // nor coloured.
    _effectsFound = true;
    for (auto* effect : GetGameObject().GetComponentsInChildren<RecolorableEffect>(true)) {
        effect->Setup();
        _recolorableEffects.emplace_back(effect);
    }
}

void InstantiatableEffect::SetColor(CharacterColor characterColor) {
    FindAndSetupEffects();
    _color = characterColor;
    for (const auto& effect : _recolorableEffects) {
        // The parts are held by handle, so one destroyed since the search is skipped here.
        if (auto* alive = effect.Get()) {
            alive->SetColor(characterColor);
        }
    }
}

void ProjectileEffect::Setup(Engine::GameObject* spawnPosition, Engine::GameObject* aimPoint,
                             const EffectTarget& target, std::int32_t index) {
    if (auto* from = _fromPosition.Get(); from && spawnPosition) {
        from->GetTransform().SetPosition(spawnPosition->GetTransform().Position());
    }
    if (auto* to = _toPosition.Get(); to && aimPoint) {
        to->GetTransform().SetPosition(aimPoint->GetTransform().Position());
    }
    _spawnPosition = spawnPosition;
    _target = target;
    _index = index;
    // Rearms the hit, so an instance that is set up again for a new flight can land its damage
    // again.
    _hasSentDamage = false;
}

void ProjectileEffect::UpdateLerping(float lerp, const glm::vec3& extraOffset, bool snapFrom, bool snapTo) {
    auto* projectile = _projectile.Get();
    auto* from = _fromPosition.Get();
    auto* to = _toPosition.Get();
    if (!projectile || !from || !to) {
        return;
    }
    if (auto* spawn = _spawnPosition.Get(); spawn && snapFrom) {
        from->GetTransform().SetPosition(spawn->GetTransform().Position());
    }
    // A target destroyed in flight leaves the to point where it last was: the bolt lands there.
    if (auto* hit = _target.HitPosition.Get(); hit && snapTo) {
        to->GetTransform().SetPosition(hit->GetTransform().Position());
    }
    // Read only after both snaps, so the bolt follows end points that moved in this same call.
    glm::vec3 start = from->GetTransform().Position();
    glm::vec3 end = to->GetTransform().Position();
    // The offset is added after the mix and so is not scaled by lerp. Going from x = 0 to x = 10,
    // a lerp of 1.2 with an x offset of 1 puts the bolt at 13.
    projectile->GetTransform().SetPosition(glm::mix(start, end, lerp) + extraOffset);
    // Coinciding end points give no direction to look along, so the last rotation stays. The bolt
    // faces along the straight line between the points, whatever extraOffset adds.
    if (_rotateTowards && end != start) {
        projectile->GetTransform().SetRotation(MotionMath::LookRotation(end - start));
    }
}

void ProjectileEffect::UpdateDamage(bool triggerDamage, bool running) {
    if (triggerDamage && !_hasSentDamage && running) {
        if (auto* hub = Commons::ServiceLocator<MessengerService>::TryService()) {
            hub->Publish(TriggerDamageOnTargetMessage(_index));
        }
    }
    // Follows the trigger even when nothing was published. Calls with true, true, false, true
    // publish on the first and the fourth; a trigger that rises while not running, or without a
    // messenger, is used up and not sent later.
    _hasSentDamage = triggerDamage;
}

void VariedProjectile::Describe(Engine::Fields<VariedProjectile>& fields) {
    // The template version registers the inherited fields against VariedProjectile, so content can
    // set them on this type as well.
    DescribeProjectile(fields);
    fields.Add("_timelineDirector", &VariedProjectile::_timelineDirector)
        .Add("_variations", &VariedProjectile::_variations);
}

void VariedProjectile::Setup(Engine::GameObject* spawnPosition, Engine::GameObject* aimPoint,
                             const EffectTarget& target, std::int32_t index) {
    auto* director = _timelineDirector.Get();
    // An index outside the list, such as -1, or 3 with three variations, leaves the director on
    // the timeline it already has.
    if (director && index >= 0 && static_cast<std::size_t>(index) < _variations.size()) {
        director->SetTimeline(Engine::AnimationLibrary::Shared().FindTimeline(_variations[index]));
    }
    ProjectileEffect::Setup(spawnPosition, aimPoint, target, index);
}

void LineRenderer::Describe(Engine::Fields<LineRenderer>& fields) {
    fields.AddSetter<std::vector<glm::vec3>>(
        "Positions", [](LineRenderer& line, const std::vector<glm::vec3>& points) { line.SetPositions(points); });
    fields.Add("Width", &LineRenderer::Width).Add("Color", &LineRenderer::Color);
}

void LineRenderer::SetPositions(std::span<const glm::vec3> positions) {
    // Copies the points, so the caller's storage may go away afterwards. The ribbon changes at the
    // next AfterAnimation.
    _positions.assign(positions.begin(), positions.end());
}

void LineRenderer::AfterAnimation() {
    // Rebuilt even when the points are unchanged, because the result also depends on the camera's
    // position and on the object's transform.
    std::vector<Engine::LinePoint> points;
    points.reserve(_positions.size());
    for (const auto& position : _positions) {
        points.push_back({position, Width, Color});
    }
    DrawRibbonInto(GetGameObject(), points);
}

void TrailRenderer::Describe(Engine::Fields<TrailRenderer>& fields) {
    // These settings live inside _trail and not in members of the component, so each one needs a
    // setter that writes through to it.
    fields.AddSetter<float>("Lifetime", [](TrailRenderer& trail, float value) { trail._trail.Lifetime = value; });
    fields.AddSetter<float>("MinimumDistance",
                            [](TrailRenderer& trail, float value) { trail._trail.MinimumDistance = value; });
    fields.AddSetter<float>("StartWidth", [](TrailRenderer& trail, float value) { trail._trail.StartWidth = value; });
    fields.AddSetter<float>("EndWidth", [](TrailRenderer& trail, float value) { trail._trail.EndWidth = value; });
    fields.AddSetter<Engine::Color>("StartColor",
                                    [](TrailRenderer& trail, Engine::Color value) { trail._trail.StartColor = value; });
    fields.AddSetter<Engine::Color>("EndColor",
                                    [](TrailRenderer& trail, Engine::Color value) { trail._trail.EndColor = value; });
}

void TrailRenderer::AfterAnimation() {
    auto& world = GetGameObject().GetWorld();
    double now = world.Time().Time;
    // Points are recorded and expired before the renderer is looked up, so the trail keeps its
    // history while there is nothing to draw it. One time value serves all three steps, so ages
    // agree within a frame.
    _trail.AddPoint(GetTransform().Position(), now);
    _trail.Expire(now);
    auto* renderer = GetComponent<Engine::MeshRenderer>();
    if (!renderer) {
        return;
    }
    auto& mesh = EffectComponentsParts::RibbonMesh(*renderer);
    _trail.Build(EffectComponentsParts::CameraPosition(world), now, mesh);
    EffectComponentsParts::IntoLocalSpace(GetGameObject(), mesh);
}

void TrailRendererClear::Describe(Engine::Fields<TrailRendererClear>& fields) {
    fields.Add("_trailRenderer", &TrailRendererClear::_trailRenderer);
}

void TrailRendererClear::AfterAnimation() {
    if (_cleared) {
        return;
    }
    if (auto* trail = _trailRenderer.Get()) {
        trail->Clear();
    }
    // Set even when the handle is empty: the clearing is tried once for each time the component is
    // enabled.
    _cleared = true;
}

void DrawRibbonInto(Engine::GameObject& object, std::span<const Engine::LinePoint> worldPoints) {
    auto* renderer = object.GetComponent<Engine::MeshRenderer>();
    if (!renderer) {
        return;
    }
    auto& mesh = EffectComponentsParts::RibbonMesh(*renderer);
    Engine::BuildRibbon(worldPoints, EffectComponentsParts::CameraPosition(object.GetWorld()), mesh);
    EffectComponentsParts::IntoLocalSpace(object, mesh);
}

}  // namespace Zentor::Tidereach::Game
