/*
 * Fills the registry handed in by the caller with the shell's component types and keeps no state
 * of its own.
 */
#include "shell/views/ShellComponents.h"

#include "shell/audio/AudioScript.h"
#include "shell/audio/MiddlewareAudioWrapper.h"
#include "shell/audio/ThemeAudioTrigger.h"
#include "shell/crashreporting/CrashReporter.h"
#include "shell/dialogs/ButtonEventHandler.h"
#include "shell/dialogs/GenericDialog.h"
#include "shell/ui/UiService.h"
#include "shell/views/LoadingOverlay.h"
#include "shell/views/TextMessage.h"

namespace Zentor::Tidereach::Game {

void RegisterShellComponents(Engine::ComponentTypes& types) {
    // The strings are what content refers to, so a class can be renamed without harm, but a
    // changed string no longer matches existing layouts. Registration has to come before a layout
    // that names these types is built.
    types.Register<UiService>("UiService");
    types.Register<TextMessage>("TextMessage");
    types.Register<GenericDialog>("GenericDialog");
    types.Register<ButtonEventHandler>("ButtonEventHandler");
    types.Register<MiddlewareAudioWrapper>("MiddlewareAudioWrapper");
    types.Register<AudioScriptHandler>("AudioScriptHandler");
    types.Register<ThemeAudioTrigger>("ThemeAudioTrigger");
    types.Register<LoadingOverlay>("LoadingOverlay");
    types.Register<CrashReporter>("CrashReporter");
}

}  // namespace Zentor::Tidereach::Game
