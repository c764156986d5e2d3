// The ability row of the combat screen: one button a slot for the hero whose turn it is, shown only while the player
// plays by hand. Holding a button shows the ability's tooltip at the button until the hold ends.
#pragma once

#include "combat/ui/AbilityButton.h"
#include "combat/ui/Tooltips.h"
#include "engine/core/Fields.h"
#include "engine/scene/Component.h"
#include "foundation/events/Event.h"

#include <memory>
#include <span>
#include <string_view>
#include <vector>

namespace Zentor::Tidereach {
class AbilityState;
struct Ability;
struct Character;
}  // namespace Zentor::Tidereach

namespace Zentor::Tidereach::Game {

class AutoCombatModel;

class AbilitiesPresenter : public Engine::Component {
public:
    static constexpr std::string_view ABILITY_ICON_NAME_PREFIX = "UI_CombatHUD_Icon_AbilityIcons";

    using IconLoader = std::function<std::vector<std::shared_ptr<Engine::Sprite>>(const Character&)>;

    /// "_abilityButtons" (in slot order: button 0 is the first active ability), "_abilityTooltip".
    static void Describe(Engine::Fields<AbilitiesPresenter>& fields);

    void Initialize(std::shared_ptr<AutoCombatModel> autoCombatModel);
    /// The row shows only when value is true and the player plays by hand.
    void Show(bool value);
    void SetAbilities(const Character& character, std::span<const std::unique_ptr<AbilityState>> abilityStates);
    /// Button i shows only when there is an i-th state.
    void SetAbilityStates(std::span<const std::unique_ptr<AbilityState>> abilityStates);
    void SetAbilityIcons(const Character& character);

    /// The index of the first icon named after the prefix and i + 1, or i when none is.
    static std::size_t ValidateIconIndex(std::span<const std::shared_ptr<Engine::Sprite>> icons, std::size_t index);

    const std::vector<Engine::Handle<AbilityButton>>& Buttons() const { return _abilityButtons; }
    AbilityTooltipPresenter* AbilityTooltip() const { return _abilityTooltip.Get(); }

    /// A button is held: where it is and which ability it shows. Raised until the hold ends.
    Commons::Event<Engine::Transform&, const Ability*> AbilityHoverStarted;
    Commons::Event<> AbilityHoverEnded;

    /// The active abilities' icons; by default the built-in stand-ins.
    IconLoader LoadActiveAbilityIcons;

private:
    void OnAbilityHoverStarted(Engine::Transform& buttonTransform, const Ability* ability);
    void OnAbilityHoverEnded();

    std::vector<Engine::Handle<AbilityButton>> _abilityButtons;
    Engine::Handle<AbilityTooltipPresenter> _abilityTooltip;
    std::shared_ptr<AutoCombatModel> _autoCombatModel;
};

}  // namespace Zentor::Tidereach::Game
