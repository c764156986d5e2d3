// The hub as the game packs it: the packed UI with every component the hub's layouts name.
#pragma once

#include "engine/assets/EngineComponents.h"
#include "presentation/photostudio/PhotoStudioComponents.h"
#include "presentation/widgets/PresentationComponents.h"
#include "screens/ScreensComponents.h"
#include "shell/PackedUiFixture.h"
#include "shell/ShellComponents.h"

namespace Zentor::Tidereach::Game::Testing {

class HubContentFixture : public PackedUiFixture {
protected:
    void RegisterComponents(Engine::ComponentTypes& types) override {
        Engine::RegisterEngineComponents(types);
        RegisterShellComponents(types);
        RegisterPresentationComponents(types);
        RegisterPhotoStudioComponents(types);
        RegisterScreensComponents(types);
    }
};

}  // namespace Zentor::Tidereach::Game::Testing
