#include "presentation/widgets/PresentationComponents.h"

#include "presentation/widgets/FullScreenFlash.h"

namespace Zentor::Tidereach::Game {

void RegisterPresentationComponents(Engine::ComponentTypes& types) {
    types.Register<FullScreenFlash>("FullScreenFlash");
}

}  // namespace Zentor::Tidereach::Game
