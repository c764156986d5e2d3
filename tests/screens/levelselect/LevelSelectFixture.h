// Level select and battle preparation on the packed content, over the offline back-end's player: its campaign of six
// chapters of ten levels (the first opens with "dungeon1", finished, and "dungeon2", which asks for it; every other
// level is "dungeon3", which asks for "dungeon2"), its team and wallet, started as start-up starts them. A test may put
// a campaign of its own in place of the offline one.
#pragma once

#include "screens/profile/ProfileFixture.h"

#include "backend/mock/FakeRepositories.h"
#include "domain/campaigns/DungeonFinished.h"
#include "engine/assets/Resources.h"
#include "foundation/modules/ServiceLocator.h"
#include "screens/herocollection/HeroCollectionListItem.h"
#include "screens/levelselect/LevelSelectItem.h"
#include "screens/levelselect/LevelSelectScreen.h"
#include "screens/levelselect/LevelSelectStateFactories.h"
#include "services/campaigns/CampaignModule.h"
#include "services/campaigns/CampaignService.h"
#include "services/dungeons/DungeonModule.h"
#include "services/dungeons/DungeonService.h"
#include "services/globalstate/GlobalStateService.h"
#include "services/loot/LootTableService.h"

#include <memory>
#include <string>
#include <vector>

namespace Zentor::Tidereach::Game::Testing {

/// Campaigns written by a test.
class TestCampaignRepository final : public Commons::IBlueprintClientRepository<Campaign, std::string> {
public:
    explicit TestCampaignRepository(std::vector<Campaign> campaigns) {
        for (auto& campaign : campaigns) {
            _campaigns.push_back(std::make_shared<const Campaign>(std::move(campaign)));
        }
    }
    Commons::ItemPtr<Campaign> Get(const std::string& id) const override {
        for (const auto& campaign : _campaigns) {
            if (campaign->Id == id) {
                return campaign;
            }
        }
        return nullptr;
    }
    Commons::ItemList<Campaign> GetRange(const std::vector<std::string>& /*ids*/) const override { return _campaigns; }
    Commons::ItemList<Campaign> GetByCriteria(const Commons::BlueprintCriteria& /*criteria*/) const override {
        return _campaigns;
    }
    Commons::ItemList<Campaign> GetAll() const override { return _campaigns; }

private:
    Commons::ItemList<Campaign> _campaigns;
};

class LevelSelectFixture : public ProfileFixture {
protected:
    void SetUp() override {
        ProfileFixture::SetUp();
        Global = std::make_shared<GlobalStateService>();
        Commons::ServiceLocator<GlobalStateService>::SetService(Global);
        DungeonModule dungeonModule;
        CampaignModule campaignModule;
        LootTableModule lootModule;
        dungeonModule.Initialize();
        campaignModule.Initialize();
        lootModule.Initialize();
        Await(dungeonModule.Start());
        Await(campaignModule.Start());
        Await(lootModule.Start());
        Dungeons = Commons::ServiceLocator<DungeonService>::SharedService();
        RegisterLevelSelectStateFactories(*Service);
        // The hub's pool of hero items, which preparation's collection takes its items from.
        AddHeroItemPool();
    }

    void TearDown() override {
        Commons::ServiceLocator<LootTableService>::SetService(nullptr);
        Commons::ServiceLocator<CampaignService>::SetService(nullptr);
        Commons::ServiceLocator<DungeonService>::SetService(nullptr);
        Commons::ServiceLocator<GlobalStateService>::SetService(nullptr);
        Dungeons.reset();
        Global.reset();
        ProfileFixture::TearDown();
    }

    /// Puts these campaigns in place of the offline one.
    void UseCampaigns(std::vector<Campaign> campaigns) {
        Commons::ServiceLocator<CampaignService>::SetService(std::make_shared<CampaignService>(
            std::make_shared<TestCampaignRepository>(std::move(campaigns)), Dungeons, CurrentPlayerProfile()));
    }

    static Chapter MakeChapter(std::string id, std::vector<std::string> dungeonIds) {
        Chapter chapter;
        chapter.Id = std::move(id);
        chapter.DungeonIds = std::move(dungeonIds);
        return chapter;
    }

    static Campaign MakeCampaign(std::vector<Chapter> chapters) {
        Campaign campaign;
        campaign.Id = "test_campaign";
        campaign.Name = "Test Campaign";
        campaign.Chapters = std::move(chapters);
        return campaign;
    }

    /// rating 0 takes the record away.
    void SetRating(const std::string& dungeonId, std::int32_t rating) {
        auto model = Dungeons->CreateOrGet(dungeonId);
        if (rating <= 0) {
            model->SetDungeonFinished(nullptr);
            return;
        }
        DungeonFinished record;
        record.DungeonId = dungeonId;
        record.Rating = rating;
        model->SetDungeonFinished(std::make_shared<const DungeonFinished>(record));
    }

    LevelSelectScreen& OpenLevelSelect(const std::string& campaignId) {
        Global->CurrentCampaignId = campaignId;
        auto& screen = dynamic_cast<LevelSelectScreen&>(Service->CreateAndShow(UiId::LevelSelectScreen));
        return screen;
    }

    /// The cards that show a level, in order.
    static std::vector<LevelSelectItem*> ShownCards(const LevelSelectScreen& screen) {
        std::vector<LevelSelectItem*> shown;
        for (const auto& card : screen.Levels()) {
            if (card && card->GetGameObject().IsActiveSelf()) {
                shown.push_back(card.Get());
            }
        }
        return shown;
    }

    std::vector<std::string> OpenElements() const {
        std::vector<std::string> names;
        for (const auto& item : Service->Stack().Items()) {
            names.push_back(item.Blueprint.Name);
        }
        return names;
    }

    void Settle() { Driver->RunFor(1.0); }

    std::shared_ptr<GlobalStateService> Global;
    std::shared_ptr<DungeonService> Dungeons;
};

}  // namespace Zentor::Tidereach::Game::Testing
