// The containers that lay out a hero's abilities of one kind, and the three pools their views come from.
//
//     RegisterHeroAbilityViewPools(pools);                 // before any container is filled, in any scene
//     container.Initialize();
//     container.Set(states, icons, onHoverStarted, onHoverEnded, {});
//
// Every Set gives the container's views back to their pools first, so callbacks never pile up across heroes.
#pragma once

#include "domain/characters/Ability.h"
#include "engine/core/Fields.h"
#include "engine/scene/Component.h"
#include "foundation/identity/Guid.h"
#include "presentation/widgets/HeroAbilityViews.h"

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace Zentor::Tidereach::Game {

class SceneObjectPoolService;

/// The built-in templates of the three views, and the pool identifier of each kind.
struct HeroAbilityViewTemplates {
    static constexpr const char* ActiveView = "UI/Abilities/ActiveAbilityView";
    static constexpr const char* PassiveView = "UI/Abilities/PassiveAbilityView";
    static constexpr const char* LandingView = "UI/Abilities/LandingAbilityView";

    /// The kind's name ("Active", "Passive", "Landing"): the identifier of its pool.
    static std::string PoolId(AbilityType type);
};

/// Adds the pool of each kind's view (every new view gets Initialize once) unless it exists. Any scene that can
/// show ability views calls it before the first: the hub, and a battle that the game started straight into.
/// ItemNotFoundException when the built-in resources lack a template.
void RegisterHeroAbilityViewPools(SceneObjectPoolService& pools);

/// Whether the hero's ability levels hold the ability that state shows (false for no state or no levels).
bool HoldsAbility(const std::optional<std::map<Commons::Guid, std::int32_t>>& abilityLevels, const AbilityState* state);

class HeroScreenAbilitiesContainerBase : public Engine::Component {
public:
    /// "_abilityType", "_abilityViewsContainer".
    static void Describe(Engine::Fields<HeroScreenAbilitiesContainerBase>& fields);

    /// Takes the pool service from the service locator.
    virtual void Initialize();
    /// One view a pair of state and icon, as many as the shorter list has, in order.
    virtual void Set(std::span<const AbilityState* const> abilityStates,
                     std::span<const std::shared_ptr<Engine::Sprite>> icons,
                     const HeroScreenAbilityViewBase::HoverStartDelegate& hoverStartDelegate,
                     const HeroScreenAbilityViewBase::HoverEndDelegate& hoverEndDelegate,
                     const HeroScreenAbilityViewBase::OnClickDelegate& onClickDelegate);
    void Show(bool visible);
    /// Every view back to its pool.
    void ClearAbilityViews();

    AbilityType GetAbilityType() const { return _abilityType; }
    const std::vector<Engine::Handle<HeroScreenAbilityViewBase>>& AbilityViews() const { return _abilityViews; }

protected:
    template <class T>
    static void DescribeContainerBase(Engine::Fields<T>& fields) {
        fields.Add("_abilityType", &T::_abilityType).Add("_abilityViewsContainer", &T::_abilityViewsContainer);
    }

    virtual HeroScreenAbilityViewBase* CreateAbilityView(
        const AbilityState& abilityState, std::shared_ptr<Engine::Sprite> icon,
        const HeroScreenAbilityViewBase::HoverStartDelegate& hoverStartDelegate,
        const HeroScreenAbilityViewBase::HoverEndDelegate& hoverEndDelegate,
        const HeroScreenAbilityViewBase::OnClickDelegate& onClickDelegate);

    AbilityType _abilityType = AbilityType::Active;
    Engine::Handle<Engine::GameObject> _abilityViewsContainer;
    std::vector<Engine::Handle<HeroScreenAbilityViewBase>> _abilityViews;
    SceneObjectPoolService* _sceneObjectPoolService = nullptr;
};

class HeroScreenActiveAbilitiesContainer final : public HeroScreenAbilitiesContainerBase {
public:
    static void Describe(Engine::Fields<HeroScreenActiveAbilitiesContainer>& fields);

    /// Also sets each view's level row against LevelCap.
    void Set(std::span<const AbilityState* const> abilityStates, std::span<const std::shared_ptr<Engine::Sprite>> icons,
             const HeroScreenAbilityViewBase::HoverStartDelegate& hoverStartDelegate,
             const HeroScreenAbilityViewBase::HoverEndDelegate& hoverEndDelegate,
             const HeroScreenAbilityViewBase::OnClickDelegate& onClickDelegate) override;
    /// State i to view i.
    void SetAbilityLevels(std::span<const AbilityState* const> abilityStates);
    /// Open the views of the abilities the hero holds a level of, locked the rest. Not by position: at the top level
    /// the fourth ability gives way to the fifth, and the hero then holds the first three and the fifth.
    void SetAbilitiesAvailable(const std::optional<std::map<Commons::Guid, std::int32_t>>& abilityLevels);
    void SetLocked(bool isLocked);
    void HideAbilityLevels();

    /// The highest level open now: the hero's ascension tier.
    int LevelCap = 1;
};

class HeroScreenPassivelAbilitiesContainer final : public HeroScreenAbilitiesContainerBase {
public:
    static void Describe(Engine::Fields<HeroScreenPassivelAbilitiesContainer>& fields);
};

class HeroScreenLandingAbilitiesContainer final : public HeroScreenAbilitiesContainerBase {
public:
    static void Describe(Engine::Fields<HeroScreenLandingAbilitiesContainer>& fields);
};

}  // namespace Zentor::Tidereach::Game
