/*
 * Maps the names found in studio templates and layouts to component classes, in one call made with
 * the registry to fill. A name here must keep matching the stored data even if its class is
 * renamed.
 */
#include "presentation/photostudio/PhotoStudioComponents.h"

#include "presentation/photostudio/HeroInteraction.h"
#include "presentation/photostudio/PhotoStudio.h"
#include "presentation/photostudio/PhotoStudioManipulators.h"
#include "presentation/photostudio/PhotoStudioView.h"

namespace Zentor::Tidereach::Game {

void RegisterPhotoStudioComponents(Engine::ComponentTypes& types) {
    types.Register<PhotoStudio>("PhotoStudio");
    types.Register<PhotoStudioCamera>("PhotoStudioCamera");
    types.Register<PhotoStudioModelAnchor>("PhotoStudioModelAnchor");
    types.Register<PhotoStudioModelAnimationManipulator>("PhotoStudioModelAnimationManipulator");
    types.Register<PhotoStudioModelCharacterViewSetupManipulator>("PhotoStudioModelCharacterViewSetupManipulator");
    types.Register<PhotoStudioModelGachaViewSetupManipulator>("PhotoStudioModelGachaViewSetupManipulator");
    types.Register<PhotoStudioModelCharacterViewPortraitSetup>("PhotoStudioModelCharacterViewPortraitSetup");
    types.Register<PhotoStudioView>("PhotoStudioView");
    types.Register<PhotoStudioCharacterViewPresenter>("PhotoStudioCharacterViewPresenter");
    types.Register<PhotoStudioGachaViewPresenter>("PhotoStudioGachaViewPresenter");
    // HeroRotator and HeroTapTrigger need no entry: they are plain objects owned by
    // HeroInteraction, not components that a layout could name.
    types.Register<HeroInteraction>("HeroInteraction");
}

}  // namespace Zentor::Tidereach::Game
