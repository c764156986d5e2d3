/*
 * Gathers flat quads, glyphs, nine-part frames and partial fills into one vertex list, to be drawn
 * in few calls. The draw methods pick a texture, build coloured vertices and pass convex polygons
 * to AddPolygon, which transforms, clips and cuts them into triangles. Flush sends the list when
 * the texture or material changes and at End, so shapes appear in the order they were asked for.
 * Clips and transforms are applied to the vertices here, so changing them needs no flush. Drawing
 * belongs between Begin and End, and borrowed textures and materials have to live until the flush.
 */
#include "engine/render/SpriteBatch.h"

#include <GLES3/gl3.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <glm/gtc/constants.hpp>
#include <glm/gtc/type_ptr.hpp>

#include "engine/render/Renderer.h"
#include "engine/render/Shader.h"
#include "engine/render/Texture.h"
#include "engine/render/VertexArray.h"
#include "foundation/errors/Exceptions.h"

namespace Zentor::Engine {

namespace SpriteBatchDetail {

BatchVertex Lerp(const BatchVertex& from, const BatchVertex& to, float amount) {
    BatchVertex result;
    result.Position = glm::mix(from.Position, to.Position, amount);
    result.TexCoord = glm::mix(from.TexCoord, to.TexCoord, amount);
    result.Mode = from.Mode;
    result.Color = glm::u8vec4(glm::round(glm::mix(glm::vec4(from.Color), glm::vec4(to.Color), amount)));
    return result;
}

/// Keeps the part of a convex polygon on the inner side of one edge of the clip rectangle.
std::vector<BatchVertex> ClipEdge(const std::vector<BatchVertex>& polygon, int axis, float limit, bool keepBelow) {
    std::vector<BatchVertex> kept;
    auto inside = [&](const BatchVertex& vertex) {
        return keepBelow ? vertex.Position[axis] <= limit : vertex.Position[axis] >= limit;
    };
    for (std::size_t index = 0; index < polygon.size(); ++index) {
        const BatchVertex& current = polygon[index];
        const BatchVertex& next = polygon[(index + 1) % polygon.size()];
        bool currentInside = inside(current);
        if (currentInside) {
            kept.push_back(current);
        }
        if (currentInside != inside(next)) {
            // The two ends lie on different sides of the limit, so span can't be zero. An edge
            // from x = 10 to 30 cut at 15 gives (15 - 10) / 20 = 0.25.
            float span = next.Position[axis] - current.Position[axis];
            kept.push_back(Lerp(current, next, (limit - current.Position[axis]) / span));
        }
    }
    return kept;
}

/// Where a ray from the centre of rect at angle (radians, 0 right, counter-clockwise) leaves it.
glm::vec2 RectBoundary(const Rect& rect, float angle) {
    glm::vec2 centre(rect.X + rect.Width * 0.5f, rect.Y + rect.Height * 0.5f);
    glm::vec2 direction(std::cos(angle), std::sin(angle));
    // How far the ray goes before it meets the left or right side, and then the top or bottom; the
    // nearer wins. For a 200 by 100 rectangle at 45 degrees these are about 141 and 71, so it
    // leaves through the top, (50, 50) from the centre. The huge value stands for sides parallel
    // to the ray.
    float scaleX = std::abs(direction.x) > 1e-6f ? rect.Width * 0.5f / std::abs(direction.x) : 1e30f;
    float scaleY = std::abs(direction.y) > 1e-6f ? rect.Height * 0.5f / std::abs(direction.y) : 1e30f;
    return centre + direction * std::min(scaleX, scaleY);
}

}  // namespace SpriteBatchDetail

// Rectangles that just touch count as apart and give zero size. {0, 0, 100, 50} and {60, 20, 100,
// 100} meet in {60, 20, 40, 30}.
Rect Rect::Intersect(const Rect& other) const {
    float left = std::max(X, other.X);
    float bottom = std::max(Y, other.Y);
    float right = std::min(Right(), other.Right());
    float top = std::min(Top(), other.Top());
    if (right <= left || top <= bottom) {
        return {left, bottom, 0.0f, 0.0f};
    }
    return {left, bottom, right - left, top - bottom};
}

SpriteBatch::SpriteBatch(Renderer& renderer) : _renderer(renderer) {
    _defaultMaterial = std::make_shared<Material>("UI");
    // The one-float Mode travels in the slot that meshes use for normals. Colour bytes are
    // normalised, so 255 arrives as 1.0.
    auto objects = CreateVertexArray(sizeof(BatchVertex),
                                     {
                                         {VertexSlot::Position, 2, GL_FLOAT, false, offsetof(BatchVertex, Position)},
                                         {VertexSlot::Normal, 1, GL_FLOAT, false, offsetof(BatchVertex, Mode)},
                                         {VertexSlot::TexCoord, 2, GL_FLOAT, false, offsetof(BatchVertex, TexCoord)},
                                         {VertexSlot::Color, 4, GL_UNSIGNED_BYTE, true, offsetof(BatchVertex, Color)},
                                     });
    _vertexArray = objects.VertexArray;
    _vertexBuffer = objects.VertexBuffer;
    _indexBuffer = objects.IndexBuffer;
    glBindVertexArray(0);
}

SpriteBatch::~SpriteBatch() {
    glDeleteVertexArrays(1, &_vertexArray);
    glDeleteBuffers(1, &_vertexBuffer);
    glDeleteBuffers(1, &_indexBuffer);
}

// Resets clips, material, texture, alpha and transform, so these don't carry over from the last
// round, and settings made before Begin are lost.
void SpriteBatch::Begin(const glm::mat4& viewProjection) {
    if (_begun) {
        throw Commons::InvalidOperationException("The sprite batch has already begun.");
    }
    _begun = true;
    _viewProjection = viewProjection;
    _drawCalls = 0;
    _clips.clear();
    _material = nullptr;
    _texture = nullptr;
    _alpha = 1.0f;
    _transform = glm::mat3(1.0f);
    _transformed = false;
}

void SpriteBatch::End() {
    Flush();
    _begun = false;
}

void SpriteBatch::PushClip(const Rect& rect) {
    // A nested clip can shrink the area but not widen it, so the top of the stack alone describes
    // what is visible.
    _clips.push_back(_clips.empty() ? rect : _clips.back().Intersect(rect));
}

void SpriteBatch::PopClip() {
    if (_clips.empty()) {
        throw Commons::InvalidOperationException("PopClip without a matching PushClip.");
    }
    _clips.pop_back();
}

void SpriteBatch::SetMaterial(Material* material) {
    if (material != _material) {
        // What is waiting was meant for the old material and has to go out before the switch.
        Flush();
        _material = material;
    }
}

void SpriteBatch::UseTexture(const Texture* texture) {
    if (!_begun) {
        throw Commons::InvalidOperationException("Call Begin before drawing with the sprite batch.");
    }
    if (texture != _texture) {
        Flush();
        _texture = texture;
    }
}

BatchVertex SpriteBatch::MakeVertex(glm::vec2 position, glm::vec2 texCoord, float mode, const Rect& rect,
                                    const QuadColors& colors) const {
    // 0 at the bottom of rect, 1 at the top: y = 125 in a rectangle from 100 to 150 gives 0.5, an
    // even mix. Callers pass the rectangle of the whole shape, so the pieces of a frame or fill
    // share one gradient.
    float height = rect.Height != 0.0f ? (position.y - rect.Y) / rect.Height : 0.0f;
    Color color = glm::mix(colors.Bottom, colors.Top, glm::clamp(height, 0.0f, 1.0f));
    color.a *= _alpha;
    return {position, mode, texCoord, ToBytes(color)};
}

void SpriteBatch::SetTransform(const glm::mat3& transform) {
    _transform = transform;
    _transformed = transform != glm::mat3(1.0f);
}

void SpriteBatch::AddPolygon(std::span<BatchVertex> polygon) {
    std::vector<BatchVertex> clipped(polygon.begin(), polygon.end());
    // The transform comes before clipping, so clip rectangles are in the space after it and don't
    // turn with the shape.
    if (_transformed) {
        for (auto& vertex : clipped) {
            vertex.Position = glm::vec2(_transform * glm::vec3(vertex.Position, 1.0f));
        }
    }
    if (!_clips.empty()) {
        const Rect& clip = _clips.back();
        clipped = SpriteBatchDetail::ClipEdge(clipped, 0, clip.X, false);
        clipped = SpriteBatchDetail::ClipEdge(clipped, 0, clip.Right(), true);
        clipped = SpriteBatchDetail::ClipEdge(clipped, 1, clip.Y, false);
        clipped = SpriteBatchDetail::ClipEdge(clipped, 1, clip.Top(), true);
    }
    if (clipped.size() < 3) {
        return;
    }
    auto base = static_cast<std::uint32_t>(_vertices.size());
    _vertices.insert(_vertices.end(), clipped.begin(), clipped.end());
    // A fan from the first corner works because a convex polygon stays convex when clipped. Four
    // corners give (0, 1, 2) and (0, 2, 3), counted from base.
    for (std::uint32_t corner = 1; corner + 1 < clipped.size(); ++corner) {
        _indices.insert(_indices.end(), {base, base + corner, base + corner + 1});
    }
}

void SpriteBatch::AddRect(const Rect& rect, const Rect& uv, float mode, const QuadColors& colors,
                          const Rect& colorRect) {
    if (rect.Width <= 0.0f || rect.Height <= 0.0f) {
        return;
    }
    std::array<BatchVertex, 4> corners = {
        MakeVertex({rect.X, rect.Y}, {uv.X, uv.Y}, mode, colorRect, colors),
        MakeVertex({rect.X, rect.Top()}, {uv.X, uv.Top()}, mode, colorRect, colors),
        MakeVertex({rect.Right(), rect.Top()}, {uv.Right(), uv.Top()}, mode, colorRect, colors),
        MakeVertex({rect.Right(), rect.Y}, {uv.Right(), uv.Y}, mode, colorRect, colors),
    };
    AddPolygon(corners);
}

void SpriteBatch::DrawQuad(const Rect& rect, const Texture* texture, const QuadColors& colors, const Rect& uv) {
    UseTexture(texture);
    AddRect(rect, uv, 0.0f, colors, rect);
}

void SpriteBatch::DrawGlyph(const Rect& rect, const Texture& atlas, const Rect& uv, const QuadColors& colors) {
    UseTexture(&atlas);
    AddRect(rect, uv, 1.0f, colors, rect);
}

void SpriteBatch::DrawSliced(const Rect& rect, const Texture& texture, const SliceBorders& borders,
                             const QuadColors& colors, float pixelsPerUnit, bool fillCenter, const Rect& uv) {
    UseTexture(&texture);
    // Borders are given in pixels: with pixelsPerUnit at 2, a border of 16 is 8 units wide. Zero
    // or less counts as 1.
    float unitsPerPixel = pixelsPerUnit > 0.0f ? 1.0f / pixelsPerUnit : 1.0f;
    float left = borders.Left * unitsPerPixel;
    float right = borders.Right * unitsPerPixel;
    float bottom = borders.Bottom * unitsPerPixel;
    float top = borders.Top * unitsPerPixel;
    // A rectangle narrower than its borders squeezes them in proportion instead of folding them over.
    if (left + right > rect.Width && left + right > 0.0f) {
        // Borders of 10 and 10 in a width of 15 are scaled by 0.75 to 7.5 each, leaving no width
        // for the middle column, which AddRect then skips.
        float squeeze = rect.Width / (left + right);
        left *= squeeze;
        right *= squeeze;
    }
    if (bottom + top > rect.Height && bottom + top > 0.0f) {
        float squeeze = rect.Height / (bottom + top);
        bottom *= squeeze;
        top *= squeeze;
    }
    const float xs[4] = {rect.X, rect.X + left, rect.Right() - right, rect.Right()};
    const float ys[4] = {rect.Y, rect.Y + bottom, rect.Top() - top, rect.Top()};
    auto width = static_cast<float>(texture.Width());
    auto height = static_cast<float>(texture.Height());
    // Texture positions use the unsqueezed borders, so a squeezed border shows its full picture at
    // a smaller size. Borders of 16 in a 64-wide texture with uv from 0 to 1 cut at 0.25 and 0.75.
    const float us[4] = {uv.X, uv.X + borders.Left / width, uv.Right() - borders.Right / width, uv.Right()};
    const float vs[4] = {uv.Y, uv.Y + borders.Bottom / height, uv.Top() - borders.Top / height, uv.Top()};
    for (int row = 0; row < 3; ++row) {
        for (int column = 0; column < 3; ++column) {
            if (row == 1 && column == 1 && !fillCenter) {
                continue;
            }
            Rect piece{xs[column], ys[row], xs[column + 1] - xs[column], ys[row + 1] - ys[row]};
            Rect pieceUv{us[column], vs[row], us[column + 1] - us[column], vs[row + 1] - vs[row]};
            AddRect(piece, pieceUv, 0.0f, colors, rect);
        }
    }
}

void SpriteBatch::DrawFilled(const Rect& rect, const Texture* texture, const FillSettings& fill,
                             const QuadColors& colors, const Rect& uv) {
    UseTexture(texture);
    float amount = std::clamp(fill.Amount, 0.0f, 1.0f);
    if (amount <= 0.0f || rect.Width <= 0.0f || rect.Height <= 0.0f) {
        return;
    }
    if (fill.Method != FillMethod::Radial360) {
        bool horizontal = fill.Method == FillMethod::Horizontal;
        // Origin 1 fills from the right or the top. A quarter fill of a rectangle from x = 0 to
        // 200 then shows 150 to 200, with uv from 0.75 to 1, so the picture is uncovered rather
        // than shrunk.
        bool fromFar = fill.Origin == 1;
        Rect shown = rect;
        Rect shownUv = uv;
        if (horizontal) {
            shown.Width *= amount;
            shownUv.Width *= amount;
            if (fromFar) {
                shown.X = rect.Right() - shown.Width;
                shownUv.X = uv.Right() - shownUv.Width;
            }
        } else {
            shown.Height *= amount;
            shownUv.Height *= amount;
            if (fromFar) {
                shown.Y = rect.Top() - shown.Height;
                shownUv.Y = uv.Top() - shownUv.Height;
            }
        }
        AddRect(shown, shownUv, 0.0f, colors, rect);
        return;
    }
    // Origins 0 to 3 start at the bottom, left, top and right. Angles grow counter-clockwise, so a
    // clockwise fill sweeps negative.
    const float startAngles[4] = {-glm::half_pi<float>(), glm::pi<float>(), glm::half_pi<float>(), 0.0f};
    float start = startAngles[std::clamp(fill.Origin, 0, 3)];
    float sweep = glm::two_pi<float>() * amount * (fill.Clockwise ? -1.0f : 1.0f);
    glm::vec2 centre(rect.X + rect.Width * 0.5f, rect.Y + rect.Height * 0.5f);
    auto texCoordAt = [&](glm::vec2 position) {
        glm::vec2 fraction((position.x - rect.X) / rect.Width, (position.y - rect.Y) / rect.Height);
        return glm::vec2(uv.X + fraction.x * uv.Width, uv.Y + fraction.y * uv.Height);
    };
    // Slices no wider than a rectangle's corner-to-corner angle could be, so each is one triangle of the pie.
    int slices = std::max(1, static_cast<int>(std::ceil(std::abs(sweep) / (glm::pi<float>() / 16.0f))));
    for (int slice = 0; slice < slices; ++slice) {
        // Both angles come from the slice number rather than a running sum, so neighbouring slices
        // share exactly the same edge and leave no gap. A quarter fill sweeps pi / 2 and has 8
        // slices, a full one 32.
        float from = start + sweep * static_cast<float>(slice) / static_cast<float>(slices);
        float to = start + sweep * static_cast<float>(slice + 1) / static_cast<float>(slices);
        glm::vec2 first = SpriteBatchDetail::RectBoundary(rect, from);
        glm::vec2 second = SpriteBatchDetail::RectBoundary(rect, to);
        std::array<BatchVertex, 3> triangle = {
            MakeVertex(centre, texCoordAt(centre), 0.0f, rect, colors),
            MakeVertex(first, texCoordAt(first), 0.0f, rect, colors),
            MakeVertex(second, texCoordAt(second), 0.0f, rect, colors),
        };
        AddPolygon(triangle);
    }
}

void SpriteBatch::Flush() {
    if (_indices.empty()) {
        return;
    }
    Material& material = _material != nullptr ? *_material : *_defaultMaterial;
    RenderState state = material.State;
    if (_material == nullptr) {
        // Without a material from the caller, the batch blends by alpha and ignores depth,
        // whatever the default material's own state says.
        state = {BlendMode::Alpha, CullMode::Off, false, false};
    }
    // Pie slices wind either way; flat UI has no back to hide.
    state.Cull = CullMode::Off;
    _renderer.ApplyState(state);
    MaterialProperties textureOnly;
    if (_texture != nullptr) {
        // The batch's texture is borrowed; the property holds a non-owning reference for this draw only.
        textureOnly.SetTexture("_MainTex",
                               std::shared_ptr<Texture>(std::shared_ptr<Texture>(), const_cast<Texture*>(_texture)));
    }
    const Shader& shader = *material.GetShader();
    // The texture goes in as an override, so it wins over the material's _MainTex; with no batch
    // texture, the material's own is looked up. This call also makes the program current, which
    // the uniform below needs.
    _renderer.BindProperties(shader, &material.Properties, &textureOnly);
    glUniformMatrix4fv(shader.Uniform("u_ViewProjection"), 1, GL_FALSE, glm::value_ptr(_viewProjection));
    // The index buffer binding belongs to the vertex array, so the array is bound before the index
    // data is uploaded.
    glBindVertexArray(_vertexArray);
    glBindBuffer(GL_ARRAY_BUFFER, _vertexBuffer);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(_vertices.size() * sizeof(BatchVertex)), _vertices.data(),
                 GL_STREAM_DRAW);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(_indices.size() * sizeof(std::uint32_t)),
                 _indices.data(), GL_STREAM_DRAW);
    glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(_indices.size()), GL_UNSIGNED_INT, nullptr);
    glBindVertexArray(0);
    _renderer.CountDraw(static_cast<std::int64_t>(_indices.size() / 3));
    ++_drawCalls;
    // Emptied together: new indices count from the size of the vertex list, so clearing just one
    // of the two would make them point at the wrong vertices.
    _vertices.clear();
    _indices.clear();
}

}  // namespace Zentor::Engine
