// Preview targets for authoring a character's ability timelines.
#pragma once

#include <vector>

#include <glm/vec3.hpp>

#include "engine/drawing/MeshRenderer.h"
#include "engine/scene/Component.h"
#include "presentation/characters/TargetView.h"

namespace Zentor::Tidereach::Game {

class CharacterView;

/// Draws a mesh as a stand-in figure in that colour, or hides it: what a preview target looks like.
void ShowDummyCharacter(Engine::MeshRenderer& mesh, const Engine::Color& color, bool shown);

/// Gives a character up to three preview targets to aim its ability timelines at while authoring: one on this
/// object, then one to each side, each drawn as a stand-in figure in the preview's colour. No content places it;
/// a tool or a test adds it to a figure's target locator.
class MultiTargetPreview : public Engine::Component {
public:
    static constexpr int MAX_PREVIEW = 3;

    /// Finds the character among the parents and the targets below, adds the first when there is none, and hands
    /// them to the character.
    void Validate();
    void AddTarget();
    /// A target at position with this object's rotation; nothing at three or without a character.
    void AddTarget(const glm::vec3& position);
    /// Destroys the last target while more than one is left.
    void RemoveTarget();
    TargetView& CreateTargetViewAtObject(Engine::GameObject& object);
    glm::vec3 PositionByAmount(int amount) const;

    const std::vector<Engine::Handle<TargetView>>& Targets() const { return _targets; }

private:
    void CollectTargets();

    Engine::Handle<CharacterView> _character;
    Engine::Color _color{1.0f, 0.7f, 0.1f, 0.2f};
    float _width = 5.0f;
    std::vector<Engine::Handle<TargetView>> _targets;
};

}  // namespace Zentor::Tidereach::Game
