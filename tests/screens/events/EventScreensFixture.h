// The event screens on the packed content, over the offline back-end's player (four owned heroes: three tagged
// "Vale", one "Human"; the "Mire" warden is a hero nobody owns) and design data a test writes: an event campaign of
// levels whose entry records name the heroes they ask for, with a team service and loot tables of its own.
#pragma once

#include "screens/levelselect/LevelSelectFixture.h"

#include "backend/mock/FakeRepositories.h"
#include "foundation/time/DateTimeProvider.h"
#include "screens/events/EventCampaignSelectView.h"
#include "screens/events/EventLevelSelectionRequirementView.h"
#include "screens/events/EventLevelSelectionScreenView.h"
#include "screens/events/EventLevelView.h"
#include "services/HeroesFixture.h"
#include "services/loot/LootTableService.h"
#include "services/teams/TeamService.h"

#include <memory>
#include <string>
#include <vector>

namespace Zentor::Tidereach::Game::Testing {

class EventScreensFixture : public LevelSelectFixture {
protected:
    void SetUp() override {
        LevelSelectFixture::SetUp();
        Now = Commons::DateTimeProvider::UtcNow();
        RegisterEventStateFactories(*Service);
        EntryRecords = std::make_shared<ListRepository<EntryRequirements, std::string>>();
        DungeonRecords = std::make_shared<ListRepository<Dungeon, std::string>>();
        Tables = std::make_shared<ListRepository<LootTable, std::string>>();
        TeamClient = std::make_shared<ListedTeamClient>();
        PlayerTeam team;
        team.Id = MockIds::Team();
        team.PlayerId = MockIds::Player();
        team.CombatantIds = {MockIds::Hero(1), MockIds::Hero(2)};
        TeamClient->Teams = {team};
        LootTable tokens;
        tokens.Id = "loot_tokens";
        tokens.Items = {Item("HardCurrency", 5), Item("token_maren", 4)};
        LootTable plain;
        plain.Id = "loot_plain";
        plain.Items = {Item("HardCurrency", 5)};
        Tables->Add(tokens);
        Tables->Add(plain);
        Commons::ServiceLocator<LootTableService>::SetService(std::make_shared<LootTableService>(Tables, Wallet));
    }

    void TearDown() override {
        Commons::ServiceLocator<LootTableService>::SetService(nullptr);
        LevelSelectFixture::TearDown();
    }

    static LootTableItem Item(const std::string& resourceId, std::int32_t most) {
        LootTableItem item;
        item.Id = TestId("item-" + resourceId);
        item.ResourceId = resourceId;
        item.DropValue = 100;
        item.MinAmount = 1;
        item.MaxAmount = most + 1;  // exclusive
        return item;
    }

    /// An entry record asking every hero for one of the tags (the heroes the screen shows).
    void AddEntry(const std::string& id, std::vector<std::string> tags, std::int32_t minimumLevel = 0) {
        EntryRequirements record;
        record.Id = id;
        if (!tags.empty()) {
            record.AllRequiredTagsForAllHeroes = std::move(tags);
        }
        record.MinimumHeroLevel = minimumLevel;
        EntryRecords->Add(record);
    }

    /// A level of the event; after names the level it asks for first.
    void AddLevel(const std::string& id, const std::string& entry, const std::string& after = {},
                  const std::string& lootTable = "loot_tokens", std::int32_t cost = 0) {
        Dungeon dungeon;
        dungeon.Id = id;
        dungeon.Name = "Level " + id;
        dungeon.CampaignId = "event_test";
        dungeon.Requirements = DungeonRequirements{};
        dungeon.Requirements->EntryRequirementsId = entry;
        dungeon.Requirements->DungeonPlayed = after;
        dungeon.Cost = DungeonResourceCost{"HardCurrency", cost};
        dungeon.Rewards = DungeonRewards{};
        dungeon.Rewards->LootTable = DungeonLootTable{lootTable, 1};
        DungeonRecords->Add(dungeon);
        Levels.push_back(id);
    }

    /// The event opened half an hour ago (or opens in a day) and runs for two days; the dungeons and campaigns are
    /// loaded from what the test added, with finished records of those listed.
    void UseEvent(std::vector<std::string> finished = {}, bool started = true) {
        auto client = std::make_shared<ScriptedDungeonClient>();
        for (const auto& id : finished) {
            DungeonFinished record;
            record.Id = TestId("finished-" + id);
            record.PlayerId = MockIds::Player();
            record.DungeonId = id;
            record.Rating = 1;
            client->Finished.push_back(record);
        }
        DungeonService::Dependencies dependencies;
        dependencies.Dungeons = DungeonRecords;
        dependencies.EntryRequirements = EntryRecords;
        dependencies.Client = client;
        dependencies.Profile = CurrentPlayerProfile();
        Dungeons = std::make_shared<DungeonService>(std::move(dependencies));
        Await(Dungeons->CacheAllAsync());
        Commons::ServiceLocator<DungeonService>::SetService(Dungeons);
        Campaign event = MakeCampaign({MakeChapter("chapter_1", Levels)});
        event.Id = "event_test";
        event.Name = "The Test Tide";
        event.Description = "Water rises for a test.";
        event.Type = CampaignType::Event;
        event.Requirement = UnlockRequirement{"", 0, started ? Now.AddHours(-0.5) : Now.AddHours(24), 48};
        UseCampaigns({event});
        auto& campaigns = Commons::ServiceLocator<CampaignService>::Service();
        Await(campaigns.CacheAllAsync());
        for (const auto& model : campaigns.GetAll()) {
            campaigns.VerifyCampaignEventAvailability(*model);
        }
        Teams = std::make_shared<TeamService>(TeamClient, Heroes);
        Await(Teams->CacheAllAsync());
        Commons::ServiceLocator<TeamService>::SetService(Teams);
    }

    EventLevelSelectionScreenView& OpenLevels() {
        Global->CurrentCampaignId = "event_test";
        auto& screen =
            dynamic_cast<EventLevelSelectionScreenView&>(Service->CreateAndShow(UiId::EventLevelSelectionScreen));
        Settle();
        return screen;
    }

    static std::vector<std::string> Markers(const EventLevelSelectionScreenView& screen) {
        std::vector<std::string> texts;
        for (const auto& [id, view] : screen.DungeonViews()) {
            auto* label = view->GetGameObject().FindChild("Marker/Number");
            texts.push_back(label ? label->GetComponent<Engine::Label>()->Text : "?");
        }
        return texts;
    }

    /// The heroes the shown requirement views stand for, in order.
    static std::vector<std::string> RequiredNames(const EventLevelSelectionScreenView& screen) {
        std::vector<std::string> names;
        for (const auto& view : screen.RequirementViews()) {
            if (view && view->GetGameObject().IsActiveSelf() && view->Character()) {
                names.push_back(view->Character()->Blueprint()->Name);
            }
        }
        return names;
    }

    Commons::DateTime Now;
    std::shared_ptr<ListRepository<EntryRequirements, std::string>> EntryRecords;
    std::shared_ptr<ListRepository<Dungeon, std::string>> DungeonRecords;
    std::shared_ptr<ListRepository<LootTable, std::string>> Tables;
    std::shared_ptr<ListedTeamClient> TeamClient;
    std::vector<std::string> Levels;
};

}  // namespace Zentor::Tidereach::Game::Testing
