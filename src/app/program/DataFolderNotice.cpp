/*
 * Holds a message back until the player can see it. Create puts the component on an object of its
 * own and starts a routine there; the routine tests FirstSceneIsUp once a frame, then shows the
 * text and waits for the OK.
 */
#include "app/program/DataFolderNotice.h"

#include "engine/core/World.h"
#include "engine/routines/Routine.h"
#include "foundation/modules/ServiceLocator.h"
#include "shell/dialogs/GenericDialog.h"
#include "shell/scenes/SceneService.h"
#include "shell/scenes/Startup.h"
#include "shell/ui/UiService.h"

namespace Zentor::Tidereach::Game {

namespace DataFolderNoticeFile {
constexpr const char* OkValue = "DataFolderNotice.Ok";

bool FirstSceneIsUp() {
    if (!Startup::IsStarted() || Commons::ServiceLocator<UiService>::TryService() == nullptr) {
        return false;
    }
    // A scene that is current but still loading does not count as up, so the dialog never opens in
    // the middle of a load.
    auto* scenes = Commons::ServiceLocator<ISceneService>::TryService();
    return scenes != nullptr && scenes->CurrentScene() != nullptr && !scenes->IsLoading();
}
}  // namespace DataFolderNoticeFile

DataFolderNotice& DataFolderNotice::Create(Engine::World& world, std::string text) {
    auto& object = world.CreateObject("DataFolderNotice");
    object.MarkPersistent();
    auto& notice = object.AddComponent<DataFolderNotice>();
    // Set before the routine starts, because ShowWhenStarted reads _text when it builds the
    // dialog.
    notice._text = std::move(text);
    notice.StartRoutine(notice.ShowWhenStarted());
    return notice;
}

Commons::Task<> DataFolderNotice::ShowWhenStarted() {
    while (!DataFolderNoticeFile::FirstSceneIsUp()) {
        co_await Engine::NextFrame();
    }
    GenericDialogAwaiter notice(_text, DataFolderNoticeFile::OkValue,
                                {GenericDialogButtonFactory::Create(OkText, DataFolderNoticeFile::OkValue)});
    co_await notice.WaitForInputTask();
}

}  // namespace Zentor::Tidereach::Game
