// A small figure made in code, shaped as the game's figures are: the root (the view, a director) > "Model" (the
// animator, a drawn part, the input handler) > "Reference" (the camera-turning node), a "Head" joint and "Effects"
// (the effect manager, with a recolourable light); the three locators outside "Model".
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/animation/AnimatorController.h"
#include "engine/animation/PlayableDirector.h"
#include "engine/core/World.h"
#include "engine/drawing/MeshRenderer.h"
#include "engine/render/Material.h"
#include "engine/render/Shader.h"
#include "foundation/modules/ServiceLocator.h"
#include "presentation/characters/CharacterEffectManager.h"
#include "presentation/characters/CharacterView.h"
#include "presentation/characters/CharacterViewLocator.h"
#include "presentation/characters/RecolorableEffect.h"
#include "presentation/widgets/RotateTowardsCamera.h"
#include "shell/input/CharacterInputEventHandler.h"
#include "shell/pools/SceneObjectPoolService.h"

namespace Zentor::Tidereach::Game::Testing {

/// Counts its set-ups and remembers its last colour.
class CountingRecolorable final : public RecolorableEffect {
public:
    void Setup() override { ++SetupCount; }
    void SetColor(CharacterColor color) override { LastColor = color; }

    int SetupCount = 0;
    CharacterColor LastColor = CharacterColor::None;
};

/// Idle, and a state for each trigger the battle sets, reached from any state.
inline Engine::AnimatorControllerData FigureController() {
    Engine::AnimatorControllerData data;
    data.Name = "TestFigure";
    Engine::AnimatorLayerData layer;
    layer.Name = "Base";
    layer.States.push_back({"Idle", "", 1.0f, "", {}, {}});
    for (const char* trigger : {"HurtTrigger", "DeathTrigger", "ReviveTrigger", "ArriveTrigger", "RunTrigger"}) {
        data.Parameters.push_back({trigger, Engine::ParameterType::Trigger, 0.0f});
        std::string state = std::string(trigger).substr(0, std::string(trigger).size() - 7);
        layer.States.push_back({state, "", 1.0f, "", {}, {}});
        Engine::TransitionData transition;
        transition.To = state;
        transition.Conditions.push_back({trigger, Engine::ConditionMode::If, 0.0f});
        transition.Duration = 0.0f;
        layer.AnyStateTransitions.push_back(transition);
    }
    data.Parameters.push_back({"KeepIncapacitatedBool", Engine::ParameterType::Bool, 0.0f});
    data.Layers.push_back(layer);
    return data;
}

struct Figure {
    CharacterView* View = nullptr;
    Engine::Animator* Animator = nullptr;
    Engine::MeshRenderer* Body = nullptr;
    CharacterInputEventHandler* Input = nullptr;
    CountingRecolorable* Effect = nullptr;
    CharacterEffectManager* Effects = nullptr;
    CharacterViewLocator* TargetLocator = nullptr;
    CharacterViewLocator* BarLocator = nullptr;
    CharacterViewLocator* LandingLocator = nullptr;
    Engine::GameObject* Head = nullptr;
};

inline Figure MakeFigure(Engine::World& world, const std::string& name = "Figure") {
    Figure figure;
    auto& root = world.CreateObject(name);
    root.AddComponent<Engine::PlayableDirector>().PlayOnAwake = false;
    auto& model = world.CreateObject("Model", &root);
    figure.Animator = &model.AddComponent<Engine::Animator>();
    figure.Animator->SetController(std::make_shared<Engine::AnimatorController>(FigureController()));
    figure.Input = &model.AddComponent<CharacterInputEventHandler>();
    auto& reference = world.CreateObject("Reference", &model);
    reference.AddComponent<RotateTowardsCamera>().SetAnimator(figure.Animator);
    auto& body = world.CreateObject("Body", &reference);
    figure.Body = &body.AddComponent<Engine::MeshRenderer>();
    figure.Head = &world.CreateObject("Head", &reference);
    auto& effects = world.CreateObject("Effects", &root);
    figure.Effects = &effects.AddComponent<CharacterEffectManager>();
    figure.Effect = &world.CreateObject("Glow", &effects).AddComponent<CountingRecolorable>();
    auto& locators = world.CreateObject("Locators", &root);
    auto locator = [&](const char* locatorName, CharacterViewLocator::Type type) {
        auto& made = world.CreateObject(locatorName, &locators).AddComponent<CharacterViewLocator>();
        made.SetType(type);
        return &made;
    };
    figure.TargetLocator = locator("TargetLocator", CharacterViewLocator::Type::Target);
    figure.BarLocator = locator("CharacterBarLocator", CharacterViewLocator::Type::CharacterBar);
    figure.LandingLocator = locator("LandingSkillStartLocator", CharacterViewLocator::Type::LandingSkillStart);
    // The view goes on last, as a template's root is set up after its children: it finds its parts itself.
    figure.View = &root.AddComponent<CharacterView>();
    return figure;
}

/// The state the animator is in after one frame.
inline std::string StateAfterFrame(Engine::World& world, Engine::Animator& animator) {
    world.RunFrame(1.0 / 30.0, false);
    return std::string(animator.CurrentState(0).Name);
}

}  // namespace Zentor::Tidereach::Game::Testing
