/*
 * Turns clip settings into per-frame changes on effect objects. When a graph is built,
 * CreatePlayable finds the objects to drive, copies the starting values into a behaviour and hands
 * it to the graph; from then on ProcessFrame writes the behaviour's current values to those
 * objects. Where the object to drive is missing, ProcessFrame does nothing. Running and preview
 * playback differ in places: the running game writes to a renderer's own material and reads the
 * ability result's targets, while a preview uses the shared material and the ability's targets.
 */
#include "presentation/effects/EffectClips.h"

#include <glm/common.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/core/World.h"
#include "engine/particles/ParticleSystem.h"
#include "presentation/effects/MotionMath.h"

namespace Zentor::Tidereach::Game {

namespace EffectClipsParts {

/// Remembers the copy of a renderer's material that belongs to that renderer alone, so that a second timeline
/// build reuses it rather than copying again.
class RendererMaterialInstance : public Engine::Component {
public:
    std::shared_ptr<Engine::Material> Instance;
};

Engine::Material* OwnMaterial(Engine::MeshRenderer& renderer) {
    if (!renderer.Surface) {
        return nullptr;
    }
    auto& object = renderer.GetGameObject();
    auto* marker = object.GetComponent<RendererMaterialInstance>();
    if (!marker) {
        marker = &object.AddComponent<RendererMaterialInstance>();
    }
    // On the first call Instance is null, so Surface is copied and replaced by the copy; on the
    // next call the two match and the copy is reused. If the renderer is given a different
    // material in between, they differ again and that one is copied.
    if (marker->Instance != renderer.Surface) {
        marker->Instance = renderer.Surface->Copy();
        renderer.Surface = marker->Instance;
    }
    return marker->Instance.get();
}

template <class T>
Engine::Handle<T> ComponentOn(Engine::GameObject* object) {
    // A null object gives an empty handle, so an unresolved reference ends as a clip that does
    // nothing.
    return object ? Engine::Handle<T>(object->GetComponent<T>()) : Engine::Handle<T>();
}

}  // namespace EffectClipsParts

// The result refers to a list inside the caster, so it must not be used after the caster is gone.
const std::vector<EffectTarget>& CasterTargets(const EffectCaster& caster, bool running) {
    return running ? caster.ResultTargets : caster.AbilityTargets;
}

void EffectMaterialBehaviour::ProcessFrame(Engine::Playable& /*playable*/, const Engine::FrameData& frame,
                                           Engine::GameObject* /*bound*/) {
    auto* renderer = _renderer.Get();
    if (!renderer) {
        return;
    }
    // A write to a shared material shows on every renderer that uses it; the running game avoids
    // this with a copy.
    Engine::Material* material = frame.Running ? EffectClipsParts::OwnMaterial(*renderer) : renderer->Surface.get();
    if (!material) {
        return;
    }
    material->Properties.SetFloat("_Fade", Fade);
    material->Properties.SetFloat("_Timing", Timing);
    material->Properties.SetFloat("_Shift", Shift);
}

Engine::Playable* EffectMaterialAsset::CreatePlayable(Engine::PlayableGraph& graph, Engine::GameObject& /*owner*/) {
    EffectMaterialBehaviour behaviour;
    behaviour._renderer = EffectClipsParts::ComponentOn<Engine::MeshRenderer>(renderer.Resolve(graph));
    behaviour.Fade = Fade;
    behaviour.Timing = Timing;
    behaviour.Shift = Shift;
    return &graph.Create(std::move(behaviour));
}

void EffectTransformationBehaviour::ProcessFrame(Engine::Playable& /*playable*/, const Engine::FrameData& /*frame*/,
                                                 Engine::GameObject* /*bound*/) {
    auto* target = _target.Get();
    if (!target || target->IsDestroyed()) {
        return;
    }
    // SetActive is called just on a change of state; the transform below is written even while the
    // object is inactive.
    if (target->IsActiveSelf() != Active) {
        target->SetActive(Active);
    }
    auto& transform = target->GetTransform();
    transform.LocalPosition = Position;
    transform.SetLocalEulerAngles(Rotation);
    transform.LocalScale = Scale;
}

Engine::Playable* EffectTransformationAsset::CreatePlayable(Engine::PlayableGraph& graph,
                                                            Engine::GameObject& /*owner*/) {
    EffectTransformationBehaviour behaviour;
    behaviour._target = target.Resolve(graph);
    behaviour.Active = Active;
    behaviour.Position = Position;
    behaviour.Rotation = Rotation;
    behaviour.Scale = Scale;
    return &graph.Create(std::move(behaviour));
}

void MaterialPropertiesBehaviour::ProcessFrame(Engine::Playable& /*playable*/, const Engine::FrameData& /*frame*/,
                                               Engine::GameObject* /*bound*/) {
    if (auto* properties = _materialProperties.Get()) {
        properties->SetValue(value);
    }
}

Engine::Playable* MaterialPropertiesAsset::CreatePlayable(Engine::PlayableGraph& graph, Engine::GameObject& /*owner*/) {
    MaterialPropertiesBehaviour behaviour;
    // The Game:: prefix is needed because the field MaterialProperties hides the type of that name
    // inside this struct.
    behaviour._materialProperties =
        EffectClipsParts::ComponentOn<Game::MaterialProperties>(MaterialProperties.Resolve(graph));
    behaviour.value = value;
    return &graph.Create(std::move(behaviour));
}

void ProjectileControlBehaviour::ProcessFrame(Engine::Playable& /*playable*/, const Engine::FrameData& frame,
                                              Engine::GameObject* /*bound*/) {
    auto* projectile = _projectile.Get();
    if (!projectile) {
        return;
    }
    // The flight is updated first, so UpdateDamage runs with the projectile already moved for this
    // frame.
    projectile->UpdateLerping(lerp, _extraOffset, snapFrom, snapTo);
    projectile->UpdateDamage(triggerDamage, frame.Running);
}

Engine::Playable* ProjectileControlAsset::CreatePlayable(Engine::PlayableGraph& graph, Engine::GameObject& owner) {
    ProjectileControlBehaviour behaviour;
    behaviour._projectile = owner.GetComponent<ProjectileEffect>();
    behaviour.lerp = lerp;
    behaviour._extraOffset = _extraOffset;
    behaviour.snapFrom = snapFrom;
    behaviour.snapTo = snapTo;
    behaviour.triggerDamage = triggerDamage;
    return &graph.Create(std::move(behaviour));
}

void BeamControlBehaviour::ProcessFrame(Engine::Playable& /*playable*/, const Engine::FrameData& /*frame*/,
                                        Engine::GameObject* /*bound*/) {
    auto* beam = _beam.Get();
    auto* hit = _target.HitPosition.Get();
    auto* source = _beamSource.Get();
    if (!beam || !hit || !source || hit->IsDestroyed()) {
        return;
    }
    glm::vec3 hitPosition = hit->GetTransform().Position();
    glm::vec3 sourcePosition = source->GetTransform().Position();
    // mix does not clamp: with the source at x 0 and the hit at x 10, lerpFront 0.5 and lerpBack
    // 0.2 put the front at 5 and the back at 2, and a lerpFront of 1.2 would overshoot to 12.
    glm::vec3 front = glm::mix(sourcePosition, hitPosition, lerpFront);
    glm::vec3 back = glm::mix(sourcePosition, hitPosition, lerpBack);
    const glm::vec3 points[] = {back, front};
    beam->SetPositions(points);
    if (auto* end = _beamEnd.Get()) {
        end->GetTransform().SetPosition(front);
        end->GetTransform().LookAt(back);
    }
}

Engine::Playable* BeamControlAsset::CreatePlayable(Engine::PlayableGraph& graph, Engine::GameObject& owner) {
    BeamControlBehaviour behaviour;
    behaviour._beam = EffectClipsParts::ComponentOn<LineRenderer>(beam.Resolve(graph));
    behaviour._beamSource = beamSource.Resolve(graph);
    behaviour._beamEnd = beamEndObject.Resolve(graph);
    // The target is copied while the graph is built, so a later change to the caster's list does
    // not reach this beam. With no caster or an empty list, _target keeps its default value.
    if (auto caster = FindEffectCaster(owner)) {
        const auto& targets = CasterTargets(*caster, !graph.Director().Preview);
        if (!targets.empty()) {
            behaviour._target = targets.front();
        }
    }
    behaviour.lerpFront = lerpFront;
    behaviour.lerpBack = lerpBack;
    return &graph.Create(std::move(behaviour));
}

void LightControlBehaviour::ProcessFrame(Engine::Playable& playable, const Engine::FrameData& /*frame*/,
                                         Engine::GameObject* bound) {
    auto* system = bound ? bound->GetComponent<Engine::ParticleSystem>() : nullptr;
    if (!system) {
        return;
    }
    // The fixed seed has to be in place before Simulate runs. As the simulation restarts on each
    // frame, the particles depend on the clip's time and not on the frames before: 2.0 seconds
    // looks the same whether reached by playing on or by scrubbing back.
    system->UseAutoRandomSeed = false;
    system->Seed = 0;
    system->Simulate(playable.Time, true, true);
}

}  // namespace Zentor::Tidereach::Game
