/*
 * Builds small node trees in code, turns them into templates and instantiates them under a canvas,
 * then checks what the toolkit's components do to sliders, labels, images and rectangles.
 * Component fields point at other nodes by their index in the node list, so the order of that list
 * is part of each layout. One fixture registers the component types, makes the canvas and offers
 * the build helpers; a second one adds a scrolling strip on top. Types and canvas have to exist
 * before a layout is built, which the set-up takes care of.
 */
#include <gtest/gtest.h>

#include "engine/scene/Template.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/UiComponents.h"
#include "engine/ui/UiFixture.h"
#include "screens/ScreensComponents.h"
#include "screens/toolkit/DefaultProgressBar.h"
#include "screens/toolkit/TweenElement.h"
#include "screens/toolkit/UiActiveHandler.h"

#include <string>
#include <vector>

namespace Zentor::Tidereach::Game {
namespace {

using Engine::ObjectReference;
using Fieldset = std::vector<std::pair<std::string, Engine::FieldValue>>;

/// Small layouts of the toolkit's pieces, built as content builds them.
class ToolkitTest : public Engine::Testing::UiFixture {
protected:
    // The base set-up runs first because MakeCanvas and the world come from there. The types are
    // registered before a test can call Build, which hands Types to every template.
    void SetUp() override {
        UiFixture::SetUp();
        Engine::RegisterUiComponents(Types);
        RegisterScreensComponents(Types);
        Root = &MakeCanvas().GetGameObject();
    }

    // The parent is an index into the list given to Build, with -1 for the root. A RectTransform
    // goes in ahead of the given components, so callers must not list one themselves.
    Engine::TemplateNode Node(const std::string& name, int parent, std::vector<Engine::TemplateComponent> components) {
        Engine::TemplateNode node;
        node.Name = name;
        node.Parent = parent;
        node.Components.push_back({"RectTransform", true, {}});
        for (auto& component : components) {
            node.Components.push_back(std::move(component));
        }
        return node;
    }

    // The new template is kept in Templates and then instantiated under Root. The returned object
    // belongs to the world, so callers only borrow it.
    Engine::GameObject& Build(const std::string& name, std::vector<Engine::TemplateNode> nodes) {
        Templates.push_back(std::make_shared<const Engine::Template>(name, std::move(nodes), Types));
        return Templates.back()->Instantiate(*GameWorld, Root);
    }

    /// A bar from 0 to 1 with a label.
    DefaultProgressBar& Bar() {
        // Node 0 is the bar with its slider and node 1 the child with the label, hence 0 for
        // _slider and 1 for _text.
        auto& object = Build("Bar", {Node("Bar", -1,
                                          {{"Slider", true, {{"Interactable", false}}},
                                           {"DefaultProgressBar",
                                            true,
                                            {{"_slider", ObjectReference{{}, 0}}, {"_text", ObjectReference{{}, 1}}}}}),
                                     Node("Count", 0, {{"Label", true, {}}})});
        return *object.GetComponent<DefaultProgressBar>();
    }

    // Declared before Templates, so it is destroyed after the templates that were made with it.
    Engine::ComponentTypes Types;
    // Borrowed from the canvas that SetUp makes; null until then.
    Engine::GameObject* Root = nullptr;
    std::vector<std::shared_ptr<const Engine::Template>> Templates;
};

// Progress is the share gathered, capped at 1, while the text keeps the real numbers: 90 of 60
// fills the slider but still reads 90/60. A need of 0 counts as filled whatever the current
// amount, and MaxStarred wins over both numbers, so 3 of 60 reads MAX.
TEST_F(ToolkitTest, TokenBarsShowTheShareGatheredOrMax) {
    struct Case {
        bool MaxStarred;
        std::int64_t Current;
        std::int64_t Needed;
        float Progress;
        std::string Text;
    };
    for (const Case& test :
         {Case{false, 30, 60, 0.5f, "30/60"}, Case{false, 90, 60, 1.0f, "90/60"}, Case{false, 0, 0, 1.0f, "0/0"},
          Case{false, 5, 0, 1.0f, "5/0"}, Case{true, 3, 60, 1.0f, "MAX"}}) {
        // Each case gets a new bar, so no value or text is left over from the case before.
        auto& bar = Bar();
        SetTokensPresentation(bar, test.MaxStarred, test.Current, test.Needed);
        auto* slider = bar.GetComponent<Engine::Slider>();
        EXPECT_FLOAT_EQ(slider->Value(), test.Progress) << test.Text;
        EXPECT_EQ(Driver->ReadLabel(bar.GetGameObject()), test.Text);
        EXPECT_EQ(bar.IsFilled(), test.Progress == 1.0f);
    }
}

// Starting from 0.25 lets the last check tell a refusal from a clamp, which would have left the
// slider at 0 or 1.
TEST_F(ToolkitTest, ProgressOutsideTheSliderIsRefusedAndChangesNothing) {
    auto& bar = Bar();
    bar.SetProgress(0.25f);
    // NaN compares false with both bounds, so a test for below 0 or above 1 alone would let it
    // through.
    for (float wrong : {-0.1f, 1.5f, std::numeric_limits<float>::quiet_NaN()}) {
        EXPECT_THROW(bar.SetProgress(wrong), Commons::ArgumentOutOfRangeException) << wrong;
    }
    // A count of -5 out of 60 is a share below 0. Only the upper end is capped on this path, so
    // the same exception is expected.
    EXPECT_THROW(SetTokensPresentation(bar, false, -5, 60), Commons::ArgumentOutOfRangeException);
    try {
        bar.SetProgress(2.0f);
    } catch (const Commons::ArgumentOutOfRangeException& error) {
        EXPECT_NE(std::string(error.what()).find("Invalid slider value 2"), std::string::npos) << error.what();
    }
    EXPECT_FLOAT_EQ(bar.GetComponent<Engine::Slider>()->Value(), 0.25f);
}

// The handler has to read the colours before it greys anything. The first call here is already
// SetActive(false), so reading them afterwards would record the grey and gold could never come
// back.
TEST_F(ToolkitTest, TintingRemembersTheColoursOfItsFirstCallAsActive) {
    auto& object =
        Build("Tinted", {Node("Button", -1,
                              {{"UiImage", true, {{"Color", "#d9a53f"}}},
                               {"TintingUiActiveHandler",
                                true,
                                {{"_graphics", Engine::FieldList{ObjectReference{{}, 0}, ObjectReference{{}, 1}}}}}}),
                         Node("Caption", 0, {{"Label", true, {{"Color", "#14232e"}}}})});
    auto& handler = *object.GetComponent<TintingUiActiveHandler>();
    auto& image = *object.GetComponent<Engine::UiImage>();
    // A copy, taken before the handler touches the image.
    Engine::Color gold = image.Tint;
    handler.SetActive(false);
    EXPECT_EQ(image.Tint, Engine::Color(0.5f, 0.5f, 0.5f, 1.0f));
    handler.SetActive(true);
    EXPECT_EQ(image.Tint, gold);
    image.Tint = Engine::Color(1.0f);  // a colour set later is not what it goes back to
    handler.SetActive(false);
    handler.SetActive(true);
    EXPECT_EQ(image.Tint, gold);
}

// Both references name node 0, so one image is listed twice. The layout still builds; the
// exception comes from the first SetActive.
TEST_F(ToolkitTest, AGraphicListedTwiceIsAFaultOfTheLayout) {
    auto& object =
        Build("Twice", {Node("Button", -1,
                             {{"UiImage", true, {}},
                              {"TintingUiActiveHandler",
                               true,
                               {{"_graphics", Engine::FieldList{ObjectReference{{}, 0}, ObjectReference{{}, 0}}}}}})});
    EXPECT_THROW(object.GetComponent<TintingUiActiveHandler>()->SetActive(true), Commons::InvalidOperationException);
}

TEST_F(ToolkitTest, TheOverlayShowsExactlyWhileInactive) {
    auto& object =
        Build("Locked",
              {Node("Button", -1, {{"OverlayUiActiveHandler", true, {{"_inactiveOverlay", ObjectReference{{}, 1}}}}}),
               Node("Lock", 0, {})});
    auto& handler = *object.GetComponent<OverlayUiActiveHandler>();
    // FindChild returns a pointer, and the child is looked up by the node name given above.
    auto& lock = *object.FindChild("Lock");
    handler.SetActive(false);
    EXPECT_TRUE(lock.IsActiveSelf());
    handler.SetActive(true);
    EXPECT_FALSE(lock.IsActiveSelf());
}

/// A 1000-unit-wide scroll view holding a tab whose button and label morph between a wide and a narrow look.
class ScrollTweenTest : public ToolkitTest {
protected:
    // The two bounds are the positions at which the tab is fully narrow (left) and fully wide
    // (right). Nodes 2 and 3 are the visible tab and its label, 300 wide with font size 48; nodes
    // 4 and 5 are the look they morph towards, 100 wide with font size 24.
    Engine::GameObject& Strip(float left, float right) {
        // The two fields are given as four-part vectors, so the last two parts are filled with 0.
        auto rect = [](glm::vec2 position, glm::vec2 size) {
            return Engine::TemplateComponent{
                "RectTransform",
                true,
                {{"AnchoredPosition", glm::vec4(position, 0, 0)}, {"SizeDelta", glm::vec4(size, 0, 0)}}};
        };
        // Filled by index, because the references below count on these positions. Moving a node
        // means renumbering every ObjectReference and Parent.
        std::vector<Engine::TemplateNode> nodes(6);
        nodes[0].Name = "Strip";
        nodes[0].Components = {rect({0, 0}, {1000, 200}), {"ScrollView", true, {{"Content", ObjectReference{{}, 1}}}}};
        nodes[1].Name = "Content";
        nodes[1].Parent = 0;
        nodes[1].Components = {rect({0, 0}, {3000, 200})};
        nodes[2].Name = "Tab";
        nodes[2].Parent = 1;
        nodes[2].Components = {rect({0, 0}, {300, 100}), {"UiImage", true, {}}, {"Button", true, {}}};
        nodes[3].Name = "Tab Label";
        nodes[3].Parent = 2;
        nodes[3].Components = {rect({0, 0}, {300, 100}), {"Label", true, {{"FontSize", 48}}}};
        nodes[4].Name = "Narrow Tab";
        nodes[4].Parent = 0;
        // Inactive, as it serves only as the _target that the tweens read.
        nodes[4].Active = false;
        nodes[4].Components = {rect({0, 40}, {100, 100}), {"Button", true, {}}};
        nodes[5].Name = "Narrow Label";
        nodes[5].Parent = 4;
        nodes[5].Components = {rect({0, 0}, {100, 100}), {"Label", true, {{"FontSize", 24}}}};
        nodes[2].Components.push_back(
            {"TweenButton", true, {{"_original", ObjectReference{{}, 2}}, {"_target", ObjectReference{{}, 4}}}});
        nodes[3].Components.push_back(
            {"TweenLabel", true, {{"_original", ObjectReference{{}, 3}}, {"_target", ObjectReference{{}, 5}}}});
        // The elements are named by node, 2 for the tab's TweenButton and 3 for the label's
        // TweenLabel, so both follow one share.
        nodes[2].Components.push_back(
            {"ScrollViewTweenController",
             true,
             {{"_scrollRect", ObjectReference{{}, 0}},
              {"_leftPositionX", left},
              {"_rightPositionX", right},
              {"_elements", Engine::FieldList{ObjectReference{{}, 2}, ObjectReference{{}, 3}}}}});
        return Build("Strip", std::move(nodes));
    }
};

TEST_F(ScrollTweenTest, TheTabMorphsWithItsPlaceOnScreen) {
    auto& strip = Strip(0.0f, 2000.0f);
    auto& tab = *strip.FindChild("Content/Tab");
    auto& content = *strip.GetComponent<Engine::ScrollView>()->Content;
    auto& controller = *tab.GetComponent<ScrollViewTweenController>();
    // With bounds 0 and 2000, position 1000 is halfway and gives 0.5. Positions outside the bounds
    // are clamped, so -10 gives 0.
    EXPECT_FLOAT_EQ(controller.PercentageAt(1000.0f), 0.5f);
    EXPECT_FLOAT_EQ(controller.PercentageAt(-10.0f), 0.0f);
    EXPECT_FLOAT_EQ(controller.PercentageAt(2000.0f), 1.0f);

    Driver->Step();                   // laid out for the screen
    content.AnchoredPosition.x = -1;  // nudged, so that the scroll view tells of a change
    strip.GetComponent<Engine::ScrollView>()->SetHorizontalNormalizedPosition(0.0f);
    // The bounds count in the canvas's units, not the window's pixels, which differ here.
    const float scale = Engine::RectOf(tab).GetCanvas()->ScaleFactor();
    // At a scale of 1, pixels and canvas units would agree and a mix-up of the two would go
    // unnoticed.
    ASSERT_NE(scale, 1.0f);
    float share = controller.PercentageAt(Engine::RectOf(tab).ScreenPosition().x / scale);
    // A share of 0 or 1 could also come from clamping; only one in between shows that the sizes
    // are blended.
    ASSERT_GT(share, 0.0f);
    ASSERT_LT(share, 1.0f);
    // Narrow is 100 and wide 300, so a share of 0.25 gives a width of 150 and a font size of 30.
    EXPECT_NEAR(Engine::RectOf(tab).Size().x, 100.0f + 200.0f * share, 1.0f);
    EXPECT_NEAR(tab.FindChild("Tab Label")->GetComponent<Engine::Label>()->FontSize, 24.0f + 24.0f * share, 0.5f);
}

TEST_F(ScrollTweenTest, TheSameShareIsNotAppliedTwice) {
    auto& strip = Strip(2000.0f, 2500.0f);  // the tab stays left of the left bound: always 0
    auto& tab = *strip.FindChild("Content/Tab");
    auto* scroll = strip.GetComponent<Engine::ScrollView>();
    scroll->SetHorizontalNormalizedPosition(0.2f);
    EXPECT_EQ(Engine::RectOf(tab).Size().x, 100.0f) << "the narrow look at 0";
    // Set by hand as a marker: if the next scroll applied share 0 again, the width would fall back
    // to 100.
    Engine::RectOf(tab).SetSize({300.0f, 100.0f});
    scroll->SetHorizontalNormalizedPosition(0.3f);
    EXPECT_EQ(Engine::RectOf(tab).Size().x, 300.0f) << "no second refresh for the same share";
}

// Equal bounds leave a span of 0 to divide by. Building the strip succeeds, and the refusal comes
// with the first frame.
TEST_F(ScrollTweenTest, MisplacedBoundsAreRefused) {
    Strip(500.0f, 500.0f);
    EXPECT_THROW(Driver->Step(), Commons::ApplicationException);
}

}  // namespace
}  // namespace Zentor::Tidereach::Game
