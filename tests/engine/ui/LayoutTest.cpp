/*
 * Checks where rows, columns and grids put their children and what size they ask for. Each test
 * builds boxes on a 1920 x 1080 canvas, sets fields on the layout component and calls
 * RebuildLayoutNow before reading positions, so no frame has to run. Expected rectangles are in
 * the parent's local space, which has its origin at the parent's pivot and y pointing up, so
 * children placed from the top have falling y values. Later steps in a test build on the fields
 * set by earlier ones.
 */
#include "engine/ui/Layout.h"

#include <gtest/gtest.h>

#include "engine/ui/UiFixture.h"

namespace Zentor::Engine {
namespace {

using LayoutTest = Testing::UiFixture;

/// A child's rectangle in its parent's space: left, bottom, width, height.
Rect PlacedIn(RectTransform& child) {
    // LocalRect is measured from the child's own pivot, so the pivot's place in the parent is
    // added to it. A 100 x 50 child with a centred pivot has a local corner of (-50, -25); with
    // the pivot at (-240, 45) the result starts at (-290, 20).
    child.Apply();
    Rect local = child.LocalRect();
    glm::vec2 pivot = child.LocalPivotPosition();
    return {pivot.x + local.X, pivot.y + local.Y, local.Width, local.Height};
}

void ExpectRect(const Rect& actual, const Rect& expected, const std::string& what) {
    EXPECT_NEAR(actual.X, expected.X, 0.01f) << what;
    EXPECT_NEAR(actual.Y, expected.Y, 0.01f) << what;
    EXPECT_NEAR(actual.Width, expected.Width, 0.01f) << what;
    EXPECT_NEAR(actual.Height, expected.Height, 0.01f) << what;
}

TEST_F(LayoutTest, RowsPlaceChildrenWithPaddingSpacingAndAlignment) {
    auto& canvas = MakeCanvas();
    canvas.UpdateLayout({1920, 1080});
    // The group is 600 x 200 centred, so its local space runs from (-300, -100) to (300, 100).
    auto& group = Box(canvas.GetGameObject(), "Row", {0.5f, 0.5f}, {0, 0}, {600, 200});
    auto& row = group.GetGameObject().AddComponent<RowLayout>();
    row.Padding = {10, 20, 30, 40};  // left, right, top, bottom
    row.Spacing = 5;
    auto& first = Box(group.GetGameObject(), "First", {0.5f, 0.5f}, {0, 0}, {100, 50});
    auto& second = Box(group.GetGameObject(), "Second", {0.5f, 0.5f}, {0, 0}, {80, 60});
    // At 999 x 999 this child would upset the expected positions and sizes if it were counted
    // while inactive.
    auto& hidden = Box(group.GetGameObject(), "Hidden", {0.5f, 0.5f}, {0, 0}, {999, 999});
    hidden.GetGameObject().SetActive(false);

    RebuildLayoutNow(group);
    // Counted down from the top edge at 100: 30 of padding, then the child's height of 50, so its
    // bottom is at 20.
    ExpectRect(PlacedIn(first), {-290, 100 - 30 - 50, 100, 50}, "upper left, after the padding");
    ExpectRect(PlacedIn(second), {-290 + 105, 100 - 30 - 60, 80, 60}, "after the spacing; inactive ones skipped");

    // Upright, the padded room runs from -60 to 70 with its middle at 5, so a child 50 high starts
    // at -20.
    row.Alignment = ChildAlignment::MiddleCenter;
    RebuildLayoutNow(group);
    // Room is 570 x 130; the row takes 185, leaving 385 split either side.
    ExpectRect(PlacedIn(first), {-290 + 192.5f, -20, 100, 50}, "centred both ways");
    auto measured = MeasureLayout(group);
    EXPECT_NEAR(measured.Preferred.x, 10 + 100 + 5 + 80 + 20, 0.01f) << "children of their own size";
    // Across the row's direction the tallest child counts, not the sum: 60 plus the top and bottom
    // padding.
    EXPECT_NEAR(measured.Preferred.y, 30 + 60 + 40, 0.01f);

    // With width controlled and expanded, the 570 of room loses 5 to spacing and the remaining 565
    // is halved to 282.5. The second child therefore starts 287.5 after the first.
    row.ControlChildWidth = true;
    row.ExpandChildWidth = true;
    row.ControlChildHeight = true;
    row.ExpandChildHeight = true;
    RebuildLayoutNow(group);
    // Plain rectangles ask for nothing, so they share the room equally; one that states a width keeps it.
    ExpectRect(PlacedIn(first), {-290, -60, 282.5f, 130}, "expanded to share the room");
    ExpectRect(PlacedIn(second), {-290 + 287.5f, -60, 282.5f, 130}, "expanded to share the room");
    auto& stated = second.GetGameObject().AddComponent<LayoutElement>();
    stated.PreferredWidth = 200;
    stated.FlexibleWidth = 0;
    // Without expansion the first child, which states no width, gets 0. The spacing beside it
    // still counts, so the second starts 5 after the padding.
    row.ExpandChildWidth = false;
    row.Alignment = ChildAlignment::UpperLeft;
    RebuildLayoutNow(group);
    ExpectRect(PlacedIn(second), {-290 + 5, -60, 200, 130}, "its stated width; the plain one shrinks to nothing");
}

TEST_F(LayoutTest, ColumnsWithElementsAndFittedContentRebuildAtOnce) {
    auto& canvas = MakeCanvas();
    canvas.UpdateLayout({1920, 1080});
    // Anchor and pivot are at the top left, so the list's top stays at y 0 and its height, zero
    // for now, grows downwards.
    auto& list = Box(canvas.GetGameObject(), "List", {0, 1}, {0, 0}, {300, 0});
    auto& column = list.GetGameObject().AddComponent<RowLayout>();
    column.Direction = LayoutDirection::Vertical;
    column.ControlChildHeight = true;
    column.Spacing = 8;
    list.GetGameObject().AddComponent<SizeFitter>().VerticalFit = FitMode::PreferredSize;
    for (int index = 0; index < 3; ++index) {
        // The rows start 10 high, so finding them at 88 shows that the height came from their
        // LayoutElement. Their width is not controlled and stays 300.
        auto& item = Box(list.GetGameObject(), "Item", {0, 1}, {0, 0}, {300, 10});
        item.GetGameObject().AddComponent<LayoutElement>().PreferredHeight = 88;
    }
    RebuildLayoutNow(list);
    EXPECT_NEAR(list.Size().y, 3 * 88 + 2 * 8, 0.01f) << "the fitter sized the list to its rows at once";
    // Children are taken in the order they were created, so this is the third row. Its bottom is
    // at -280, the full height of the list.
    auto* last = list.GetGameObject().Children().back()->GetComponent<RectTransform>();
    ExpectRect(PlacedIn(*last), {0, -list.Size().y, 300, 88}, "the last row ends at the bottom");

    auto& ignored = Box(list.GetGameObject(), "Floating", {0, 1}, {5, 5}, {20, 20});
    ignored.GetGameObject().AddComponent<LayoutElement>().IgnoreLayout = true;
    RebuildLayoutNow(list);
    // Compared exactly, without a tolerance, because the position must not have been written at
    // all.
    EXPECT_EQ(ignored.AnchoredPosition, glm::vec2(5, 5)) << "a child that ignores layout stays put";
}

TEST_F(LayoutTest, GridsFillRowsFromTheTopLeft) {
    auto& canvas = MakeCanvas();
    canvas.UpdateLayout({1920, 1080});
    auto& area = Box(canvas.GetGameObject(), "Grid", {0.5f, 0.5f}, {0, 0}, {350, 400});
    auto& grid = area.GetGameObject().AddComponent<GridLayout>();
    grid.CellSize = {100, 120};
    grid.Spacing = {10, 20};
    std::vector<RectTransform*> cells;
    for (int index = 0; index < 5; ++index) {
        // The cells are made 1 x 1, so the sizes checked below can come only from CellSize.
        cells.push_back(&Box(area.GetGameObject(), "Cell", {0.5f, 0.5f}, {0, 0}, {1, 1}));
    }
    RebuildLayoutNow(area);
    // 350 wide holds three 100-unit cells with 10 between.
    ExpectRect(PlacedIn(*cells[0]), {-175, 200 - 120, 100, 120}, "first cell");
    ExpectRect(PlacedIn(*cells[2]), {-175 + 220, 80, 100, 120}, "end of the first row");
    // The second row's bottom lies 120 + 20 + 120 = 260 below the top edge at 200.
    ExpectRect(PlacedIn(*cells[3]), {-175, 200 - 260, 100, 120}, "second row");
    EXPECT_NEAR(MeasureLayout(area).Preferred.y, 2 * 120 + 20, 0.01f);

    // A fixed count replaces the number that would fit: the third cell leaves the end of the first
    // row for the start of the second.
    grid.Constraint = GridConstraint::FixedColumnCount;
    grid.ConstraintCount = 2;
    RebuildLayoutNow(area);
    ExpectRect(PlacedIn(*cells[2]), {-175, 200 - 260, 100, 120}, "two columns: the third cell starts a row");
}

}  // namespace
}  // namespace Zentor::Engine
