/*
 * One call fills a registry with the component types of the presentation layer, pairing each C++
 * type with the string that content uses for it. The widgets are listed here directly; characters,
 * effects, timelines and tutorial add their own types to the same registry through the four calls
 * at the end.
 */
#include "presentation/widgets/PresentationComponents.h"

#include "presentation/characters/CharacterComponents.h"
#include "presentation/effects/EffectsComponents.h"
#include "presentation/timelines/TimelineComponents.h"
#include "presentation/tutorial/TutorialComponents.h"
#include "presentation/widgets/BannerStar.h"
#include "presentation/widgets/FullScreenFlash.h"
#include "presentation/widgets/HealthBarPreviewUI.h"
#include "presentation/widgets/HeroAbilityContainers.h"
#include "presentation/widgets/HeroAbilityViews.h"
#include "presentation/widgets/HoverableButton.h"
#include "presentation/widgets/LevelTab.h"
#include "presentation/widgets/LoadAnotherScene.h"
#include "presentation/widgets/PauseDialog.h"
#include "presentation/widgets/PlayerResourceItem.h"
#include "presentation/widgets/ResourceItem.h"
#include "presentation/widgets/ResourceView.h"
#include "presentation/widgets/ResourceViewController.h"
#include "presentation/widgets/RotateTowardsCamera.h"
#include "presentation/widgets/SimplePipSignalView.h"

namespace Zentor::Tidereach::Game {

void RegisterPresentationComponents(Engine::ComponentTypes& types) {
    // The string is a key in its own right: renaming the class leaves it as it was, while editing
    // the string changes the name content has to use.
    types.Register<FullScreenFlash>("FullScreenFlash");
    types.Register<RotateTowardsCamera>("RotateTowardsCamera");
    types.Register<Rotator>("Rotator");
    types.Register<HealthBarPreviewUI>("HealthBarPreviewUI");
    types.Register<LoadAnotherScene>("LoadAnotherScene");
    // Declared beside LoadAnotherScene, so it has no header of its own; CombatLog shares
    // PauseDialog's header in the same way.
    types.Register<DisableCameraOnSceneLoad>("DisableCameraOnSceneLoad");
    types.Register<PauseDialog>("PauseDialog");
    types.Register<CombatLog>("CombatLog");
    types.Register<ResourceItem>("ResourceItem");
    types.Register<ResourceView>("ResourceView");
    // Registered apart from ResourceView although it derives from it, because it describes further
    // fields of its own.
    types.Register<ResourceCostView>("ResourceCostView");
    types.Register<ResourceViewController>("ResourceViewController");
    types.Register<PlayerResourceItem>("PlayerResourceItem");
    types.Register<SimplePipSignalView>("SimplePipSignalView");
    types.Register<LevelTab>("LevelTab");
    types.Register<BannerStar>("BannerStar");
    types.Register<HoverableButton>("HoverableButton");
    // a hero's ability views and their containers, shared by the hero screens and the combat details
    types.Register<AbilityLevelSegment>("AbilityLevelSegment");
    types.Register<HeroScreenActiveAbilityLevelView>("HeroScreenActiveAbilityLevelView");
    types.Register<HeroScreenActiveAbilityView>("HeroScreenActiveAbilityView");
    types.Register<HeroScreenPassiveAbilityView>("HeroScreenPassiveAbilityView");
    types.Register<HeroScreenLandingAbilityView>("HeroScreenLandingAbilityView");
    types.Register<HeroScreenActiveAbilitiesContainer>("HeroScreenActiveAbilitiesContainer");
    // The spelling matches the class name and is the name under which content finds this type, so
    // correcting it here alone would break layouts that use it.
    types.Register<HeroScreenPassivelAbilitiesContainer>("HeroScreenPassivelAbilitiesContainer");
    types.Register<HeroScreenLandingAbilitiesContainer>("HeroScreenLandingAbilitiesContainer");
    // These share the registry filled above, so a type they register must not be listed here as
    // well.
    RegisterCharacterComponents(types);
    RegisterEffectsComponents(types);
    RegisterTimelineComponents(types);
    RegisterTutorialComponents(types);
}

}  // namespace Zentor::Tidereach::Game
