// Timeline clips that drive pieces of an effect: a renderer's material values, an object's transform, a
// MaterialProperties value, a projectile's flight and a beam between a source and the target; and a behaviour that
// scrubs a particle system to its clip's time.
#pragma once

#include <boost/describe/class.hpp>
#include <glm/vec3.hpp>

#include "engine/animation/Playable.h"
#include "engine/animation/TimelineAsset.h"
#include "engine/animation/VectorJson.h"
#include "engine/drawing/MeshRenderer.h"
#include "engine/scene/Handle.h"
#include "presentation/effects/EffectComponents.h"
#include "presentation/effects/EffectTargets.h"
#include "presentation/effects/MaterialProperties.h"

namespace Zentor::Tidereach::Game {

/// Writes "_Fade", "_Timing" and "_Shift" into the renderer's material each frame: its own copy in the running
/// game, the shared one in a preview.
struct EffectMaterialBehaviour : Engine::PlayableBehaviour {
    Engine::Handle<Engine::MeshRenderer> _renderer;
    float Fade = 0.0f;
    float Timing = 0.0f;
    float Shift = 0.0f;

    void ProcessFrame(Engine::Playable& playable, const Engine::FrameData& frame, Engine::GameObject* bound) override;
};
BOOST_DESCRIBE_STRUCT(EffectMaterialBehaviour, (Engine::PlayableBehaviour), (Fade, Timing, Shift))

/// Settings: "renderer" (exposed reference to an object with a MeshRenderer), "Fade", "Timing", "Shift".
struct EffectMaterialAsset : Engine::ClipAsset {
    Engine::ExposedReference renderer;
    float Fade = 0.0f;
    float Timing = 0.0f;
    float Shift = 0.0f;

    Engine::Playable* CreatePlayable(Engine::PlayableGraph& graph, Engine::GameObject& owner) override;
    std::vector<std::string> ExposedReferenceKeys() const override { return {renderer.Key}; }
};
BOOST_DESCRIBE_STRUCT(EffectMaterialAsset, (), (renderer, Fade, Timing, Shift))

/// Sets the target's active state, local position, rotation (Euler degrees) and scale each frame.
struct EffectTransformationBehaviour : Engine::PlayableBehaviour {
    Engine::Handle<Engine::GameObject> _target;
    bool Active = true;
    glm::vec3 Position{0.0f};
    glm::vec3 Rotation{0.0f};
    glm::vec3 Scale{1.0f};

    void ProcessFrame(Engine::Playable& playable, const Engine::FrameData& frame, Engine::GameObject* bound) override;
};
BOOST_DESCRIBE_STRUCT(EffectTransformationBehaviour, (Engine::PlayableBehaviour), (Active, Position, Rotation, Scale))

/// Settings: "target" (exposed reference), "Active", "Position", "Rotation", "Scale".
struct EffectTransformationAsset : Engine::ClipAsset {
    Engine::ExposedReference target;
    bool Active = true;
    glm::vec3 Position{0.0f};
    glm::vec3 Rotation{0.0f};
    glm::vec3 Scale{1.0f};

    Engine::Playable* CreatePlayable(Engine::PlayableGraph& graph, Engine::GameObject& owner) override;
    std::vector<std::string> ExposedReferenceKeys() const override { return {target.Key}; }
};
BOOST_DESCRIBE_STRUCT(EffectTransformationAsset, (), (target, Active, Position, Rotation, Scale))

/// Sets MaterialProperties.Value each frame.
struct MaterialPropertiesBehaviour : Engine::PlayableBehaviour {
    Engine::Handle<MaterialProperties> _materialProperties;
    float value = 0.0f;  // NOLINT(readability-identifier-naming): the name timelines key

    void ProcessFrame(Engine::Playable& playable, const Engine::FrameData& frame, Engine::GameObject* bound) override;
};
BOOST_DESCRIBE_STRUCT(MaterialPropertiesBehaviour, (Engine::PlayableBehaviour), (value))

/// Settings: "MaterialProperties" (exposed reference to an object with one), "value".
struct MaterialPropertiesAsset : Engine::ClipAsset {
    Engine::ExposedReference MaterialProperties;
    float value = 0.0f;  // NOLINT(readability-identifier-naming): the name timelines key

    Engine::Playable* CreatePlayable(Engine::PlayableGraph& graph, Engine::GameObject& owner) override;
    std::vector<std::string> ExposedReferenceKeys() const override { return {MaterialProperties.Key}; }
};
BOOST_DESCRIBE_STRUCT(MaterialPropertiesAsset, (), (MaterialProperties, value))

/// On a projectile's own timeline: moves the projectile along its flight by lerp and lands its hit on each rising
/// edge of triggerDamage.
struct ProjectileControlBehaviour : Engine::PlayableBehaviour {
    Engine::Handle<ProjectileEffect> _projectile;
    // NOLINTBEGIN(readability-identifier-naming): the names timelines key
    float lerp = 0.0f;
    glm::vec3 _extraOffset{0.0f};
    bool snapFrom = true;
    bool snapTo = true;
    bool triggerDamage = false;
    // NOLINTEND(readability-identifier-naming)

    void ProcessFrame(Engine::Playable& playable, const Engine::FrameData& frame, Engine::GameObject* bound) override;
};
BOOST_DESCRIBE_STRUCT(ProjectileControlBehaviour, (Engine::PlayableBehaviour),
                      (lerp, _extraOffset, snapFrom, snapTo, triggerDamage))

/// Settings: the starting values of the keyed fields ("lerp", "_extraOffset", "snapFrom", "snapTo",
/// "triggerDamage"); the projectile is the one on the director's object.
struct ProjectileControlAsset : Engine::ClipAsset {
    // NOLINTBEGIN(readability-identifier-naming): the names timelines key
    float lerp = 0.0f;
    glm::vec3 _extraOffset{0.0f};
    bool snapFrom = true;
    bool snapTo = true;
    bool triggerDamage = false;
    // NOLINTEND(readability-identifier-naming)

    Engine::Playable* CreatePlayable(Engine::PlayableGraph& graph, Engine::GameObject& owner) override;
};
BOOST_DESCRIBE_STRUCT(ProjectileControlAsset, (), (lerp, _extraOffset, snapFrom, snapTo, triggerDamage))

/// Stretches a line from the source towards the target's hit position: its back lerpBack and its front lerpFront
/// of the way; the end object sits at the front, facing the back.
struct BeamControlBehaviour : Engine::PlayableBehaviour {
    Engine::Handle<LineRenderer> _beam;
    Engine::Handle<Engine::GameObject> _beamSource;
    Engine::Handle<Engine::GameObject> _beamEnd;
    EffectTarget _target;
    // NOLINTBEGIN(readability-identifier-naming): the names timelines key
    float lerpFront = 0.0f;
    float lerpBack = 0.0f;
    // NOLINTEND(readability-identifier-naming)

    void ProcessFrame(Engine::Playable& playable, const Engine::FrameData& frame, Engine::GameObject* bound) override;
};
BOOST_DESCRIBE_STRUCT(BeamControlBehaviour, (Engine::PlayableBehaviour), (lerpFront, lerpBack))

/// Settings: "beam" (exposed reference to an object with a LineRenderer), "beamSource", "beamEndObject", and the
/// starting "lerpFront", "lerpBack". The target is the caster's first.
struct BeamControlAsset : Engine::ClipAsset {
    Engine::ExposedReference beam;
    Engine::ExposedReference beamSource;
    Engine::ExposedReference beamEndObject;
    // NOLINTBEGIN(readability-identifier-naming): the names timelines key
    float lerpFront = 0.0f;
    float lerpBack = 0.0f;
    // NOLINTEND(readability-identifier-naming)

    Engine::Playable* CreatePlayable(Engine::PlayableGraph& graph, Engine::GameObject& owner) override;
    std::vector<std::string> ExposedReferenceKeys() const override {
        return {beam.Key, beamSource.Key, beamEndObject.Key};
    }
};
BOOST_DESCRIBE_STRUCT(BeamControlAsset, (), (beam, beamSource, beamEndObject, lerpFront, lerpBack))

/// Given a particle system as its track's object, simulates it from a restart to the clip's time with seed 0, its
/// children included, so that scrubbing shows the same particles.
struct LightControlBehaviour : Engine::PlayableBehaviour {
    void ProcessFrame(Engine::Playable& playable, const Engine::FrameData& frame, Engine::GameObject* bound) override;
};

/// The target list a clip of the caster reads: the ability result's in the running game, the chooser's in a
/// preview.
const std::vector<EffectTarget>& CasterTargets(const EffectCaster& caster, bool running);

}  // namespace Zentor::Tidereach::Game
