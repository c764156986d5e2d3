// Automatic layout: rows (horizontal or vertical) and grids that place their active children, elements that state
// their own sizes, and fitters that size a rectangle to its content.
//
// Layout runs with the canvas (every frame before input and before drawing), and at once with RebuildLayoutNow,
// for code that must measure right after filling a list. Sizes are found bottom up (labels from their text, images
// from their sprite, groups from their children), then rectangles are placed top down. A child with a LayoutElement
// whose IgnoreLayout is set is left where it is.
#pragma once

#include <optional>

#include <boost/describe/enum.hpp>
#include <glm/vec2.hpp>
#include <glm/vec4.hpp>

#include "engine/core/Fields.h"
#include "engine/scene/Component.h"

namespace Zentor::Engine {

class RectTransform;

/// Where children sit inside a group's free room.
enum class ChildAlignment : std::uint8_t {
    UpperLeft,
    UpperCenter,
    UpperRight,
    MiddleLeft,
    MiddleCenter,
    MiddleRight,
    LowerLeft,
    LowerCenter,
    LowerRight
};
BOOST_DESCRIBE_ENUM(ChildAlignment, UpperLeft, UpperCenter, UpperRight, MiddleLeft, MiddleCenter, MiddleRight,
                    LowerLeft, LowerCenter, LowerRight)

/// What a child tells the group about its size; a negative value means "no opinion".
class LayoutElement : public Component {
public:
    /// "IgnoreLayout", "MinWidth", "MinHeight", "PreferredWidth", "PreferredHeight", "FlexibleWidth",
    /// "FlexibleHeight".
    static void Describe(Fields<LayoutElement>& fields);

    bool IgnoreLayout = false;
    float MinWidth = -1.0f;
    float MinHeight = -1.0f;
    float PreferredWidth = -1.0f;
    float PreferredHeight = -1.0f;
    /// Share of the room left over that the child takes when the group controls its size.
    float FlexibleWidth = -1.0f;
    float FlexibleHeight = -1.0f;
};

/// The sizes a rectangle asks for along both axes.
struct LayoutSizes {
    glm::vec2 Minimum{0.0f};
    glm::vec2 Preferred{0.0f};
    glm::vec2 Flexible{0.0f};
};

class LayoutGroup : public Component {
public:
    /// Left, right, top, bottom.
    glm::vec4 Padding{0.0f};
    ChildAlignment Alignment = ChildAlignment::UpperLeft;

    /// What the group asks for, from its children.
    virtual LayoutSizes Measure() = 0;
    /// Places the children inside the group's current rectangle.
    virtual void Arrange() = 0;

protected:
    template <class T>
    static void DescribeGroup(Fields<T>& fields) {
        fields.Add("Padding", &T::Padding).Add("Alignment", &T::Alignment);
    }
    /// The children that take part: active, with a rectangle, not ignoring layout; in sibling order.
    std::vector<RectTransform*> LayoutChildren() const;
};

enum class LayoutDirection : std::uint8_t { Horizontal, Vertical };
BOOST_DESCRIBE_ENUM(LayoutDirection, Horizontal, Vertical)

/// Children one after another along a row or a column.
class RowLayout : public LayoutGroup {
public:
    /// "Padding", "Alignment", "Direction", "Spacing", "ControlChildWidth", "ControlChildHeight",
    /// "ExpandChildWidth", "ExpandChildHeight", "Reverse".
    static void Describe(Fields<RowLayout>& fields);

    LayoutDirection Direction = LayoutDirection::Horizontal;
    float Spacing = 0.0f;
    /// The group sets its children's sizes (from their preferred and flexible sizes); off, they keep their own.
    bool ControlChildWidth = false;
    bool ControlChildHeight = false;
    /// Children share the room left over (flexible 1 when they state none).
    bool ExpandChildWidth = false;
    bool ExpandChildHeight = false;
    bool Reverse = false;

    LayoutSizes Measure() override;
    void Arrange() override;
};

enum class GridConstraint : std::uint8_t { Flexible, FixedColumnCount, FixedRowCount };
BOOST_DESCRIBE_ENUM(GridConstraint, Flexible, FixedColumnCount, FixedRowCount)

/// Children in cells of one size, filling rows left to right from the top.
class GridLayout : public LayoutGroup {
public:
    /// "Padding", "Alignment", "CellSize", "Spacing", "Constraint", "ConstraintCount".
    static void Describe(Fields<GridLayout>& fields);

    glm::vec2 CellSize{100.0f};
    glm::vec2 Spacing{0.0f};
    GridConstraint Constraint = GridConstraint::Flexible;
    int ConstraintCount = 2;

    LayoutSizes Measure() override;
    void Arrange() override;

private:
    glm::ivec2 ColumnsAndRows(float width, int count) const;
};

enum class FitMode : std::uint8_t { Unconstrained, MinSize, PreferredSize };
BOOST_DESCRIBE_ENUM(FitMode, Unconstrained, MinSize, PreferredSize)

/// Sizes its rectangle to what its content asks for (a scroll view's content, a label's backing).
class SizeFitter : public Component {
public:
    /// "HorizontalFit", "VerticalFit".
    static void Describe(Fields<SizeFitter>& fields);

    FitMode HorizontalFit = FitMode::Unconstrained;
    FitMode VerticalFit = FitMode::Unconstrained;
};

/// What rect asks for: its layout group's measure, else its graphic's preferred size, overridden by a
/// LayoutElement.
LayoutSizes MeasureLayout(RectTransform& rect);
/// Lays out rect's subtree now: sizes bottom up, then places top down.
void RebuildLayoutNow(RectTransform& rect);

}  // namespace Zentor::Engine
