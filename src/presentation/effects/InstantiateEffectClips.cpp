/*
 * Spawns effect and projectile instances for timeline clips and ties their life to the playable
 * graph. A clip's CreatePlayable resolves its template and makes one PoolableTemplateControlNode
 * for each parent or target. The node takes an instance from the pool or makes a fresh copy, and
 * keeps it switched off until the clip plays. Directors and particle systems inside the instance
 * get control playables of their own, and all of these hang beside the node under one mixer. When
 * the graph stops, the node disposes of its instance.
 */
#include "presentation/effects/InstantiateEffectClips.h"

#include <cmath>

#include "engine/animation/BuiltinTracks.h"
#include "engine/animation/PlayableDirector.h"
#include "engine/assets/AssetRef.h"
#include "engine/core/World.h"
#include "engine/particles/ParticleSystem.h"
#include "foundation/modules/ServiceLocator.h"
#include "presentation/effects/EffectComponents.h"
#include "presentation/effects/EffectRandom.h"
#include "shell/logging/Log.h"
#include "shell/pools/SceneObjectPoolService.h"

namespace Zentor::Tidereach::Game {

namespace InstantiateEffectClipsParts {

/// The pools' name for a template: its root object's, as the character's effect manager registers them.
std::string PoolName(const Engine::Template& source) {
    // Taking and returning must use the same name, so both go through here. The template must have
    // at least one node.
    return source.Nodes().front().Name;
}

bool Alive(const Engine::GameObject* object) {
    return object && !object->IsDestroyed();
}

// Gives null both for an empty handle and for an object already marked destroyed, so callers have
// a single test to make.
Engine::GameObject* AliveOrNull(const Engine::Handle<Engine::GameObject>& handle) {
    auto* object = handle.Get();
    return Alive(object) ? object : nullptr;
}

std::uint32_t ParticleSeed() {
    // Gives a whole number from 1 to 9999, never 0. It draws from the effects' generator, so
    // seeding that makes particle looks repeatable too.
    return static_cast<std::uint32_t>(std::floor(EffectRandom::Range(1.0f, 9999.999f)));
}

}  // namespace InstantiateEffectClipsParts

// ---- the node that owns one instance ----

Engine::Playable* PoolableTemplateControlNode::Create(Engine::PlayableGraph& graph,
                                                      std::shared_ptr<const Engine::Template> source,
                                                      Engine::GameObject* parent, bool returnObjectToPool) {
    if (!source) {
        return nullptr;
    }
    PoolableTemplateControlNode node;
    // The instance is made before the node moves into the graph, so a caller can read
    // CurrentSceneObject as soon as Create returns.
    node.Initialize(std::move(source), parent, returnObjectToPool, graph.Director().Preview);
    return &graph.Create(std::move(node));
}

Engine::GameObject& PoolableTemplateControlNode::Initialize(std::shared_ptr<const Engine::Template> source,
                                                            Engine::GameObject* parent, bool returnObjectToPool,
                                                            bool preview) {
    if (!source) {
        throw Commons::ArgumentNullException("template");
    }
    _template = std::move(source);
    _returnObjectToPool = returnObjectToPool;
    _preview = preview;
    // A node owns at most one instance. Making a second would overwrite the handle, and
    // OnGraphStop would then never reach the first.
    if (auto* existing = InstantiateEffectClipsParts::AliveOrNull(_currentSceneObject)) {
        Log::Instance().Warning("The effect '" + _template->Name() + "' already has its instance '" + existing->Name +
                                "'.");
        return *existing;
    }
    Engine::GameObject* instance = nullptr;
    auto* pools = Commons::ServiceLocator<SceneObjectPoolService>::TryService();
    auto* pooled = pools
                       ? pools->GetObject<Engine::Component>(InstantiateEffectClipsParts::PoolName(*_template), parent)
                       : nullptr;
    if (pooled) {
        Log::Instance().Info("Found an effect in the pool!");
        // This handle is what later marks the instance as pooled: a fresh copy leaves it empty and
        // is destroyed when the graph stops.
        _poolObject = pooled;
        instance = &pooled->GetGameObject();
        if (!parent) {
            // Without a parent an instance stands at the scene's root, as a fresh copy would: left in the pool's
            // hidden holder it would never show.
            instance->SetParent(nullptr, false);
        }
    } else {
        Log::Instance().Info("Not found an effect in the pool!");
        // A fresh copy goes into its parent's world; without a parent there is only the current
        // world to use.
        auto& world = parent ? parent->GetWorld() : Engine::World::Current();
        instance = &_template->Instantiate(world, parent);
    }
    // Graphs are built before their clips start, so the instance stays hidden until
    // OnBehaviourPlay switches it on.
    instance->SetActive(false);
    MarkTransientRecursive(*instance, preview);
    _currentSceneObject = instance;
    return *instance;
}

void PoolableTemplateControlNode::MarkTransientRecursive(Engine::GameObject& sceneObject, bool preview) {
    // Nothing saves scenes while the game runs; only the tools' lists need to leave these out.
    if (!preview) {
        return;
    }
    sceneObject.Hidden = true;
    for (auto* child : sceneObject.Children()) {
        MarkTransientRecursive(*child, preview);
    }
}

void PoolableTemplateControlNode::OnBehaviourPlay(Engine::Playable& /*playable*/, const Engine::FrameData& /*frame*/) {
    if (auto* instance = InstantiateEffectClipsParts::AliveOrNull(_currentSceneObject)) {
        instance->SetActive(true);
    }
}

void PoolableTemplateControlNode::OnBehaviourPause(Engine::Playable& /*playable*/, const Engine::FrameData& frame) {
    // A pause callback whose effective state is anything but Paused leaves the instance showing.
    if (frame.EffectivePlayState != Engine::PlayState::Paused) {
        return;
    }
    if (auto* instance = InstantiateEffectClipsParts::AliveOrNull(_currentSceneObject)) {
        instance->SetActive(false);
    }
}

void PoolableTemplateControlNode::OnGraphStop(Engine::Playable& /*playable*/) {
    // An instance destroyed meanwhile (with its target, or with the scene) is gone: it must never go back to a pool.
    auto* instance = InstantiateEffectClipsParts::AliveOrNull(_currentSceneObject);
    // Let go of the handle first, so that a second stop finds no instance and can't destroy or
    // return it twice.
    _currentSceneObject.Reset();
    if (!instance) {
        return;
    }
    auto* pooled = _poolObject.Get();
    // A preview destroys even a pooled instance, so objects marked Hidden for the tools don't go
    // back into the pool. Fresh copies have no pool to return to and end here as well.
    if (_preview || !pooled || pooled->IsDestroyed()) {
        instance->GetWorld().Destroy(*instance);
        return;
    }
    if (!_returnObjectToPool) {
        return;
    }
    instance->SetActive(false);
    // An object that knows its pool, with that pool still alive, goes straight back to it.
    // Otherwise the service finds the pool by the template's name.
    if (auto* poolable = dynamic_cast<IPoolable*>(pooled); poolable && !poolable->Pool.expired()) {
        ReturnToPool(*poolable);
        return;
    }
    if (auto* pools = Commons::ServiceLocator<SceneObjectPoolService>::TryService()) {
        pools->ReturnObject<Engine::Component>(*pooled, InstantiateEffectClipsParts::PoolName(*_template));
    }
}

// ---- what both spawning clips share ----

void InstantiateEffectShared::SearchHierarchyAndConnectDirector(Engine::GameObject& instance,
                                                                Engine::PlayableGraph& graph,
                                                                std::vector<Engine::Playable*>& playables) {
    // The search has to include inactive objects, because Initialize has just switched the
    // instance off.
    for (auto* director : instance.GetComponentsInChildren<Engine::PlayableDirector>(true)) {
        // The graph's own director must not be put under a control playable in its own graph,
        // where it would drive itself.
        if (director == &graph.Director()) {
            continue;
        }
        Engine::DirectorControlPlayable control;
        control.Director = director;
        playables.push_back(&graph.Create(std::move(control)));
    }
}

void InstantiateEffectShared::SearchHiearchyAndConnectParticleSystem(Engine::GameObject& instance,
                                                                     Engine::PlayableGraph& graph,
                                                                     std::vector<Engine::Playable*>& playables) {
    for (auto* system : instance.GetComponentsInChildren<Engine::ParticleSystem>(true)) {
        Engine::ParticleControlPlayable control;
        control.System = system;
        // Each system draws a seed of its own, so two systems in one effect don't have to look
        // alike.
        control.Seed = InstantiateEffectClipsParts::ParticleSeed();
        playables.push_back(&graph.Create(std::move(control)));
    }
}

Engine::Playable& InstantiateEffectShared::ConnectNodesToMixer(Engine::PlayableGraph& graph,
                                                               const std::vector<Engine::Playable*>& playables) {
    auto& mixer = graph.CreateEmpty();
    mixer.PropagateTime = true;
    for (std::size_t port = 0; port < playables.size(); ++port) {
        ConnectMixerAndNode(mixer, *playables[port], static_cast<int>(port));
    }
    return mixer;
}

void InstantiateEffectShared::ConnectMixerAndNode(Engine::Playable& mixer, Engine::Playable& playable, int port) {
    // An existing port is replaced. Otherwise empty inputs fill the gap first: port 3 on a mixer
    // with one input adds blanks at 1 and 2, so the playable lands at 3. ConnectNodesToMixer
    // counts up from 0 and leaves no gaps.
    if (port < mixer.InputCount()) {
        mixer.Inputs[static_cast<std::size_t>(port)] = {&playable, 1.0f};
        return;
    }
    while (mixer.InputCount() < port) {
        mixer.Inputs.push_back({});
    }
    mixer.AddInput(playable, 1.0f);
}

std::shared_ptr<const Engine::Template> InstantiateEffectShared::ResolveTemplate(const std::string& key) {
    // An empty key means no effect and is not logged. A failed lookup is logged and also gives
    // null, so one bad clip doesn't stop the rest of the timeline from being built.
    if (key.empty()) {
        return nullptr;
    }
    try {
        return Engine::ResolveAsset<Engine::Template>(key);
    } catch (const Commons::FormatException& error) {
        Log::Instance().Error(std::string("An effect clip names a template it cannot find: ") + error.what());
        return nullptr;
    }
}

void InstantiateEffectShared::AppendInstance(Engine::PlayableGraph& graph, Engine::Playable& node,
                                             std::vector<Engine::Playable*>& playables) {
    auto* owner = node.BehaviourAs<PoolableTemplateControlNode>();
    // The instance's controls go in ahead of the node that owns it. An instance with one director
    // and two particle systems adds four playables, the node being the last.
    if (auto* instance = owner ? owner->CurrentSceneObject() : nullptr) {
        SearchHierarchyAndConnectDirector(*instance, graph, playables);
        SearchHiearchyAndConnectParticleSystem(*instance, graph, playables);
    }
    playables.push_back(&node);
}

// ---- an effect on a parent or on every target ----

std::vector<Engine::Playable*> InstantiateEffectAsset::CreateTemplates(
    Engine::PlayableGraph& graph, const std::vector<Engine::GameObject*>& parents,
    const std::shared_ptr<const Engine::Template>& source) const {
    std::vector<Engine::Playable*> playables;
    for (auto* parent : parents) {
        // A null source gives a null node for every parent, so a clip without a template ends as
        // an empty mixer and not as an error.
        auto* node = PoolableTemplateControlNode::Create(graph, source, parent, ReturnEffectToPoolWhenTimelineEnds);
        if (node) {
            AppendInstance(graph, *node, playables);
        }
    }
    return playables;
}

Engine::Playable* InstantiateEffectAsset::CreatePlayable(Engine::PlayableGraph& graph, Engine::GameObject& owner) {
    auto source = ResolveTemplate(Template);
    std::vector<Engine::GameObject*> parents;
    if (UseTargetAnchor) {
        // Without a caster the list stays empty and nothing is spawned.
        if (auto caster = FindEffectCaster(owner)) {
            for (const auto& target : caster->AbilityTargets) {
                // A target already gone gets no effect, rather than one at the root of the scene.
                if (auto* parent = InstantiateEffectClipsParts::AliveOrNull(target.EffectParent)) {
                    parents.push_back(parent);
                }
            }
        }
    } else {
        auto* parent = Parent.Resolve(graph);
        // Here null is kept on purpose: a parent that is unset or gone still gets one instance, at
        // the scene's root.
        parents.push_back(InstantiateEffectClipsParts::Alive(parent) ? parent : nullptr);
    }
    return &ConnectNodesToMixer(graph, CreateTemplates(graph, parents, source));
}

// ---- one projectile per target ----

std::vector<EffectTarget> InstantiateProjectileAsset::GetValidTargets(
    const std::vector<EffectTarget>& allTargets) const {
    // -1 means every target. With four targets, 2 picks the third alone, while 4 or -2 picks none.
    if (affectTarget == -1) {
        return allTargets;
    }
    if (affectTarget >= 0 && static_cast<std::size_t>(affectTarget) < allTargets.size()) {
        return {allTargets[static_cast<std::size_t>(affectTarget)]};
    }
    return {};
}

void InstantiateProjectileAsset::SetupProjectile(Engine::GameObject& instance, CharacterColor characterColor,
                                                 Engine::GameObject* targetPosition, Engine::GameObject* spawnPosition,
                                                 const EffectTarget& target, std::int32_t index) {
    // A template without a ProjectileEffect on its root object is still spawned, but gets no
    // flight and no colour from here.
    if (auto* projectile = instance.GetComponent<ProjectileEffect>()) {
        projectile->Setup(spawnPosition, targetPosition, target, index);
        projectile->SetColor(characterColor);
    }
}

Engine::Playable* InstantiateProjectileAsset::CreatePlayable(Engine::PlayableGraph& graph, Engine::GameObject& owner) {
    std::vector<Engine::Playable*> playables;
    auto caster = FindEffectCaster(owner);
    auto source = caster ? ResolveTemplate(Template) : nullptr;
    if (caster && source) {
        bool running = !graph.Director().Preview;
        // The running game flies at the targets of the attached result, whose order the damage cue
        // relies on. A preview uses the targets that the timeline chooser holds.
        auto targets = GetValidTargets(running ? caster->ResultTargets : caster->AbilityTargets);
        auto* spawn = SpawnPosition.Resolve(graph);
        auto* parent = InstantiateEffectClipsParts::AliveOrNull(caster->EffectParent);
        std::int32_t count = 0;
        for (const auto& target : targets) {
            auto* aim =
                InstantiateEffectClipsParts::AliveOrNull(AimAt == Aiming::Feet ? target.Root : target.EffectParent);
            std::int32_t index = targets.size() == 1 ? affectTarget : count;
            // Counted before the check for a figure: with three targets and the second one
            // missing, the two bolts carry 0 and 2.
            ++count;
            if (!aim) {
                // No figure to fly at: no bolt, but the next bolt still carries its own target's position.
                continue;
            }
            // The bolt is parented to the caster and not to its target; if the caster's effect
            // parent is gone, it stands at the scene's root.
            auto* node = PoolableTemplateControlNode::Create(graph, source, parent, ReturnEffectToPoolWhenTimelineEnds);
            if (!node) {
                continue;
            }
            if (auto* instance = node->BehaviourAs<PoolableTemplateControlNode>()->CurrentSceneObject()) {
                // Done before AppendInstance, so a varied projectile has picked its timeline
                // before its director gets a control playable.
                SetupProjectile(*instance, caster->Color, aim, spawn, target, index);
            }
            AppendInstance(graph, *node, playables);
        }
    }
    // The clip returns a mixer even with no caster, template or target, so the graph always has a
    // playable to connect.
    return &ConnectNodesToMixer(graph, playables);
}

}  // namespace Zentor::Tidereach::Game
