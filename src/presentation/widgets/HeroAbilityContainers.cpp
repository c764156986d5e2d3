/*
 * Fills a hero's ability containers with pooled views and keeps those views in step with the
 * hero's levels and locks. RegisterHeroAbilityViewPools must have run before a container is
 * filled, and Initialize must have fetched the pool service. Set then returns the old views, draws
 * one view for each usable state and icon pair from the pool named after the container's kind, and
 * keeps handles to them in _abilityViews. The active container's later calls for levels and locks
 * work on those handles alone, so they affect only what the last Set created.
 */
#include "presentation/widgets/HeroAbilityContainers.h"

#include "engine/assets/Resources.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Template.h"
#include "foundation/errors/Exceptions.h"
#include "foundation/modules/ServiceLocator.h"
#include "shell/pools/SceneObjectPoolService.h"

#include <algorithm>
#include <utility>

namespace Zentor::Tidereach::Game {

namespace HeroAbilityContainersDetail {

// Turns a missing template into an exception here, at registration, so that no pool is ever added
// with a null template.
std::shared_ptr<const Engine::Template> LoadViewTemplate(const char* path) {
    auto made = Engine::Resources::Load<Engine::Template>(path);
    if (!made) {
        throw Commons::ItemNotFoundException(std::string("The built-in resources hold no ") + path + ".");
    }
    return made;
}

}  // namespace HeroAbilityContainersDetail

// Only the presence of the ability's Id counts; the level stored under it is not read. The tests
// run from left to right, so a missing map, a null state or a state without an ability gives false
// before anything is dereferenced.
bool HoldsAbility(const std::optional<std::map<Commons::Guid, std::int32_t>>& abilityLevels,
                  const AbilityState* state) {
    return abilityLevels && state != nullptr && state->Ability && abilityLevels->contains(state->Ability->Id);
}

std::string HeroAbilityViewTemplates::PoolId(AbilityType type) {
    switch (type) {
        case AbilityType::Active:
            return "Active";
        case AbilityType::Passive:
            return "Passive";
        case AbilityType::Landing:
            return "Landing";
    }
    // Reached only by a value outside the three enumerators, such as a bad cast. The switch has no
    // default, so a compiler can warn when a new kind is added without a case.
    throw Commons::ArgumentOutOfRangeException("type");
}

void RegisterHeroAbilityViewPools(SceneObjectPoolService& pools) {
    const std::pair<AbilityType, const char*> kinds[] = {
        {AbilityType::Active, HeroAbilityViewTemplates::ActiveView},
        {AbilityType::Passive, HeroAbilityViewTemplates::PassiveView},
        {AbilityType::Landing, HeroAbilityViewTemplates::LandingView},
    };
    for (const auto& [type, path] : kinds) {
        const auto identifier = HeroAbilityViewTemplates::PoolId(type);
        // Makes repeated registration harmless: an existing pool is kept, and its template is not
        // loaded again. If a load throws halfway, the pools already added stay, and a later call
        // adds just the missing ones.
        if (pools.FindPool<HeroScreenAbilityViewBase>(identifier) != nullptr) {
            continue;
        }
        pools.AddPool<HeroScreenAbilityViewBase>(HeroAbilityContainersDetail::LoadViewTemplate(path), identifier, 0,
                                                 [](HeroScreenAbilityViewBase& view) { view.Initialize(); });
    }
}

void HeroScreenAbilitiesContainerBase::Describe(Engine::Fields<HeroScreenAbilitiesContainerBase>& fields) {
    DescribeContainerBase(fields);
}

void HeroScreenAbilitiesContainerBase::Initialize() {
    // The lookup may come back empty; that is not reported here but by CreateAbilityView, when the
    // first view is needed.
    _sceneObjectPoolService = Commons::ServiceLocator<SceneObjectPoolService>::TryService();
    _abilityViews.clear();
}

void HeroScreenAbilitiesContainerBase::Set(std::span<const AbilityState* const> abilityStates,
                                           std::span<const std::shared_ptr<Engine::Sprite>> icons,
                                           const HeroScreenAbilityViewBase::HoverStartDelegate& hoverStartDelegate,
                                           const HeroScreenAbilityViewBase::HoverEndDelegate& hoverEndDelegate,
                                           const HeroScreenAbilityViewBase::OnClickDelegate& onClickDelegate) {
    ClearAbilityViews();
    // Surplus entries of the longer list are ignored: five states with four icons give at most
    // four views.
    const auto count = std::min(abilityStates.size(), icons.size());
    for (std::size_t index = 0; index < count; ++index) {
        // A null state uses up its icon too, so the pairs after it still match.
        if (abilityStates[index] == nullptr) {
            continue;
        }
        if (auto* view = CreateAbilityView(*abilityStates[index], icons[index], hoverStartDelegate, hoverEndDelegate,
                                           onClickDelegate)) {
            _abilityViews.emplace_back(view);
        }
    }
}

// Never returns null: a missing service or pool throws instead. The null test in Set matters only
// for an override that returns no view.
HeroScreenAbilityViewBase* HeroScreenAbilitiesContainerBase::CreateAbilityView(
    const AbilityState& abilityState, std::shared_ptr<Engine::Sprite> icon,
    const HeroScreenAbilityViewBase::HoverStartDelegate& hoverStartDelegate,
    const HeroScreenAbilityViewBase::HoverEndDelegate& hoverEndDelegate,
    const HeroScreenAbilityViewBase::OnClickDelegate& onClickDelegate) {
    if (_sceneObjectPoolService == nullptr) {
        throw Commons::InvalidOperationException("An ability container is filled before it is initialised.");
    }
    // The container's kind picks the pool, so _abilityType must match the view class that the
    // container's other methods expect. The view is handed over with _abilityViewsContainer as its
    // parent.
    auto* view = _sceneObjectPoolService->GetObject<HeroScreenAbilityViewBase>(
        HeroAbilityViewTemplates::PoolId(_abilityType), _abilityViewsContainer.Get());
    if (view == nullptr) {
        throw Commons::InvalidOperationException("No pool of ability views is registered for the kind " +
                                                 HeroAbilityViewTemplates::PoolId(_abilityType) + ".");
    }
    view->GetGameObject().SetActive(true);
    view->Set(abilityState, std::move(icon), hoverStartDelegate, hoverEndDelegate, onClickDelegate);
    return view;
}

// The handles are dropped once the views are back, because a pool may give the same views to
// another container; a handle kept here would let SetLocked or HideAbilityLevels change views that
// are no longer this container's.
void HeroScreenAbilitiesContainerBase::ClearAbilityViews() {
    ReturnAllPoolables(_abilityViews);
    _abilityViews.clear();
}

// Hiding returns nothing to the pools: the views stay held with their callbacks until the next Set
// or ClearAbilityViews.
void HeroScreenAbilitiesContainerBase::Show(bool visible) {
    GetGameObject().SetActive(visible);
}

void HeroScreenActiveAbilitiesContainer::Describe(Engine::Fields<HeroScreenActiveAbilitiesContainer>& fields) {
    DescribeContainerBase(fields);
}

void HeroScreenActiveAbilitiesContainer::Set(std::span<const AbilityState* const> abilityStates,
                                             std::span<const std::shared_ptr<Engine::Sprite>> icons,
                                             const HeroScreenAbilityViewBase::HoverStartDelegate& hoverStartDelegate,
                                             const HeroScreenAbilityViewBase::HoverEndDelegate& hoverEndDelegate,
                                             const HeroScreenAbilityViewBase::OnClickDelegate& onClickDelegate) {
    HeroScreenAbilitiesContainerBase::Set(abilityStates, icons, hoverStartDelegate, hoverEndDelegate, onClickDelegate);
    // Has to follow the base call, which creates the views that the levels are written to.
    // LevelCap is read now, so a later change to it shows only after another Set or
    // SetAbilityLevels.
    SetAbilityLevels(abilityStates);
}

void HeroScreenActiveAbilitiesContainer::SetAbilityLevels(std::span<const AbilityState* const> abilityStates) {
    for (std::size_t index = 0; index < abilityStates.size() && index < _abilityViews.size(); ++index) {
        // The list holds base-class handles. The cast gives null both for a view of another kind
        // and for a handle with nothing behind it, so one test covers both.
        auto* view = dynamic_cast<HeroScreenActiveAbilityView*>(_abilityViews[index].Get());
        if (view != nullptr && abilityStates[index] != nullptr) {
            view->SetAbilityLevels(abilityStates[index]->Level, LevelCap);
        }
    }
}

void HeroScreenActiveAbilitiesContainer::SetAbilitiesAvailable(
    const std::optional<std::map<Commons::Guid, std::int32_t>>& abilityLevels) {
    for (const auto& handle : _abilityViews) {
        if (auto* view = dynamic_cast<HeroScreenActiveAbilityView*>(handle.Get())) {
            // Asks each view for its own ability instead of counting positions. Without a level
            // map HoldsAbility is false throughout, so every view is locked. The 0 leaves the text
            // on the lock untouched.
            view->SetLocked(!HoldsAbility(abilityLevels, view->ShownAbility()), 0);
        }
    }
}

// Treats every view alike, so it overrides what SetAbilitiesAvailable decided for single abilities
// until that is called again.
void HeroScreenActiveAbilitiesContainer::SetLocked(bool isLocked) {
    for (const auto& handle : _abilityViews) {
        if (auto* view = dynamic_cast<HeroScreenActiveAbilityView*>(handle.Get())) {
            view->SetLocked(isLocked, 0);
        }
    }
}

// Set does not bring the rows back on a view that is already out; a view's row shows again when it
// is next pulled from its pool.
void HeroScreenActiveAbilitiesContainer::HideAbilityLevels() {
    for (const auto& handle : _abilityViews) {
        if (auto* view = dynamic_cast<HeroScreenActiveAbilityView*>(handle.Get())) {
            view->HideAbilityLevels();
        }
    }
}

void HeroScreenPassivelAbilitiesContainer::Describe(Engine::Fields<HeroScreenPassivelAbilitiesContainer>& fields) {
    DescribeContainerBase(fields);
}

void HeroScreenLandingAbilitiesContainer::Describe(Engine::Fields<HeroScreenLandingAbilitiesContainer>& fields) {
    DescribeContainerBase(fields);
}

}  // namespace Zentor::Tidereach::Game
