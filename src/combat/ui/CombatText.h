// A floating text over a figure (damage, heal, an effect's name): it pops in large, shrinks, rises and goes back to
// the "CombatText" pool by itself. A widget shown again while it plays starts over.
#pragma once

#include "engine/core/Fields.h"
#include "engine/render/Color.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Label.h"
#include "shell/pools/SceneObjectPool.h"
#include "shell/secondary/Widgets.h"

#include <glm/vec3.hpp>

#include <string>
#include <vector>

namespace Zentor::Tidereach::Game {

/// The colour of the texts of one node controller ("Damage", "Heal", ...).
struct CombatTextConfig {
    std::string Controller;
    Engine::Color Color{1.0f};
};

class CombatText : public UISystem::DefaultWidget, public IPoolable {
public:
    static constexpr const char* PoolId = "CombatText";

    /// "_text", "_heightOffset", "_startWithScale", "_scaleTime", "_moveInAxisY",
    /// "_moveTime", "_controllers" and "_colors" (the configs: the i-th colour is the i-th controller's).
    static void Describe(Engine::Fields<CombatText>& fields);

    using UISystem::DefaultWidget::Show;

    /// position is a world point, shown where the main camera sees it (a screen point when there is no camera).
    /// The colour is the first config's of that controller, white for none or an empty controller.
    void Show(const std::string& text, glm::vec3 position, const std::string& controller);
    void OnPulledFromPool() override;

    Engine::Label* Text() const { return _text.Get(); }
    bool IsPlaying() const { return _sequence.IsActive(); }
    double AnimationLength() const { return _scaleTime + _moveTime; }
    Engine::Color ColorOf(const std::string& controller) const;

private:
    void PlayAnimation();
    glm::vec3 ScreenPointOf(glm::vec3 position) const;

    Engine::Handle<Engine::Label> _text;
    float _heightOffset = 0.0f;
    float _startWithScale = 1.5f;
    float _scaleTime = 0.3f;
    float _moveInAxisY = 100.0f;
    float _moveTime = 0.5f;
    std::vector<std::string> _controllers;
    std::vector<Engine::Color> _colors;
    Engine::Sequence _sequence;
};

}  // namespace Zentor::Tidereach::Game
