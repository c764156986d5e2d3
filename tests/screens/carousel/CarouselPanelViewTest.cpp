/*
 * Drives a carousel of full-width panels and checks where the panels lie, which index is current,
 * which dots are lit and which clicks come through. SetUp builds the carousel on a canvas and
 * AddPanels fills it. Tests then move it either with pointer input, through Swipe and TapAt, or by
 * calling its drag, click and slide methods directly, where distances are layout units. Positions
 * and DotsLit read the outcome back from the scene, so a slide must have had its frames before a
 * resting layout is compared.
 */
#include "screens/carousel/CarouselPanelView.h"

#include <gtest/gtest.h>

#include "engine/scene/Template.h"
#include "engine/ui/UiComponents.h"
#include "engine/ui/UiFixture.h"
#include "screens/ScreensComponents.h"

#include <string>
#include <vector>

namespace Zentor::Tidereach::Game {
namespace {

// Width of a panel and of the holder alike, and so the distance between neighbours: at rest the
// panels lie at 0, 1200 and -1200.
constexpr float PanelWidth = 1200.0f;

class CarouselPanelViewTest : public Engine::Testing::UiFixture {
protected:
    void SetUp() override {
        UiFixture::SetUp();
        // Types belongs to the fixture object and outlives a TearDown. The layout test runs SetUp
        // again for each case, so the registration has to start from an empty list.
        Types.Clear();
        Engine::RegisterUiComponents(Types);
        RegisterScreensComponents(Types);
        auto& canvas = MakeCanvas().GetGameObject();
        auto& area = Box(canvas, "Carousel", glm::vec2(0.5f), {0, 0}, {PanelWidth, 400});
        // Fully transparent, so nothing is drawn, but it gives the pointer something to hit on the
        // object that carries the carousel.
        area.GetGameObject().AddComponent<Engine::UiImage>().Tint = Engine::Color(0, 0, 0, 0);
        auto& holder = Box(area.GetGameObject(), "Holder", glm::vec2(0.5f), {0, 0}, {PanelWidth, 400});
        Holder = &holder;
        auto& dots = Box(canvas, "Dots", glm::vec2(0.5f), {0, -260}, {400, 40});
        auto& dot = DotTemplate()->Instantiate(*GameWorld, &dots.GetGameObject());
        dot.SetActive(false);
        Carousel = &area.GetGameObject().AddComponent<CarouselPanelView>();
        const auto& type = Types.Get("CarouselPanelView");
        Set(type, *Carousel, "_panelsHolder", holder.GetGameObject());
        Set(type, *Carousel, "_indexIndicatorTemplate", dot);
        // Lies between the distances the tests use: a drag of 60 falls short of it and slides
        // back, while 300 or 400 moves on to a neighbour.
        type.SetField(*Carousel, "_pixelAmountToConsiderSwipe", 120.0);
        Carousel->OnPanelClickEvent.Subscribe(*Carousel, [this](const std::string& id) { Clicks.push_back(id); });
    }

    /// One dot: a highlight over a ring, as the layout makes it.
    std::shared_ptr<const Engine::Template> DotTemplate() {
        auto rect = [](float size) {
            return Engine::TemplateComponent{"RectTransform", true, {{"SizeDelta", glm::vec4(size, size, 0, 0)}}};
        };
        // Nodes refer to each other by their place in this vector: _indicator points to node 1 and
        // _background to node 2. Reordering the nodes means renumbering those references and the
        // Parent values.
        std::vector<Engine::TemplateNode> nodes(3);
        nodes[0].Name = "Dot";
        nodes[0].Components = {
            rect(32),
            {"CarouselIndicatorView",
             true,
             {{"_indicator", Engine::ObjectReference{{}, 1}}, {"_background", Engine::ObjectReference{{}, 2}}}}};
        nodes[1].Name = "Highlight";
        nodes[1].Parent = 0;
        nodes[1].Components = {rect(24)};
        nodes[2].Name = "Background";
        nodes[2].Parent = 0;
        nodes[2].Components = {rect(32)};
        Dot = std::make_shared<const Engine::Template>("Dot", nodes, Types);
        return Dot;
    }

    // Points a field at an object that already exists, through a handle. The template nodes above
    // use an index instead, as their objects come into being only with Instantiate.
    static void Set(const Engine::ComponentType& type, Engine::Component& component, const char* field,
                    Engine::GameObject& target) {
        type.SetField(component, field, Engine::ObjectReference{Engine::Handle<Engine::GameObject>(target)});
    }

    void AddPanels(int count) {
        // Ids start at event_0 on each call, so a second call on the same carousel would repeat
        // them.
        for (int index = 0; index < count; ++index) {
            const std::string id = "event_" + std::to_string(index);
            auto& panel = Box(Holder->GetGameObject(), id, glm::vec2(0.5f), {0, 0}, {PanelWidth, 400});
            // The panels cover the whole carousel, so their images must let the pointer through to
            // the area behind them.
            panel.GetGameObject().AddComponent<Engine::UiImage>().RaycastTarget = false;
            Panels.push_back(&panel);
            Carousel->AddPanel(panel, id);
        }
        Driver->Step();
    }

    /// Where each panel shows now, relative to the carousel's centre, or none when it is switched off.
    std::vector<std::optional<float>> Positions() const {
        std::vector<std::optional<float>> shown;
        for (auto* panel : Panels) {
            if (panel->GetGameObject().IsActiveSelf()) {
                // A panel moves inside the holder and the holder moves inside the area, so the
                // place on screen is the sum of both. With the holder dragged to -300, a panel at
                // 1200 shows at 900.
                shown.emplace_back(panel->AnchoredPosition.x + Holder->AnchoredPosition.x);
            } else {
                shown.emplace_back(std::nullopt);
            }
        }
        return shown;
    }

    /// A finger drag across the carousel's middle, by units of the 1920 x 1080 layout.
    void Swipe(float units) {
        // Converts layout units to pixels of the 1280 x 720 screen, a factor of 2/3: Swipe(-400)
        // moves the finger about 267 pixels to the left. The extra time after the drag lets the
        // slide finish before anything is read.
        const float scale = 1280.0f / 1920.0f;
        const glm::vec2 centre(640, 360);
        Driver->Drag(centre, centre + glm::vec2(units * scale, 0), 0.2);
        Driver->RunFor(CarouselPanelView::CAROUSEL_ANIMATION_TIME + 0.1);
    }

    std::vector<bool> DotsLit() const {
        std::vector<bool> lit;
        for (auto* dot : Holder->GetGameObject().GetWorld().FindObjectsOfType<CarouselIndicatorView>()) {
            auto* highlight = dot->GetGameObject().FindChild("Highlight");
            // A highlight counts as lit only when it is switched on and more than half its full
            // scale, so one that has shrunk away reads as dark even if it is still active.
            lit.push_back(highlight->IsActiveSelf() && highlight->GetTransform().LocalScale.x > 0.5f);
        }
        return lit;
    }

    Engine::ComponentTypes Types;
    std::shared_ptr<const Engine::Template> Dot;
    Engine::RectTransform* Holder = nullptr;
    CarouselPanelView* Carousel = nullptr;
    // The fixture's own list, in the order of adding. Neither SetUp nor RemovePanel updates it, so
    // a test that rebuilds the scene or removes panels has to adjust it before calling Positions.
    std::vector<Engine::RectTransform*> Panels;
    std::vector<std::string> Clicks;
};

using Layout = std::vector<std::optional<float>>;

TEST_F(CarouselPanelViewTest, LaysTheCurrentPanelOutInTheCentreWithItsNeighboursBeside) {
    struct Case {
        int Count;
        Layout Expected;
    };
    // Index 0 is current throughout. With four panels, panel 1 is to the right, panel 3 wraps
    // round to the left and panel 2 is switched off; with two, the other panel rests on the left.
    const std::vector<Case> cases = {
        {1, {0.0f}},
        {2, {0.0f, -PanelWidth}},
        {3, {0.0f, PanelWidth, -PanelWidth}},
        {4, {0.0f, PanelWidth, std::nullopt, -PanelWidth}},
    };
    for (const auto& test : cases) {
        // The framework has already run SetUp once and will run TearDown once more at the end, so
        // each case tears down first and leaves a fresh scene behind. The old panel pointers go
        // with the old scene.
        TearDown();
        Panels.clear();
        SetUp();
        AddPanels(test.Count);
        EXPECT_EQ(Positions(), test.Expected) << test.Count << " panels";
    }
}

TEST_F(CarouselPanelViewTest, SwipesBringTheNeighbourOnTheUncoveredSideAndWrapAround) {
    AddPanels(3);
    Swipe(-400);
    EXPECT_EQ(Carousel->CurrentCarouselIndex(), 1) << "a swipe to the left brings the next panel";
    EXPECT_EQ(Positions(), (Layout{-PanelWidth, 0.0f, PanelWidth}));
    Swipe(-400);
    Swipe(-400);
    EXPECT_EQ(Carousel->CurrentCarouselIndex(), 0) << "past the last panel comes the first";
    Swipe(400);
    EXPECT_EQ(Carousel->CurrentCarouselIndex(), 2) << "a swipe to the right brings the previous panel";
    EXPECT_EQ(DotsLit(), (std::vector<bool>{false, false, true}));
    Swipe(60);
    EXPECT_EQ(Carousel->CurrentCarouselIndex(), 2) << "a short drag slides back";
    EXPECT_EQ(Holder->AnchoredPosition.x, 0.0f);
}

TEST_F(CarouselPanelViewTest, WithTwoPanelsTheOtherOneIsAlwaysOnTheSideComingIntoView) {
    AddPanels(2);
    Carousel->BeginDrag();
    // Drag takes a movement since the last call, not a total: -300 followed by 600 leaves the
    // holder at 300. Panel 1 therefore jumps from 900 on the right to -900 on the left.
    Carousel->Drag({-300, 0});
    EXPECT_EQ(Positions(), (Layout{-300.0f, PanelWidth - 300.0f})) << "dragging left uncovers the right";
    Carousel->Drag({600, 0});
    EXPECT_EQ(Positions(), (Layout{300.0f, 300.0f - PanelWidth})) << "dragging right uncovers the left";
    Carousel->Drop();
    Driver->RunFor(CarouselPanelView::CAROUSEL_ANIMATION_TIME + 0.1);
    EXPECT_EQ(Carousel->CurrentCarouselIndex(), 1);
    EXPECT_EQ(Positions(), (Layout{-PanelWidth, 0.0f}));

    // The automatic slide moves the holder left, so the other panel has to come from the right, not from empty space.
    Carousel->ForceGoToNextPanel();
    Driver->RunFor(CarouselPanelView::CAROUSEL_ANIMATION_TIME / 2);
    const auto halfway = Positions();
    // Both panels must be showing before the optionals are read below, as reading an empty one is
    // undefined.
    ASSERT_TRUE(halfway[0] && halfway[1]);
    EXPECT_GT(*halfway[0], 0.0f) << "the incoming panel is on its way in from the right";
    EXPECT_LT(*halfway[0], PanelWidth);
    EXPECT_NEAR(*halfway[0] - *halfway[1], PanelWidth, 0.01f) << "the two panels travel side by side";
    Driver->RunFor(CarouselPanelView::CAROUSEL_ANIMATION_TIME);
    EXPECT_EQ(Carousel->CurrentCarouselIndex(), 0);
    EXPECT_EQ(Positions()[0], 0.0f) << "it lands in the centre, with nothing to snap";
}

TEST_F(CarouselPanelViewTest, ASinglePanelStaysInTheCentreWithoutDots) {
    AddPanels(1);
    Swipe(-400);
    Carousel->ForceGoToNextPanel();
    Driver->RunFor(1.0);
    EXPECT_EQ(Positions(), Layout{0.0f});
    EXPECT_EQ(DotsLit(), std::vector<bool>{false});
    // Drops whatever the swipe may have recorded, so that only the tap below counts.
    Clicks.clear();
    Driver->TapAt({640, 360});
    EXPECT_EQ(Clicks, std::vector<std::string>{"event_0"});
}

TEST_F(CarouselPanelViewTest, ATapClicksOnlyWhenTheHolderRestsInTheCentre) {
    AddPanels(3);
    // Leaves the holder 5 units off the centre, which is enough for Click to be ignored. The swipe
    // that follows brings it to rest on panel 1, and the tap then gets through.
    Carousel->Drag({5, 0});
    Carousel->Click();
    EXPECT_TRUE(Clicks.empty()) << "a tap after a small drag is no click";
    Swipe(-400);
    Driver->TapAt({640, 360});
    EXPECT_EQ(Clicks, std::vector<std::string>{"event_1"});
}

TEST_F(CarouselPanelViewTest, RemovingPanelsKeepsTheIndexWithinWhatIsLeft) {
    AddPanels(3);
    Swipe(400);
    ASSERT_EQ(Carousel->CurrentCarouselIndex(), 2);
    // Starts a slide and removes the current panel while it is under way. Of three panels two are
    // left, so index 2 no longer exists and the carousel has to settle on 1.
    Carousel->ForceGoToNextPanel();
    Carousel->RemovePanel("event_2");
    Carousel->RemovePanel("unknown");
    Driver->RunFor(1.0);
    // Takes the removed panel out of the fixture's list, or Positions would read it as well.
    Panels.pop_back();
    EXPECT_EQ(Carousel->CurrentCarouselIndex(), 1);
    EXPECT_EQ(Positions(), (Layout{-PanelWidth, 0.0f}));
    Carousel->RemovePanel("event_0");
    Carousel->RemovePanel("event_1");
    Driver->Step();
    // With no panel left there is no current one to report or to slide to, so both calls must do
    // nothing.
    Carousel->Click();
    Carousel->ForceGoToNextPanel();
    EXPECT_TRUE(Clicks.empty());
    EXPECT_TRUE(Carousel->GetPanels().empty());
}

}  // namespace
}  // namespace Zentor::Tidereach::Game
