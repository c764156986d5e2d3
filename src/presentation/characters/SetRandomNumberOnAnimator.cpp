/*
 * Feeds random floats to animators so that figures do not move in step. SetRandomCycleOffset
 * writes once on entering a state, while SetRandomNumberOnAnimator gathers its animators in Start
 * and counts frames down between writes.
 */
#include "presentation/characters/SetRandomNumberOnAnimator.h"

#include <algorithm>

#include "presentation/effects/EffectRandom.h"

namespace Zentor::Tidereach::Game {

void SetRandomCycleOffset::OnStateEnter(Engine::Animator& animator, const Engine::AnimatorStateInfo& /*state*/) {
    animator.SetFloat(PARAMETER, EffectRandom::Range(0.0f, 1.0f));
}

void SetRandomNumberOnAnimator::Describe(Engine::Fields<SetRandomNumberOnAnimator>& /*fields*/) {}

void SetRandomNumberOnAnimator::Start() {
    _animators.clear();
    for (auto* animator : GetGameObject().GetComponentsInChildren<Engine::Animator>(false)) {
        if (animator->Controller() && animator->HasParameter(PARAMETER)) {
            _animators.emplace_back(animator);
        }
    }
}

void SetRandomNumberOnAnimator::Update() {
    Step();
}

void SetRandomNumberOnAnimator::Step() {
    int wait = _framesToWait;
    // A wait of 2 is seen as 2, 1, 0 and writes on the third step, so waits of 0 to 5 give gaps of
    // 1 to 6 frames.
    _framesToWait = wait - 1;
    if (wait > 0) {
        return;
    }
    for (const auto& animator : _animators) {
        // An inactive animator misses this round but stays listed.
        if (animator && !animator->IsDestroyed() && animator->GetGameObject().IsActiveInHierarchy()) {
            animator->SetFloat(PARAMETER, EffectRandom::Range(0.0f, 1.0f));
        }
    }
    // Range stays below its maximum, but the clamp guards the float's rounding at the top.
    _framesToWait = std::min(5, static_cast<int>(EffectRandom::Range(0.0f, 6.0f)));
}

}  // namespace Zentor::Tidereach::Game
