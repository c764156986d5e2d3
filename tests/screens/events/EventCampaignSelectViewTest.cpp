/*
 * Checks where the event choice screen puts its row of banners, first as plain arithmetic on
 * ScrollPositionFor and then on the opened screen. UseThreeEvents writes three event campaigns,
 * caches them and has the campaign service judge which are open. Open then names the current
 * campaign in Global and shows the screen. That order matters, since the tests read the list and
 * the scroll position right after opening.
 */
#include "screens/events/EventCampaignSelectView.h"

#include <gtest/gtest.h>

#include "screens/carousel/CampaignPanelItemView.h"
#include "screens/events/EventScreensFixture.h"

#include <string>
#include <vector>

namespace Zentor::Tidereach::Game {
namespace EventCampaignSelectViewTestFile {

TEST(EventCampaignSelectScroll, BringsTheFirstBannerToTheLeftAndTheLastToTheRight) {
    struct Case {
        float X;
        float Expected;
    };
    // Banners 1000 wide in content 3000 wide: travel 2000.
    for (const auto& row : {Case{0.0f, -500.0f / 3000.0f}, Case{1000.0f, 1000.0f / 3000.0f},
                            Case{2000.0f, 2500.0f / 3000.0f}, Case{2600.0f, 3100.0f / 3000.0f}}) {
        // The expected offset grows from minus half a banner to plus half over the travel: X 0
        // gives 0 - 500, X 1000 gives 1000 + 0, X 2000 gives 2000 + 500, each over 3000. Past the
        // travel it stays at half a banner, so 2600 gives 3100, and results below 0 or above 1 are
        // expected.
        EXPECT_FLOAT_EQ(EventCampaignSelectView::ScrollPositionFor(row.X, 1000.0f, 3000.0f), row.Expected) << row.X;
    }
    EXPECT_FLOAT_EQ(EventCampaignSelectView::ScrollPositionFor(0.0f, 400.0f, 0.0f), 0.0f) << "no content, no divide";
}

class EventCampaignSelectViewTest : public Testing::EventScreensFixture {
protected:
    /// Two events open now, and one that opens tomorrow.
    void UseThreeEvents() {
        std::vector<Campaign> events;
        for (const auto* id : {"event_a", "event_b", "event_c"}) {
            Campaign event = MakeCampaign({MakeChapter("chapter_1", {"dungeon1", "dungeon2"})});
            event.Id = id;
            event.Name = std::string("Event ") + id;
            event.Type = CampaignType::Event;
            // id is a const char*, so it is wrapped in a string to compare the text and not the
            // pointers.
            const bool later = std::string(id) == "event_c";
            event.Requirement = UnlockRequirement{"", 0, later ? Now.AddHours(24) : Now.AddHours(-0.5), 48};
            events.push_back(event);
        }
        UseCampaigns(events);
        auto& campaigns = Commons::ServiceLocator<CampaignService>::Service();
        Await(campaigns.CacheAllAsync());
        for (const auto& model : campaigns.GetAll()) {
            campaigns.VerifyCampaignEventAvailability(*model);
        }
    }

    EventCampaignSelectView& Open(const std::string& current) {
        // Set before the screen is shown, because the row moves to this campaign's banner while it
        // opens.
        Global->CurrentCampaignId = current;
        auto& screen = dynamic_cast<EventCampaignSelectView&>(Service->CreateAndShow(UiId::EventCampaignSelectScreen));
        Settle();
        return screen;
    }
};

TEST_F(EventCampaignSelectViewTest, ListsTheOpenEventsThenTheNextWithOnlyTheOpenOnesLeadingOn) {
    UseThreeEvents();
    auto& screen = Open("event_b");

    std::vector<std::string> ids;
    std::vector<bool> tappable;
    for (const auto& item : screen.Items()) {
        ids.push_back(item->Identifier());
        tappable.push_back(item->GetGameObject().FindChild("Picture")->GetComponent<Engine::Button>()->Interactable);
    }
    EXPECT_EQ(ids, (std::vector<std::string>{"event_a", "event_b", "event_c"}));
    EXPECT_EQ(tappable, (std::vector<bool>{true, true, false}));
    EXPECT_GT(
        screen.GetGameObject().FindChild("Events")->GetComponent<Engine::ScrollView>()->HorizontalNormalizedPosition(),
        0.0f)
        << "moved towards the current event's banner";
    Pictures("event_campaign_select");
}

TEST_F(EventCampaignSelectViewTest, LeavesTheRowAloneWhenTheCurrentEventHasNoBanner) {
    UseThreeEvents();
    // None of the three events has this id, so there is no banner to move to and the position
    // stays 0.
    auto& screen = Open("a_regular_campaign");
    EXPECT_FLOAT_EQ(
        screen.GetGameObject().FindChild("Events")->GetComponent<Engine::ScrollView>()->HorizontalNormalizedPosition(),
        0.0f);
}

}  // namespace EventCampaignSelectViewTestFile
}  // namespace Zentor::Tidereach::Game
