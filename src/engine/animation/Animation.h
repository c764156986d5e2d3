// Animation: plays one clip on its object and everything below it, without a state machine: for props and effects
// that only ever do one thing (a banner that waves, a chest that opens when told).
//
//     auto& wave = banner.AddComponent<Animation>();
//     wave.SetClip(AnimationLibrary::Shared().FindClip("BannerWave"));
//     wave.Play();
//
// It runs at the animators stage on the game's scaled time (or the named clock ClockName) times Speed; a looping clip
// plays on, any other stops on its last frame.
#pragma once

#include <memory>
#include <string>

#include "engine/animation/AnimationClip.h"
#include "engine/animation/AnimationPose.h"
#include "engine/scene/Component.h"
#include "foundation/events/Event.h"

namespace Zentor::Engine {

template <class T>
class Fields;

class Animation : public Component {
public:
    static void Describe(Fields<Animation>& fields);  // "Clip" (a name in the library), "PlayAutomatically", ...

    bool PlayAutomatically = true;
    std::string ClockName;
    float Speed = 1.0f;

    void SetClip(std::shared_ptr<const AnimationClip> clip);
    const std::shared_ptr<const AnimationClip>& Clip() const { return _clip; }

    /// Plays the clip from its start.
    void Play();
    /// Stops where it is; the pose stays.
    void Stop();
    bool IsPlaying() const { return _playing; }
    /// Seconds into the clip.
    float Time() const { return _time; }

    /// A clip event reached during playback.
    Commons::Event<const AnimationEventData&> EventFired;

protected:
    void OnEnabled() override;
    void OnDisabled() override;

private:
    void Frame();
    void Pose();

    std::shared_ptr<const AnimationClip> _clip;
    std::string _clipName;
    std::unique_ptr<AnimationPose> _pose;
    float _time = 0.0f;
    bool _playing = false;
    bool _fresh = true;
    Commons::Subscription _frame;
};

}  // namespace Zentor::Engine
