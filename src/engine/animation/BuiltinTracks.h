// The track and clip types every timeline may use:
//
//   AnimationTrack / AnimationClip     poses the bound object with clips ({"Clip": "Run"} from the animation
//                                      library, or {"Data": {...}} inline), blended by the clips' weights
//   ActivationTrack / ActivationClip   the bound object is active while a clip is under the playhead; afterwards
//                                      PostPlayback decides (Revert by default)
//   ControlTrack / ControlClip         while the clip plays, its SourceObject is active and the directors and
//                                      particle systems below it follow the clip's time (seeded, so scrubbing
//                                      shows the same particles)
//   PlayableTrack                      any clip, no mixer: for clips that act by themselves
//
// DirectorControlPlayable and ParticleControlPlayable are the pieces of the control clip, for clip types of the game
// that spawn effects and slave their directors and particles to the timeline.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string>

#include <boost/describe/class.hpp>
#include <boost/describe/enum.hpp>

#include "engine/animation/AnimationClip.h"
#include "engine/animation/AnimationPose.h"
#include "engine/animation/TimelineAsset.h"
#include "engine/scene/Handle.h"

namespace Zentor::Engine {

class ParticleSystem;

struct AnimationPlayableAsset : ClipAsset {
    std::string Clip;
    std::optional<AnimationClipData> Data;

    Playable* CreatePlayable(PlayableGraph& graph, GameObject& owner) override;

private:
    std::shared_ptr<const AnimationClip> Resolve() const;
    mutable std::shared_ptr<const AnimationClip> _resolved;
};
BOOST_DESCRIBE_STRUCT(AnimationPlayableAsset, (), (Clip, Data))

/// The node behaviour of an animation clip: the clip it plays.
struct AnimationClipBehaviour : PlayableBehaviour {
    std::shared_ptr<const AnimationClip> Clip;
};

struct AnimationTrackAsset : TrackAsset {
    Playable& CreateMixer(PlayableGraph& graph, GameObject* bound, std::span<const TimelineClip> clips) override;
    bool TakesBinding() const override { return true; }
};

enum class PostPlayback : std::uint8_t { Active, Inactive, Revert, LeaveAsIs };
BOOST_DESCRIBE_ENUM(PostPlayback, Active, Inactive, Revert, LeaveAsIs)

struct ActivationPlayableAsset : ClipAsset {
    Playable* CreatePlayable(PlayableGraph& graph, GameObject& owner) override;
};

struct ActivationTrackAsset : TrackAsset {
    PostPlayback AfterPlayback = PostPlayback::Revert;

    Playable& CreateMixer(PlayableGraph& graph, GameObject* bound, std::span<const TimelineClip> clips) override;
    bool TakesBinding() const override { return true; }
};
BOOST_DESCRIBE_STRUCT(ActivationTrackAsset, (), (AfterPlayback))

struct ControlPlayableAsset : ClipAsset {
    ExposedReference SourceObject;
    bool ControlActivation = true;
    bool ControlDirectors = true;
    bool ControlParticles = true;
    /// The particles' seed; 0 picks one from 1 to 9999 when the timeline is built.
    std::uint32_t ParticleSeed = 0;

    Playable* CreatePlayable(PlayableGraph& graph, GameObject& owner) override;
    std::vector<std::string> ExposedReferenceKeys() const override { return {SourceObject.Key}; }
};
BOOST_DESCRIBE_STRUCT(ControlPlayableAsset, (),
                      (SourceObject, ControlActivation, ControlDirectors, ControlParticles, ParticleSeed))

/// Keeps an object active while its clip plays and inactive otherwise.
struct ActivationControlPlayable : PlayableBehaviour {
    Handle<GameObject> Target;

    void OnBehaviourPlay(Playable& playable, const FrameData& frame) override;
    void OnBehaviourPause(Playable& playable, const FrameData& frame) override;
};

/// Drives another director to the node's time while the node plays.
struct DirectorControlPlayable : PlayableBehaviour {
    Handle<PlayableDirector> Director;

    void OnBehaviourPlay(Playable& playable, const FrameData& frame) override;
    void OnBehaviourPause(Playable& playable, const FrameData& frame) override;
    void ProcessFrame(Playable& playable, const FrameData& frame, GameObject* bound) override;
    void OnGraphStop(Playable& playable) override;
};

/// Simulates a particle system to the node's time from a seeded restart while the node plays.
struct ParticleControlPlayable : PlayableBehaviour {
    Handle<ParticleSystem> System;
    std::uint32_t Seed = 1;

    void OnBehaviourPlay(Playable& playable, const FrameData& frame) override;
    void ProcessFrame(Playable& playable, const FrameData& frame, GameObject* bound) override;
    void OnGraphStop(Playable& playable) override;
};

/// Registers the types above; TimelineTypes::Shared() does it for itself.
void RegisterBuiltinTimelineTypes(TimelineTypes& types);

}  // namespace Zentor::Engine
