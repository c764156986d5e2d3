/*
 * Keeps the button's enabled state in step with three conditions: enough of the cost resource, a
 * dungeon that can be entered, and no lock held. Set binds a dungeon and listens to its
 * requirements and to the resource's amount; those events, like Lock and Unlock, end in
 * UpdateState, which works out the whole condition again. Initialize belongs before Set, since it
 * clears the locks without updating the button.
 */
#include "screens/preparation/BattlePreparationReadyButton.h"

#include "foundation/modules/ServiceLocator.h"
#include "presentation/widgets/ResourceView.h"
#include "services/dungeons/DungeonModel.h"
#include "services/resources/ResourceService.h"

#include <utility>

namespace Zentor::Tidereach::Game {

void BattlePreparationReadyButton::Describe(Engine::Fields<BattlePreparationReadyButton>& fields) {
    fields.Add("_dungeonCostView", &BattlePreparationReadyButton::_dungeonCostView)
        .Add("_button", &BattlePreparationReadyButton::_button)
        .Add("_disabledOverlay", &BattlePreparationReadyButton::_disabledOverlay);
}

void BattlePreparationReadyButton::Initialize(std::function<void()> clicked) {
    _locks.clear();
    _clicked = std::move(clicked);
    if (auto* cost = _dungeonCostView.Get()) {
        cost->Initialize();
    }
    _buttonClicked.Unsubscribe();
    if (auto* button = _button.Get()) {
        _buttonClicked = button->Clicked.Subscribe(*this, [this] { OnButtonClicked(); });
    }
}

void BattlePreparationReadyButton::Set(std::shared_ptr<DungeonModel> dungeon) {
    _dungeon = std::move(dungeon);
    // Both subscriptions end before new ones are made, so changes around the previous dungeon no
    // longer reach this button. This matters most when the new dungeon has no requirements or no
    // cost, as nothing would then replace them.
    _requirementsChanged.Unsubscribe();
    _amountChanged.Unsubscribe();
    if (auto* requirements = _dungeon ? _dungeon->Requirements() : nullptr) {
        _requirementsChanged = requirements->IsFulfilledChanged.Subscribe(
            *this, [this](bool /*previous*/, bool /*current*/) { UpdateState(); });
    }
    const auto& blueprint = _dungeon ? _dungeon->Blueprint() : nullptr;
    if (blueprint && blueprint->Cost) {
        _dungeonCostResource =
            Commons::ServiceLocator<IResourceService>::Service().CreateOrGet(blueprint->Cost->ResourceId);
        // The amount delivered by the event is judged directly instead of being read back from the
        // resource.
        _amountChanged = _dungeonCostResource->AmountChanged.Subscribe(
            *this, [this](std::int64_t /*previous*/, std::int64_t current) { UpdateState(current); });
        _requiredResourceAmount = blueprint->Cost->ResourceAmount;
        if (auto* cost = _dungeonCostView.Get()) {
            cost->Set(_dungeonCostResource, _requiredResourceAmount);
        }
    } else {
        _dungeonCostResource = nullptr;
        // With no cost, UpdateState compares 0 >= 0, which holds, so the dungeon and the locks
        // alone decide.
        _requiredResourceAmount = 0;
    }
    UpdateState();
}

bool BattlePreparationReadyButton::ShouldBeEnabled(std::int64_t currentResourceAmount) const {
    return currentResourceAmount >= _requiredResourceAmount && _dungeon && _dungeon->CanEnter() && _locks.empty();
}

void BattlePreparationReadyButton::UpdateState() {
    UpdateState(_dungeonCostResource ? _dungeonCostResource->Amount() : 0);
}

void BattlePreparationReadyButton::UpdateState(std::int64_t currentResourceAmount) {
    const bool enabled = ShouldBeEnabled(currentResourceAmount);
    if (auto* overlay = _disabledOverlay.Get()) {
        overlay->SetActive(!enabled);
    }
    if (auto* button = _button.Get()) {
        button->Interactable = enabled;
    }
}

// Holders lock under keys of their own, and the button stays disabled until every key is removed.
void BattlePreparationReadyButton::Lock(const std::string& key) {
    _locks.insert(key);
    UpdateState();
}

void BattlePreparationReadyButton::Unlock(const std::string& key) {
    _locks.erase(key);
    UpdateState();
}

void BattlePreparationReadyButton::OnButtonClicked() {
    if (_clicked) {
        auto clicked = _clicked;  // the click may end the screen, and this button with it
        clicked();
    }
}

void BattlePreparationReadyButton::Terminate() {
    // Clicks arriving after this do nothing, because OnButtonClicked checks for an empty handler.
    _clicked = nullptr;
    _requirementsChanged.Unsubscribe();
    _amountChanged.Unsubscribe();
}

}  // namespace Zentor::Tidereach::Game
