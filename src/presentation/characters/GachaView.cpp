/*
 * Plays a tome's opening and idle timelines on one shared director, looking each up in the
 * animation library when it is needed. The opening holds its last frame and reports its end
 * through a callback, while the idle loops and reports nothing.
 */
#include "presentation/characters/GachaView.h"

#include "engine/animation/AnimationClip.h"
#include "engine/routines/Routine.h"

namespace Zentor::Tidereach::Game {

void GachaView::Describe(Engine::Fields<GachaView>& fields) {
    DescribeData(fields);
    fields.Add("_animator", &GachaView::_animator)
        .Add("_gachaDirector", &GachaView::_gachaDirector)
        .Add("_openGachaAnimation", &GachaView::_openGachaAnimation)
        .Add("_idleGachaAnimation", &GachaView::_idleGachaAnimation)
        .Add("_effectParent", &GachaView::_effectParent)
        .Add("_particleHitPosition", &GachaView::_particleHitPosition);
}

std::shared_ptr<const Engine::TimelineAsset> GachaView::OpenGachaAnimation() const {
    return Engine::AnimationLibrary::Shared().FindTimeline(_openGachaAnimation);
}

void GachaView::FlipParticleSystems() {
    FlipParticleSystemsBelow(GetGameObject());
}

Commons::Task<> GachaView::PlayOpenGachaAnimation(std::function<void()> done) {
    // Not a routine of the view: a screen may wait for done, and a tome destroyed while it opens must not hold it.
    return RunOpening(Engine::Handle<GachaView>(this), std::move(done));
}

Commons::Task<> GachaView::RunOpening(Engine::Handle<GachaView> view, std::function<void()> done) {
    auto* self = view.Get();
    // A missing view, director or timeline skips the wait but not the callback, so a waiting
    // screen still goes on.
    auto* director = self ? self->_gachaDirector.Get() : nullptr;
    auto timeline = self ? self->OpenGachaAnimation() : nullptr;
    if (director && timeline) {
        director->WrapMode = Engine::DirectorWrapMode::Hold;
        director->Play(timeline);
        co_await Engine::Seconds(timeline->Duration());
    }
    // Nothing of the view is touched after the wait, because it may be gone by then; done lives in
    // the coroutine's own frame.
    if (done) {
        done();
    }
}

void GachaView::PlayIdleGachaAnimation() {
    auto* director = _gachaDirector.Get();
    auto timeline = Engine::AnimationLibrary::Shared().FindTimeline(_idleGachaAnimation);
    if (!director || !timeline) {
        return;
    }
    // The opening leaves the shared director on Hold, so the loop mode has to be set again before
    // each idle.
    director->WrapMode = Engine::DirectorWrapMode::Loop;
    director->Play(timeline);
}

}  // namespace Zentor::Tidereach::Game
