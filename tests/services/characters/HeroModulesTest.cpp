// The start-up modules of heroes, dungeons, campaigns and the tutorial, run in the game's order against the
// development gateway: each registers its service and the later ones find what the earlier ones loaded.
#include "services/characters/CharacterModule.h"

#include "foundation/modules/ServiceLocator.h"
#include "services/GatewaySession.h"
#include "services/campaigns/CampaignModule.h"
#include "services/campaigns/CampaignService.h"
#include "services/dungeons/DungeonModule.h"
#include "services/tutorial/FtueModule.h"
#include "services/tutorial/FtueService.h"

namespace Zentor::Tidereach::Game {
namespace HeroModulesTestFile {

using namespace Testing;

class HeroModulesTest : public GatewaySession {
protected:
    // The locator outlives a single test, so its services are cleared here, or the next test would
    // find them. This happens before the base class takes down the session they were built on.
    void TearDown() override {
        Commons::ClearAllServices();
        GatewaySession::TearDown();
    }
};

}  // namespace HeroModulesTestFile

using namespace HeroModulesTestFile;

TEST_F(HeroModulesTest, TheModulesRegisterAndLoadInStartUpOrder) {
    // The client and the wallet come from the fixture rather than from a module in the lists
    // below, so they are registered by hand before any module runs.
    Commons::RegisterService(Client);
    Commons::RegisterService<ResourceService, IResourceService>(Wallet);
    CharacterModule characters;
    DungeonModule dungeons;
    CampaignModule campaigns;
    std::vector<std::string> steps;
    // Keeps each reported step as its number and details in one string, such as "1
    // FunnelInitialized".
    FtueModule tutorial(World.DataFolder(), [&](std::int32_t id, const std::string& details) {
        steps.push_back(std::to_string(id) + " " + details);
    });
    // Every module is initialized before the first one starts.
    for (Commons::IModule* module :
         std::initializer_list<Commons::IModule*>{&characters, &dungeons, &campaigns, &tutorial}) {
        module->Initialize();
    }
    for (Commons::IModule* module :
         std::initializer_list<Commons::IModule*>{&characters, &dungeons, &campaigns, &tutorial}) {
        // Each start is awaited before the next begins, so a later module can use what an earlier
        // one has loaded.
        Await(module->Start());
    }

    auto& heroes = Commons::ServiceLocator<CharacterService>::Service();
    // The service is found under its class and under its interface, and both lead to the same
    // object.
    EXPECT_EQ(&heroes, Commons::ServiceLocator<ICharacterService>::TryService());
    ASSERT_EQ(heroes.GetHeroes().size(), 2U);
    EXPECT_TRUE(heroes.LevelingUp().CanLevelUp(1)) << "the progression tables were read";
    auto team = Commons::ServiceLocator<TeamService>::Service().GetPlayerTeam();
    ASSERT_TRUE(team);
    EXPECT_TRUE(team->Characters().at(0)->IsUnlocked());
    EXPECT_TRUE(Commons::ServiceLocator<DungeonService>::Service().Get("d1")->CanEnter());
    EXPECT_TRUE(Commons::ServiceLocator<CampaignService>::Service().Get("c1"));
    auto& ftue = Commons::ServiceLocator<FtueService>::Service();
    EXPECT_EQ(ftue.GetCurrentStep(), nullptr) << "a program without a script has no tutorial";
    // The first step is reported once even though there is no script to play.
    EXPECT_EQ(steps, std::vector<std::string>{"1 FunnelInitialized"});
}

}  // namespace Zentor::Tidereach::Game
