// Tracks whose clips act at a moment or over a span rather than blending: the event track moves a director when the
// playhead crosses a clip's start (a jump back, a restart: how a timeline loops part of itself), and the prop track
// keeps a prop alive under the bound object while the playhead is inside a clip.
#pragma once

#include "engine/animation/TimelineAsset.h"
#include "engine/animation/VectorJson.h"
#include "engine/scene/Handle.h"

#include <boost/describe/class.hpp>
#include <glm/vec3.hpp>

#include <string>
#include <vector>

namespace Zentor::Engine {
class PlayableDirector;
}

namespace Zentor::Tidereach::Game {

class IGameResourcesPropLoader;

/// Fires once each time the playhead passes over a clip's start, and again when a jump back lands exactly on it.
class EdgeTrigger {
public:
    /// True when the clip starting at start fires at time; remembers time either way.
    bool Cross(double time, double start);

private:
    double _lastTime = -1.0;
};

/// The start and length of each clip of a track, in clip order, for mixers that act at clip starts.
struct ClipSpan {
    double Start = 0.0;
    double End = 0.0;
};
std::vector<ClipSpan> SpansOf(std::span<const Engine::TimelineClip> clips);

// ---- events ----

class EventTrackClip : public Engine::ClipAsset {
public:
    /// Also fire in a tool's preview.
    bool RunInPreview = false;

    /// What the clip does when it fires; this base, which no timeline places, only logs.
    virtual void Trigger(Engine::PlayableGraph& resolver);
    Engine::Playable* CreatePlayable(Engine::PlayableGraph& graph, Engine::GameObject& owner) override;
};
BOOST_DESCRIBE_STRUCT(EventTrackClip, (), (RunInPreview))

/// Moves a director to RestartAt; with no key, the director playing this timeline.
class JumpToTimeEvent : public EventTrackClip {
public:
    Engine::ExposedReference director;
    float RestartAt = 0.0f;

    void Trigger(Engine::PlayableGraph& resolver) override;
};
BOOST_DESCRIBE_STRUCT(JumpToTimeEvent, (), (RunInPreview, director, RestartAt))

/// Moves a director back to 0; with no key, the director playing this timeline.
class RestartEvent : public EventTrackClip {
public:
    Engine::ExposedReference Director;

    void Trigger(Engine::PlayableGraph& resolver) override;
};
BOOST_DESCRIBE_STRUCT(RestartEvent, (), (RunInPreview, Director))

/// The director that a reference names: the object's director, or for an empty key the graph's own.
Engine::PlayableDirector* ResolveDirector(const Engine::ExposedReference& reference, Engine::PlayableGraph& graph);

struct EventTrackBehaviour : Engine::PlayableBehaviour {
    EventTrackClip* Clip = nullptr;
    EdgeTrigger Edge;

    void Trigger(Engine::PlayableGraph& resolver, double time, double start, bool running);
};

struct EventTrackMixerBehaviour : Engine::PlayableBehaviour {
    std::vector<ClipSpan> Clips;

    void ProcessFrame(Engine::Playable& playable, const Engine::FrameData& frame, Engine::GameObject* bound) override;
};

struct EventTrack : Engine::TrackAsset {
    Engine::Playable& CreateMixer(Engine::PlayableGraph& graph, Engine::GameObject* bound,
                                  std::span<const Engine::TimelineClip> clips) override;
    bool AcceptsClip(std::string_view clipType) const override;
};

// ---- props ----

struct SpawnPropBehaviour : Engine::PlayableBehaviour {
    /// The prop's id, or "None".
    std::string PropOption = "None";
    int PropIndex = 0;
    bool RunInPreview = false;
    glm::vec3 Position{0.0f};
    /// Euler angles in degrees.
    glm::vec3 Rotation{0.0f};
    glm::vec3 Scale{1.0f};

    Engine::Handle<Engine::GameObject> Prop;

    /// Makes the prop under bound while start < time < end and destroys it outside; returns it (null when none).
    Engine::GameObject* Trigger(double time, double start, double end, Engine::GameObject& bound, bool running);
    void OnBehaviourPlay(Engine::Playable& playable, const Engine::FrameData& frame) override;
    void OnGraphStop(Engine::Playable& playable) override;

private:
    const IGameResourcesPropLoader* _propLoader = nullptr;
};
BOOST_DESCRIBE_STRUCT(SpawnPropBehaviour, (), (PropOption, PropIndex, RunInPreview, Position, Rotation, Scale))

struct SpawnPropAsset : Engine::ClipAsset {
    SpawnPropBehaviour Template;
    // For the authoring tools only.
    std::string PropOptions;
    int PropIndex = 0;
    bool RunInPreview = false;

    Engine::Playable* CreatePlayable(Engine::PlayableGraph& graph, Engine::GameObject& owner) override;
};
BOOST_DESCRIBE_STRUCT(SpawnPropAsset, (), (Template, PropOptions, PropIndex, RunInPreview))

struct SpawnPropMixerBehaviour : Engine::PlayableBehaviour {
    std::vector<ClipSpan> Clips;

    void ProcessFrame(Engine::Playable& playable, const Engine::FrameData& frame, Engine::GameObject* bound) override;
};

/// Binds the object the props appear under.
struct SpawnPropTrack : Engine::TrackAsset {
    Engine::Playable& CreateMixer(Engine::PlayableGraph& graph, Engine::GameObject* bound,
                                  std::span<const Engine::TimelineClip> clips) override;
    bool TakesBinding() const override { return true; }
    bool AcceptsClip(std::string_view clipType) const override { return clipType == "SpawnPropAsset"; }
};

}  // namespace Zentor::Tidereach::Game
