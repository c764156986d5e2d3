#include "services/tutorial/FtueModule.h"

#include "engine/platform/Storage.h"
#include "foundation/modules/ServiceLocator.h"
#include "services/analytics/TutorialStepAnalytics.h"
#include "services/requirements/EntryRequirementValidators.h"

namespace Zentor::Tidereach::Game {

void FtueModule::Initialize() {
    FtueService::Dependencies dependencies;
    dependencies.Store = std::make_shared<FtueProgressStore>(_folder.empty() ? Engine::DataFolder() : _folder);
    dependencies.Steps = FtueService::GetStepsFromFile();
    dependencies.LogStep = _logStep ? _logStep : TutorialStepAnalytics::RegisteredLogger();
    dependencies.Profile = CurrentPlayerProfile();
    dependencies.Scenes = FtueScenes::FromSceneService();
    Commons::RegisterService(std::make_shared<FtueService>(std::move(dependencies)));
}

}  // namespace Zentor::Tidereach::Game
