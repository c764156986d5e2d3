// Playing one timeline with explicit bindings and exposed references: the reference sets that tools and pooled
// effects hand to a director, and the poolable component that plays its timeline whenever it is enabled.
#pragma once

#include "engine/animation/PlayableDirector.h"
#include "engine/animation/TimelineAsset.h"
#include "engine/core/Fields.h"
#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"
#include "shell/pools/SceneObjectPool.h"

#include <memory>
#include <string>
#include <vector>

namespace Zentor::Tidereach::Game {

/// One binding or exposed reference: a track's name or a reference key, and the object it gets (may be empty).
struct TimelineBindingReference {
    std::string TrackName;
    std::string PropertyName;
    Engine::Handle<Engine::GameObject> Target;
};

struct TimelineReferences {
    std::shared_ptr<const Engine::TimelineAsset> Timeline;
    /// Matched by track name.
    std::vector<TimelineBindingReference> BindingReference;
    /// Matched by reference key.
    std::vector<TimelineBindingReference> ExposedReference;
};

/// Writes a reference set into one director.
class TimelineReferenceResolver {
public:
    explicit TimelineReferenceResolver(Engine::PlayableDirector& director) : _director(&director) {}

    /// Gives the director the set's timeline, binds every track that takes a binding to the first entry of its name,
    /// and sets the exposed references that the clips of script and control tracks name. A bound track with no
    /// entry of its name raises InvalidOperationException; what was bound before it stays.
    void ResolveReferences(const TimelineReferences& timelineReferences);
    /// The first exposed entry of that key, when its target is set, becomes the director's reference for the key.
    void SetExposedReference(const TimelineReferences& references, const std::string& exposedReferenceKey);

private:
    Engine::Handle<Engine::PlayableDirector> _director;
};

/// Plays its timeline each time it is enabled; pooled effects come back through their Pool.
class TimelinePlayer : public Engine::Component, public IPoolable {
public:
    /// "_timeline" (a name in the animation library), "_director", and the reference set as parallel lists:
    /// "_bindingTracks" with "_bindingTargets", "_exposedKeys" with "_exposedTargets".
    static void Describe(Engine::Fields<TimelinePlayer>& fields);

    TimelineReferences& TimelineReference() { return _timelineReference; }
    void Play();

protected:
    void OnCreated() override;
    void OnEnabled() override;

private:
    void ApplyAuthoredReferences();

    TimelineReferences _timelineReference;
    Engine::Handle<Engine::PlayableDirector> _director;
    std::unique_ptr<TimelineReferenceResolver> _timelineReferenceResolver;
    std::string _timelineName;
    std::vector<std::string> _bindingTracks;
    std::vector<Engine::Handle<Engine::GameObject>> _bindingTargets;
    std::vector<std::string> _exposedKeys;
    std::vector<Engine::Handle<Engine::GameObject>> _exposedTargets;
};

}  // namespace Zentor::Tidereach::Game
