// The ability upgrade dialog: raises one active ability of one unlocked hero by one level. It shows the hero's avatar,
// the row of its active abilities (the selected one lit, those not yet opened locked), the selected ability large
// with its level segments and name, the next level's price, and a scrolling list of one description row a level with
// a gate before the first level that the hero's tier does not open.
//
//     auto& element = uiService.CreateAndShow(UiId::AbilityUpgradeDialog, &heroScreen);
//     dynamic_cast<AbilityUpgradeDialog&>(element).SetAbility(hero, abilityId, false);
//
// An upgrade asks the backend only when the wallet holds the whole price; a short wallet or a level past the tier
// is a floating text, and a backend failure is logged with the dialog left as it was. After an upgrade the dialog
// tells the hub "UpdateAbilityLevel", so that the hero screen below brings its level rows up to date.
#pragma once

#include "domain/characters/CharacterRepositories.h"
#include "domain/progression/AbilityUpgradeHandler.h"
#include "engine/core/Fields.h"
#include "engine/ui/Button.h"
#include "engine/ui/Label.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/UiImage.h"
#include "foundation/identity/Guid.h"
#include "foundation/tasks/Task.h"
#include "presentation/widgets/HeroAbilityViews.h"
#include "services/characters/CharacterModel.h"
#include "shell/ui/UiBase.h"

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace Zentor::Tidereach::Game {

class AbilityGateView;
class AbilityIconsLoader;
class AbilityLevelDescription;
class AbilityUpgradeActiveAbilitiesContainer;
class AbilityUpgradeActiveAbilityView;
class CharacterService;
class ICharacterIconLoader;
class IResourceService;
class MessengerService;
class ResourceCostView;

/// The dialog has no state of its own: the hero and the ability come through SetAbility.
using AbilityUpgradeState = UiState;

class AbilityUpgradeDialog final : public UiBaseOf<AbilityUpgradeState> {
public:
    static constexpr std::string_view REQUIRES_HERO_ASCENSION = "Need to ascend hero!";
    /// The highest level an ability can reach.
    static constexpr int ABILITY_UPGRADE_CAP = 7;
    /// The most tiers a hero can reach: past it there is no gate to show.
    static constexpr int MAX_ASCENSION_TIER = 6;

    AbilityUpgradeDialog();
    ~AbilityUpgradeDialog() override;
    AbilityUpgradeDialog(const AbilityUpgradeDialog&) = delete;
    AbilityUpgradeDialog& operator=(const AbilityUpgradeDialog&) = delete;

    /// Those of every element and "_heroIcon", "_upgradeButton", "_resourcesRequired", "_abilitySelected",
    /// "_abilityName", "_activeAbilitiesContainer", "_abilityGateView", "_abilityLevelDescriptions", "_scrollRect",
    /// "_offsetAnchorForCurrentDescription", "_scrollAnimationDuration", "_scrollDelay", "_costsCaption" (shown with
    /// the price only).
    static void Describe(Engine::Fields<AbilityUpgradeDialog>& fields);

    /// Shows the hero's ability; animate moves the level rows around the new level (after an upgrade).
    /// ArgumentNullException for no hero, InvalidOperationException for a locked one.
    void SetAbility(CharacterModelPointer characterModel, const Commons::Guid& abilityId, bool animate);
    /// The next level's price in the cost views, the soft currency last; no row: every cost view hidden.
    void UpdateRequirements(const AbilityUpgradeRequirements* requirements);
    void OnUpgradeCallback();
    void OnActiveAbilityClicked(HeroScreenAbilityViewBase& view, const AbilityState& abilityState);
    void Terminate() override;

    /// The price with the soft currency appended when it is above 0.
    static std::vector<ResourceQuantity> CostsOf(const AbilityUpgradeRequirements& requirements);
    /// Row L's text: "Level L: \n description" when the ability has one for L, else "Name Level L".
    static std::string LevelDescriptionText(const Ability& ability, int level);

    const Commons::Guid& CurrentAbilityId() const { return _currentAbilityId; }
    int CurrentAbilityLevel() const { return _currentAblityLevel; }
    const CharacterModelPointer& CurrentCharacter() const { return _currentCharacter; }
    Engine::Button* UpgradeButton() const { return _upgradeButton.Get(); }
    Engine::Label* AbilityName() const { return _abilityName.Get(); }
    AbilityGateView* GateView() const { return _abilityGateView.Get(); }
    const std::vector<Engine::Handle<ResourceCostView>>& ResourcesRequired() const { return _resourcesRequired; }
    const std::vector<Engine::Handle<AbilityLevelDescription>>& LevelDescriptions() const {
        return _abilityLevelDescriptions;
    }
    /// Whether the avatar load has ended (shown or failed).
    bool IsHeroIconSettled() const { return !_heroIconRoutine.IsRunning(); }

protected:
    void InitializeInternal(AbilityUpgradeState& state) override;

private:
    Commons::Task<> SetHeroIcon(std::string assetId);
    void SetAbilityIcons(const CharacterModel& model);
    void SetGateView();
    void SetCurrentAbility(bool animate);
    void SetAbilityLevelDescriptions(bool animate);
    void UpdateUpgradeButton(bool hasNextLevel);
    void ScrollAnimation();
    float GetCurrentAbilityLevelPosition() const;
    const Ability& CurrentAbility() const;

    Engine::Handle<Engine::UiImage> _heroIcon;
    Engine::Handle<Engine::Button> _upgradeButton;
    std::vector<Engine::Handle<ResourceCostView>> _resourcesRequired;
    Engine::Handle<Engine::GameObject> _costsCaption;
    Engine::Handle<AbilityUpgradeActiveAbilityView> _abilitySelected;
    Engine::Handle<Engine::Label> _abilityName;
    Engine::Handle<AbilityUpgradeActiveAbilitiesContainer> _activeAbilitiesContainer;
    Engine::Handle<AbilityGateView> _abilityGateView;
    std::vector<Engine::Handle<AbilityLevelDescription>> _abilityLevelDescriptions;
    Engine::Handle<Engine::ScrollView> _scrollRect;
    float _offsetAnchorForCurrentDescription = 0.0f;
    float _scrollAnimationDuration = 1.0f;
    float _scrollDelay = 0.2f;

    CharacterModelPointer _currentCharacter;
    Commons::Guid _currentAbilityId;
    int _currentAblityLevel = 1;

    std::unique_ptr<AbilityIconsLoader> _abilityIconLoader;
    std::shared_ptr<ICharacterIconLoader> _characterAvatarIconLoader;
    IResourceService* _resourceService = nullptr;
    CharacterService* _characterService = nullptr;
    MessengerService* _messengerService = nullptr;
    std::shared_ptr<const IReadOnlyAbilityRepository> _abilityRepository;
    Engine::RoutineHandle _heroIconRoutine;
};

/// The types of the ability upgrade dialog, under the names content uses.
void RegisterAbilityUpgradeComponents(Engine::ComponentTypes& types);

}  // namespace Zentor::Tidereach::Game
