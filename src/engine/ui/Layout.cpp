/*
 * Sizes and places the children of rows and grids, and fits rectangles to their content. Measuring
 * runs from the leaves up: MeasureLayout asks an enabled group, which may measure its children the
 * same way, or else a graphic, and lets a LayoutElement override the answer. Arranging runs from
 * the top down, as a group has to know its own size before it can share it out. RebuildLayoutNow
 * drives both over a subtree and applies the rectangles at the end.
 */
#include "engine/ui/Layout.h"

#include <algorithm>
#include <cmath>

#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"

namespace Zentor::Engine {

namespace LayoutDetail {

/// The fraction of free room left before the children, per axis (x from the left, y from the top).
glm::vec2 AlignmentFraction(ChildAlignment alignment) {
    // Relies on ChildAlignment listing three columns per row, top row first: index 5 is column 2,
    // row 1 and gives (1, 0.5), the right edge at middle height.
    auto index = static_cast<int>(alignment);
    int column = index % 3;
    int row = index / 3;
    return {static_cast<float>(column) * 0.5f, static_cast<float>(row) * 0.5f};
}

/// Puts child at offset (from the parent's top-left corner, y down) with size.
void Place(RectTransform& child, glm::vec2 offset, glm::vec2 size) {
    child.AnchorMin = glm::vec2(0.0f, 1.0f);
    child.AnchorMax = glm::vec2(0.0f, 1.0f);
    child.SizeDelta = size;
    // Anchored positions count upwards and refer to the pivot, so y is negated and the pivot's
    // share of the size is added. Offset (10, 20) with size (100, 40) and a centred pivot gives
    // (60, -40).
    child.AnchoredPosition = {offset.x + child.Pivot.x * size.x, -(offset.y + (1.0f - child.Pivot.y) * size.y)};
}

template <class Visit>
void PreOrder(GameObject& object, const Visit& visit) {
    visit(object);
    for (auto* child : object.Children()) {
        PreOrder(*child, visit);
    }
}

template <class Visit>
void PostOrder(GameObject& object, const Visit& visit) {
    for (auto* child : object.Children()) {
        PostOrder(*child, visit);
    }
    visit(object);
}

LayoutGroup* ActiveGroup(const GameObject& object) {
    auto* group = object.GetComponent<LayoutGroup>();
    return group && group->IsEnabled() ? group : nullptr;
}

/// One axis of a row: the children's sizes along it, given the room.
std::vector<float> ShareAxis(const std::vector<LayoutSizes>& sizes, int axis, float room, bool control, bool expand,
                             const std::vector<RectTransform*>& children) {
    std::vector<float> result(sizes.size());
    // Without control the children keep the sizes they have, and expand has no effect.
    if (!control) {
        for (std::size_t index = 0; index < sizes.size(); ++index) {
            result[index] = children[index]->Size()[axis];
        }
        return result;
    }
    float minimum = 0.0f;
    float preferred = 0.0f;
    float flexible = 0.0f;
    for (const auto& size : sizes) {
        minimum += size.Minimum[axis];
        preferred += std::max(size.Preferred[axis], size.Minimum[axis]);
        flexible += std::max(size.Flexible[axis], expand ? 1.0f : 0.0f);
    }
    for (std::size_t index = 0; index < sizes.size(); ++index) {
        const auto& size = sizes[index];
        float own = std::max(size.Preferred[axis], size.Minimum[axis]);
        // Minimums 50 and 20 with preferred sizes 100 and 80 in a room of 125 give the fraction
        // (125 - 70) / (180 - 70) = 0.5 and the lengths 75 and 50. Below the summed minimums the
        // fraction stops at 0 and the row overflows.
        if (room < preferred) {
            // Too little room: every child gives up the same share of what it has beyond its minimum.
            float fraction =
                preferred > minimum ? std::clamp((room - minimum) / (preferred - minimum), 0.0f, 1.0f) : 0.0f;
            result[index] = std::lerp(size.Minimum[axis], own, fraction);
        } else {
            // What is left after the preferred sizes is split by weight: 60 spare units over
            // weights 1 and 2 add 20 and 40. Expand lifts each weight to at least 1; with no
            // weight at all the room stays free for the alignment.
            float weight = std::max(size.Flexible[axis], expand ? 1.0f : 0.0f);
            result[index] = own + (flexible > 0.0f ? (room - preferred) * weight / flexible : 0.0f);
        }
    }
    return result;
}

}  // namespace LayoutDetail

void LayoutElement::Describe(Fields<LayoutElement>& fields) {
    fields.Add("IgnoreLayout", &LayoutElement::IgnoreLayout)
        .Add("MinWidth", &LayoutElement::MinWidth)
        .Add("MinHeight", &LayoutElement::MinHeight)
        .Add("PreferredWidth", &LayoutElement::PreferredWidth)
        .Add("PreferredHeight", &LayoutElement::PreferredHeight)
        .Add("FlexibleWidth", &LayoutElement::FlexibleWidth)
        .Add("FlexibleHeight", &LayoutElement::FlexibleHeight);
}

// Gives the children that take part, in hierarchy order. Only the child's own active flag is
// asked, so a group under an inactive parent still measures its children.
std::vector<RectTransform*> LayoutGroup::LayoutChildren() const {
    std::vector<RectTransform*> children;
    for (auto* child : GetGameObject().Children()) {
        if (!child->IsActiveSelf() || child->IsDestroyed()) {
            continue;
        }
        auto* element = child->GetComponent<LayoutElement>();
        if (element && element->IsEnabled() && element->IgnoreLayout) {
            continue;
        }
        if (auto* rect = child->GetComponent<RectTransform>()) {
            children.push_back(rect);
        }
    }
    return children;
}

// Recurses through Measure for nested groups. An enabled group hides the object's own graphics, so
// a background image on the same object has no say in the size.
LayoutSizes MeasureLayout(RectTransform& rect) {
    LayoutSizes sizes;
    auto& object = rect.GetGameObject();
    if (auto* group = LayoutDetail::ActiveGroup(object)) {
        sizes = group->Measure();
    } else {
        std::optional<glm::vec2> preferred;
        for (auto* graphic : object.GetComponents<Graphic>()) {
            if (graphic->IsEnabled()) {
                preferred = graphic->PreferredSize();
                if (preferred) {
                    break;
                }
            }
        }
        // A plain rectangle asks for nothing: a group that controls its size gives it only what is left over.
        sizes.Preferred = preferred ? *preferred : glm::vec2(0.0f);
    }
    if (auto* element = object.GetComponent<LayoutElement>(); element && element->IsEnabled()) {
        // A negative field means not stated; 0 is a real value and can cancel what the content
        // asks for.
        auto pick = [](float stated, float otherwise) { return stated >= 0.0f ? stated : otherwise; };
        sizes.Minimum = {pick(element->MinWidth, sizes.Minimum.x), pick(element->MinHeight, sizes.Minimum.y)};
        sizes.Preferred = {pick(element->PreferredWidth, sizes.Preferred.x),
                           pick(element->PreferredHeight, sizes.Preferred.y)};
        sizes.Flexible = {pick(element->FlexibleWidth, sizes.Flexible.x),
                          pick(element->FlexibleHeight, sizes.Flexible.y)};
    }
    // RowLayout::Measure adds preferred sizes up as they are, so they must not lie below the
    // minimum: MinWidth 120 on a text 80 wide makes both 120.
    sizes.Preferred = glm::max(sizes.Preferred, sizes.Minimum);
    return sizes;
}

void RowLayout::Describe(Fields<RowLayout>& fields) {
    DescribeGroup(fields);
    fields.Add("Direction", &RowLayout::Direction)
        .Add("Spacing", &RowLayout::Spacing)
        .Add("ControlChildWidth", &RowLayout::ControlChildWidth)
        .Add("ControlChildHeight", &RowLayout::ControlChildHeight)
        .Add("ExpandChildWidth", &RowLayout::ExpandChildWidth)
        .Add("ExpandChildHeight", &RowLayout::ExpandChildHeight)
        .Add("Reverse", &RowLayout::Reverse);
}

LayoutSizes RowLayout::Measure() {
    int along = Direction == LayoutDirection::Horizontal ? 0 : 1;
    int across = 1 - along;
    bool control[2] = {ControlChildWidth, ControlChildHeight};
    LayoutSizes total;
    auto children = LayoutChildren();
    for (auto* child : children) {
        LayoutSizes sizes = MeasureLayout(*child);
        glm::vec2 actual = child->Size();
        for (int axis = 0; axis < 2; ++axis) {
            // An axis the row does not control reports the present size as both minimum and
            // preferred, since Arrange leaves that size alone.
            if (!control[axis]) {
                sizes.Minimum[axis] = actual[axis];
                sizes.Preferred[axis] = actual[axis];
            }
        }
        // Sizes add up along the row, while across it the largest child decides. Children 100 and
        // 60 wide with Spacing 10 and 5 of padding on each side prefer 180.
        total.Minimum[along] += sizes.Minimum[along];
        total.Preferred[along] += sizes.Preferred[along];
        total.Flexible[along] += std::max(sizes.Flexible[along], 0.0f);
        total.Minimum[across] = std::max(total.Minimum[across], sizes.Minimum[across]);
        total.Preferred[across] = std::max(total.Preferred[across], sizes.Preferred[across]);
        total.Flexible[across] = std::max(total.Flexible[across], sizes.Flexible[across]);
    }
    // Guarded because size() - 1 is unsigned and would wrap round for an empty row.
    float gaps = children.empty() ? 0.0f : Spacing * static_cast<float>(children.size() - 1);
    glm::vec2 padding(Padding.x + Padding.y, Padding.z + Padding.w);
    total.Minimum[along] += gaps;
    total.Preferred[along] += gaps;
    total.Minimum += padding;
    total.Preferred += padding;
    return total;
}

void RowLayout::Arrange() {
    auto children = LayoutChildren();
    // Reversed before measuring, so that sizes and lengths share the index of their child.
    if (Reverse) {
        std::reverse(children.begin(), children.end());
    }
    if (children.empty()) {
        return;
    }
    int along = Direction == LayoutDirection::Horizontal ? 0 : 1;
    int across = 1 - along;
    bool control[2] = {ControlChildWidth, ControlChildHeight};
    bool expand[2] = {ExpandChildWidth, ExpandChildHeight};
    std::vector<LayoutSizes> sizes;
    sizes.reserve(children.size());
    for (auto* child : children) {
        sizes.push_back(MeasureLayout(*child));
    }
    // Padding holds left, right, top and bottom in that order. A rectangle smaller than its
    // padding leaves zero room instead of a negative one.
    glm::vec2 room = glm::max(
        GetGameObject().GetComponent<RectTransform>()->Size() - glm::vec2(Padding.x + Padding.y, Padding.z + Padding.w),
        glm::vec2(0.0f));
    float gaps = Spacing * static_cast<float>(children.size() - 1);
    auto lengths = LayoutDetail::ShareAxis(sizes, along, room[along] - gaps, control[along], expand[along], children);
    float used = gaps;
    for (float length : lengths) {
        used += length;
    }
    glm::vec2 fraction = LayoutDetail::AlignmentFraction(Alignment);
    // Spare room goes before the first child by alignment; a row too long for its room starts at
    // the padding and runs over at the far end.
    float cursor = std::max(room[along] - used, 0.0f) * fraction[along];
    for (std::size_t index = 0; index < children.size(); ++index) {
        auto& child = *children[index];
        float breadth = child.Size()[across];
        if (control[across]) {
            float own = std::max(sizes[index].Preferred[across], sizes[index].Minimum[across]);
            bool fills = expand[across] || sizes[index].Flexible[across] > 0.0f;
            // A filling child takes the whole breadth, another one what it prefers but no more
            // than the room, even if that is below its minimum.
            breadth = fills ? room[across] : std::min(own, room[across]);
        }
        glm::vec2 size;
        size[along] = lengths[index];
        size[across] = breadth;
        glm::vec2 offset(Padding.x, Padding.z);
        offset[along] += cursor;
        offset[across] += (room[across] - breadth) * fraction[across];
        LayoutDetail::Place(child, offset, size);
        cursor += lengths[index] + Spacing;
    }
}

void GridLayout::Describe(Fields<GridLayout>& fields) {
    DescribeGroup(fields);
    fields.Add("CellSize", &GridLayout::CellSize)
        .Add("Spacing", &GridLayout::Spacing)
        .Add("Constraint", &GridLayout::Constraint)
        .Add("ConstraintCount", &GridLayout::ConstraintCount);
}

glm::ivec2 GridLayout::ColumnsAndRows(float width, int count) const {
    int fixed = std::max(ConstraintCount, 1);
    int columns = 1;
    if (Constraint == GridConstraint::FixedColumnCount) {
        columns = fixed;
    } else if (Constraint == GridConstraint::FixedRowCount) {
        columns = (count + fixed - 1) / fixed;
    } else {
        // A row of n cells has n - 1 gaps, so one extra gap makes the division come out even: 320
        // of room with cells of 100 and gaps of 10 gives 330 / 110 = 3. The small addend keeps a
        // quotient rounded to just under 3 from losing a column.
        float room = width - Padding.x - Padding.y + Spacing.x;
        float step = CellSize.x + Spacing.x;
        columns = step > 0.0f ? static_cast<int>(std::floor(room / step + 0.001f)) : 1;
    }
    // No more columns than children, so that alignment works with the cells really used; at least
    // one, as the row count divides by it.
    columns = std::clamp(columns, 1, std::max(count, 1));
    int rows = (count + columns - 1) / columns;
    return {columns, rows};
}

// Minimum equals preferred because cells have a fixed size; the children's own wishes are not
// asked. When the width decides the columns, the height is only right once the width has been set.
LayoutSizes GridLayout::Measure() {
    auto count = static_cast<int>(LayoutChildren().size());
    float width = GetGameObject().GetComponent<RectTransform>()->Size().x;
    glm::ivec2 grid = ColumnsAndRows(width, count);
    glm::vec2 cells(grid);
    // An empty grid counts one column and no rows; the max keeps its number of row gaps from
    // becoming -1.
    glm::vec2 size = cells * CellSize + glm::max(cells - 1.0f, 0.0f) * Spacing +
                     glm::vec2(Padding.x + Padding.y, Padding.z + Padding.w);
    LayoutSizes sizes;
    sizes.Minimum = size;
    sizes.Preferred = size;
    return sizes;
}

void GridLayout::Arrange() {
    auto children = LayoutChildren();
    auto count = static_cast<int>(children.size());
    if (count == 0) {
        return;
    }
    glm::vec2 area = GetGameObject().GetComponent<RectTransform>()->Size();
    glm::ivec2 grid = ColumnsAndRows(area.x, count);
    glm::vec2 cells(grid);
    glm::vec2 used = cells * CellSize + glm::max(cells - 1.0f, 0.0f) * Spacing;
    glm::vec2 room = area - glm::vec2(Padding.x + Padding.y, Padding.z + Padding.w);
    glm::vec2 start = glm::vec2(Padding.x, Padding.z) +
                      glm::max(room - used, glm::vec2(0.0f)) * LayoutDetail::AlignmentFraction(Alignment);
    for (int index = 0; index < count; ++index) {
        // Cells fill row by row: with 3 columns, index 4 goes to column 1, row 1.
        int column = index % grid.x;
        int row = index / grid.x;
        glm::vec2 cell(static_cast<float>(column), static_cast<float>(row));
        LayoutDetail::Place(*children[index], start + cell * (CellSize + Spacing), CellSize);
    }
}

void SizeFitter::Describe(Fields<SizeFitter>& fields) {
    fields.Add("HorizontalFit", &SizeFitter::HorizontalFit).Add("VerticalFit", &SizeFitter::VerticalFit);
}

// Works on rect and what lies below it; groups above are not arranged again.
void RebuildLayoutNow(RectTransform& rect) {
    auto& top = rect.GetGameObject();
    auto fit = [](GameObject& object) {
        auto* fitter = object.GetComponent<SizeFitter>();
        auto* own = object.GetComponent<RectTransform>();
        if (!fitter || !fitter->IsEnabled() || !own || !object.IsActiveInHierarchy()) {
            return;
        }
        LayoutSizes sizes = MeasureLayout(*own);
        glm::vec2 size = own->Size();
        FitMode modes[2] = {fitter->HorizontalFit, fitter->VerticalFit};
        for (int axis = 0; axis < 2; ++axis) {
            if (modes[axis] == FitMode::MinSize) {
                size[axis] = sizes.Minimum[axis];
            } else if (modes[axis] == FitMode::PreferredSize) {
                size[axis] = sizes.Preferred[axis];
            }
        }
        own->SetSize(size);
    };
    auto arrange = [](GameObject& object) {
        if (auto* group = LayoutDetail::ActiveGroup(object); group && object.IsActiveInHierarchy()) {
            group->Arrange();
        }
    };
    // Twice: a group that sets a wrapped label's width changes the height that label asks for.
    for (int pass = 0; pass < 2; ++pass) {
        // Children are fitted before their parents, because a row measures uncontrolled children
        // by their present size. Arranging goes the other way, so that a nested group shares out
        // the size its parent has just given it.
        LayoutDetail::PostOrder(top, fit);
        LayoutDetail::PreOrder(top, arrange);
    }
    // Apply waits until both passes have settled the sizes, and runs parents first. It also
    // reaches inactive objects, which fitting and arranging skip.
    LayoutDetail::PreOrder(top, [](GameObject& object) {
        if (auto* own = object.GetComponent<RectTransform>()) {
            own->Apply();
        }
    });
}

}  // namespace Zentor::Engine
