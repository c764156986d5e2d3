/*
 * Lets a timeline clip steer the combat camera: CreatePlayable copies the clip's settings into a
 * behaviour, which publishes the follow message for CameraFollow when it starts to play in the
 * running game. With _active off, or without a target key, the message carries an empty handle,
 * which means back to neutral.
 */
#include "presentation/camera/CameraFollowClip.h"

#include "foundation/modules/ServiceLocator.h"
#include "presentation/camera/CameraMessages.h"
#include "shell/messaging/MessengerService.h"

namespace Zentor::Tidereach::Game {

void CameraFollowBehaviour::OnBehaviourPlay(Engine::Playable& /*playable*/, const Engine::FrameData& frame) {
    if (!frame.Running) {
        return;
    }
    if (auto* hub = Commons::ServiceLocator<MessengerService>::TryService()) {
        hub->Publish(SetCameraFollowTargetMessage(_active ? _target : Engine::Handle<Engine::GameObject>()));
    }
}

Engine::Playable* CameraFollowAsset::CreatePlayable(Engine::PlayableGraph& graph, Engine::GameObject& /*owner*/) {
    CameraFollowBehaviour behaviour;
    behaviour._active = _active;
    if (!target.Key.empty()) {
        behaviour.Setup(target.Resolve(graph));
    }
    return &graph.Create(std::move(behaviour));
}

}  // namespace Zentor::Tidereach::Game
