// One portrait of the turn-order strip: the combatant's picture on an ally or enemy background, and the cross shown
// when it dies.
#pragma once

#include "engine/core/Fields.h"
#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiImage.h"
#include "foundation/tasks/Task.h"

#include <memory>
#include <optional>

namespace Zentor::Engine {
struct Sprite;
}

namespace Zentor::Tidereach {
class CombatantState;
}

namespace Zentor::Tidereach::Game {

class TurnOrderCharacterIcon : public Engine::Component {
public:
    static constexpr double MoveTime = 0.17;
    static constexpr double DeathTime = 0.42;

    /// "_icon", "_allyBackground", "_enemyBackground", "_crossIcon".
    static void Describe(Engine::Fields<TurnOrderCharacterIcon>& fields);

    void Initialize(Engine::RectTransform& defaultPoint);
    /// No cross, the point's position and size, a white portrait.
    void Clear(Engine::RectTransform& point);
    /// The ally background for a player's combatant, the enemy one otherwise.
    void Set(const CombatantState& combatantState, std::shared_ptr<Engine::Sprite> icon);

    /// Flies to the target's position and size, and returns when it is there.
    Commons::Task<> MoveTo(Engine::Handle<Engine::RectTransform> target);
    /// The cross punches in while the portrait turns red; then it shrinks away and waits at defaultPosition.
    Commons::Task<> PlayDeath(Engine::Handle<Engine::RectTransform> defaultPosition);
    /// Shrinks away and waits at defaultPosition.
    Commons::Task<> PlayTurnEnded(Engine::Handle<Engine::RectTransform> defaultPosition);

    Engine::UiImage* Portrait() const { return _icon.Get(); }
    bool ShowsAllyBackground() const;

private:
    Commons::Task<> Shrink();
    void StopTweens();

    Engine::Handle<Engine::UiImage> _icon;
    /// The picture the layout gave the portrait, kept at the first Set.
    std::optional<std::shared_ptr<Engine::Sprite>> _ownPicture;
    Engine::Handle<Engine::GameObject> _allyBackground;
    Engine::Handle<Engine::GameObject> _enemyBackground;
    Engine::Handle<Engine::RectTransform> _crossIcon;
    Engine::Handle<Engine::RectTransform> _transform;
};

}  // namespace Zentor::Tidereach::Game
