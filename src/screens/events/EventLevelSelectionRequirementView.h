// One hero that an event level asks for: its icon and what it still lacks (not found yet, a level, stars), or that
// it is ready. A tap on a lacking hero leads to where the lack is made up: the hero screen, or the hint where to
// find one. The view follows the hero: levelling it up while the screen is open turns the view ready.
#pragma once

#include "domain/combatants/Combatant.h"
#include "engine/core/Fields.h"
#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Label.h"
#include "foundation/events/Event.h"
#include "foundation/identity/Guid.h"
#include "foundation/tasks/Task.h"
#include "services/characters/CharacterModel.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string_view>
#include <vector>

namespace Zentor::Tidereach::Game {

class HeroIconView;

class EventLevelSelectionRequirementView : public Engine::Component {
public:
    static constexpr std::string_view RequireLevelFormat = "Require level {0}";
    static constexpr std::string_view RequireStarsFormat = "Require {0} starts";

    /// "_heroIconView", "_requirementReadyObject", "_requirementUpgradeObject", "_requirementStarObject",
    /// "_requirementFindObject", "_requirementUpgradeText", "_requirementStarsText", "_button".
    static void Describe(Engine::Fields<EventLevelSelectionRequirementView>& fields);

    /// Without a hero the view hides. Otherwise it shows that hero and follows its changes; combatants are the
    /// player's heroes as the screen read them at opening.
    void Setup(std::optional<Commons::Guid> characterId, std::optional<std::int32_t> levelRequirement,
               std::optional<std::int32_t> starRequirement, const std::vector<Tidereach::PlayerCombatant>& combatants);
    /// Judges the hero as it stands now, the model's own hero first.
    void UpdateView();
    /// Called after every change of what the view shows, so that the screen can judge its battle button again.
    void SetChangedCallback(std::function<void()> changed) { _changed = std::move(changed); }

    /// A hidden view asks for nothing.
    bool IsRequirementFilled() const;
    void SetHeroNotFound();
    void SetHeroRequireUpgrade(std::int32_t level);
    void SetHeroStarUpgrade(std::int32_t stars);
    void SetHeroReady();
    void SetRightStatusObject(bool upgrade, bool find, bool stars);
    void GoToHeroScreen(const Commons::Guid& characterId);
    Commons::Task<> OnFindResouceCallback();
    /// Gives the icon back to its pool and stops following the hero.
    void Terminate();

    const CharacterModelPointer& Character() const { return _characterModel; }

protected:
    void OnDestroyed() override;

private:
    Commons::Task<> ShowFindResourceDialogAsync();
    void Detach();

    Engine::Handle<HeroIconView> _heroIconView;
    Engine::Handle<Engine::GameObject> _requirementReadyObject;
    Engine::Handle<Engine::GameObject> _requirementUpgradeObject;
    Engine::Handle<Engine::GameObject> _requirementStarObject;
    Engine::Handle<Engine::GameObject> _requirementFindObject;
    Engine::Handle<Engine::Label> _requirementUpgradeText;
    Engine::Handle<Engine::Label> _requirementStarsText;
    Engine::Handle<Engine::Button> _button;

    CharacterModelPointer _characterModel;
    /// The hero as the screen read it at opening; the model's own hero, once it has one, is newer.
    std::optional<Tidereach::PlayerCombatant> _playerCombatant;
    std::optional<std::int32_t> _levelRequirement;
    std::optional<std::int32_t> _starRequirement;
    Commons::Subscription _combatantChanged;
    Commons::Subscription _buttonClicked;
    std::function<void()> _changed;
    bool _iconInitialized = false;
};

}  // namespace Zentor::Tidereach::Game
