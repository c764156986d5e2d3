// The Ready button of battle preparation with the level's entry cost: usable while the wallet covers the cost, the
// team meets the level's entry requirements and nothing holds a lock on it (heroes still loading).
#pragma once

#include "engine/core/Fields.h"
#include "engine/scene/Component.h"
#include "engine/ui/Button.h"
#include "foundation/events/Event.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <set>
#include <string>

namespace Zentor::Tidereach::Game {

class DungeonModel;
class ResourceCostView;
class ResourceModel;

class BattlePreparationReadyButton : public Engine::Component {
public:
    /// "_dungeonCostView", "_button", "_disabledOverlay" (shown while the button can't be pressed).
    static void Describe(Engine::Fields<BattlePreparationReadyButton>& fields);

    void Initialize(std::function<void()> clicked);
    /// Follows the level's requirements and its cost's balance from now on.
    void Set(std::shared_ptr<DungeonModel> dungeon);
    /// A key already held, or not held, changes nothing but a refresh.
    void Lock(const std::string& key);
    void Unlock(const std::string& key);
    void UpdateState();
    void UpdateState(std::int64_t currentResourceAmount);
    bool ShouldBeEnabled(std::int64_t currentResourceAmount) const;
    void Terminate();

    bool IsEnabled() const { return _button && _button->Interactable; }

private:
    void OnButtonClicked();

    Engine::Handle<ResourceCostView> _dungeonCostView;
    Engine::Handle<Engine::Button> _button;
    Engine::Handle<Engine::GameObject> _disabledOverlay;
    std::function<void()> _clicked;
    std::shared_ptr<ResourceModel> _dungeonCostResource;
    std::int64_t _requiredResourceAmount = 0;
    std::shared_ptr<DungeonModel> _dungeon;
    std::set<std::string> _locks;
    Commons::Subscription _buttonClicked;
    Commons::Subscription _requirementsChanged;
    Commons::Subscription _amountChanged;
};

}  // namespace Zentor::Tidereach::Game
