/*
 * Pins down which modules the game and the workshop are made of, and in what order. Each list is
 * built from the same settings, reduced to the class names and compared as a whole, so a module
 * added, dropped, doubled or moved fails the test. The modules are only made here: none is
 * initialised or started. Whoever changes an order in the code has to change the list here with
 * it.
 */
#include "app/startup/GameModules.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/WorldFixture.h"
#include "foundation/reflection/TypeExtensions.h"

namespace Zentor::Tidereach::Game {
namespace GameModulesTestFile {

// Goes by the real class of each module, not by a name the module gives itself.
std::vector<std::string> Names(const ModuleList& modules) {
    std::vector<std::string> names;
    for (const auto& module : modules) {
        // typeid on a reference to a class with virtual methods gives the class of the object
        // behind it, so this yields the concrete module and not IModule.
        const Commons::IModule& made = *module;
        // The short name has no namespace, so classes of the same name in different namespaces
        // look alike. The workshop's list has UiModule twice, in fifth place and at the end.
        names.push_back(Commons::GetShortName(typeid(made)));
    }
    return names;
}

using GameModulesTest = Engine::Testing::WorldFixture;

TEST_F(GameModulesTest, TheGameAndTheWorkshopStartTheirModulesInTheOneStartUpOrder) {
    GameModuleSettings settings;
    // A plain pointer: the fixture keeps owning the world, and the modules built from these
    // settings must not outlive it.
    settings.World = GameWorld.get();
    settings.Lantern = std::make_shared<LanternSettings>();
    // The order is more than looks: analytics comes before the gateway and the remote service, so
    // events can be logged while those are still being set up.
    EXPECT_EQ(Names(CreateModules(settings)), (std::vector<std::string>{"CrashReportModule",
                                                                        "CoreModule",
                                                                        "AnalyticsModule",
                                                                        "AudioModule",
                                                                        "UiModule",
                                                                        "ApiGatewayModule",
                                                                        "LanternModule",
                                                                        "AssetsModule",
                                                                        "PlayerProfileModule",
                                                                        "ResourceModule",
                                                                        "FeatureGateModule",
                                                                        "CharacterModule",
                                                                        "LootTableModule",
                                                                        "DungeonModule",
                                                                        "CampaignModule",
                                                                        "CombatModule",
                                                                        "MerchantModule",
                                                                        "FtueModule",
                                                                        "PipModule",
                                                                        "PurchaseModule",
                                                                        "GachaModule",
                                                                        "BytecodeStrippingModule"}));
    // the workshop's end screens need the analytics, the remote-service session and the player's profile too
    EXPECT_EQ(Names(CreateWorkshopModules(settings)),
              (std::vector<std::string>{"CoreModule", "AnalyticsModule", "AudioModule", "UiModule", "ApiGatewayModule",
                                        "LanternModule", "AssetsModule", "PlayerProfileModule", "ResourceModule",
                                        "CharacterModule", "UiModule"}));

    // Nothing but this setting changes, and the same call worked just above, so the exception can
    // only come from the absent settings. It is thrown while the list is being made, before any
    // module could be initialised.
    settings.Lantern = nullptr;
    EXPECT_THROW(CreateWorkshopModules(settings), Commons::ArgumentNullException);
}

}  // namespace GameModulesTestFile
}  // namespace Zentor::Tidereach::Game
