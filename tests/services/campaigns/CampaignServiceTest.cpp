// When event campaigns open and close, which one opens next, and the texts of those times.
#include "services/campaigns/CampaignService.h"

#include "foundation/time/DateTimeProvider.h"

#include <fmt/format.h>
#include "services/HeroesFixture.h"

namespace Zentor::Tidereach::Game {
namespace CampaignServiceTestFile {

using namespace Testing;

// No requirement and an empty one differ: the first leaves the event open, the second never lets
// it start. Tests fill the requirement by position: dungeon, delay in hours after finishing it,
// fixed start time, active hours.
Campaign Event(const std::string& id, std::optional<UnlockRequirement> requirement) {
    Campaign campaign;
    campaign.Id = id;
    campaign.Name = id;
    campaign.Type = CampaignType::Event;
    campaign.Requirement = std::move(requirement);
    return campaign;
}

// Runs the campaign service against a stopped clock. Tests fill Campaigns, and Client->Finished
// where a finished dungeon counts, then call Load and read availability and remaining times.
class CampaignServiceTest : public HeroesFixture {
protected:
    void SetUp() override {
        HeroesFixture::SetUp();
        // The clock is static, so it is set before anything is loaded and TearDown resets it for
        // later tests.
        Commons::DateTimeProvider::SetUtcNow(Now);
        Dungeons->Add(MakeDungeon("beach"));
    }
    void TearDown() override {
        Commons::DateTimeProvider::Reset();
        HeroesFixture::TearDown();
    }

    std::shared_ptr<CampaignService> Load() {
        DungeonsService = LoadDungeons();
        auto service = std::make_shared<CampaignService>(Campaigns, DungeonsService, Profile());
        auto load = service->CacheAllAsync();
        Pump(load);
        load.Get();
        // Availability is a stored flag that reading doesn't recompute, so each model is checked
        // once against the clock before a test looks at it.
        for (const auto& model : service->GetAll()) {
            service->VerifyCampaignEventAvailability(*model);
        }
        return service;
    }

    // Requirements are written relative to this moment, which makes the expected remaining times
    // exact.
    const Commons::DateTime Now = Commons::DateTime(2030, 6, 1, 12, 0, 0);
    std::shared_ptr<ListRepository<Campaign, std::string>> Campaigns =
        std::make_shared<ListRepository<Campaign, std::string>>();
    std::shared_ptr<DungeonService> DungeonsService;
};

}  // namespace CampaignServiceTestFile

using namespace CampaignServiceTestFile;

TEST_F(CampaignServiceTest, OpenEventsComeFirstAndTheNextToOpenLast) {
    Campaign regular;
    regular.Id = "coast";
    Campaigns->Add(regular);
    Campaigns->Add(Event("always", std::nullopt));
    Campaigns->Add(Event("never", UnlockRequirement{}));
    Campaigns->Add(Event("tomorrow", UnlockRequirement{"", 0, Now.AddHours(23), std::nullopt}));
    // The same start as the event before, to force a tie in the search for the next one.
    Campaigns->Add(Event("also_tomorrow", UnlockRequirement{"", 0, Now.AddHours(23), std::nullopt}));
    auto service = Load();

    EXPECT_FALSE(service->Get("coast")->IsEvent());
    EXPECT_TRUE(service->Get("always")->IsEventAvailable()) << "no requirement: open";
    EXPECT_FALSE(service->Get("never")->IsEventAvailable()) << "neither a time nor a dungeon: no start";
    EXPECT_FALSE(service->Get("tomorrow")->IsEventAvailable());
    EXPECT_EQ(service->GetNextCampaignToStart(), service->Get("tomorrow")) << "on equal times the earlier one";
    // The open event comes first and the next to start is added at the end; also_tomorrow, never
    // and the regular campaign stay out.
    auto listed = service->GetAvailableEventsCampaign();
    EXPECT_EQ(listed, (std::vector<CampaignModelPointer>{service->Get("always"), service->Get("tomorrow")}));
    EXPECT_EQ(CampaignService::StartTimeInStringForm(*service->GetStartEventRemainingTime(*service->Get("tomorrow"))),
              "Start in: 0d 23h");
}

TEST_F(CampaignServiceTest, AnEventAfterAFinishedDungeonStartsItsDelayLater) {
    // The dungeon was finished 10 hours ago. A delay of 12 starts the event in 2 hours. With a
    // delay of 2 it began 8 hours ago, and its 24 active hours leave 16. With no delay and 5
    // active hours it ended 5 hours ago. Nothing was finished in reef, so that event stays closed.
    Client->Finished = {FinishedRecord("beach", Player.Id, 3, Now.AddHours(-10))};
    Campaigns->Add(Event("after_beach", UnlockRequirement{"beach", 12, std::nullopt, std::nullopt}));
    Campaigns->Add(Event("running", UnlockRequirement{"beach", 2, std::nullopt, 24}));
    Campaigns->Add(Event("over", UnlockRequirement{"beach", 0, std::nullopt, 5}));
    Campaigns->Add(Event("unplayed", UnlockRequirement{"reef", 0, std::nullopt, std::nullopt}));
    auto service = Load();

    auto& later = *service->Get("after_beach");
    EXPECT_FALSE(later.IsEventAvailable());
    EXPECT_EQ(service->GetStartEventRemainingTime(later), Commons::TimeSpan::FromHours(2));
    EXPECT_EQ(service->GetEventRemainingTime(later), service->GetStartEventRemainingTime(later))
        << "without active hours its end is its start";

    auto& running = *service->Get("running");
    EXPECT_TRUE(running.IsEventAvailable());
    EXPECT_EQ(service->GetEventRemainingTime(running), Commons::TimeSpan::FromHours(16));
    EXPECT_EQ(CampaignService::RemainingTimeInStringForm(*service->GetEventRemainingTime(running)), "Ends in: 0d 16h");

    EXPECT_FALSE(service->Get("over")->IsEventAvailable());
    EXPECT_FALSE(service->Get("unplayed")->IsEventAvailable());
}

TEST_F(CampaignServiceTest, AvailabilityIsAnnouncedBeforeItIsStoredAndOnlyWhenItChanges) {
    Campaigns->Add(Event("soon", UnlockRequirement{"", 0, Now.AddHours(1), std::nullopt}));
    auto service = Load();
    auto& soon = *service->Get("soon");
    std::vector<std::string> seen;
    // Reads the flag from inside the announcement, where it still holds the old value, so a
    // subscriber has to go by the arguments.
    soon.OnEventCampaignAvailabilityChange.Subscribe([&](bool was, bool now) {
        seen.push_back(fmt::format("{}->{} stored {}", was, now, soon.IsEventAvailable()));
    });
    // Three checks give one announcement: the first is an hour early, the second falls exactly on
    // the start time, which already counts as open, and the third finds nothing changed.
    service->VerifyCampaignEventAvailability(soon);
    Commons::DateTimeProvider::SetUtcNow(Now.AddHours(1));
    service->VerifyCampaignEventAvailability(soon);
    service->VerifyCampaignEventAvailability(soon);
    EXPECT_EQ(seen, std::vector<std::string>{"false->true stored false"});
}

TEST_F(CampaignServiceTest, TimeTexts) {
    // Under an hour the text gives minutes, while the longer spans are split into days and hours:
    // 26 hours become 1d 2h.
    EXPECT_EQ(CampaignService::RemainingTimeInStringForm(Commons::TimeSpan::FromMinutes(59)), "Ends in: 59 minutes");
    EXPECT_EQ(CampaignService::RemainingTimeInStringForm(Commons::TimeSpan::FromHours(26)), "Ends in: 1d 2h");
    EXPECT_EQ(CampaignService::StartTimeInStringForm(Commons::TimeSpan::FromMinutes(5)), "Start in: 5 minutes");
    EXPECT_EQ(CampaignService::LootTableItemFilter(), std::vector<std::string>{"token_"});
}

}  // namespace Zentor::Tidereach::Game
