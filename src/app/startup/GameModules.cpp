#include "app/startup/GameModules.h"

#include "app/analytics/AnalyticsModule.h"
#include "app/core/BytecodeStrippingModule.h"
#include "app/core/CoreModule.h"
#include "backend/authentication/ApiGatewayModule.h"
#include "backend/lantern/LanternModule.h"
#include "cloudsdk/application/NIMBUSSDK.h"
#include "combat/scene/CombatModule.h"
#include "engine/platform/Application.h"
#include "foundation/errors/Exceptions.h"
#include "presentation/bundles/AssetsModule.h"
#include "services/campaigns/CampaignModule.h"
#include "services/characters/CharacterModule.h"
#include "services/dungeons/DungeonModule.h"
#include "services/featuregates/FeatureGateService.h"
#include "services/gachas/GachaService.h"
#include "services/loot/LootTableService.h"
#include "services/merchants/MerchantService.h"
#include "services/pips/PipService.h"
#include "services/profiles/PlayerProfileService.h"
#include "services/purchasing/PurchaseService.h"
#include "services/resources/ResourceModule.h"
#include "services/tutorial/FtueModule.h"
#include "shell/audio/AudioModule.h"
#include "shell/crashreporting/CrashReporter.h"
#include "shell/dialogs/GenericDialog.h"
#include "shell/ui/UiModule.h"

namespace Zentor::Tidereach::Game {

namespace GameModulesFile {

/// The update prompt stays until its button is pressed: removed any other way (the back key), it comes back, since
/// there is nothing else the player can do with this version.
Commons::Task<> AskForUpdate() {
    std::vector<GenericDialogButton> buttons{
        {UpdateRequiredDialogHandler::ButtonText, UpdateRequiredDialogHandler::ButtonValue}};
    bool pressed = false;
    while (!pressed) {
        GenericDialogAwaiter question(UpdateRequiredDialogHandler::DialogText, UpdateRequiredDialogHandler::ButtonValue,
                                      buttons);
        pressed = co_await question.WaitForInputTask();
    }
}

std::unique_ptr<Commons::IModule> MakeApiGatewayModule(const GameModuleSettings& settings, AnalyticsModule& analytics) {
    auto module = std::make_unique<ApiGatewayModule>(settings.Lantern, settings.DataFolder.string());
    // The bootstrapper keeps every module until the game ends, so the analytics module outlives this call.
    module->Connected = [&analytics](const AuthService& authService) { analytics.GatewayConnected(authService); };
    module->Options.ShowUpdateRequiredDialog = AskForUpdate;
    if (settings.OpenAddress) {
        module->Options.OpenStore = [open = settings.OpenAddress, lantern = settings.Lantern] {
            open(lantern->StoreAddress + Engine::ApplicationInfo::Current().Identifier);
        };
    }
    return module;
}

std::unique_ptr<Commons::IModule> MakeLanternModule(const GameModuleSettings& settings) {
    LanternServiceOptions options;
    options.InitializeLantern = [home = settings.CloudHome](const LanternSettings& /*lantern*/) {
        LanternBehaviourHelper::Create();
        Nimbus::NIMBUSSDK::InitializeWithPath(home.string());
    };
    return std::make_unique<LanternModule>(settings.Lantern, std::move(options));
}

}  // namespace GameModulesFile

ModuleList CreateModules(const GameModuleSettings& settings) {
    if (settings.World == nullptr) {
        throw Commons::ArgumentNullException("World");
    }
    if (!settings.Lantern) {
        throw Commons::ArgumentNullException("Lantern");
    }
    ModuleList modules;
    modules.push_back(std::make_unique<CrashReportModule>(*settings.World, settings.DataFolder));
    modules.push_back(std::make_unique<CoreModule>(*settings.World, settings.Window));
    AnalyticsModuleOptions analyticsOptions;
    analyticsOptions.DataFolder = settings.DataFolder;
    auto analytics = std::make_unique<AnalyticsModule>(*settings.World, analyticsOptions);
    auto& analyticsModule = *analytics;
    modules.push_back(std::move(analytics));
    auto audio = std::make_unique<AudioModule>(*settings.World);
    if (!settings.SoundFolder.empty()) {
        audio->BasePaths.push_back(settings.SoundFolder.string());
    }
    modules.push_back(std::move(audio));
    modules.push_back(std::make_unique<UiModule>(*settings.World));
    modules.push_back(GameModulesFile::MakeApiGatewayModule(settings, analyticsModule));
    modules.push_back(GameModulesFile::MakeLanternModule(settings));
    modules.push_back(std::make_unique<AssetsModule>(settings.DataFolder));
    modules.push_back(std::make_unique<PlayerProfileModule>());
    modules.push_back(std::make_unique<ResourceModule>());
    modules.push_back(std::make_unique<FeatureGateModule>());
    modules.push_back(std::make_unique<CharacterModule>());
    modules.push_back(std::make_unique<LootTableModule>());
    modules.push_back(std::make_unique<DungeonModule>());
    modules.push_back(std::make_unique<CampaignModule>());
    modules.push_back(std::make_unique<CombatModule>());
    modules.push_back(std::make_unique<MerchantModule>());
    modules.push_back(std::make_unique<FtueModule>(settings.DataFolder));
    modules.push_back(std::make_unique<PipModule>());
    modules.push_back(std::make_unique<PurchaseModule>());
    modules.push_back(std::make_unique<GachaModule>());
    modules.push_back(std::make_unique<BytecodeStrippingModule>());
    return modules;
}

}  // namespace Zentor::Tidereach::Game
