/*
 * Ties the shell's component classes to text names in a type registry that the caller owns. Each
 * entry pairs a class, given as the template argument, with a string written out by hand, so
 * renaming a class leaves its registered name as it was.
 */
#include "shell/ShellComponents.h"

#include "shell/audio/AudioScript.h"
#include "shell/audio/MiddlewareAudioWrapper.h"
#include "shell/audio/ThemeAudioTrigger.h"
#include "shell/cameras/LookAtCamera.h"
#include "shell/cameras/VerticalAspect.h"
#include "shell/crashreporting/CrashReporter.h"
#include "shell/dialogs/ButtonEventHandler.h"
#include "shell/dialogs/DialogBase.h"
#include "shell/dialogs/GenericDialog.h"
#include "shell/input/CharacterInputEventHandler.h"
#include "shell/input/UIClickDetector.h"
#include "shell/overlays/LoadingOverlay.h"
#include "shell/overlays/SpinnerOverlay.h"
#include "shell/secondary/SecondaryUi.h"
#include "shell/templates/TemplatePostProcessingBehaviour.h"
#include "shell/toasts/TextMessage.h"
#include "shell/ui/UiService.h"

namespace Zentor::Tidereach::Game {

// Fills the registry passed in and keeps no state of its own. A new shell component needs its own
// line here to be registered by this function.
void RegisterShellComponents(Engine::ComponentTypes& types) {
    types.Register<UiService>("UiService");
    types.Register<TextMessage>("TextMessage");
    types.Register<GenericDialog>("GenericDialog");
    types.Register<ButtonEventHandler>("ButtonEventHandler");
    types.Register<MiddlewareAudioWrapper>("MiddlewareAudioWrapper");
    types.Register<AudioScriptHandler>("AudioScriptHandler");
    types.Register<ThemeAudioTrigger>("ThemeAudioTrigger");
    types.Register<LoadingOverlay>("LoadingOverlay");
    types.Register<SpinnerOverlay>("SpinnerOverlay");
    types.Register<CharacterInputEventHandler>("CharacterInputEventHandler");
    types.Register<ConnectionLostDialog>("ConnectionLostDialog");
    // The UISystem types are registered without their namespace, so their names stand beside the
    // game's own in one flat list.
    types.Register<UISystem::DefaultScreen>("DefaultScreen");
    types.Register<UISystem::DefaultDialog>("DefaultDialog");
    types.Register<UISystem::DefaultDialogBackground>("DefaultDialogBackground");
    types.Register<UISystem::DefaultOverlay>("DefaultOverlay");
    types.Register<UISystem::DefaultWidget>("DefaultWidget");
    types.Register<VerticalAspect>("VerticalAspect");
    // The string is the registered name and is spelled differently from the class; changing it
    // changes the name the type is registered under.
    types.Register<LookAtCamera>("LooktAtCamera");
    types.Register<UIClickDetector>("UIClickDetector");
    types.Register<SetEnableStateOnTemplateSaved>("SetEnableStateOnTemplateSaved");
    types.Register<CrashReporter>("CrashReporter");
}

}  // namespace Zentor::Tidereach::Game
