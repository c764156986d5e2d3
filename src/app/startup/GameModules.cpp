/*
 * Turns a fixed list of module kinds into the module objects of a start-up. CreateModules and
 * CreateWorkshopModules each hand their own order to Build, which checks the settings and calls
 * MakeModule once per entry. MakeModule handles the modules that need the world, folders or cloud
 * settings and passes the other kinds to MakeServiceModule. The one link between modules is the
 * analytics pointer, which Build carries from the analytics module to the gateway module, so
 * analytics must stand earlier in an order than the gateway.
 */
#include "app/startup/GameModules.h"

#include <span>

#include "app/analytics/AnalyticsModule.h"
#include "app/startup/BytecodeStrippingModule.h"
#include "app/startup/CoreModule.h"
#include "backend/authentication/ApiGatewayModule.h"
#include "backend/lantern/LanternModule.h"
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
#include "shell/secondary/SecondaryUi.h"
#include "shell/ui/UiModule.h"

namespace Zentor::Tidereach::Game {

namespace GameModulesFile {

// Makes the gateway module and attaches its optional callbacks. A null analytics pointer leaves
// Connected as the module made it, so an order without analytics still builds.
std::unique_ptr<Commons::IModule> MakeApiGatewayModule(const GameModuleSettings& settings, AnalyticsModule* analytics) {
    auto module = std::make_unique<ApiGatewayModule>(settings.Lantern, settings.DataFolder.string());
    // Whoever starts the modules keeps them all until it ends, so the analytics module outlives this call.
    if (analytics != nullptr) {
        module->Connected = [analytics](const AuthService& authService) { analytics->GatewayConnected(authService); };
    }
    // Without an opener the module keeps its own OpenStore option, and the lambda never holds an
    // empty function that would throw when called.
    if (settings.OpenAddress) {
        // Both members are copied into the lambda because settings is only a reference and may be
        // gone when the store is opened.
        module->Options.OpenStore = [open = settings.OpenAddress, lantern = settings.Lantern] {
            // The identifier is appended directly, so StoreAddress must already end with whatever
            // has to stand before it.
            open(lantern->StoreAddress + Engine::ApplicationInfo::Current().Identifier);
        };
    }
    return module;
}

std::unique_ptr<Commons::IModule> MakeLanternModule(const GameModuleSettings& settings) {
    LanternServiceOptions options;
    // The player's cloud data lives under the game's data folder, so that two data folders never share a session.
    if (!settings.CloudHome.empty()) {
        // Made absolute now, so that a relative folder is resolved against the current directory
        // once and a later change of directory does not move the data. An empty CloudHome leaves
        // LibraryHome at its default.
        options.LibraryHome = std::filesystem::absolute(settings.CloudHome).string();
    }
    return std::make_unique<LanternModule>(settings.Lantern, std::move(options));
}

/// Every module that a start-up list may name.
enum class StartupModule {
    // The values only name the modules. The start-up order comes from the arrays below, so a new
    // kind has to be added to an array and given a case in one of the two factories.
    CrashReport,
    Core,
    Analytics,
    Audio,
    Ui,
    ApiGateway,
    Lantern,
    Assets,
    PlayerProfile,
    Resource,
    FeatureGate,
    Character,
    LootTable,
    Dungeon,
    Campaign,
    Combat,
    Merchant,
    Ftue,
    Pip,
    Purchase,
    Gacha,
    // Only the workshop's order names this one; the game's order names every other kind.
    SecondaryUi,
    BytecodeStripping,
};

/// The game's start-up, in its fixed order.
constexpr StartupModule GameOrder[] = {StartupModule::CrashReport,
                                       StartupModule::Core,
                                       StartupModule::Analytics,
                                       StartupModule::Audio,
                                       StartupModule::Ui,
                                       StartupModule::ApiGateway,
                                       StartupModule::Lantern,
                                       StartupModule::Assets,
                                       StartupModule::PlayerProfile,
                                       StartupModule::Resource,
                                       StartupModule::FeatureGate,
                                       StartupModule::Character,
                                       StartupModule::LootTable,
                                       StartupModule::Dungeon,
                                       StartupModule::Campaign,
                                       StartupModule::Combat,
                                       StartupModule::Merchant,
                                       StartupModule::Ftue,
                                       StartupModule::Pip,
                                       StartupModule::Purchase,
                                       StartupModule::Gacha,
                                       StartupModule::BytecodeStripping};

/// What the end-of-battle screens need, in the same order, and the secondary UI the workshop's buttons pop.
constexpr StartupModule WorkshopOrder[] = {
    StartupModule::Core,       StartupModule::Analytics, StartupModule::Audio,      StartupModule::Ui,
    StartupModule::ApiGateway, StartupModule::Lantern,   StartupModule::Assets,     StartupModule::PlayerProfile,
    StartupModule::Resource,   StartupModule::Character, StartupModule::SecondaryUi};

/// The player's services and the guard at the end: modules that need nothing of the program.
std::unique_ptr<Commons::IModule> MakeServiceModule(StartupModule kind, const GameModuleSettings& settings) {
    using enum StartupModule;
    // Only Ftue and SecondaryUi read the settings here.
    switch (kind) {
        case PlayerProfile:
            return std::make_unique<PlayerProfileModule>();
        case Resource:
            return std::make_unique<ResourceModule>();
        case FeatureGate:
            return std::make_unique<FeatureGateModule>();
        case Character:
            return std::make_unique<CharacterModule>();
        case LootTable:
            return std::make_unique<LootTableModule>();
        case Dungeon:
            return std::make_unique<DungeonModule>();
        case Campaign:
            return std::make_unique<CampaignModule>();
        case Combat:
            return std::make_unique<CombatModule>();
        case Merchant:
            return std::make_unique<MerchantModule>();
        case Ftue:
            return std::make_unique<FtueModule>(settings.DataFolder);
        case Pip:
            return std::make_unique<PipModule>();
        case Purchase:
            return std::make_unique<PurchaseModule>();
        case Gacha:
            return std::make_unique<GachaModule>();
        case SecondaryUi:
            // The qualified name matters: this is a different class from the UiModule that
            // MakeModule creates for the Ui kind. The dereference relies on Build having checked
            // World.
            return std::make_unique<UISystem::UiModule>(*settings.World);
        case BytecodeStripping:
            return std::make_unique<BytecodeStrippingModule>();
        default:
            // Reached by a kind that neither factory has a case for, because MakeModule sends
            // everything it does not know here.
            throw Commons::ArgumentOutOfRangeException("kind", "Not a start-up module of the player's services.");
    }
}

/// The module of that kind. The gateway reports its sign-in to the analytics module made before it.
std::unique_ptr<Commons::IModule> MakeModule(StartupModule kind, const GameModuleSettings& settings,
                                             AnalyticsModule*& analytics) {
    using enum StartupModule;
    // Build has already refused a null World, so the dereference needs no check of its own.
    auto& world = *settings.World;
    switch (kind) {
        case CrashReport:
            return std::make_unique<CrashReportModule>(world, settings.DataFolder);
        case Core:
            return std::make_unique<CoreModule>(world, settings.Window);
        case Analytics: {
            AnalyticsModuleOptions options;
            options.DataFolder = settings.DataFolder;
            auto module = std::make_unique<AnalyticsModule>(world, options);
            // The raw pointer stays valid after the return: only ownership moves to the caller,
            // while the object keeps its address. It lasts as long as the caller keeps the module
            // list.
            analytics = module.get();
            return module;
        }
        case Audio: {
            auto module = std::make_unique<AudioModule>(world);
            // An empty folder is left out, so the module's base paths stay as it made them.
            if (!settings.SoundFolder.empty()) {
                module->BasePaths.push_back(settings.SoundFolder.string());
            }
            return module;
        }
        case Ui:
            return std::make_unique<UiModule>(world);
        case ApiGateway:
            // The pointer is read at this moment. If the gateway came before analytics in an
            // order, it would still be null and the sign-in would go unreported, without an error.
            return MakeApiGatewayModule(settings, analytics);
        case Lantern:
            return MakeLanternModule(settings);
        case Assets:
            return std::make_unique<AssetsModule>(settings.DataFolder);
        default:
            return MakeServiceModule(kind, settings);
    }
}

/// Builds the modules of order; the caller keeps them all until it ends, so that they may refer to each other.
ModuleList Build(const GameModuleSettings& settings, std::span<const StartupModule> order) {
    if (settings.World == nullptr) {
        throw Commons::ArgumentNullException("World");
    }
    // Checked here because the gateway's store callback dereferences it much later, when a failure
    // would be harder to trace back to the settings.
    if (!settings.Lantern) {
        throw Commons::ArgumentNullException("Lantern");
    }
    ModuleList modules;
    // Passed by reference through the loop. In the game's order the third entry, Analytics, sets
    // it and the sixth, ApiGateway, uses it; in the workshop's order these are the second and the
    // fifth.
    AnalyticsModule* analytics = nullptr;
    for (auto kind : order) {
        // If a constructor throws, the list is destroyed on the way out together with the modules
        // made so far.
        modules.push_back(MakeModule(kind, settings, analytics));
    }
    return modules;
}

}  // namespace GameModulesFile

// Each call builds a new set of modules and only constructs them; their Initialize pass is run by
// whoever receives the list.
ModuleList CreateModules(const GameModuleSettings& settings) {
    return GameModulesFile::Build(settings, GameModulesFile::GameOrder);
}

// Uses the same factories and checks as the full game, so a change to how a shared module is made
// reaches both lists.
ModuleList CreateWorkshopModules(const GameModuleSettings& settings) {
    return GameModulesFile::Build(settings, GameModulesFile::WorkshopOrder);
}

}  // namespace Zentor::Tidereach::Game
