// The track whose clips cue the combat camera when the playhead crosses their start: one of the rig's authored moves,
// or a shake as strong as the clip says and as long as the clip is. They fire only while the game runs.
#pragma once

#include "engine/animation/TimelineAsset.h"
#include "presentation/camera/CameraMessages.h"
#include "presentation/timelines/CueTracks.h"

#include <boost/describe/class.hpp>

namespace Zentor::Tidereach::Game {

class CameraEventTrackClip : public Engine::ClipAsset {
public:
    /// What the clip sends when it fires; duration is its clip's length. This base only logs.
    virtual void Trigger(Engine::PlayableGraph& resolver, float duration);
    Engine::Playable* CreatePlayable(Engine::PlayableGraph& graph, Engine::GameObject& owner) override;
};

class CameraEvent : public CameraEventTrackClip {
public:
    CameraEventType Type = CameraEventType::CameraLeftTrigger;

    void Trigger(Engine::PlayableGraph& resolver, float duration) override;
};
BOOST_DESCRIBE_STRUCT(CameraEvent, (), (Type))

class CameraShakeEvent : public CameraEventTrackClip {
public:
    float Strength = 0.0f;

    void Trigger(Engine::PlayableGraph& resolver, float duration) override;
};
BOOST_DESCRIBE_STRUCT(CameraShakeEvent, (), (Strength))

struct CameraEventTrackBehaviour : Engine::PlayableBehaviour {
    CameraEventTrackClip* Clip = nullptr;
    EdgeTrigger Edge;

    void Trigger(Engine::PlayableGraph& resolver, double time, double start, float duration, bool running);
};

struct CameraEventTrackMixerBehaviour : Engine::PlayableBehaviour {
    std::vector<ClipSpan> Clips;

    void ProcessFrame(Engine::Playable& playable, const Engine::FrameData& frame, Engine::GameObject* bound) override;
};

struct CameraEventTrack : Engine::TrackAsset {
    Engine::Playable& CreateMixer(Engine::PlayableGraph& graph, Engine::GameObject* bound,
                                  std::span<const Engine::TimelineClip> clips) override;
    bool AcceptsClip(std::string_view clipType) const override {
        return clipType == "CameraEvent" || clipType == "CameraShakeEvent";
    }
};

}  // namespace Zentor::Tidereach::Game
