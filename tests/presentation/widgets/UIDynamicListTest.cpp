/*
 * Tests a scrolling list that shows many items through a small, fixed set of widgets. Each test
 * builds the list from a template, hands it a context of numbers, then scrolls by moving the
 * content or by asking for an item, and reads which number each widget holds. The list makes as
 * many widgets as fit in the view plus two, and while scrolling it moves a widget from one end to
 * the other and gives it a new number. Giving the context comes first, since it creates the
 * widgets and sizes the content.
 */
#include "presentation/widgets/UIDynamicList.h"

#include <gtest/gtest.h>

#include "engine/scene/Template.h"
#include "engine/ui/UiComponents.h"
#include "engine/ui/UiFixture.h"

#include <string>
#include <vector>

namespace Zentor::Tidereach::Game {
namespace {

/// An item widget that shows its number on a label.
class NumberItem : public WidgetBaseOf<int> {
public:
    void SetContext(const int& number) override {
        Shown = number;
        if (auto* label = GetGameObject().GetComponentInChildren<Engine::Label>(true)) {
            label->Text = std::to_string(number);
        }
    }
    int Shown = -1;
};

using NumberList = UIDynamicList<NumberItem, int>;
using NumberContext = DynamicListContext<NumberItem, int>;

// Yields 0 up to count - 1, so each number equals its index and the expected lists can be read as
// item indices.
std::vector<int> Numbers(int count) {
    std::vector<int> numbers;
    for (int number = 0; number < count; ++number) {
        numbers.push_back(number);
    }
    return numbers;
}

/// A 400 x 400 scroll view whose content starts at its top-left corner, with an item template beside it.
class UIDynamicListTest : public Engine::Testing::UiFixture {
protected:
    void SetUp() override {
        UiFixture::SetUp();
        Engine::RegisterUiComponents(Types);
        Types.Register<NumberItem>("NumberItem");
        Types.Register<NumberList>("NumberList");
    }

    // A width or height of 0 lets an item fill the view in that direction, which gives a single
    // column or row; with both set the list becomes a grid. The default tween time of 0 leaves out
    // the pop-in for tests that do not look at it.
    NumberList& Make(const std::string& orientation, float width, float height, float tweenTime = 0.0f) {
        std::vector<Engine::TemplateNode> nodes(4);
        nodes[0].Name = "List";
        nodes[0].Components.push_back({"RectTransform", true, {{"SizeDelta", glm::vec4(400, 400, 0, 0)}}});
        nodes[0].Components.push_back({"ScrollView", true, {{"Content", Engine::ObjectReference{{}, 1}}}});
        nodes[0].Components.push_back({"NumberList",
                                       true,
                                       {{"_scrollOrientation", orientation},
                                        {"_template", Engine::ObjectReference{{}, 2}},
                                        {"_elementWidth", width},
                                        {"_elementHeight", height},
                                        {"_elementTweenTime", tweenTime}}});
        nodes[1].Name = "Content";
        nodes[1].Parent = 0;
        // Anchors and pivot are all at the top-left corner, so an anchored y of 250 means that the
        // list is scrolled down by 250.
        nodes[1].Components.push_back({"RectTransform",
                                       true,
                                       {{"AnchorMin", glm::vec4(0, 1, 0, 0)},
                                        {"AnchorMax", glm::vec4(0, 1, 0, 0)},
                                        {"Pivot", glm::vec4(0, 1, 0, 0)}}});
        nodes[2].Name = "Item";
        nodes[2].Parent = 0;
        nodes[2].Active = false;
        nodes[2].Components.push_back({"RectTransform", true, {}});
        nodes[2].Components.push_back({"NumberItem", true, {}});
        nodes[3].Name = "Item Label";
        nodes[3].Parent = 2;
        nodes[3].Components.push_back({"RectTransform", true, {}});
        nodes[3].Components.push_back({"Label", true, {}});
        Source = std::make_shared<const Engine::Template>("List", nodes, Types);
        auto& canvas = MakeCanvas();
        return *Source->Instantiate(*GameWorld, &canvas.GetGameObject()).GetComponent<NumberList>();
    }

    // Reports the numbers in the order of the list's widgets, with -1 for a hidden one, so that a
    // stale number on an unused widget does not show up.
    static std::vector<int> Shown(const NumberList& list) {
        std::vector<int> shown;
        for (auto* widget : list.Widgets()) {
            shown.push_back(widget->GetGameObject().IsActiveSelf() ? widget->Shown : -1);
        }
        return shown;
    }

    static Engine::RectTransform& Content(NumberList& list) {
        return *list.GetComponent<Engine::ScrollView>()->Content;
    }

    Engine::ComponentTypes Types;
    std::shared_ptr<const Engine::Template> Source;
};

TEST_F(UIDynamicListTest, AColumnMakesOnlyTheWidgetsItNeedsAndRecyclesThemWhileScrolling) {
    auto& list = Make("Vertical", 0, 100);
    list.SetContext(NumberContext(Numbers(10)));
    // Four items of 100 fit into 400, and two more make six widgets. The content is still sized
    // for all ten items, 10 * 100 = 1000.
    EXPECT_EQ(Shown(list), (std::vector<int>{0, 1, 2, 3, 4, 5}));
    EXPECT_EQ(Content(list).Size(), glm::vec2(400, 1000));
    auto* first = list.Widgets().front();
    EXPECT_EQ(first->GetGameObject().Name, "Item_0");
    EXPECT_EQ(Engine::RectOf(first->GetGameObject()).Size(), glm::vec2(400, 100))
        << "a zero width takes the full width";

    Content(list).AnchoredPosition.y = 250;  // the first item is now more than an item's height above the top
    Driver->Step();
    // Item 0 ends 150 above the top edge, more than an item's height, so its widget is reused for
    // item 6. Item 1 ends only 50 above and stays.
    EXPECT_EQ(Shown(list), (std::vector<int>{1, 2, 3, 4, 5, 6}));
    EXPECT_EQ(list.Widgets().back(), first);
    // Item 6 covers 600 to 700 from the top, so its centre is at -650, and x 200 is the middle of
    // the full width.
    EXPECT_EQ(Engine::RectOf(first->GetGameObject()).AnchoredPosition, glm::vec2(200, -650));
    EXPECT_EQ(list.CurrentWidgetIndex(), 1U);

    Content(list).AnchoredPosition.y = 0;
    Driver->Step();
    EXPECT_EQ(list.CurrentWidgetIndex(), 0U);
    EXPECT_EQ(Shown(list).front(), 0);

    list.SetContext(NumberContext(Numbers(3)));
    EXPECT_EQ(list.Items().size(), 10U) << "a second context changes nothing";
}

TEST_F(UIDynamicListTest, ScrollingPastTheLastItemsMovesNothingFurther) {
    auto& list = Make("Vertical", 0, 100);
    list.SetContext(NumberContext(Numbers(7)));
    Content(list).AnchoredPosition.y = 900;
    Driver->Step();
    // Seven items less a window of six leave 1 as the highest start, however far the content is
    // moved.
    EXPECT_EQ(list.CurrentWidgetIndex(), 1U) << "the window of six ends at the seventh item";
    EXPECT_EQ(Shown(list), (std::vector<int>{1, 2, 3, 4, 5, 6}));
}

TEST_F(UIDynamicListTest, WithoutItemsEveryWidgetIsHiddenAndTheContentIsEmpty) {
    auto& list = Make("Horizontal", 100, 0);
    list.SetContext(NumberContext({}));
    // The widget count follows from the size of the view, so all six exist even with nothing to
    // show.
    EXPECT_EQ(Shown(list), (std::vector<int>{-1, -1, -1, -1, -1, -1}));
    EXPECT_EQ(Content(list).Size().x, 0.0f);
}

TEST_F(UIDynamicListTest, GridsFillRowsOrColumnsFirst) {
    struct Case {
        const char* Orientation;
        std::size_t Index;
        glm::vec2 Position;
    };
    // Items of 100 x 100 in a 400 x 400 view: four to a row (vertical) or to a column (horizontal).
    for (const Case& test :
         {Case{"Vertical", 0, {50, -50}}, Case{"Vertical", 5, {150, -150}}, Case{"Horizontal", 5, {150, -150}},
          Case{"Horizontal", 2, {50, -250}}, Case{"Vertical", 2, {250, -50}}}) {
        auto& list = Make(test.Orientation, 100, 100);
        list.SetContext(NumberContext(Numbers(30)));
        EXPECT_EQ(list.PositionOf(test.Index), test.Position) << test.Orientation << " " << test.Index;
        // Four by four items fill the view, and two more make 18, fewer than the 30 items.
        EXPECT_EQ(list.Widgets().size(), 18U);
    }
}

TEST_F(UIDynamicListTest, AnAddedItemShowsInItsSortedPlace) {
    auto& list = Make("Vertical", 0, 100);
    // The comparison returns a negative, zero or positive number, not a bool.
    auto ascending = [](const int& left, const int& right) { return left - right; };
    list.SetContext(NumberContext({5, 1, 3}, nullptr, ascending));
    EXPECT_EQ(Shown(list), (std::vector<int>{1, 3, 5, -1, -1, -1}));
    list.AddElement(4);
    // The second 4 compares equal to the first and adds nothing: four items remain, and the
    // content is 4 * 100 high.
    list.AddElement(4);
    EXPECT_EQ(Shown(list), (std::vector<int>{1, 3, 4, 5, -1, -1}));
    EXPECT_EQ(Content(list).Size().y, 400.0f);
}

TEST_F(UIDynamicListTest, GoingToAnItemScrollsToItAndMovesTheWidgetsAlong) {
    auto& list = Make("Vertical", 0, 100);
    list.SetContext(NumberContext(Numbers(20)));
    auto* scroll = list.GetComponent<Engine::ScrollView>();
    list.GoToElement(12, false);
    // Half of the six widgets come before the item, 12 - 3 = 9, so the window runs from 9 to 14.
    EXPECT_EQ(list.CurrentWidgetIndex(), 9U) << "the window is centred on the item";
    EXPECT_GT(Shown(list).back(), 12);
    list.GoToElement(0, false);
    EXPECT_FLOAT_EQ(scroll->VerticalNormalizedPosition(), 1.0f);
    EXPECT_EQ(list.CurrentWidgetIndex(), 0U);
    // Twenty items end at index 19, so 20 is the first one refused.
    EXPECT_THROW(list.GoToElement(20, false), Commons::ArgumentOutOfRangeException);
}

TEST_F(UIDynamicListTest, WidgetsPopInOneAfterAnother) {
    auto& list = Make("Vertical", 0, 100, 0.2f);
    list.SetContext(NumberContext(Numbers(10)));
    auto scaleOf = [&](std::size_t index) {
        return list.Widgets()[index]->GetGameObject().GetTransform().LocalScale.x;
    };
    // Every widget waits at scale zero, so the first is still invisible until time runs.
    EXPECT_EQ(scaleOf(0), 0.0f);
    Driver->RunFor(0.45);
    EXPECT_FLOAT_EQ(scaleOf(0), 1.0f);
    EXPECT_LT(scaleOf(5), 1.0f);
    // In total 1.45 seconds have passed, more than the 6 * 0.2 = 1.2 seconds that six pops take
    // end to end.
    Driver->RunFor(1.0);
    EXPECT_FLOAT_EQ(scaleOf(5), 1.0f);
}

}  // namespace
}  // namespace Zentor::Tidereach::Game
