// The secondary UI: four plain lists of components found by a text id (screens, dialogs, overlays, widgets), beside
// the stack UI that runs the game's own screens. Only the UI workshop starts it, through its module.
#pragma once

#include "engine/core/World.h"
#include "foundation/modules/ModuleBase.h"
#include "shell/secondary/Dialogs.h"
#include "shell/secondary/Overlays.h"
#include "shell/secondary/Screens.h"
#include "shell/secondary/Widgets.h"

namespace Zentor::Tidereach::Game::UISystem {

/// Made once, with its four lists, and kept for the process.
struct UiService {
    UISystem::Screens Screens;
    UISystem::Widgets Widgets;
    UISystem::Dialogs Dialogs;
    UISystem::Overlays Overlays;
};

/// Nothing else implements the registry: callers that name its interface get the service itself.
using IUiService = UiService;

/// Registers a new registry, and a scene service on a persistent object of its own unless one is registered.
class UiModule : public Commons::ModuleBase {
public:
    explicit UiModule(Engine::World& world) : _world(&world) {}

    void Initialize() override;

private:
    Engine::World* _world;
};

}  // namespace Zentor::Tidereach::Game::UISystem
