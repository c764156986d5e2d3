/*
 * Supplies the node behaviours for the timeline types that come with the engine, and registers
 * those types by name. While a director builds its graph, each clip asset makes a node for its
 * clip and each animation or activation track makes a mixer whose inputs are those nodes. The
 * mixers then read input weights and times each evaluation and act on the bound object, while the
 * control behaviours act on objects, directors and particle systems they hold by handle. What a
 * behaviour takes over while it plays is given back in OnBehaviourPause or OnGraphStop, so both
 * must stay in step with OnBehaviourPlay.
 */
#include "engine/animation/BuiltinTracks.h"

#include <memory>

#include "engine/animation/PlayableDirector.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/scene/GameObject.h"
#include "foundation/errors/ErrorReporter.h"

namespace Zentor::Engine {

namespace BuiltinTrackParts {

/// Poses the bound object with the animation clips under the playhead, by their weights.
struct AnimationMixer : PlayableBehaviour {
    std::unique_ptr<AnimationPose> Pose;
    Handle<GameObject> PosedObject;

    void ProcessFrame(Playable& playable, const FrameData& /*frame*/, GameObject* bound) override {
        if (!bound) {
            return;
        }
        // The pose is built for one object, so it is kept across frames and made anew only when
        // the track's binding changes, which can happen while the graph runs.
        if (!Pose || PosedObject.Get() != bound) {
            Pose = std::make_unique<AnimationPose>(*bound);
            PosedObject = bound;
        }
        Pose->Begin();
        Pose->BeginLayer(LayerBlending::Override, 1.0f);
        for (int index = 0; index < playable.InputCount(); ++index) {
            auto* clip = playable.InputBehaviour<AnimationClipBehaviour>(index);
            float weight = playable.InputWeight(index);
            // The cast gives null for an input whose clip failed to build, so the test on clip
            // also guards the InputAt call below. Inputs outside the playhead have weight 0 and
            // are not sampled.
            if (clip && clip->Clip && weight > 0.0f) {
                Pose->Sample(*clip->Clip, static_cast<float>(playable.InputAt(index)->Time), weight);
            }
        }
        Pose->EndLayer();
        Pose->Apply();
    }
};

/// The bound object is active while some clip is under the playhead.
struct ActivationMixer : PlayableBehaviour {
    PostPlayback After = PostPlayback::Revert;
    Handle<GameObject> Target;
    // The bound object's own active flag from before this mixer first touched it; Revert puts it
    // back.
    bool WasActive = true;

    void ProcessFrame(Playable& playable, const FrameData& /*frame*/, GameObject* bound) override {
        if (!bound) {
            return;
        }
        // Runs on the first frame with a bound object and again after a rebinding. It must come
        // before SetActive below, or WasActive would record the mixer's own change.
        if (Target.Get() != bound) {
            Target = bound;
            WasActive = bound->IsActiveSelf();
        }
        bool active = false;
        for (int index = 0; index < playable.InputCount(); ++index) {
            // Only the weight counts: a clip at weight 0 leaves the object inactive even if the
            // playhead is inside it.
            active = active || playable.InputWeight(index) > 0.0f;
        }
        if (bound->IsActiveSelf() != active) {
            bound->SetActive(active);
        }
    }

    // The end of the graph, not the end of the last clip, applies After; between clips the object
    // is simply inactive.
    void OnGraphStop(Playable& /*playable*/) override {
        auto* target = Target.Get();
        if (!target || target->IsDestroyed()) {
            return;
        }
        switch (After) {
            case PostPlayback::Active:
                target->SetActive(true);
                break;
            case PostPlayback::Inactive:
                target->SetActive(false);
                break;
            case PostPlayback::Revert:
                target->SetActive(WasActive);
                break;
            case PostPlayback::LeaveAsIs:
                break;
        }
    }
};

std::uint32_t NextParticleSeed() {
    // One fixed seed a system a build; they differ between systems and builds, and replay the same in a test run.
    static std::uint32_t state = 12345;
    // Unsigned arithmetic wraps at 32 bits, so the overflow is intended and well defined.
    state = state * 1664525u + 1013904223u;
    // Gives 1 to 9999, never 0, because 0 in ParticleSeed means that no seed was chosen. The first
    // call yields 2335: the state becomes 87628868, shifted right by 8 that is 342300, whose
    // remainder by 9999 is 2334.
    return 1 + (state >> 8) % 9999;
}

}  // namespace BuiltinTrackParts

// Inline Data wins over the library name. The result is cached on the asset, so later graphs share
// one clip; a failed lookup leaves the cache null and is tried again at the next build.
std::shared_ptr<const AnimationClip> AnimationPlayableAsset::Resolve() const {
    if (!_resolved) {
        if (Data) {
            _resolved = std::make_shared<const AnimationClip>(*Data);
        } else {
            _resolved = AnimationLibrary::Shared().FindClip(Clip);
        }
    }
    return _resolved;
}

Playable* AnimationPlayableAsset::CreatePlayable(PlayableGraph& graph, GameObject& /*owner*/) {
    AnimationClipBehaviour behaviour;
    behaviour.Clip = Resolve();
    if (!behaviour.Clip) {
        Commons::ReportError(std::make_exception_ptr(Commons::KeyNotFoundException(
                                 "The timeline plays the clip '" + Clip + "', which the animation library lacks.")),
                             "animation track");
        // The director accepts a null node: it keeps an empty input at this clip's index and the
        // rest of the track plays on.
        return nullptr;
    }
    return &graph.Create(std::move(behaviour));
}

Playable& AnimationTrackAsset::CreateMixer(PlayableGraph& graph, GameObject* /*bound*/,
                                           std::span<const TimelineClip> /*clips*/) {
    return graph.Create(BuiltinTrackParts::AnimationMixer{});
}

Playable* ActivationPlayableAsset::CreatePlayable(PlayableGraph& graph, GameObject& /*owner*/) {
    // The clip needs no behaviour, since ActivationMixer looks at nothing but the weight of this
    // input.
    return &graph.CreateEmpty();
}

Playable& ActivationTrackAsset::CreateMixer(PlayableGraph& graph, GameObject* /*bound*/,
                                            std::span<const TimelineClip> /*clips*/) {
    BuiltinTrackParts::ActivationMixer mixer;
    mixer.After = AfterPlayback;
    return graph.Create(std::move(mixer));
}

Playable* ControlPlayableAsset::CreatePlayable(PlayableGraph& graph, GameObject& /*owner*/) {
    auto* source = SourceObject.Resolve(graph);
    if (!source) {
        return nullptr;
    }
    // The group node has no behaviour of its own; play state, time and frames pass through it to
    // the inputs added below.
    auto& node = graph.CreateEmpty();
    // The director sets time on the clip's node only. Without this flag the directors and particle
    // systems under it would stay at time 0.
    node.PropagateTime = true;
    if (ControlDirectors) {
        for (auto* director : source->GetComponentsInChildren<PlayableDirector>(true)) {
            // The source may contain the object that carries this timeline, and a director must
            // not drive itself.
            if (director != &graph.Director()) {
                DirectorControlPlayable control;
                control.Director = director;
                node.AddInput(graph.Create(std::move(control)));
            }
        }
    }
    if (ControlParticles) {
        for (auto* system : source->GetComponentsInChildren<ParticleSystem>(true)) {
            ParticleControlPlayable control;
            control.System = system;
            // Drawn at each build of the graph, so with ParticleSeed 0 a rebuilt timeline gets
            // another seed, while scrubbing within one graph keeps the same one.
            control.Seed = ParticleSeed != 0 ? ParticleSeed : BuiltinTrackParts::NextParticleSeed();
            node.AddInput(graph.Create(std::move(control)));
        }
    }
    if (ControlActivation) {
        ActivationControlPlayable activation;
        activation.Target = source;
        node.AddInput(graph.Create(std::move(activation)));
    }
    return &node;
}

void ActivationControlPlayable::OnBehaviourPlay(Playable& /*playable*/, const FrameData& /*frame*/) {
    if (auto* target = Target.Get(); target && !target->IsActiveSelf()) {
        target->SetActive(true);
    }
}

// Reached when the clip is left or the graph stops. Pausing the director itself sends no such
// call, so a paused timeline keeps its object active.
void ActivationControlPlayable::OnBehaviourPause(Playable& /*playable*/, const FrameData& frame) {
    if (frame.EffectivePlayState != PlayState::Paused) {
        return;
    }
    if (auto* target = Target.Get(); target && target->IsActiveSelf()) {
        target->SetActive(false);
    }
}

void DirectorControlPlayable::OnBehaviourPlay(Playable& playable, const FrameData& /*frame*/) {
    if (auto* director = Director.Get()) {
        // Control must begin first, because ControlTo ignores a director that is not under
        // control.
        director->BeginControl();
        director->ControlTo(playable.Time);
    }
}

void DirectorControlPlayable::ProcessFrame(Playable& playable, const FrameData& /*frame*/, GameObject* /*bound*/) {
    if (auto* director = Director.Get()) {
        director->ControlTo(playable.Time);
    }
}

void DirectorControlPlayable::OnBehaviourPause(Playable& playable, const FrameData& /*frame*/) {
    if (auto* director = Director.Get()) {
        // Brings the other director to the clip's last time, for instance its end when the
        // playhead jumped past it. After EndControl this call would have no effect.
        director->ControlTo(playable.Time);
        director->EndControl();
    }
}

// A node that still plays has already had OnBehaviourPause from StopAll, so EndControl may come a
// second time here; it only sets flags and can be repeated.
void DirectorControlPlayable::OnGraphStop(Playable& /*playable*/) {
    if (auto* director = Director.Get()) {
        director->EndControl();
    }
}

void ParticleControlPlayable::OnBehaviourPlay(Playable& playable, const FrameData& /*frame*/) {
    if (auto* system = System.Get()) {
        // The seed has to be in place before Simulate restarts the system, or the particles would
        // differ from one run of the clip to the next.
        system->UseAutoRandomSeed = false;
        system->Seed = Seed;
        system->SetExternallyDriven(true);
        system->Simulate(playable.Time, false, true);
    }
}

void ParticleControlPlayable::ProcessFrame(Playable& playable, const FrameData& /*frame*/, GameObject* /*bound*/) {
    if (auto* system = System.Get()) {
        system->SimulateTo(playable.Time, false);
    }
}

// There is no OnBehaviourPause here, so a system once played stays externally driven after its
// clip is left, until the graph stops.
void ParticleControlPlayable::OnGraphStop(Playable& /*playable*/) {
    if (auto* system = System.Get()) {
        system->SetExternallyDriven(false);
    }
}

// The strings are the type names that timeline content refers to, so a changed name no longer
// matches existing content. ControlTrack and PlayableTrack share the plain TrackAsset, as their
// clips act without a special mixer.
void RegisterBuiltinTimelineTypes(TimelineTypes& types) {
    types.Tracks.Register<AnimationTrackAsset>("AnimationTrack");
    types.Clips.Register<AnimationPlayableAsset>("AnimationClip");
    types.Tracks.Register<ActivationTrackAsset>("ActivationTrack");
    types.Clips.Register<ActivationPlayableAsset>("ActivationClip");
    types.Tracks.Register<TrackAsset>("ControlTrack");
    types.Clips.Register<ControlPlayableAsset>("ControlClip");
    types.Tracks.Register<TrackAsset>("PlayableTrack");
}

}  // namespace Zentor::Engine
