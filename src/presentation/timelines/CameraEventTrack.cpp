/*
 * Fires camera cues from timeline clips. CreateMixer stores the clips' spans in the mixer, which
 * on each frame hands every camera input the graph's root time and the span at the same index. The
 * input's behaviour asks its edge trigger whether the start was crossed and, if so, calls its
 * clip, whose override publishes the cue.
 */
#include "presentation/timelines/CameraEventTrack.h"

#include "presentation/timelines/CueClips.h"
#include "shell/logging/Log.h"

namespace Zentor::Tidereach::Game {

void CameraEventTrackClip::Trigger(Engine::PlayableGraph& /*resolver*/, float /*duration*/) {
    Log::Instance().Info("Event Triggerered");
}

Engine::Playable* CameraEventTrackClip::CreatePlayable(Engine::PlayableGraph& graph, Engine::GameObject& /*owner*/) {
    CameraEventTrackBehaviour behaviour;
    // The behaviour keeps a plain pointer to this asset, so the asset must outlive the playable.
    behaviour.Clip = this;
    return &graph.Create(behaviour);
}

void CameraEvent::Trigger(Engine::PlayableGraph& /*resolver*/, float duration) {
    // Trigger is given no frame data, so the cue goes out with a default one.
    PublishCue(TriggerCameraEventMessage(Type, duration), Engine::FrameData{});
}

void CameraShakeEvent::Trigger(Engine::PlayableGraph& /*resolver*/, float duration) {
    PublishCue(TriggerCameraShakeMessage(Strength, duration), Engine::FrameData{});
}

void CameraEventTrackBehaviour::Trigger(Engine::PlayableGraph& resolver, double time, double start, float duration,
                                        bool running) {
    // Outside play the last time stays as it was, so a preview leaves no trace.
    if (!Clip || !running) {
        return;
    }
    if (Edge.Cross(time, start)) {
        Clip->Trigger(resolver, duration);
    }
}

void CameraEventTrackMixerBehaviour::ProcessFrame(Engine::Playable& playable, const Engine::FrameData& frame,
                                                  Engine::GameObject* /*bound*/) {
    double time = playable.Graph().RootTime();
    // Inputs and spans are paired by index alone, so they must be in the same order. The second
    // bound stops reads past the stored spans.
    for (int index = 0; index < playable.InputCount() && static_cast<std::size_t>(index) < Clips.size(); ++index) {
        if (auto* clip = playable.InputBehaviour<CameraEventTrackBehaviour>(index)) {
            const auto& span = Clips[static_cast<std::size_t>(index)];
            // A clip from 2.5 to 4 passes a duration of 1.5.
            clip->Trigger(playable.Graph(), time, span.Start, static_cast<float>(span.End - span.Start), frame.Running);
        }
    }
}

Engine::Playable& CameraEventTrack::CreateMixer(Engine::PlayableGraph& graph, Engine::GameObject* /*bound*/,
                                                std::span<const Engine::TimelineClip> clips) {
    CameraEventTrackMixerBehaviour mixer;
    mixer.Clips = SpansOf(clips);
    return graph.Create(mixer);
}

}  // namespace Zentor::Tidereach::Game
