// The profile and level-up dialogs on the packed content, over the offline back-end's player: the gateway client,
// the profile, the wallet, the heroes and the teams started as start-up starts them.
#pragma once

#include "screens/HubContentFixture.h"

#include "backend/mock/FakeApiGatewayClient.h"
#include "engine/assets/Resources.h"
#include "engine/scene/Template.h"
#include "engine/ui/UiImage.h"
#include "foundation/modules/ServiceLocator.h"
#include "screens/herocollection/HeroCollectionListItem.h"
#include "services/characters/CharacterModule.h"
#include "services/characters/CharacterService.h"
#include "services/profiles/PlayerProfileService.h"
#include "services/resources/ResourceModule.h"
#include "services/resources/ResourceService.h"
#include "services/teams/TeamService.h"
#include "shell/analytics/RecordingAnalyticsAdapter.h"

#include <memory>
#include <string>
#include <thread>
#include <vector>

namespace Zentor::Tidereach::Game::Testing {

// Gives a test the started services as shared pointers. A derived fixture calls this SetUp before
// its own set-up and this TearDown after its own clean-up.
class ProfileFixture : public HubContentFixture {
protected:
    void SetUp() override {
        HubContentFixture::SetUp();
        // The gateway is registered before the modules are initialised and started, so that they
        // find this offline one.
        Gateway = std::make_shared<FakeApiGatewayClient>("profile-tests");
        Commons::ServiceLocator<ApiGatewayClient>::SetService(Gateway);
        PlayerProfileModule profileModule;
        ResourceModule resourceModule;
        CharacterModule characterModule;
        // All three modules are initialised before the first is started. The starts are then
        // awaited one after another: profile, resources, characters.
        profileModule.Initialize();
        resourceModule.Initialize();
        characterModule.Initialize();
        Await(profileModule.Start());
        Await(resourceModule.Start());
        Await(characterModule.Start());
        // The modules are locals and end with this method; these pointers keep the services at
        // hand for the tests and are released in TearDown.
        Profiles = Commons::ServiceLocator<PlayerProfileService>::SharedService();
        Wallet = Commons::ServiceLocator<ResourceService>::SharedService();
        Heroes = Commons::ServiceLocator<CharacterService>::SharedService();
        Teams = Commons::ServiceLocator<TeamService>::SharedService();
    }

    void TearDown() override {
        // This fixture registers no analytics adapter itself, but a derived one may, and the slot
        // is emptied here for it.
        Commons::ServiceLocator<IAnalyticsAdapter>::SetService(nullptr);
        // The locator outlives a test, so every slot is emptied, including the interface slots
        // that refer to the same services. The gateway goes last, after the services that were
        // started over it.
        Commons::ServiceLocator<TeamService>::SetService(nullptr);
        Commons::ServiceLocator<CharacterService>::SetService(nullptr);
        Commons::ServiceLocator<IResourceService>::SetService(nullptr);
        Commons::ServiceLocator<ResourceService>::SetService(nullptr);
        Commons::ServiceLocator<IPlayerProfileService>::SetService(nullptr);
        Commons::ServiceLocator<PlayerProfileService>::SetService(nullptr);
        Commons::ServiceLocator<ApiGatewayClient>::SetService(nullptr);
        // The fixture's own pointers are dropped while the base fixture is still up, because its
        // TearDown follows.
        Teams.reset();
        Heroes.reset();
        Wallet.reset();
        Profiles.reset();
        Gateway.reset();
        HubContentFixture::TearDown();
    }

    /// The hub's pool of hero items, as the main scene makes it: what hero lists and the profile's team row take from.
    void AddHeroItemPool() {
        ItemAssets = std::make_shared<HeroCollectionListItemAssets>();
        ItemAssets->Initialize(Engine::SpriteNamed("UI/Heroes/ItemBack"), Engine::SpriteNamed("UI/Heroes/BarFill"));
        // The pool's initialiser captures this pointer by value, so the assets live as long as the
        // pool may still create items. Items see them as const.
        std::shared_ptr<const HeroCollectionListItemAssets> assets = ItemAssets;
        Pools->AddPool<HeroCollectionListItem>(Engine::Resources::Load<Engine::Template>("UI/Heroes/HeroItem"), {}, 0,
                                               [assets](HeroCollectionListItem& item) { item.Initialize(assets); });
    }

    /// Runs the main thread's queue until task is done, letting the workers run in between.
    template <class T>
    void Await(Commons::Task<T> task) {
        // To be called on the main thread, since it runs that thread's queue itself; blocking on
        // the task instead would starve whatever it has posted there.
        auto& main = Commons::FrameScheduler::Main();
        for (long spins = 0; !task.IsCompleted(); ++spins) {
            // The bound turns a task that never ends into a failure instead of a hang. ASSERT_LT
            // leaves just this method, which must return void for it, so the calling test carries
            // on.
            ASSERT_LT(spins, 200'000'000) << "the task did not finish";
            if (main.RunPending() == 0) {
                // Yields when the queue had nothing to run; while there is work, the loop goes
                // straight round again.
                std::this_thread::yield();
            }
        }
        // Runs once more for anything queued while the task was completing, so that the caller
        // sees its effects.
        main.RunPending();
        // The value is dropped. Get is called after completion, so it has nothing left to wait
        // for.
        task.Get();
    }

    std::shared_ptr<FakeApiGatewayClient> Gateway;
    std::shared_ptr<PlayerProfileService> Profiles;
    std::shared_ptr<ResourceService> Wallet;
    std::shared_ptr<CharacterService> Heroes;
    std::shared_ptr<TeamService> Teams;
    std::shared_ptr<HeroCollectionListItemAssets> ItemAssets;
};

}  // namespace Zentor::Tidereach::Game::Testing
