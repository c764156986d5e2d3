/*
 * Lays text out, measures it and draws it, repeating the layout only when its input changes. Draw
 * and Layout both go through LayoutAt, which compares a CacheKey of style, rectangle and scale
 * with the one it kept. PreferredSize has a second cache, because it measures with other bounds
 * than the label is drawn in. A new field that affects the layout has to go into Style, CacheKey,
 * its comparison and both places that build a key.
 */
#include "engine/ui/Label.h"

#include <limits>

#include "engine/text/Font.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"

namespace Zentor::Engine {

namespace LabelDetail {

// Two missing gradients are equal; presence is compared first so that neither side is dereferenced
// while empty.
bool SameColors(const std::optional<QuadColors>& first, const std::optional<QuadColors>& second) {
    if (first.has_value() != second.has_value()) {
        return false;
    }
    return !first || (first->Bottom == second->Bottom && first->Top == second->Top);
}

/// Room wide and tall enough that nothing wraps or shrinks: what the text asks for on its own.
constexpr float Unbounded = 100000.0f;

}  // namespace LabelDetail

void Label::Describe(Fields<Label>& fields) {
    DescribeGraphic(fields);
    fields.Add("Text", &Label::Text)
        .Add("Font", &Label::Font)
        .Add("FontSize", &Label::FontSize)
        .Add("Horizontal", &Label::Horizontal)
        .Add("Vertical", &Label::Vertical)
        .Add("Wrap", &Label::Wrap)
        .Add("ShrinkToFit", &Label::ShrinkToFit)
        .Add("MinimumSize", &Label::MinimumSize)
        .Add("LineSpacing", &Label::LineSpacing)
        .Add("OutlineWidth", &Label::OutlineWidth)
        .Add("OutlineColor", &Label::OutlineColor)
        .AddSetter<Color>("GradientBottom",
                          [](Label& label, Color value) {
                              // The end not set yet takes the Tint of this moment; a Tint set
                              // later does not reach it.
                              label.Gradient = QuadColors(value, label.Gradient ? label.Gradient->Top : label.Tint);
                          })
        .AddSetter<Color>("GradientTop",
                          [](Label& label, Color value) {
                              label.Gradient = QuadColors(label.Gradient ? label.Gradient->Bottom : label.Tint, value);
                          })
        .Add("RichText", &Label::RichText);
}

Label::Label() {
    // Text rarely takes the pointer; a button's label lets the press through to the button's image.
    RaycastTarget = false;
}

bool Label::CacheKey::operator==(const CacheKey& other) const {
    return Text == other.Text && Font == other.Font && FontSize == other.FontSize && Horizontal == other.Horizontal &&
           Vertical == other.Vertical && Wrap == other.Wrap && ShrinkToFit == other.ShrinkToFit &&
           RichText == other.RichText && MinimumSize == other.MinimumSize && LineSpacing == other.LineSpacing &&
           OutlineWidth == other.OutlineWidth && Tint == other.Tint &&
           LabelDetail::SameColors(Gradient, other.Gradient) && Box == other.Box &&
           PixelsPerUnit == other.PixelsPerUnit;
}

std::string Label::PlainText() const {
    return RichText ? ParseRichText(Text).Plain : Text;
}

TextStyle Label::Style() const {
    TextStyle style;
    style.Typeface = FontLibrary::Instance().Get(Font);
    style.Size = FontSize;
    style.Tint = DrawColor();
    if (Gradient) {
        // The gradient replaces the tint for untagged text, so StateTint has to be multiplied in
        // here too, or a disabled control's label would keep its full colours.
        style.Gradient = QuadColors(Gradient->Bottom * StateTint, Gradient->Top * StateTint);
    }
    style.Horizontal = Horizontal;
    style.Vertical = Vertical;
    style.Wrap = Wrap;
    style.ShrinkToFit = ShrinkToFit;
    style.MinimumSize = MinimumSize;
    style.LineSpacing = LineSpacing;
    style.OutlineWidth = OutlineWidth;
    style.OutlineColor = OutlineColor;
    style.RichText = RichText;
    return style;
}

// The reference points at the one kept layout, which a later call at another scale or after a
// change overwrites. A change in DrawColor lays the text out again; OutlineColor is not in the key
// and reaches DrawText through the fresh Style that Draw passes.
const TextLayoutResult& Label::LayoutAt(float pixelsPerUnit) {
    CacheKey key{Text,
                 Font,
                 FontSize,
                 static_cast<int>(Horizontal),
                 static_cast<int>(Vertical),
                 Wrap,
                 ShrinkToFit,
                 RichText,
                 MinimumSize,
                 LineSpacing,
                 OutlineWidth,
                 DrawColor(),
                 Gradient,
                 GetRectTransform().LocalRect(),
                 pixelsPerUnit};
    if (_cacheKey && *_cacheKey == key) {
        return _layout;
    }
    _layout = LayoutText(Text, Style(), key.Box, pixelsPerUnit);
    _cacheKey = std::move(key);
    return _layout;
}

const TextLayoutResult& Label::Layout() {
    auto* canvas = GetRectTransform().GetCanvas();
    float scale = canvas ? canvas->ScaleFactor() : 1.0f;
    glm::vec3 ownScale = GetTransform().LossyScale();
    float canvasScale = canvas ? canvas->GetTransform().LocalScale.x : 1.0f;
    // The canvas's own scale is divided out because ScaleFactor already stands for it: factor 2,
    // canvas scale 2 and lossy scale 3 give 2 * 3 / 2 = 3. A flipped element counts by its
    // absolute scale, and a result of zero becomes 1.
    float pixelsPerUnit = canvasScale != 0.0f ? scale * std::abs(ownScale.y / canvasScale) : scale;
    return LayoutAt(pixelsPerUnit > 0.0f ? pixelsPerUnit : 1.0f);
}

std::optional<glm::vec2> Label::PreferredSize() const {
    if (Text.empty()) {
        // Empty text asks for zero size rather than giving no opinion, so MeasureLayout takes this
        // answer and looks at no further graphic.
        return glm::vec2(0.0f);
    }
    auto* canvas = GetRectTransform().GetCanvas();
    float pixelsPerUnit = canvas ? canvas->ScaleFactor() : 1.0f;
    float currentWidth = Wrap ? GetRectTransform().Size().x : 0.0f;
    // Alignment, shrinking and colours hold fixed values here, so changing them keeps the measured
    // size. The width counts only with Wrap on.
    CacheKey key{Text,
                 Font,
                 FontSize,
                 0,
                 0,
                 Wrap,
                 false,
                 RichText,
                 MinimumSize,
                 LineSpacing,
                 OutlineWidth,
                 Color(1.0f),
                 std::nullopt,
                 Engine::Rect{0.0f, 0.0f, currentWidth, 0.0f},
                 pixelsPerUnit};
    if (_preferredKey && *_preferredKey == key) {
        return _preferred;
    }
    _preferredKey = key;
    _preferred = MeasurePreferred(pixelsPerUnit);
    return _preferred;
}

glm::vec2 Label::MeasurePreferred(float pixelsPerUnit) const {
    TextStyle style = Style();
    style.ShrinkToFit = false;
    float width = LabelDetail::Unbounded;
    if (Wrap) {
        float current = GetRectTransform().Size().x;
        // A label that has no width yet is measured unwrapped instead of being broken at zero.
        width = current > 0.0f ? current : LabelDetail::Unbounded;
    }
    style.Wrap = Wrap && width < LabelDetail::Unbounded;
    auto unwrapped =
        LayoutText(Text, style, {0.0f, 0.0f, LabelDetail::Unbounded, LabelDetail::Unbounded}, pixelsPerUnit);
    if (!style.Wrap || unwrapped.Extent.x <= width) {
        return unwrapped.Extent;
    }
    auto wrapped = LayoutText(Text, style, {0.0f, 0.0f, width, LabelDetail::Unbounded}, pixelsPerUnit);
    // Width comes from one layout and height from the other: a text 500 wide in a label 300 wide
    // asks for 500 by the height of its lines at 300, so it can still grow when room appears.
    return {unwrapped.Extent.x, wrapped.Extent.y};
}

bool Label::HitTest(glm::vec2 localPoint) const {
    return GetRectTransform().LocalRect().Contains(localPoint);
}

void Label::Draw(UiDrawContext& context) {
    if (Text.empty()) {
        return;
    }
    const auto& layout = LayoutAt(context.PixelsPerUnit);
    DrawText(context.Batch, layout, Style());
}

}  // namespace Zentor::Engine
