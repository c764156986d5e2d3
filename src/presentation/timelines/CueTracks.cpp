/*
 * Turns clip starts and spans into actions, with the graph's root time as the shared clock.
 * CreateMixer stores the clips' spans in the mixer, and each ProcessFrame pairs input i with span
 * i and hands both to that clip's behaviour. The behaviours carry the state between frames: the
 * last time seen for an event, a handle to the live object for a prop. That pairing holds only
 * while inputs and spans keep the same order.
 */
#include "presentation/timelines/CueTracks.h"

#include "engine/animation/PlayableDirector.h"
#include "engine/core/World.h"
#include "engine/scene/Template.h"
#include "engine/scene/Transform.h"
#include "foundation/modules/ServiceLocator.h"
#include "presentation/bundles/GameResourcesLoaders.h"
#include "shell/logging/Log.h"

namespace Zentor::Tidereach::Game {

// The initial last time of -1 lets a clip that starts at 0 fire on the first frame. With start 2,
// going from 1.98 to 2.01 fires and the next frame at 2.03 does not, since 2.01 is no longer below
// 2.
bool EdgeTrigger::Cross(double time, double start) {
    // Passing over the start fires; so does a jump back that lands exactly on it.
    bool fires = (time >= start && _lastTime < start) || (time == start && _lastTime > time);
    // Stored even when nothing fires: a jump back to 1 is remembered as 1, so passing 2 fires
    // again.
    _lastTime = time;
    return fires;
}

// End is a point on the timeline, like Start, not a length. The order of clips is kept because the
// mixers look spans up by input index.
std::vector<ClipSpan> SpansOf(std::span<const Engine::TimelineClip> clips) {
    std::vector<ClipSpan> spans;
    spans.reserve(clips.size());
    for (const auto& clip : clips) {
        spans.push_back({clip.Start, clip.End()});
    }
    return spans;
}

// ---- events ----

void EventTrackClip::Trigger(Engine::PlayableGraph& /*resolver*/) {
    Log::Instance().Info("Event Triggerered");
}

Engine::Playable* EventTrackClip::CreatePlayable(Engine::PlayableGraph& graph, Engine::GameObject& /*owner*/) {
    EventTrackBehaviour behaviour;
    // The behaviour points at this asset without owning it, so the asset must outlive the graph.
    behaviour.Clip = this;
    return &graph.Create(behaviour);
}

Engine::PlayableDirector* ResolveDirector(const Engine::ExposedReference& reference, Engine::PlayableGraph& graph) {
    if (reference.Key.empty()) {
        return &graph.Director();
    }
    // A key that resolves to nothing, or to an object without a director, gives null, and the
    // events then do nothing.
    auto* object = reference.Resolve(graph);
    return object ? object->GetComponent<Engine::PlayableDirector>() : nullptr;
}

void JumpToTimeEvent::Trigger(Engine::PlayableGraph& resolver) {
    if (auto* target = ResolveDirector(director, resolver)) {
        target->SetTime(RestartAt);
    }
}

void RestartEvent::Trigger(Engine::PlayableGraph& resolver) {
    if (auto* target = ResolveDirector(Director, resolver)) {
        target->SetTime(0.0);
    }
}

void EventTrackBehaviour::Trigger(Engine::PlayableGraph& resolver, double time, double start, bool running) {
    // This test comes before Cross, so a skipped preview frame leaves the remembered time as it
    // was.
    if (!Clip || (!running && !Clip->RunInPreview)) {
        return;
    }
    if (Edge.Cross(time, start)) {
        Clip->Trigger(resolver);
    }
}

void EventTrackMixerBehaviour::ProcessFrame(Engine::Playable& playable, const Engine::FrameData& frame,
                                            Engine::GameObject* /*bound*/) {
    double time = playable.Graph().RootTime();
    // Input weight is not asked for here: an edge is seen only by comparing frames on both sides
    // of the start, so clips outside their span must be called too.
    for (int index = 0; index < playable.InputCount() && static_cast<std::size_t>(index) < Clips.size(); ++index) {
        if (auto* clip = playable.InputBehaviour<EventTrackBehaviour>(index)) {
            clip->Trigger(playable.Graph(), time, Clips[static_cast<std::size_t>(index)].Start, frame.Running);
        }
    }
}

Engine::Playable& EventTrack::CreateMixer(Engine::PlayableGraph& graph, Engine::GameObject* /*bound*/,
                                          std::span<const Engine::TimelineClip> clips) {
    EventTrackMixerBehaviour mixer;
    mixer.Clips = SpansOf(clips);
    return graph.Create(mixer);
}

// The base EventTrackClip is left out. A new kind of event needs its name here as well as in
// RegisterTimelineTypes.
bool EventTrack::AcceptsClip(std::string_view clipType) const {
    return clipType == "JumpToTimeEvent" || clipType == "RestartEvent";
}

// ---- props ----

void SpawnPropBehaviour::OnBehaviourPlay(Engine::Playable& /*playable*/, const Engine::FrameData& /*frame*/) {
    _propLoader = Commons::ServiceLocator<IGameResourcesPropLoader>::TryService();
}

Engine::GameObject* SpawnPropBehaviour::Trigger(double time, double start, double end, Engine::GameObject& bound,
                                                bool running) {
    // In a preview without RunInPreview nothing is made or destroyed; a prop that already exists
    // is handed back.
    if (!RunInPreview && !running) {
        return Prop.Get();
    }
    if (start <= time && time <= end && !Prop && PropOption != "None") {
        if (!_propLoader) {
            _propLoader = Commons::ServiceLocator<IGameResourcesPropLoader>::TryService();
        }
        // An option "lamp" is loaded as "lamp/lamp". After a failed load Prop stays empty, so the
        // next frame inside the span tries again.
        auto prop = _propLoader ? _propLoader->Load(PropOption + "/" + PropOption) : nullptr;
        if (!prop) {
            return nullptr;
        }
        // Made in the world first so that it keeps the template's own orientation and scale under its new parent.
        auto& made = prop->Instantiate(bound.GetWorld());
        made.SetParent(&bound, true);
        // Must follow SetParent, as the local position is relative to the parent; zero puts the
        // prop on the bound object.
        made.GetTransform().LocalPosition = glm::vec3(0.0f);
        Prop = made;
    }
    if ((time <= start || time >= end) && Prop) {
        Engine::Destroy(*Prop);
        Prop.Reset();
        return nullptr;
    }
    return Prop.Get();
}

// A graph stopped inside a clip gets no later frame that would remove the prop, so it is removed
// here.
void SpawnPropBehaviour::OnGraphStop(Engine::Playable& /*playable*/) {
    if (auto* prop = Prop.Get()) {
        Engine::Destroy(*prop);
    }
    Prop.Reset();
}

Engine::Playable* SpawnPropAsset::CreatePlayable(Engine::PlayableGraph& graph, Engine::GameObject& /*owner*/) {
    // Only Template goes into the graph, so its RunInPreview decides, not the asset's field of the
    // same name.
    return &graph.Create(Template);
}

void SpawnPropMixerBehaviour::ProcessFrame(Engine::Playable& playable, const Engine::FrameData& frame,
                                           Engine::GameObject* bound) {
    if (!bound) {
        return;
    }
    double time = playable.Graph().RootTime();
    for (int index = 0; index < playable.InputCount() && static_cast<std::size_t>(index) < Clips.size(); ++index) {
        auto* clip = playable.InputBehaviour<SpawnPropBehaviour>(index);
        if (!clip) {
            continue;
        }
        const auto& span = Clips[static_cast<std::size_t>(index)];
        // Called before the weight is looked at, so that a clip whose weight has dropped to zero
        // can still destroy its prop.
        auto* prop = clip->Trigger(time, span.Start, span.End, *bound, frame.Running);
        float weight = playable.InputWeight(index);
        if (weight > 0.0f && prop) {
            auto& transform = prop->GetTransform();
            // The weight acts as size: a Scale of 2 at weight 0.25 gives 0.5. Rotation and
            // position are set in full.
            transform.LocalScale = clip->Scale * weight;
            transform.SetLocalEulerAngles(clip->Rotation);
            transform.LocalPosition = clip->Position;
        }
    }
}

Engine::Playable& SpawnPropTrack::CreateMixer(Engine::PlayableGraph& graph, Engine::GameObject* /*bound*/,
                                              std::span<const Engine::TimelineClip> clips) {
    SpawnPropMixerBehaviour mixer;
    mixer.Clips = SpansOf(clips);
    return graph.Create(mixer);
}

}  // namespace Zentor::Tidereach::Game
