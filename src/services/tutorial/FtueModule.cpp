#include "services/tutorial/FtueModule.h"

#include "engine/platform/Storage.h"
#include "foundation/modules/ServiceLocator.h"
#include "services/analytics/TutorialStepAnalytics.h"
#include "services/dungeons/DungeonService.h"
#include "services/requirements/EntryRequirementValidators.h"
#include "shell/logging/Log.h"

namespace Zentor::Tidereach::Game {

namespace FtueModuleFile {

/// The account has been played: it has grown past its first level, or finished a dungeon.
bool AccountShowsPlay() {
    auto profile = CurrentPlayerProfile()();
    if (!profile) {
        return false;
    }
    if (profile->Level > 1) {
        return true;
    }
    auto* dungeons = Commons::ServiceLocator<DungeonService>::TryService();
    if (dungeons == nullptr) {
        return false;
    }
    for (const auto& dungeon : dungeons->GetAll()) {
        if (dungeon->DungeonFinished() != nullptr) {
            return true;
        }
    }
    return false;
}

}  // namespace FtueModuleFile

void FtueModule::Initialize() {
    FtueService::Dependencies dependencies;
    dependencies.Store = std::make_shared<FtueProgressStore>(_folder.empty() ? Engine::DataFolder() : _folder);
    dependencies.Steps = FtueService::GetStepsFromFile();
    dependencies.LogStep = _logStep ? _logStep : TutorialStepAnalytics::RegisteredLogger();
    dependencies.Profile = CurrentPlayerProfile();
    dependencies.Scenes = FtueScenes::FromSceneService();
    _store = dependencies.Store;
    Commons::RegisterService(std::make_shared<FtueService>(std::move(dependencies)));
}

Commons::Task<> FtueModule::Start() {
    auto* service = Commons::ServiceLocator<FtueService>::TryService();
    if (service == nullptr || !service->IsProgressLost() || !FtueModuleFile::AccountShowsPlay()) {
        co_return;
    }
    // Both copies of the progress are damaged, but the account is past the tutorial: replaying the story, its
    // scripted battle and its forced first level would only take the player back to where they were.
    try {
        service->CompleteAllSteps();
        Log::Instance().Warning("The tutorial's progress in " + _store->File().string() +
                                " and its copy could not be read; the account has been played, so every step counts "
                                "as done.");
    } catch (const std::exception& error) {
        Log::Instance().Warning("The tutorial's progress in " + _store->File().string() +
                                " and its copy could not be read, and could not be written anew: " + error.what());
    }
}

}  // namespace Zentor::Tidereach::Game
