/*
 * Drives three growth panels of a hero (level, star rank and ascension tier) and a badge. The
 * level and ascension panels show costs and pass taps outward, through OnUpgrade and a callback;
 * the star-rank panel runs the promotion itself and reports an Outcome. Initialize must come
 * before a panel is given data, as it wires the button and, for the latter two, fetches the
 * services. Those two read progress through HeroProgressOf, which gives a locked hero starting
 * values. Widgets that the layout leaves unset are skipped.
 */
#include "screens/hero/HeroScreenUpgradePanels.h"

#include "foundation/modules/ServiceLocator.h"
#include "presentation/bundles/GameResourcesLoaders.h"
#include "presentation/cues/CueMessages.h"
#include "presentation/widgets/ResourceView.h"
#include "screens/toolkit/DefaultProgressBar.h"
#include "screens/toolkit/StarsProgressBar.h"
#include "screens/toolkit/UiActiveHandler.h"
#include "services/characters/CharacterService.h"
#include "services/resources/ResourceService.h"
#include "shell/logging/Log.h"

#include <fmt/format.h>

#include <exception>

namespace Zentor::Tidereach::Game {

// A locked hero has no combatant to read, so the check must come before PlayerCombatant is
// dereferenced; the hero then counts as level 1.
std::int32_t HeroProgressOf::Level(const CharacterModel& model) {
    return model.IsUnlocked() ? model.PlayerCombatant()->Level : 1;
}

std::int32_t HeroProgressOf::Tier(const CharacterModel& model) {
    return model.IsUnlocked() ? model.PlayerCombatant()->AscensionTier : 1;
}

// Stars start at 0 where level and tier start at 1, so a locked hero sends 0 to the stars bar.
std::int32_t HeroProgressOf::Stars(const CharacterModel& model) {
    return model.IsUnlocked() ? model.PlayerCombatant()->Stars : 0;
}

void HeroScreenUpgradeBadge::Describe(Engine::Fields<HeroScreenUpgradeBadge>& fields) {
    fields.Add("_badge", &HeroScreenUpgradeBadge::_badge).Add("_look", &HeroScreenUpgradeBadge::_look);
}

void HeroScreenUpgradeBadge::SetActive(bool value) {
    if (auto* badge = _badge.Get()) {
        badge->SetActive(value);
    }
    if (auto* look = _look.Get()) {
        look->SetActive(value);
    }
}

// Answers from _badge alone: with only _look set this stays false even after SetActive(true).
bool HeroScreenUpgradeBadge::IsShown() const {
    const auto* badge = _badge.Get();
    return badge != nullptr && badge->IsActiveSelf();
}

// The level panel.

void HeroScreenUpgrade::Describe(Engine::Fields<HeroScreenUpgrade>& fields) {
    fields.Add("_heroLevel", &HeroScreenUpgrade::_heroLevel)
        .Add("_buttonUpgrade", &HeroScreenUpgrade::_buttonUpgrade)
        .Add("_buttonActiveHandler", &HeroScreenUpgrade::_buttonActiveHandler)
        .Add("_softCurrencyCostView", &HeroScreenUpgrade::_softCurrencyCostView)
        .Add("_potionCostView", &HeroScreenUpgrade::_potionCostView)
        .Add("_upgradeAnimation", &HeroScreenUpgrade::_upgradeAnimation)
        .Add("_levelTextFormat", &HeroScreenUpgrade::_levelTextFormat);
}

void HeroScreenUpgrade::Initialize() {
    if (auto* button = _buttonUpgrade.Get()) {
        // The tap is only passed on; spending and levelling up are left to the listeners of
        // OnUpgrade.
        button->Clicked.Subscribe(*this, [this] { OnUpgrade.Raise(); });
    }
    for (auto* view : {_softCurrencyCostView.Get(), _potionCostView.Get()}) {
        if (view != nullptr) {
            view->Initialize();
        }
    }
}

void HeroScreenUpgrade::UpdateInfo(std::int32_t level) {
    if (auto* label = _heroLevel.Get()) {
        // The format is a layout field, so it is parsed at run time: "Level {}" with 12 gives
        // "Level 12". A malformed format makes fmt throw format_error.
        label->Text = fmt::format(fmt::runtime(_levelTextFormat), level);
    }
}

void HeroScreenUpgrade::SoftCurrencyCost(std::shared_ptr<ResourceModel> model, std::int64_t expectedAmount) {
    if (auto* view = _softCurrencyCostView.Get()) {
        view->Set(std::move(model), expectedAmount);
    }
}

void HeroScreenUpgrade::PotionCost(std::shared_ptr<ResourceModel> model, std::int64_t expectedAmount) {
    if (auto* view = _potionCostView.Get()) {
        view->Set(std::move(model), expectedAmount);
    }
}

void HeroScreenUpgrade::SetResourceCostVisibility(bool visible) {
    for (auto* view : {_softCurrencyCostView.Get(), _potionCostView.Get()}) {
        if (view != nullptr) {
            view->GetGameObject().SetActive(visible);
        }
    }
}

// The button follows interactable alone, while the highlight needs both flags: true and false
// leave a button that can be tapped but is not highlighted.
void HeroScreenUpgrade::SetInteractability(bool interactable, bool canUpgrade) {
    if (auto* button = _buttonUpgrade.Get()) {
        button->Interactable = interactable;
    }
    if (auto* highlight = _buttonActiveHandler.Get()) {
        highlight->SetActive(interactable && canUpgrade);
    }
}

// The star-rank panel.

void HeroScreenPromotePresenter::Describe(Engine::Fields<HeroScreenPromotePresenter>& fields) {
    fields.Add("_starsBar", &HeroScreenPromotePresenter::_starsBar)
        .Add("_tokensBar", &HeroScreenPromotePresenter::_tokensBar)
        .Add("_promoteButton", &HeroScreenPromotePresenter::_promoteButton)
        .Add("_tokenImage", &HeroScreenPromotePresenter::_tokenImage);
}

void HeroScreenPromotePresenter::Initialize(PromotedCallback promoted) {
    _promoted = std::move(promoted);
    _resourceService = &Commons::ServiceLocator<IResourceService>::Service();
    _characterService = &Commons::ServiceLocator<CharacterService>::Service();
    // Unlike the two services above, the icon loader may be null; SetTokenImage then leaves the
    // picture alone.
    _iconLoaderService = Commons::ServiceLocator<IGameResourcesIconLoader>::TryService();
    if (auto* stars = _starsBar.Get()) {
        stars->Initialize();
    }
    if (auto* button = _promoteButton.Get()) {
        button->Clicked.Subscribe(*this, [this] { OnPromoteButtonClicked(); });
    }
}

// Reads how much the player holds of this hero's own token. Without a model, a service or hero
// attributes the answer is 0, the same as for an empty wallet.
std::int64_t HeroScreenPromotePresenter::Tokens() const {
    if (!_characterModel || !_resourceService) {
        return 0;
    }
    const auto& attributes = _characterModel->RequireBlueprint().HeroAttributes;
    if (!attributes) {
        return 0;
    }
    return _resourceService->CreateOrGet(attributes->TokenResourceId)->Amount();
}

// Needs Initialize first, since the tokens bar uses the character service unchecked. A null model
// is stored, which turns Tokens to 0 and CanPromote to false, but the widgets keep what they last
// showed.
void HeroScreenPromotePresenter::Set(CharacterModelPointer model) {
    _characterModel = std::move(model);
    if (!_characterModel) {
        return;
    }
    const auto tokens = Tokens();
    UpdateHeroStars();
    UpdateHeroTokensBar(tokens);
    // The stars bar must hold the new count by now, because this call asks it whether it is at its
    // maximum.
    SetInteractability(true);
    const auto& attributes = _characterModel->RequireBlueprint().HeroAttributes;
    if (attributes && _resourceService) {
        const auto token = _resourceService->CreateOrGet(attributes->TokenResourceId);
        SetTokenImage(token->Blueprint() ? token->Blueprint()->IconAssetPath : std::string());
    }
}

void HeroScreenPromotePresenter::UpdateHeroStars() {
    if (auto* stars = _starsBar.Get()) {
        stars->SetProgress(HeroProgressOf::Stars(*_characterModel));
    }
}

void HeroScreenPromotePresenter::UpdateHeroTokensBar(std::int64_t tokens) {
    auto* bar = _tokensBar.Get();
    if (bar == nullptr) {
        return;
    }
    const bool atMax = _characterService->Promotion().IsAtMaxStars(*_characterModel);
    // At maximum stars there is no next step to price, so the service is not asked and 0 goes
    // along with the atMax flag.
    const std::int64_t needed = atMax ? 0 : _characterService->GetTokensNeededToProgress(*_characterModel);
    SetTokensPresentation(*bar, atMax, tokens, needed);
}

bool HeroScreenPromotePresenter::CanPromote() const {
    if (!_characterModel || !_characterModel->IsUnlocked() || !_characterService) {
        return false;
    }
    const auto& attributes = _characterModel->RequireBlueprint().HeroAttributes;
    return attributes && _characterService->Promotion().CanPromote(attributes->Rarity,
                                                                   HeroProgressOf::Stars(*_characterModel), Tokens());
}

void HeroScreenPromotePresenter::SetInteractability(bool interactable) {
    auto* button = _promoteButton.Get();
    if (button == nullptr) {
        return;
    }
    // The button always follows the rule: a tap that cannot promote is never offered.
    const auto* stars = _starsBar.Get();
    // Callers can hold the button back but not force it on: true still needs CanPromote and a
    // stars bar below its maximum. A missing bar does not block.
    button->Interactable = interactable && CanPromote() && !(stars != nullptr && stars->IsMaxStars());
}

void HeroScreenPromotePresenter::SetTokenImage(const std::string& path) {
    auto* image = _tokenImage.Get();
    if (image == nullptr || _iconLoaderService == nullptr) {
        return;
    }
    if (auto sprite = _iconLoaderService->Load(path)) {
        image->Picture = std::move(sprite);
    }
}

void HeroScreenPromotePresenter::PlayEffect() {
    if (auto* stars = _starsBar.Get()) {
        stars->PlayEffect();
    }
}

void HeroScreenPromotePresenter::OnPromoteButtonClicked() {
    if (!_characterModel || !_characterService) {
        return;
    }
    // The copy keeps the whole tap on one hero, even if the callback calls Set and replaces
    // _characterModel.
    auto model = _characterModel;
    const auto before = HeroProgressOf::Stars(*model);
    // Success is judged by the star count, not by Promote returning: 2 before and 3 after is
    // Promoted, 2 and 2 stays Refused, and a standard exception gives Failed.
    auto outcome = Outcome::Refused;
    try {
        _characterService->Promotion().Promote(*model);
        if (HeroProgressOf::Stars(*model) > before) {
            outcome = Outcome::Promoted;
        }
    } catch (const std::exception&) {
        // The backend did not answer: nothing changed, and the panel shows the hero and the wallet as they stand.
        Log::Instance().Error("#HeroScreen# The promotion failed.", std::current_exception());
        outcome = Outcome::Failed;
    }
    if (_promoted) {
        // This runs outside the try block, so an exception from the callback is not mistaken for a
        // failed promotion.
        _promoted(*model, outcome);
    }
}

// The ascension panel.

void HeroScreenAscension::Describe(Engine::Fields<HeroScreenAscension>& fields) {
    fields.Add("_ascensionTier", &HeroScreenAscension::_ascensionTier)
        .Add("_buttonAscend", &HeroScreenAscension::_buttonAscend)
        .Add("_buttonActiveHandler", &HeroScreenAscension::_buttonActiveHandler)
        .Add("_missingResourceColor", &HeroScreenAscension::_missingResourceColor)
        .Add("_requirements", &HeroScreenAscension::_requirements)
        .Add("_activeContainer", &HeroScreenAscension::_activeContainer)
        .Add("_lockedContainer", &HeroScreenAscension::_lockedContainer)
        .Add("_maxTierContainer", &HeroScreenAscension::_maxTierContainer);
}

void HeroScreenAscension::Initialize(std::function<void()> onAscendClicked) {
    _onClickCallback = std::move(onAscendClicked);
    _characterService = &Commons::ServiceLocator<CharacterService>::Service();
    _resourceService = &Commons::ServiceLocator<IResourceService>::Service();
    _messengerService = Commons::ServiceLocator<MessengerService>::TryService();
    if (_messengerService != nullptr) {
        _tierToken = _messengerService->Subscribe<TriggerAnimationMessage>(
            *this, [this](const TriggerAnimationMessage& message) {
                // Messages with other trigger names are ignored. This one refreshes label and
                // requirements together, so the new tier and the price of the next appear at once.
                if (message.TriggerName == UPDATE_TIER_TRIGGER) {
                    UpdateAscensionTier();
                    UpdateAscensionRequirements();
                }
            });
    }
    if (auto* button = _buttonAscend.Get()) {
        button->Clicked.Subscribe(*this, [this] { OnAscendClicked(); });
    }
    for (const auto& requirement : _requirements) {
        if (auto* view = requirement.Get()) {
            view->Initialize();
        }
    }
}

// Only the containers and requirements change here. The tier label keeps its text until
// UpdateAscensionTier runs, as it does on the tier cue.
void HeroScreenAscension::SetCharacterModel(CharacterModelPointer model) {
    _characterModel = std::move(model);
    UpdateAscensionRequirements();
}

void HeroScreenAscension::UpdateAscensionTier() {
    if (auto* label = _ascensionTier.Get(); label && _characterModel) {
        label->Text = "Tier " + std::to_string(HeroProgressOf::Tier(*_characterModel));
    }
}

void HeroScreenAscension::UpdateAscensionRequirements() {
    // Initialize fetches both services together, so this check also covers _resourceService, which
    // SetRequirement uses unchecked.
    if (!_characterModel || !_characterService) {
        return;
    }
    auto& ascension = _characterService->Ascension();
    // A locked hero counts as tier 1, so below the maximum its requirement views are filled too,
    // although the active container is off.
    const auto tier = HeroProgressOf::Tier(*_characterModel);
    const bool atMax = ascension.IsAtMaxAscensionTier(tier);
    SetActiveContainer(atMax);
    if (!atMax) {
        SetRequirements(*_characterModel, ascension.GetNextAscensionRequirements(tier));
    }
}

void HeroScreenAscension::SetActiveContainer(bool atMax) {
    const bool locked = _characterModel && !_characterModel->IsUnlocked();
    if (auto* container = _maxTierContainer.Get()) {
        container->SetActive(atMax);
    }
    if (auto* container = _lockedContainer.Get()) {
        container->SetActive(locked);
    }
    if (auto* container = _activeContainer.Get()) {
        // Needs both conditions false: a locked hero below the maximum gets the locked container
        // alone, an unlocked one at the maximum gets the max-tier container alone.
        container->SetActive(!atMax && !locked);
    }
}

void HeroScreenAscension::SetRequirements(const CharacterModel& model, const AscensionRequirements& requirements) {
    const auto& blueprint = model.RequireBlueprint();
    const auto color = model.IsUnlocked() ? model.PlayerCombatant()->Color : blueprint.BaseColor;
    const auto role = blueprint.HeroAttributes ? blueprint.HeroAttributes->Role : HeroRole::Tank;
    // A key that the table lacks becomes an empty id, which SetRequirement takes as nothing to
    // show; find neither inserts nor throws.
    auto idOf = [](const auto& ids, const auto& key) {
        const auto found = ids.find(key);
        return found == ids.end() ? std::string() : found->second;
    };
    // The indices are fixed places in the layout's _requirements list: colour, race, role,
    // catalyst. A list of three entries therefore drops the catalyst.
    SetRequirement(0, idOf(requirements.Color.ResourceIds, color), requirements.Color.Amount);
    SetRequirement(1, idOf(requirements.Racial.ResourceIds, blueprint.Race), requirements.Racial.Amount);
    SetRequirement(2, idOf(requirements.Role.ResourceIds, role), requirements.Role.Amount);
    SetRequirement(3, requirements.Catalyst.ResourceId, requirements.Catalyst.Amount);
}

void HeroScreenAscension::SetRequirement(std::size_t index, const std::string& resourceId, std::int64_t amount) {
    if (index >= _requirements.size()) {
        return;
    }
    auto* view = _requirements[index].Get();
    if (view == nullptr) {
        return;
    }
    // A part the design data names no resource for shows nothing rather than a price of something unknown.
    view->GetGameObject().SetActive(!resourceId.empty());
    if (!resourceId.empty()) {
        view->Set(_resourceService->CreateOrGet(resourceId), amount);
    }
}

void HeroScreenAscension::SetInteractability(bool interactable, bool canAscend) {
    if (auto* button = _buttonAscend.Get()) {
        button->Interactable = interactable;
    }
    if (auto* highlight = _buttonActiveHandler.Get()) {
        // A button that can be tapped is highlighted only when canAscend holds as well.
        highlight->SetActive(interactable && canAscend);
    }
}

void HeroScreenAscension::OnAscendClicked() {
    if (_onClickCallback) {
        _onClickCallback();
    }
}

// Afterwards the tier cue no longer reaches the panel. The button stays subscribed, but with the
// callback cleared OnAscendClicked does nothing.
void HeroScreenAscension::Terminate() {
    if (_messengerService != nullptr) {
        _messengerService->Unsubscribe(_tierToken);
    }
    _onClickCallback = nullptr;
}

}  // namespace Zentor::Tidereach::Game
