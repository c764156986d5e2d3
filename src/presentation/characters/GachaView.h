// The gacha tome: a target for the summoning timelines, with its own director for the idle and opening animations.
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "engine/animation/Animator.h"
#include "engine/animation/PlayableDirector.h"
#include "engine/animation/TimelineAsset.h"
#include "engine/core/Fields.h"
#include "foundation/tasks/Task.h"
#include "presentation/characters/TargetView.h"

namespace Zentor::Tidereach::Game {

class GachaView : public TargetView {
public:
    /// The data's fields (TargetView), "_animator", "_gachaDirector", "_openGachaAnimation", "_idleGachaAnimation"
    /// (timelines by name), "_effectParent", "_particleHitPosition".
    static void Describe(Engine::Fields<GachaView>& fields);

    Engine::Animator* GetAnimator() const { return _animator.Get(); }
    Engine::PlayableDirector* GachaDirector() const { return _gachaDirector.Get(); }
    /// From the animation library; null when it has no timeline of that name.
    std::shared_ptr<const Engine::TimelineAsset> OpenGachaAnimation() const;

    Engine::GameObject* EffectParent() const override { return _effectParent.Get(); }
    Engine::GameObject* ParticleHitPosition() const override { return _particleHitPosition.Get(); }

    void Initialize() {}
    void FlipParticleSystems();
    /// Plays the opening on the director, held at its end, waits its length and calls done; done is called also
    /// when the tome is destroyed meanwhile.
    Commons::Task<> PlayOpenGachaAnimation(std::function<void()> done);
    /// Loops the idle timeline on the director.
    void PlayIdleGachaAnimation();

private:
    static Commons::Task<> RunOpening(Engine::Handle<GachaView> view, std::function<void()> done);

    Engine::Handle<Engine::Animator> _animator;
    Engine::Handle<Engine::PlayableDirector> _gachaDirector;
    std::string _openGachaAnimation;
    std::string _idleGachaAnimation;
    Engine::Handle<Engine::GameObject> _effectParent;
    Engine::Handle<Engine::GameObject> _particleHitPosition;
};

/// Mirrors every particle system below root (inactive ones too) for the enemy side; shared by the views.
void FlipParticleSystemsBelow(Engine::GameObject& root);

}  // namespace Zentor::Tidereach::Game
