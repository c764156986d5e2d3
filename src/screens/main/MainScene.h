// The hub's scene controller: the scene that start-up opens when no battle is forced, and that every battle returns
// to. Its start registers the hub's item pools, opens the main screen, takes down whichever loading overlay is still
// up, checks whether the player has gained a level (and then shows the level-up dialog) and hands over to the
// tutorial, or, when the tutorial's battle could not start, asks whether to try it again. While the scene lives it also
// answers the back key at the root of the UI with the quit question.
#pragma once

#include "engine/core/Fields.h"
#include "engine/scene/GameObject.h"
#include "foundation/tasks/Task.h"
#include "shell/dialogs/GenericDialog.h"
#include "shell/scenes/SceneBase.h"
#include "shell/ui/UiMessages.h"

#include <functional>
#include <memory>
#include <string>
#include <string_view>

namespace Zentor::Tidereach::Game {

class MainSceneListItemPoolInitializer;
class MessengerService;
class UiService;

/// The main scene is started with nothing; the record exists so that a load can name its scene's kind.
struct MainSceneContext : SceneContext {};

/// What the hub asks when the tutorial's battle could not start: try again, or stay on the hub for now (as the back
/// key does), to be asked again the next time the hub comes up.
class TutorialBattleRetryDialogHandler final : public GenericDialogHandlerBase {
public:
    static constexpr const char* Text = "The battle could not start. Check the connection and try again.";
    static constexpr const char* Button = "Try again";
    static constexpr const char* Value = "GenericDialog.Button.TryAgain";
    static constexpr const char* LaterButton = "Not now";
    static constexpr const char* LaterValue = "GenericDialog.Button.NotNow";

    std::string DialogText() const override { return Text; }
    std::string ButtonText() const override { return Button; }
    std::string ButtonValue() const override { return Value; }
    /// Shows both answers; expectedButtonPressed runs for "Try again", unexpectedButtonPressed for anything else.
    Commons::Task<> ShowAsync(std::function<void()> expectedButtonPressed = {},
                              std::function<void()> unexpectedButtonPressed = {}) override;
};

class MainScene : public SceneBaseOf<MainSceneContext> {
public:
    static constexpr std::string_view QuitGameConfirmationDialogTitle = "Are you sure that you want to exit the game?";
    static constexpr std::string_view QuitGameConfirmationDialogAccept = "Yes";
    static constexpr std::string_view QuitGameConfirmationDialogDenied = "No";
    static constexpr std::string_view OpenQuitGameDialogSignalMessage = "OpenQuitGameConfirmationDialog";
    static constexpr std::string_view CloseQuitGameDialogSignalMessage = "CloseQuitGameConfirmationDialog";
    static constexpr std::string_view QuitGameSignalMessage = "QuitGame";

    /// "_mainSceneListItemPoolInitializer", "_cameraObject" (the scene's own camera, off once the hub is up).
    static void Describe(Engine::Fields<MainScene>& fields);

    void Terminate() override;

    MainSceneListItemPoolInitializer* GetMainSceneListItemPoolInitializer() const {
        return _mainSceneListItemPoolInitializer.Get();
    }
    /// Levels the player up when the experience is there, and then shows the level-up dialog.
    Commons::Task<> CheckPlayerProgress();
    /// The quit question's buttons, and the back key's request for it.
    void QuitGameListener(const ButtonEventMessage& message);

protected:
    Commons::Task<> InitializeScene(std::shared_ptr<MainSceneContext> context) override;

private:
    void CloseLoadingOverlay(bool initialOverlayFound);
    /// Says that the tutorial's battle could not start and offers to try it again; declined, the hub stays free
    /// and the question comes again the next time the hub comes up.
    Commons::Task<> OfferTheFailedBattleAgain();

    Engine::Handle<MainSceneListItemPoolInitializer> _mainSceneListItemPoolInitializer;
    Engine::Handle<Engine::GameObject> _cameraObject;
    UiService* _uiService = nullptr;
    MessengerService* _messengerService = nullptr;
    Engine::Handle<GenericDialog> _dialog;
};

}  // namespace Zentor::Tidereach::Game
