// The stack UI of the shell's tests with what the hub adds: its component types, the pool service, and small
// element templates for the overlays and the generic dialog.
#pragma once

#include "shell/ui/UiServiceFixture.h"

#include "foundation/modules/ServiceLocator.h"
#include "screens/ScreensComponents.h"
#include "shell/pools/SceneObjectPoolService.h"

#include <memory>
#include <string>
#include <vector>

namespace Zentor::Tidereach::Game::Testing {

class HubFixture : public UiServiceFixture {
protected:
    void SetUp() override {
        UiServiceFixture::SetUp();
        RegisterScreensComponents(Types);
        Pools = std::make_shared<SceneObjectPoolService>(*GameWorld);
        Commons::ServiceLocator<SceneObjectPoolService>::SetService(Pools);
    }

    void TearDown() override {
        Commons::ServiceLocator<SceneObjectPoolService>::SetService(nullptr);
        Pools.reset();
        UiServiceFixture::TearDown();
    }

    /// A root screen, both loading overlays and the generic dialog, as the hub's start meets them.
    void DescribeHubElements() {
        UiBlueprint root;
        root.IsRoot = true;
        Describe(UiId::MainScreen, UiType::Screen, "MainScreen", Engine::Color(0.05f, 0.2f, 0.3f, 1.0f), root);
        Describe(UiId::LevelSelectScreen, UiType::Screen, "LevelSelectScreen", Engine::Color(0.2f, 0.2f, 0.3f, 1));
        Describe(UiId::InitialLoadingOverlay, UiType::Overlay, "InitialLoadingOverlay", Engine::Color(0, 0, 0, 1));
        Describe(UiId::LoadingOverlay, UiType::Overlay, "LoadingOverlay", Engine::Color(0, 0, 0, 0.8f), {},
                 "LoadingOverlay");
        DescribeGenericDialog();
    }

    /// The UI stack's element names, bottom first.
    std::vector<std::string> OpenElements() const {
        std::vector<std::string> names;
        for (const auto& item : Service->Stack().Items()) {
            names.push_back(item.Blueprint.Name);
        }
        return names;
    }

    void Settle() { Driver->RunFor(TransitionSeconds * 2 + 0.1); }

    std::shared_ptr<SceneObjectPoolService> Pools;
};

}  // namespace Zentor::Tidereach::Game::Testing
