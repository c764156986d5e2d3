/*
 * Checks how event campaigns reach the hub's carousel, how it moves on by itself, and what a click
 * or the closing of an event does. A test adds campaigns to Repository, LoadCampaigns passes them
 * through the dungeon and campaign services and registers the latter with the service locator, and
 * BuildCarousel then creates the scene and runs its first frame. The tests keep that order, so the
 * campaigns are loaded before the carousel starts. Opening times are counted from Now, and moving
 * the driver's clock forward lets an event run out.
 */
#include "screens/carousel/EventPanelCarouselView.h"

#include <gtest/gtest.h>

#include "engine/scene/Template.h"
#include "foundation/time/DateTimeProvider.h"
#include "screens/HubFixture.h"
#include "services/HeroesFixture.h"
#include "services/campaigns/CampaignService.h"
#include "services/globalstate/GlobalStateService.h"

#include <chrono>
#include <optional>
#include <string>
#include <thread>
#include <vector>

namespace Zentor::Tidereach::Game {
namespace EventPanelCarouselViewTestFile {

using Testing::ListRepository;

// The name is made different from the id, so a check on a banner's text can tell which of the two
// it shows: "tide" appears as "The tide".
Campaign EventCampaign(const std::string& id, std::optional<UnlockRequirement> requirement) {
    Campaign campaign;
    campaign.Id = id;
    campaign.Name = "The " + id;
    campaign.Description = "About " + id;
    campaign.Type = CampaignType::Event;
    campaign.Requirement = std::move(requirement);
    return campaign;
}

/// The hub's carousel built as its layout builds it, filled from a campaign service over in-memory design data.
class EventPanelCarouselViewTest : public Testing::HubFixture {
protected:
    void SetUp() override {
        HubFixture::SetUp();
        // Read once, so the opening times of one test are counted from the same instant.
        Now = Commons::DateTimeProvider::UtcNow();
        Player.Id = Testing::TestId("player");
        Commons::ServiceLocator<GlobalStateService>::SetService(State);
    }

    void TearDown() override {
        // The locator is shared by the whole process and would hold the services beyond this test.
        // The campaign service keeps a callback that captures the fixture, so it must not be
        // reachable once the fixture is gone.
        Commons::ServiceLocator<CampaignService>::SetService(nullptr);
        Commons::ServiceLocator<GlobalStateService>::SetService(nullptr);
        HubFixture::TearDown();
    }

    /// An event that opened half an hour ago and runs for hours and a half more: the texts stay clear of a turn
    /// of the hour while frames pass.
    UnlockRequirement OpenFor(std::uint32_t hours) const {
        // Half an hour has already passed, so a length of hours + 1 leaves hours + 0.5.
        // OpenFor(30) runs for 31 hours, of which 30.5 remain, and the half hour to spare keeps
        // the whole hours shown from changing during the test.
        return UnlockRequirement{"", 0, Now.AddHours(-0.5), hours + 1};
    }

    /// Frames until a load that reads on a worker is done: the worker takes real time, frames take none.
    void WaitFor(const Commons::Task<>& load) {
        Driver->RunUntil(
            [&] {
                if (!load.IsCompleted()) {
                    // Gives the worker a millisecond of real time per frame. Without it the frames
                    // could use up the limit of RunUntil before the worker has finished reading.
                    std::this_thread::sleep_for(std::chrono::milliseconds(1));
                }
                return load.IsCompleted();
            },
            600.0, "the design data");
        load.Get();
    }

    void LoadCampaigns() {
        // The repositories stay empty, as these campaigns name no dungeons; the service is built
        // because CampaignService takes one. Its cache is loaded before the campaigns are.
        DungeonService::Dependencies dependencies;
        dependencies.Dungeons = std::make_shared<ListRepository<Dungeon, std::string>>();
        dependencies.EntryRequirements = std::make_shared<ListRepository<EntryRequirements, std::string>>();
        dependencies.Client = std::make_shared<Testing::ScriptedDungeonClient>();
        // Reads Player through the fixture at the time of the call and returns a copy, so a change
        // to Player made later is seen by the next call.
        dependencies.Profile = [this]() -> std::optional<PlayerProfile> { return Player; };
        auto dungeons = std::make_shared<DungeonService>(std::move(dependencies));
        WaitFor(dungeons->CacheAllAsync());
        Campaigns = std::make_shared<CampaignService>(Repository, dungeons,
                                                      [this]() -> std::optional<PlayerProfile> { return Player; });
        WaitFor(Campaigns->CacheAllAsync());
        // Registered only after the cache is filled, so whoever asks the locator finds a service
        // with its campaigns loaded.
        Commons::ServiceLocator<CampaignService>::SetService(Campaigns);
    }

    /// A node of the carousel's template, with its rectangle; its index.
    int Node(std::vector<Engine::TemplateNode>& nodes, const std::string& name, int parent, glm::vec2 size,
             bool active = true) {
        // A parent is named by the index an earlier call returned, with -1 for the root, so
        // parents have to be added before their children.
        Engine::TemplateNode node;
        node.Name = name;
        node.Parent = parent;
        node.Active = active;
        node.Components.push_back({"RectTransform", true, {{"SizeDelta", glm::vec4(size, 0, 0)}}});
        nodes.push_back(node);
        return static_cast<int>(nodes.size()) - 1;
    }

    // The handle stays empty and the index names a template node, to be matched with the copy's
    // own object when the template is instantiated.
    static Engine::ObjectReference Ref(int node) { return Engine::ObjectReference{{}, node}; }

    /// The carousel of the hub's layout: banner template, holder, the no-event picture and a row of dots.
    void BuildCarousel() {
        // Positions in this vector are kept as indices and not as references, because each further
        // Node call may move the elements in memory.
        std::vector<Engine::TemplateNode> nodes;
        const int events = Node(nodes, "Events", -1, {1000, 400});
        const int area = Node(nodes, "Carousel", events, {1000, 360});
        nodes[area].Components.push_back({"UiImage", true, {{"RaycastTarget", true}}});
        const int holder = Node(nodes, "Holder", area, {1000, 360});
        // Starts switched off, so finding it active later means that the code under test turned it
        // on. The dot and the banner start switched off too, as they only serve as patterns for
        // copies.
        const int none = Node(nodes, "NoEvent", area, {1000, 360}, false);
        const int dots = Node(nodes, "Dots", events, {400, 40});
        const int dot = Node(nodes, "Dot", dots, {28, 28}, false);
        const int highlight = Node(nodes, "Highlight", dot, {20, 20});
        const int ring = Node(nodes, "Ring", dot, {28, 28});
        nodes[dot].Components.push_back(
            {"CarouselIndicatorView", true, {{"_indicator", Ref(highlight)}, {"_background", Ref(ring)}}});
        const int banner = Node(nodes, "Banner", events, {1000, 360}, false);
        const int name = Node(nodes, "Name", banner, {800, 60});
        const int timer = Node(nodes, "Timer", banner, {360, 64});
        const int timerText = Node(nodes, "Text", timer, {280, 60});
        for (int label : {name, timerText}) {
            nodes[label].Components.push_back({"Label", true, {{"Font", "Lato"}, {"FontSize", 32}}});
        }
        const int ends = Node(nodes, "Ends", timer, {40, 40});
        const int locked = Node(nodes, "Locked", timer, {40, 40});
        nodes[banner].Components.push_back({"CampaignPanelItemView",
                                            true,
                                            {{"_eventNameText", Ref(name)},
                                             {"_eventMissingObject", Ref(timer)},
                                             {"_eventMissingTimeText", Ref(timerText)},
                                             {"_availableTimerIcon", Ref(ends)},
                                             {"_lockedTimerIcon", Ref(locked)}}});
        // Added this late because it refers to the dot, whose index is known only after the node
        // has been made. The same goes for the component on Events, which needs the banner.
        nodes[area].Components.push_back(
            {"CarouselPanelView", true, {{"_panelsHolder", Ref(holder)}, {"_indexIndicatorTemplate", Ref(dot)}}});
        nodes[events].Components.push_back(
            {"EventPanelCarouselView",
             true,
             {{"_carouselItemTemplate", Ref(banner)}, {"_carousel", Ref(area)}, {"_noPanelImage", Ref(none)}}});
        Layout = std::make_shared<const Engine::Template>("Events", nodes, Types);
        auto& canvas = MakeCanvas(1, "Hub").GetGameObject();
        auto& copy = Layout->Instantiate(*GameWorld, &canvas);
        NoEvent = copy.FindChild("Carousel/NoEvent");
        Carousel = copy.FindChild("Carousel")->GetComponent<CarouselPanelView>();
        Filler = copy.GetComponent<EventPanelCarouselView>();
        // The first frame after creation; the tests read the panels directly after this.
        Driver->Step();
    }

    // Lists the carousel's panels in their order, including those currently outside the view.
    std::vector<std::string> Shown() const {
        std::vector<std::string> ids;
        for (const auto& panel : Carousel->GetPanels()) {
            ids.push_back(panel.Identifier);
        }
        return ids;
    }

    const CampaignPanelItemView& PanelView(std::size_t index) const {
        // at() throws for an index without a panel, so a missing banner fails the test and is not
        // read past the end.
        return *Carousel->GetPanels().at(index).Rect->GetComponent<CampaignPanelItemView>();
    }

    static std::string TextOf(const CampaignPanelItemView& view, const char* path) {
        auto* object = view.GetGameObject().FindChild(path);
        // A path that leads nowhere gives an empty text, which then shows up as a mismatch in the
        // comparison. An object that is found must carry a Label.
        return object ? object->GetComponent<Engine::Label>()->Text : std::string();
    }

    Commons::DateTime Now;
    PlayerProfile Player;
    // Has to be filled before LoadCampaigns, which reads it into the campaign service's cache.
    std::shared_ptr<ListRepository<Campaign, std::string>> Repository =
        std::make_shared<ListRepository<Campaign, std::string>>();
    std::shared_ptr<CampaignService> Campaigns;
    std::shared_ptr<GlobalStateService> State = std::make_shared<GlobalStateService>();
    std::shared_ptr<const Engine::Template> Layout;
    // This pointer and the two below lead into the scene copy and are null until BuildCarousel has
    // run.
    Engine::GameObject* NoEvent = nullptr;
    CarouselPanelView* Carousel = nullptr;
    EventPanelCarouselView* Filler = nullptr;
};

TEST_F(EventPanelCarouselViewTest, ShowsTheOpenEventsThenTheNextToOpenWithTheirTimers) {
    // Keeps the default type and has no requirement. It must not turn up among the panels, since
    // only events belong there.
    Campaign regular;
    regular.Id = "shore";
    Repository->Add(regular);
    Repository->Add(EventCampaign("tide", OpenFor(30)));
    Repository->Add(EventCampaign("festival", UnlockRequirement{"", 0, Now.AddHours(5.5), std::nullopt}));
    Repository->Add(EventCampaign("later", UnlockRequirement{"", 0, Now.AddHours(50), std::nullopt}));
    LoadCampaigns();
    BuildCarousel();

    EXPECT_EQ(Shown(), (std::vector<std::string>{"tide", "festival"})) << "only the soonest closed event";
    EXPECT_FALSE(NoEvent->IsActiveSelf());
    EXPECT_EQ(TextOf(PanelView(0), "Name"), "The tide");
    // 30.5 hours are left, which is one day and 6.5 hours, and the part of an hour is cut off.
    // Likewise the 5.5 hours until festival opens read as 0d 5h.
    EXPECT_EQ(TextOf(PanelView(0), "Timer/Text"), "Ends in: 1d 6h");
    EXPECT_TRUE(PanelView(0).GetGameObject().FindChild("Timer/Ends")->IsActiveSelf());
    EXPECT_FALSE(PanelView(0).GetGameObject().FindChild("Timer/Locked")->IsActiveSelf());
    EXPECT_EQ(TextOf(PanelView(1), "Timer/Text"), "Start in: 0d 5h");
    EXPECT_TRUE(PanelView(1).GetGameObject().FindChild("Timer/Locked")->IsActiveSelf());

    // Untouched, it slides on at every second check: the slide's end counts as a touch.
    int slides = 0;
    bool twoInARow = false;
    bool slidBefore = false;
    Driver->RunFor(CarouselPanelView::CAROUSEL_ANIMATION_TIME * 2);  // each run below ends between checks
    for (int check = 0; check < 4; ++check) {
        const int before = Carousel->CurrentCarouselIndex();
        Driver->RunFor(EventPanelCarouselView::AUTOMATIC_GO_TO_NEXT_PANEL_TIMER);
        // With two panels a slide always changes the index, so comparing it before and after one
        // timer period is enough to notice a single slide.
        const bool slid = Carousel->CurrentCarouselIndex() != before;
        slides += slid ? 1 : 0;
        twoInARow = twoInARow || (slid && slidBefore);
        slidBefore = slid;
    }
    // Four checks with a slide at every second one make two slides, whichever check comes first;
    // the flag below rules out that both came in a row.
    EXPECT_EQ(slides, 2);
    EXPECT_FALSE(twoInARow);

    // The screen has to be described before the click, so that the UI service knows what to open.
    Describe(UiId::EventCampaignSelectScreen, UiType::Screen, "EventCampaignSelectScreen", Engine::Color(0, 0, 0, 1));
    Carousel->Click();
    // The expected id is taken from the panel that is current now, so the check does not depend on
    // where the automatic slides ended.
    EXPECT_EQ(State->CurrentCampaignId, Shown().at(static_cast<std::size_t>(Carousel->CurrentCarouselIndex())));
    EXPECT_EQ(OpenElements(), std::vector<std::string>{"EventCampaignSelectScreen"}) << "two events: the player picks";
}

TEST_F(EventPanelCarouselViewTest, AnEventThatClosesLeavesTheCarouselAndTheCalmSeaShows) {
    Repository->Add(EventCampaign("tide", OpenFor(1)));
    LoadCampaigns();
    BuildCarousel();
    ASSERT_EQ(Shown(), std::vector<std::string>{"tide"});
    // The event lasts 2 hours and began half an hour ago, so 1.5 hours are left, shown as one
    // whole hour.
    EXPECT_EQ(TextOf(PanelView(0), "Timer/Text"), "Ends in: 0d 1h");

    // Three hours take the clock past the 1.5 that were left. The availability is then refreshed
    // by a direct call, without waiting for the carousel to do so by itself.
    Driver->Clock().Advance(Commons::TimeSpan::FromHours(3).Ticks());
    Filler->SetCampaignsAvailability();
    Driver->Step();
    Driver->Step();
    EXPECT_TRUE(Shown().empty()) << "the panels follow the event once it has closed";
    EXPECT_TRUE(NoEvent->IsActiveSelf());
}

}  // namespace EventPanelCarouselViewTestFile
}  // namespace Zentor::Tidereach::Game
