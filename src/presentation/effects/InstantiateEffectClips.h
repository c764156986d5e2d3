// Timeline clips that spawn effects: an effect on the caster, on a given parent or on every target, and one
// projectile per target. The spawned instances belong to the playing timeline: their directors and particle systems
// follow its time (scrubbing included), they show while their clip plays and hide when it pauses, and when the
// timeline is torn down they go back to their pool, or are destroyed when they were made for it.
//
// Templates are named by asset key ("Effects/FxSlash", or "bundle:Asset"). A character's effect templates are
// pooled as plain components (Engine::Component) under the name of the template's root object; a clip takes its
// instance from that pool when there is one, and makes a new copy otherwise.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include <boost/describe/class.hpp>
#include <boost/describe/enum.hpp>

#include "engine/animation/Playable.h"
#include "engine/animation/TimelineAsset.h"
#include "engine/scene/Handle.h"
#include "engine/scene/Template.h"
#include "presentation/effects/EffectTargets.h"

namespace Zentor::Tidereach::Game {

class ProjectileEffect;

/// The clip behaviour that owns one spawned instance for the life of the timeline's graph.
class PoolableTemplateControlNode : public Engine::PlayableBehaviour {
public:
    /// A node owning a new instance of source under parent; null (and nothing made) when source is missing.
    static Engine::Playable* Create(Engine::PlayableGraph& graph, std::shared_ptr<const Engine::Template> source,
                                    Engine::GameObject* parent, bool returnObjectToPool);

    /// Takes the instance from the template's pool or makes it, switched off. ArgumentNullException for a missing
    /// template; a second call keeps (and returns) the first instance.
    Engine::GameObject& Initialize(std::shared_ptr<const Engine::Template> source, Engine::GameObject* parent,
                                   bool returnObjectToPool, bool preview);
    /// Marks the object and everything below it as made for the timeline alone; in a preview, tools hide them.
    static void MarkTransientRecursive(Engine::GameObject& sceneObject, bool preview);

    Engine::GameObject* CurrentSceneObject() const { return _currentSceneObject.Get(); }

    void OnBehaviourPlay(Engine::Playable& playable, const Engine::FrameData& frame) override;
    void OnBehaviourPause(Engine::Playable& playable, const Engine::FrameData& frame) override;
    void OnGraphStop(Engine::Playable& playable) override;

private:
    Engine::Handle<Engine::GameObject> _currentSceneObject;
    Engine::Handle<Engine::Component> _poolObject;
    std::shared_ptr<const Engine::Template> _template;
    bool _returnObjectToPool = true;
    bool _preview = false;
};

/// What the spawning clips share: gathering an instance's directors and particle systems, and one mixer over them.
class InstantiateEffectShared : public Engine::ClipAsset {
public:
    /// A director control for every director under instance (inactive ones included).
    static void SearchHierarchyAndConnectDirector(Engine::GameObject& instance, Engine::PlayableGraph& graph,
                                                  std::vector<Engine::Playable*>& playables);
    /// A particle control for every particle system under instance (inactive ones included), each with a seed
    /// from 1 to 9999 fixed for this build.
    static void SearchHiearchyAndConnectParticleSystem(Engine::GameObject& instance, Engine::PlayableGraph& graph,
                                                       std::vector<Engine::Playable*>& playables);
    /// One node with the playables as inputs, in order, each of weight 1, passing its time on to them.
    static Engine::Playable& ConnectNodesToMixer(Engine::PlayableGraph& graph,
                                                 const std::vector<Engine::Playable*>& playables);
    static void ConnectMixerAndNode(Engine::Playable& mixer, Engine::Playable& playable, int port);

protected:
    /// The template an asset key names; null (and logged) when the key is empty or names nothing.
    static std::shared_ptr<const Engine::Template> ResolveTemplate(const std::string& key);
    /// The instance's controls and then its node, appended to playables.
    static void AppendInstance(Engine::PlayableGraph& graph, Engine::Playable& node,
                               std::vector<Engine::Playable*>& playables);
};

/// Settings: "Parent" (exposed reference), "Template" (asset key), "UseTargetAnchor" (false: one instance under
/// Parent, or at a root without one; true: one under each current ability target's effect parent, none without a
/// character view or targets), "ReturnEffectToPoolWhenTimelineEnds" (true).
class InstantiateEffectAsset : public InstantiateEffectShared {
public:
    Engine::ExposedReference Parent;
    std::string Template;
    bool UseTargetAnchor = false;
    bool ReturnEffectToPoolWhenTimelineEnds = true;

    Engine::Playable* CreatePlayable(Engine::PlayableGraph& graph, Engine::GameObject& owner) override;
    std::vector<std::string> ExposedReferenceKeys() const override { return {Parent.Key}; }

    /// One instance (with its controls) for each parent, in order; the playables to connect.
    std::vector<Engine::Playable*> CreateTemplates(Engine::PlayableGraph& graph,
                                                   const std::vector<Engine::GameObject*>& parents,
                                                   const std::shared_ptr<const Engine::Template>& source) const;
};
BOOST_DESCRIBE_STRUCT(InstantiateEffectAsset, (),
                      (Parent, Template, UseTargetAnchor, ReturnEffectToPoolWhenTimelineEnds))

enum class Aiming : std::uint8_t { Head = 0, Feet = 1 };
BOOST_DESCRIBE_ENUM(Aiming, Head, Feet)

/// Settings: "Template" (asset key of a template whose root has a ProjectileEffect), "SpawnPosition" (exposed
/// reference), "affectTarget" (-1: one projectile for every target; a valid index: that target alone; anything
/// else: none), "ReturnEffectToPoolWhenTimelineEnds" (true), "AimAt" (Head or Feet).
class InstantiateProjectileAsset : public InstantiateEffectShared {
public:
    std::string Template;
    Engine::ExposedReference SpawnPosition;
    std::int32_t affectTarget = -1;  // NOLINT(readability-identifier-naming): the name timelines use
    bool ReturnEffectToPoolWhenTimelineEnds = true;
    Aiming AimAt = Aiming::Head;

    Engine::Playable* CreatePlayable(Engine::PlayableGraph& graph, Engine::GameObject& owner) override;
    std::vector<std::string> ExposedReferenceKeys() const override { return {SpawnPosition.Key}; }

    std::vector<EffectTarget> GetValidTargets(const std::vector<EffectTarget>& allTargets) const;
    /// Sets the projectile up (when the instance carries one) and colours it as the caster.
    static void SetupProjectile(Engine::GameObject& instance, CharacterColor characterColor,
                                Engine::GameObject* targetPosition, Engine::GameObject* spawnPosition,
                                const EffectTarget& target, std::int32_t index);
};
BOOST_DESCRIBE_STRUCT(InstantiateProjectileAsset, (),
                      (Template, SpawnPosition, affectTarget, ReturnEffectToPoolWhenTimelineEnds, AimAt))

}  // namespace Zentor::Tidereach::Game
