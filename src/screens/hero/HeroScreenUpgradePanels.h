// The hero screen's three ways of raising a hero, one panel each: the level panel (a level for soft currency and XP
// potions), the star-rank panel (a star for the hero's tokens) and the ascension panel (a tier for a colour, a race,
// a role and a catalyst resource). Each shows what the next step costs; the hero screen runs the steps.
#pragma once

#include "domain/progression/AscensionHandler.h"
#include "engine/core/Fields.h"
#include "engine/render/Color.h"
#include "engine/scene/Component.h"
#include "engine/ui/Button.h"
#include "engine/ui/Label.h"
#include "engine/ui/UiImage.h"
#include "foundation/events/Event.h"
#include "screens/toolkit/UiActiveHandler.h"
#include "services/characters/CharacterModel.h"
#include "shell/messaging/MessengerService.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace Zentor::Tidereach::Game {

class CharacterService;
class DefaultProgressBar;
class IGameResourcesIconLoader;
class IResourceService;
class ResourceCostView;
class ResourceModel;
class StarsProgressBar;

/// A badge beside an upgrade button, shown exactly while the step it marks can be paid for.
class HeroScreenUpgradeBadge : public UiActiveHandler {
public:
    /// "_badge", "_look" (greys the button out while the step cannot be paid for; a tap still says why).
    static void Describe(Engine::Fields<HeroScreenUpgradeBadge>& fields);

    void SetActive(bool value) override;
    bool IsShown() const;

private:
    Engine::Handle<Engine::GameObject> _badge;
    Engine::Handle<TintingUiActiveHandler> _look;
};

/// The level, the price of the next one, and the button that buys it.
class HeroScreenUpgrade : public Engine::Component {
public:
    /// "_heroLevel", "_buttonUpgrade", "_buttonActiveHandler", "_softCurrencyCostView", "_potionCostView",
    /// "_upgradeAnimation" (the trigger the model plays after a star-up or an ascension), "_levelTextFormat" ({0}
    /// the level).
    static void Describe(Engine::Fields<HeroScreenUpgrade>& fields);

    /// Wires the button and prepares both cost views.
    void Initialize();
    void UpdateInfo(std::int32_t level);
    void SoftCurrencyCost(std::shared_ptr<ResourceModel> model, std::int64_t expectedAmount);
    void PotionCost(std::shared_ptr<ResourceModel> model, std::int64_t expectedAmount);
    void SetResourceCostVisibility(bool visible);
    /// The button takes taps when interactable; the highlight marks an affordable level.
    void SetInteractability(bool interactable, bool canUpgrade);

    const std::string& UpdateAnimation() const { return _upgradeAnimation; }
    /// Raised by a tap on the button.
    Commons::Event<> OnUpgrade;

    Engine::Label* HeroLevel() const { return _heroLevel.Get(); }
    Engine::Button* UpgradeButton() const { return _buttonUpgrade.Get(); }

private:
    Engine::Handle<Engine::Label> _heroLevel;
    Engine::Handle<Engine::Button> _buttonUpgrade;
    Engine::Handle<UiActiveHandler> _buttonActiveHandler;
    Engine::Handle<ResourceCostView> _softCurrencyCostView;
    Engine::Handle<ResourceCostView> _potionCostView;
    std::string _upgradeAnimation = "VictoryTrigger";
    std::string _levelTextFormat = "Level {0}";
};

/// The star rank, the tokens gathered towards the next star, and the button that spends them.
class HeroScreenPromotePresenter : public Engine::Component {
public:
    /// How a tap on the button ended.
    enum class Outcome { Promoted, Refused, Failed };
    using PromotedCallback = std::function<void(CharacterModel& model, Outcome outcome)>;

    /// "_starsBar", "_tokensBar", "_promoteButton", "_tokenImage".
    static void Describe(Engine::Fields<HeroScreenPromotePresenter>& fields);

    void Initialize(PromotedCallback promoted);
    /// Shows the hero's stars and tokens; the button follows whether the tokens buy the next star.
    void Set(CharacterModelPointer model);
    /// The button takes taps only when interactable, the hero can be promoted now and the row is not full.
    void SetInteractability(bool interactable);
    /// Unlocked, and the tokens held reach the next star.
    bool CanPromote() const;
    /// The star-won animation of the row.
    void PlayEffect();
    void OnPromoteButtonClicked();

    StarsProgressBar* StarsBar() const { return _starsBar.Get(); }

private:
    std::int64_t Tokens() const;
    void UpdateHeroStars();
    void UpdateHeroTokensBar(std::int64_t tokens);
    void SetTokenImage(const std::string& path);

    Engine::Handle<StarsProgressBar> _starsBar;
    Engine::Handle<DefaultProgressBar> _tokensBar;
    Engine::Handle<Engine::Button> _promoteButton;
    Engine::Handle<Engine::UiImage> _tokenImage;
    CharacterModelPointer _characterModel;
    IResourceService* _resourceService = nullptr;
    CharacterService* _characterService = nullptr;
    IGameResourcesIconLoader* _iconLoaderService = nullptr;
    PromotedCallback _promoted;
};

/// The tier, the four resources of the next one, and the button that ascends. The tier label and the costs follow
/// the ascension animation: they change when it sends the cue "UpdateTier".
class HeroScreenAscension : public Engine::Component {
public:
    static constexpr std::string_view UPDATE_TIER_TRIGGER = "UpdateTier";
    static constexpr std::size_t REQUIREMENT_COUNT = 4;

    /// "_ascensionTier", "_buttonAscend", "_buttonActiveHandler", "_missingResourceColor", "_requirements" (colour,
    /// race, role, catalyst), "_activeContainer", "_lockedContainer", "_maxTierContainer".
    static void Describe(Engine::Fields<HeroScreenAscension>& fields);

    /// Wires the button and listens for the tier cue until Terminate.
    void Initialize(std::function<void()> onAscendClicked);
    void SetCharacterModel(CharacterModelPointer model);
    /// "Tier " and the hero's tier (1 for a locked hero).
    void UpdateAscensionTier();
    /// The block for a locked hero, for the top tier, or the costs of the next tier.
    void UpdateAscensionRequirements();
    void SetRequirements(const CharacterModel& model, const AscensionRequirements& requirements);
    void SetInteractability(bool interactable, bool canAscend);
    void OnAscendClicked();
    void Terminate();

    Engine::Label* AscensionTier() const { return _ascensionTier.Get(); }
    const std::vector<Engine::Handle<ResourceCostView>>& Requirements() const { return _requirements; }
    Engine::GameObject* LockedContainer() const { return _lockedContainer.Get(); }

private:
    void SetActiveContainer(bool atMax);
    void SetRequirement(std::size_t index, const std::string& resourceId, std::int64_t amount);

    Engine::Handle<Engine::Label> _ascensionTier;
    Engine::Handle<Engine::Button> _buttonAscend;
    Engine::Handle<UiActiveHandler> _buttonActiveHandler;
    Engine::Color _missingResourceColor{0.94f, 0.42f, 0.36f, 1.0f};
    std::vector<Engine::Handle<ResourceCostView>> _requirements;
    Engine::Handle<Engine::GameObject> _activeContainer;
    Engine::Handle<Engine::GameObject> _lockedContainer;
    Engine::Handle<Engine::GameObject> _maxTierContainer;
    std::function<void()> _onClickCallback;
    IResourceService* _resourceService = nullptr;
    CharacterModelPointer _characterModel;
    MessengerService* _messengerService = nullptr;
    CharacterService* _characterService = nullptr;
    MessageSubscriptionToken _tierToken;
};

/// What the panels show of a hero: its level, tier and stars, or 1, 1 and 0 while it is locked.
struct HeroProgressOf {
    static std::int32_t Level(const CharacterModel& model);
    static std::int32_t Tier(const CharacterModel& model);
    static std::int32_t Stars(const CharacterModel& model);
};

}  // namespace Zentor::Tidereach::Game
