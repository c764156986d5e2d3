// Graphic: a UI element that draws something into its rectangle and can be hit by the pointer.
//
// UiImage (a sprite: whole, nine-sliced or partly filled), TextureImage (any texture, a render texture too) and Label
// derive from it. The canvas draws graphics in hierarchy order, parents before children and siblings in order, so a
// later sibling covers an earlier one; the pointer hits the topmost graphic whose RaycastTarget is on.
#pragma once

#include <memory>
#include <optional>
#include <string>

#include <glm/mat3x3.hpp>
#include <glm/vec2.hpp>

#include "engine/core/Fields.h"
#include "engine/render/Color.h"
#include "engine/render/Material.h"
#include "engine/render/SpriteBatch.h"
#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"

namespace Zentor::Engine {

class RectTransform;
class Canvas;

/// What a graphic draws with: the canvas's batch in the canvas root's units, already placed at the element (its
/// pivot at (0, 0), turned and scaled with it) and clipped by the clip areas above.
struct UiDrawContext {
    SpriteBatch& Batch;
    /// Screen pixels per unit of the element's own space now: what text is rasterised at.
    float PixelsPerUnit = 1.0f;
    /// The opacity of the groups above, already applied by the batch.
    float Alpha = 1.0f;
};

class Graphic : public Component {
public:
    /// "Color", "RaycastTarget", "Shader" (gives the graphic its own material with that shader), for the
    /// Describe of each kind of graphic.
    template <class T>
    static void DescribeGraphic(Fields<T>& fields) {
        fields.Add("Color", &T::Tint)
            .Add("RaycastTarget", &T::RaycastTarget)
            .template AddSetter<std::string>("Shader", [](T& graphic, const std::string& shader) {
                graphic.CustomMaterial = MaterialForShader(shader);
            });
    }

    /// The tint the game sets; multiplies the picture.
    Color Tint{1.0f};
    /// Whether the pointer can hit it.
    bool RaycastTarget = true;
    /// Its own material (a UI shader with values of its own); null draws with the batch's default. Graphics with
    /// the same material batch together.
    std::shared_ptr<Material> CustomMaterial;
    /// Set by buttons and other controls to show pressed or disabled; multiplies Tint. Not for game code.
    Color StateTint{1.0f};

    RectTransform& GetRectTransform() const;
    /// The tint to draw with: Tint times StateTint.
    Color DrawColor() const { return Tint * StateTint; }

    /// Whether a point in the element's local space (pivot at 0) hits it.
    virtual bool HitTest(glm::vec2 localPoint) const;
    /// Draws into the rectangle; called by the canvas.
    virtual void Draw(UiDrawContext& context) = 0;
    /// The size it would like to have for layout groups and size fitters; none when it has no opinion.
    virtual std::optional<glm::vec2> PreferredSize() const { return std::nullopt; }

protected:
    void OnCreated() override;

private:
    /// A UI material with the library's shader of that name; FormatException for an unknown one.
    static std::shared_ptr<Material> MaterialForShader(const std::string& shader);

    mutable Handle<RectTransform> _rect;
};

/// A clip area: nothing below its object draws or takes the pointer outside its rectangle (scroll view viewports).
class ClipArea : public Component {
public:
    /// "Softness".
    static void Describe(Fields<ClipArea>& fields) { fields.Add("Softness", &ClipArea::Softness); }

    /// Extra room around the rectangle, in units, that still shows.
    float Softness = 0.0f;
};

}  // namespace Zentor::Engine
