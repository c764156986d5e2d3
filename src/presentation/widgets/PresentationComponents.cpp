#include "presentation/widgets/PresentationComponents.h"

#include "presentation/widgets/FullScreenFlash.h"
#include "presentation/widgets/HealthBarPreviewUI.h"
#include "presentation/widgets/LoadAnotherScene.h"
#include "presentation/widgets/PauseDialog.h"
#include "presentation/widgets/ResourceItem.h"
#include "presentation/widgets/RotateTowardsCamera.h"

namespace Zentor::Tidereach::Game {

void RegisterPresentationComponents(Engine::ComponentTypes& types) {
    types.Register<FullScreenFlash>("FullScreenFlash");
    types.Register<RotateTowardsCamera>("RotateTowardsCamera");
    types.Register<Rotator>("Rotator");
    types.Register<HealthBarPreviewUI>("HealthBarPreviewUI");
    types.Register<LoadAnotherScene>("LoadAnotherScene");
    types.Register<DisableCameraOnSceneLoad>("DisableCameraOnSceneLoad");
    types.Register<PauseDialog>("PauseDialog");
    types.Register<CombatLog>("CombatLog");
    types.Register<ResourceItem>("ResourceItem");
}

}  // namespace Zentor::Tidereach::Game
