// Random animator values that keep idle figures out of step.
#pragma once

#include <vector>

#include "engine/animation/Animator.h"
#include "engine/animation/AnimatorController.h"
#include "engine/core/Fields.h"
#include "engine/scene/Component.h"

namespace Zentor::Tidereach::Game {

/// Sets the float "RandomNumber" of the animators below it to a new random value every 1 to 6 frames.
class SetRandomNumberOnAnimator : public Engine::Component {
public:
    static constexpr const char* PARAMETER = "RandomNumber";

    static void Describe(Engine::Fields<SetRandomNumberOnAnimator>& fields);

    int FramesToWait() const { return _framesToWait; }
    /// One frame's step; the frame loop calls it through Update, tests directly.
    void Step();

protected:
    void Start() override;
    void Update() override;

private:
    std::vector<Engine::Handle<Engine::Animator>> _animators;
    int _framesToWait = 0;
};

/// Sets the float "RandomCycleOffset" to a random value from 0 to 1 when its state is entered.
class SetRandomCycleOffset final : public Engine::StateMachineBehaviour {
public:
    static constexpr const char* PARAMETER = "RandomCycleOffset";
    void OnStateEnter(Engine::Animator& animator, const Engine::AnimatorStateInfo& state) override;
};

}  // namespace Zentor::Tidereach::Game
