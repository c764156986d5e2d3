/*
 * Binds combat UI classes to the strings by which a component registry knows them. It is a single
 * function without state of its own, working on whatever registry the caller passes in.
 */
#include "combat/ui/CombatUiComponents.h"

#include "combat/ui/AbilitiesPresenter.h"
#include "combat/ui/AbilityButton.h"
#include "combat/ui/AutoCombatPresenters.h"
#include "combat/ui/CharacterBar.h"
#include "combat/ui/CombatOverlays.h"
#include "combat/ui/CombatScreen.h"
#include "combat/ui/CombatSpeed.h"
#include "combat/ui/CombatText.h"
#include "combat/ui/DetailsDialog.h"
#include "combat/ui/Tooltips.h"
#include "combat/ui/TurnOrderCharacterIcon.h"
#include "combat/ui/TurnOrderPresenter.h"

namespace Zentor::Tidereach::Game {

// The string, not the C++ name, is what content refers to: a class can be renamed freely, but
// changing its string breaks layouts that use it. A new component needs its header included above
// and a line here before a layout can name it.
void RegisterCombatUiComponents(Engine::ComponentTypes& types) {
    types.Register<CombatScreen>("CombatScreen");
    types.Register<AbilitiesPresenter>("AbilitiesPresenter");
    types.Register<AbilityButton>("AbilityButton");
    types.Register<AutoCombatInputModePresenter>("AutoCombatInputModePresenter");
    types.Register<AutoCombatAiModePresenter>("AutoCombatAiModePresenter");
    types.Register<AutoCombatModeButton>("AutoCombatModeButton");
    types.Register<CombatSpeedPresenter>("CombatSpeedPresenter");
    types.Register<TurnOrderPresenter>("TurnOrderPresenter");
    types.Register<TurnOrderCharacterIcon>("TurnOrderCharacterIcon");
    types.Register<CharacterBar>("CharacterBar");
    types.Register<BuffView>("BuffView");
    types.Register<CombatText>("CombatText");
    types.Register<RoomIndicator>("RoomIndicator");
    types.Register<WaveTransitionOverlay>("WaveTransitionOverlay");
    types.Register<LandingAbilityOverlay>("LandingAbilityOverlay");
    types.Register<DetailsDialog>("DetailsDialog");
    // The dialog's row is registered too, since the layout holds one as the template that
    // DetailsDialog's pool copies.
    types.Register<StatusEffectDetail>("StatusEffectDetail");
    types.Register<TooltipPresenter>("TooltipPresenter");
    types.Register<TooltipInfoContainer>("TooltipInfoContainer");
    types.Register<AbilityTooltipPresenter>("AbilityTooltipPresenter");
    types.Register<AbilityTooltipInfoContainer>("AbilityTooltipInfoContainer");
    types.Register<AbilityInfoCooldownView>("AbilityInfoCooldownView");
}

}  // namespace Zentor::Tidereach::Game
