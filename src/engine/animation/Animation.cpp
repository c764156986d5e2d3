/*
 * Moves one clip's playhead forward on each animators stage, raises the events passed on the way,
 * then samples and applies the pose. Enabling subscribes Frame and disabling unsubscribes it;
 * Play, Stop and SetClip only change the state that Frame reads.
 */
#include "engine/animation/Animation.h"

#include "engine/core/Fields.h"
#include "engine/core/World.h"
#include "foundation/errors/ErrorReporter.h"

namespace Zentor::Engine {

void Animation::Describe(Fields<Animation>& fields) {
    fields.Add("Clip", &Animation::_clipName)
        .Add("PlayAutomatically", &Animation::PlayAutomatically)
        .Add("ClockName", &Animation::ClockName)
        .Add("Speed", &Animation::Speed);
}

void Animation::OnEnabled() {
    // A clip already set through SetClip wins over the described name.
    if (!_clip && !_clipName.empty()) {
        _clip = AnimationLibrary::Shared().FindClip(_clipName);
    }
    _frame = GetGameObject().GetWorld().StageEvent(FrameStage::Animators).Subscribe(*this, [this] { Frame(); });
    if (PlayAutomatically && _clip) {
        Play();
    }
}

void Animation::OnDisabled() {
    // Time and playing state are kept, so enabling again resumes, unless PlayAutomatically
    // restarts the clip.
    _frame.Unsubscribe();
}

void Animation::SetClip(std::shared_ptr<const AnimationClip> clip) {
    _clip = std::move(clip);
    _playing = false;
    _time = 0.0f;
}

void Animation::Play() {
    if (!_clip) {
        return;
    }
    _time = 0.0f;
    _fresh = true;
    _playing = true;
}

void Animation::Stop() {
    _playing = false;
}

void Animation::Frame() {
    if (!_playing || !_clip) {
        return;
    }
    try {
        auto& world = GetGameObject().GetWorld();
        double delta = ClockName.empty() ? world.Time().DeltaTime : world.Clocks().Get(ClockName).DeltaTime;
        float previous = _time;
        _time += static_cast<float>(delta) * Speed;
        // This copy keeps the clip alive if an event handler calls SetClip.
        auto clip = _clip;
        for (const auto& event : clip->EventsBetween(previous, _time, _fresh)) {
            EventFired.Raise(event);
        }
        _fresh = false;
        // A 2 s clip at 1.95 s with a 0.1 s step reaches 2.05 and is set back to 2, so the last
        // pose is exact.
        if (!clip->Loop() && _time >= clip->Length()) {
            _time = clip->Length();
            _playing = false;
        }
        Pose();
    } catch (...) {
        Commons::ReportError(std::current_exception(), "Animation");
    }
}

void Animation::Pose() {
    // An event handler may have destroyed the component or removed the clip just before.
    if (IsDestroyed() || !_clip) {
        return;
    }
    if (!_pose) {
        _pose = std::make_unique<AnimationPose>(GetGameObject());
    }
    _pose->Begin();
    _pose->BeginLayer(LayerBlending::Override, 1.0f);
    _pose->Sample(*_clip, _time, 1.0f);
    _pose->EndLayer();
    _pose->Apply();
}

}  // namespace Zentor::Engine
