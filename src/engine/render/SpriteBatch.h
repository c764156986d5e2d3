// The 2D path: UI images, panels and text as textured quads, gathered into as few draws as textures allow.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <vector>

#include <boost/describe/enum.hpp>

#include <glm/mat3x3.hpp>
#include <glm/mat4x4.hpp>
#include <glm/vec2.hpp>
#include <glm/vec4.hpp>

#include "engine/render/Color.h"
#include "engine/render/Material.h"

namespace Zentor::Engine {

class Renderer;
class Texture;

/// An axis-aligned rectangle from its bottom-left corner, in the batch's units.
struct Rect {
    float X = 0.0f;
    float Y = 0.0f;
    float Width = 0.0f;
    float Height = 0.0f;

    float Right() const { return X + Width; }
    float Top() const { return Y + Height; }
    bool Contains(glm::vec2 point) const {
        return point.x >= X && point.x <= Right() && point.y >= Y && point.y <= Top();
    }
    /// The overlap of two rectangles; empty (zero size) when they don't meet.
    Rect Intersect(const Rect& other) const;
    bool operator==(const Rect&) const = default;
};

/// A tint, or a vertical gradient from bottom to top; either multiplies the texture.
struct QuadColors {
    Color Bottom{1.0f};
    Color Top{1.0f};

    QuadColors() = default;
    // Implicit: a single tint is a gradient of one colour.
    QuadColors(const Color& tint) : Bottom(tint), Top(tint) {}
    QuadColors(const Color& bottom, const Color& top) : Bottom(bottom), Top(top) {}
};

/// How a filled image shows a part of itself: a bar that grows from one side, or a pie that sweeps around.
enum class FillMethod { Horizontal, Vertical, Radial360 };
BOOST_DESCRIBE_ENUM(FillMethod, Horizontal, Vertical, Radial360)
/// Where the fill starts: for bars 0 left or bottom and 1 right or top; for pies 0 bottom, 1 left, 2 top, 3 right.
struct FillSettings {
    FillMethod Method = FillMethod::Horizontal;
    float Amount = 1.0f;
    int Origin = 0;
    bool Clockwise = true;
};

/// Borders of a nine-sliced picture in texture pixels: left, bottom, right, top. The corners keep their size, the
/// edges stretch one way and the middle both ways.
struct SliceBorders {
    float Left = 0.0f;
    float Bottom = 0.0f;
    float Right = 0.0f;
    float Top = 0.0f;
};

struct BatchVertex {
    glm::vec2 Position;
    /// 0 samples the texture's colour; 1 takes coverage from its red channel (glyphs).
    float Mode;
    glm::vec2 TexCoord;
    glm::u8vec4 Color;
};

/// Collects quads between `Begin` and `End` and draws them in order. A new texture, material or clip between two
/// quads starts a new draw; clipping is done on the vertices, so clipped quads still batch together.
class SpriteBatch {
public:
    explicit SpriteBatch(Renderer& renderer);
    ~SpriteBatch();
    SpriteBatch(const SpriteBatch&) = delete;
    SpriteBatch& operator=(const SpriteBatch&) = delete;

    /// Starts a batch with the projection from batch units to clip space: for an overlay canvas an orthographic
    /// projection of its size, for a canvas in the world the camera's view-projection times the canvas transform.
    /// Draws into whatever target and viewport the renderer has bound.
    void Begin(const glm::mat4& viewProjection);
    void End();

    /// Limits what follows to the rectangle (inside any outer one) until the matching `PopClip`.
    void PushClip(const Rect& rect);
    void PopClip();

    /// A material of the caller's own (a UI shader with its own values) for what follows; null for the default.
    void SetMaterial(Material* material);
    /// Multiplies every colour that follows, for group fading; 1 for none.
    void SetAlpha(float alpha) { _alpha = alpha; }
    /// Places what follows with a 2D affine transform (a moved, turned or scaled element) before clipping, so that
    /// turned quads still batch with the rest; identity for none. Clip rectangles stay in batch units.
    void SetTransform(const glm::mat3& transform);

    void DrawQuad(const Rect& rect, const Texture* texture, const QuadColors& colors = {},
                  const Rect& uv = {0.0f, 0.0f, 1.0f, 1.0f});
    /// A nine-sliced picture; pixelsPerUnit scales the borders, which shrink together when the rectangle is smaller
    /// than they are.
    /// uv picks the part of the texture that is sliced (a picture in an atlas).
    void DrawSliced(const Rect& rect, const Texture& texture, const SliceBorders& borders,
                    const QuadColors& colors = {}, float pixelsPerUnit = 1.0f, bool fillCenter = true,
                    const Rect& uv = {0.0f, 0.0f, 1.0f, 1.0f});
    /// A partly shown picture (bars, cooldown pies).
    void DrawFilled(const Rect& rect, const Texture* texture, const FillSettings& fill, const QuadColors& colors = {},
                    const Rect& uv = {0.0f, 0.0f, 1.0f, 1.0f});
    /// A glyph from a single-channel atlas.
    void DrawGlyph(const Rect& rect, const Texture& atlas, const Rect& uv, const QuadColors& colors);

    /// Draws what has been gathered so far.
    void Flush();

    /// Draws sent since `Begin`.
    int DrawCalls() const { return _drawCalls; }

private:
    void UseTexture(const Texture* texture);
    void AddPolygon(std::span<BatchVertex> polygon);
    BatchVertex MakeVertex(glm::vec2 position, glm::vec2 texCoord, float mode, const Rect& rect,
                           const QuadColors& colors) const;
    void AddRect(const Rect& rect, const Rect& uv, float mode, const QuadColors& colors, const Rect& colorRect);

    Renderer& _renderer;
    std::shared_ptr<Material> _defaultMaterial;
    Material* _material = nullptr;
    const Texture* _texture = nullptr;
    std::vector<Rect> _clips;
    std::vector<BatchVertex> _vertices;
    std::vector<std::uint32_t> _indices;
    glm::mat4 _viewProjection{1.0f};
    glm::mat3 _transform{1.0f};
    bool _transformed = false;
    float _alpha = 1.0f;
    bool _begun = false;
    int _drawCalls = 0;
    std::uint32_t _vertexArray = 0;
    std::uint32_t _vertexBuffer = 0;
    std::uint32_t _indexBuffer = 0;
};

}  // namespace Zentor::Engine
