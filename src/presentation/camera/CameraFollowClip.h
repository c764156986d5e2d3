// The timeline clip that frames a target with the combat camera: when the clip starts, the camera eases towards the
// target (or, with _active off, back to its neutral pose). It goes on the camera track.
#pragma once

#include <boost/describe/class.hpp>

#include "engine/animation/Playable.h"
#include "engine/animation/TimelineAsset.h"
#include "engine/scene/Handle.h"

namespace Zentor::Tidereach::Game {

struct CameraFollowBehaviour : Engine::PlayableBehaviour {
    /// Follow the target (on) or return to neutral (off); may be keyed per clip.
    bool _active = true;
    Engine::Handle<Engine::GameObject> _target;

    void Setup(Engine::Handle<Engine::GameObject> target) { _target = target; }
    /// Publishes the follow message, only in the running game.
    void OnBehaviourPlay(Engine::Playable& playable, const Engine::FrameData& frame) override;
};
BOOST_DESCRIBE_STRUCT(CameraFollowBehaviour, (Engine::PlayableBehaviour), (_active))

/// Settings: "target" (an exposed reference: {"Key": "..."}) and "_active" (default true).
struct CameraFollowAsset : Engine::ClipAsset {
    Engine::ExposedReference target;
    bool _active = true;

    Engine::Playable* CreatePlayable(Engine::PlayableGraph& graph, Engine::GameObject& owner) override;
    std::vector<std::string> ExposedReferenceKeys() const override { return {target.Key}; }
};
BOOST_DESCRIBE_STRUCT(CameraFollowAsset, (), (target, _active))

}  // namespace Zentor::Tidereach::Game
