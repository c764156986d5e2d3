// The hero screen: one hero of the collection, its figure turning in a photo studio, its name, rarity and three
// orbiting tags (power, race, role), the level, star-rank and ascension panels, and its abilities.
//
// Whoever opens it writes the hero's character id into GlobalStateService::SelectedCharacterId first, then creates
// and shows UiId::HeroScreen; every show reads the hero again. Tapping an open active ability opens the ability
// upgrade dialog; the info button opens the hero's information dialog.
#pragma once

#include "engine/core/Fields.h"
#include "engine/ui/Button.h"
#include "engine/ui/Label.h"
#include "foundation/tasks/Task.h"
#include "presentation/characters/LevelUpEffect.h"
#include "presentation/widgets/HeroAbilityViews.h"
#include "screens/hero/HeroScreenTags.h"
#include "screens/hero/HeroScreenUpgradePanels.h"
#include "services/characters/CharacterModel.h"
#include "shell/ui/UiBase.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace Zentor::Tidereach::Game {

class CharacterService;
class HeroScreenAbilitiesPresenter;
class HeroScreenAscension;
class HeroScreenUpgrade;
class IResourceService;
class PhotoStudioCharacterViewPresenter;
class UiService;
struct GlobalStateService;

struct HeroScreenState : UiState {
    /// Kept for callers that name a hero this way; the screen always shows the selected hero of the global state.
    std::string HeroId;
};

class HeroScreenStateFactory final : public UiStateFactoryOf<HeroScreenState> {
public:
    static constexpr std::string_view Name = "HeroScreenStateFactory";

    /// The state a new screen starts with; none: an empty one.
    std::shared_ptr<HeroScreenState> DefaultState;

protected:
    std::shared_ptr<HeroScreenState> CreateState() const override;
};

/// The state factories of the hero screens, for the scene that shows them.
void RegisterHeroScreenStateFactories(UiService& service);

class HeroScreen final : public UiBaseOf<HeroScreenState> {
public:
    /// Where the tags stand when the figure could not be loaded.
    static constexpr float DEFAULT_VIEW_RADIUS = 0.5f;
    /// How long the star-up ring stays open when no figure is there to end it with its upgrade motion.
    static constexpr double STAR_UP_RING_SECONDS = 1.5;

    HeroScreen();
    ~HeroScreen() override;
    HeroScreen(const HeroScreen&) = delete;
    HeroScreen& operator=(const HeroScreen&) = delete;

    /// Those of every element and "_characterViewPresenter", "_tagPower", "_tagRace", "_tagRole", "_heroName",
    /// "_heroRarity", "_buttonWeaponUpgrade", "_buttonInfo", "_heroScreenUpgrade", "_abilitiesPresenter",
    /// "_promotePresenter", "_heroScreenAscension", "_ascensionTimeline" (a timeline by name), "_backButton".
    static void Describe(Engine::Fields<HeroScreen>& fields);

    /// Refreshes everything for the selected hero and loads its figure, then shows the screen.
    void Show(std::optional<UiTransitionMode> mode = std::nullopt, Done onDone = {}) override;
    /// Gives the studio back and lets go of the panels' subscriptions, then destroys the screen.
    void Terminate() override;

    /// The effect of a step: the figure's upgrade motion and the star row or the ascension timeline, then the
    /// studio's level-up effect.
    void PlayUpgradeAnimation(LevelUpEffect::Type type);
    /// Unlocked, below the top tier, and the wallet holds the next tier's four resources.
    bool CheckCanAscend() const;
    /// Below the top level, and the wallet holds the next level's price.
    bool CheckCanUpgrade() const;

    void OnButtonUpgradeClicked();
    void OnButtonAscendClicked();
    void OnPromoted(CharacterModel& model, HeroScreenPromotePresenter::Outcome outcome);
    void OnButtonInfoClicked();
    void OnActiveAbilityClicked(HeroScreenAbilityViewBase& view, const AbilityState& state);

    const CharacterModelPointer& Model() const { return _characterModel; }
    const HeroScreenTags& Tags() const { return *_tags; }
    HeroScreenUpgrade* UpgradePanel() const { return _heroScreenUpgrade.Get(); }
    LevelUpEffect* UpgradeEffect() const { return _levelUpEffect.Get(); }
    HeroScreenPromotePresenter* PromotePanel() const { return _promotePresenter.Get(); }
    HeroScreenAscension* AscensionPanel() const { return _heroScreenAscension.Get(); }
    HeroScreenAbilitiesPresenter* AbilitiesPresenter() const { return _abilitiesPresenter.Get(); }
    PhotoStudioCharacterViewPresenter* CharacterViewPresenter() const { return _characterViewPresenter.Get(); }
    /// Whether the figure of the hero shown has been put into the studio (or its load has ended in failure).
    bool IsHeroShown() const { return _heroShown; }

    /// The hero's rarity in capitals ("LEGENDARY").
    static std::string GetHeroRarity(const Character& blueprint);
    /// The role's name ("Support").
    static std::string GetHeroRole(const Character& blueprint);

protected:
    void InitializeInternal(HeroScreenState& state) override;
    void Update() override;

private:
    void InitializeScreen();
    Commons::Task<> UpdateAndShowHero();
    Commons::Task<> PlayAscensionTimeline(std::shared_ptr<const Engine::TimelineAsset> timeline);
    Commons::Task<> CloseStarUpRing();
    Commons::Task<> SetCharacterViewPresenterAsync();
    void InitializeHeroContext();
    void UpdateHeroInfoText();
    void UpdateUpgradeInfo();
    void SetTagsInfo(const CharacterModel& model);
    void UpdateButtonsState();
    float LoadedViewRadius() const;
    /// Runs a step that asks the backend; a failure is logged and the screen shows the wallet and hero as they are.
    bool RunBackendStep(std::string_view step, const std::function<void()>& action);

    Engine::Handle<PhotoStudioCharacterViewPresenter> _characterViewPresenter;
    Engine::Handle<HeroScreenTagItem> _tagPower;
    Engine::Handle<HeroScreenTagItem> _tagRace;
    Engine::Handle<HeroScreenTagItem> _tagRole;
    Engine::Handle<Engine::Label> _heroName;
    Engine::Handle<Engine::Label> _heroRarity;
    Engine::Handle<Engine::Button> _buttonWeaponUpgrade;
    Engine::Handle<Engine::Button> _buttonInfo;
    Engine::Handle<HeroScreenUpgrade> _heroScreenUpgrade;
    Engine::Handle<HeroScreenAbilitiesPresenter> _abilitiesPresenter;
    Engine::Handle<HeroScreenPromotePresenter> _promotePresenter;
    Engine::Handle<HeroScreenAscension> _heroScreenAscension;
    std::string _ascensionTimeline;
    Engine::Handle<Engine::Button> _backButton;

    std::unique_ptr<HeroScreenTags> _tags;
    IResourceService* _resourceService = nullptr;
    CharacterModelPointer _characterModel;
    GlobalStateService* _globalStateService = nullptr;
    CharacterService* _characterService = nullptr;
    UiService* _uiService = nullptr;
    Engine::Handle<LevelUpEffect> _levelUpEffect;
    Engine::RoutineHandle _showRoutine;
    bool _heroShown = false;
    bool _terminated = false;
};

}  // namespace Zentor::Tidereach::Game
