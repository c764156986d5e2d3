// Registers the shell's component types under their names, so that content can place them in layouts.
#pragma once

#include "engine/core/Fields.h"

namespace Zentor::Tidereach::Game {

/// "UiService", "TextMessage", "GenericDialog", "ButtonEventHandler", "MiddlewareAudioWrapper",
/// "AudioScriptHandler", "ThemeAudioTrigger", "LoadingOverlay", "CrashReporter". Registering twice into one registry
/// throws.
void RegisterShellComponents(Engine::ComponentTypes& types);

}  // namespace Zentor::Tidereach::Game
