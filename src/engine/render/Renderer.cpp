/*
 * Turns a camera, its items and its lights into GL calls. Render begins the camera, clears its
 * rectangle, sorts the items it sees into opaque and transparent lists and passes them to Draw one
 * by one. Draw sets state, material values, frame values and lights before the mesh goes out, so
 * its result doesn't hang on the item before it. The later steps share the target size, matrices
 * and camera pointer that BeginCamera stores, so it has to run first. The 2D batch uses the same
 * state and property steps for its own geometry.
 */
#include "engine/render/Renderer.h"

#include <GLES3/gl3.h>

#include <algorithm>
#include <glm/geometric.hpp>
#include <glm/gtc/type_ptr.hpp>
#include <glm/matrix.hpp>

#include "engine/render/Shader.h"
#include "engine/render/Texture.h"
#include "foundation/errors/Exceptions.h"

namespace Zentor::Engine {

namespace RendererDetail {

/// What a property holds when nobody set it: white for the main colour and every texture, zero otherwise.
bool DefaultsToWhite(const std::string& name) {
    return name == "_Color" || name == "_TintColor";
}

const MaterialValue* FindIn(const MaterialProperties* properties, const std::string& name) {
    if (properties == nullptr) {
        return nullptr;
    }
    auto found = properties->Values().find(name);
    return found == properties->Values().end() ? nullptr : &found->second;
}

// Takes the first value stored as the wanted type, overrides before material. A value of another
// type is passed over, not converted: with _Color a float in the overrides and a vec4 in the
// material, a vec4 lookup finds the material's.
template <typename T>
const T* FindKind(const MaterialProperties* overrides, const MaterialProperties* material, const std::string& name) {
    for (const MaterialProperties* source : {overrides, material}) {
        if (const MaterialValue* value = FindIn(source, name)) {
            if (const T* typed = std::get_if<T>(value)) {
                return typed;
            }
        }
    }
    return nullptr;
}

}  // namespace RendererDetail

Renderer::Renderer() {
    _white = Texture::Solid({255, 255, 255, 255});
    glGenVertexArrays(1, &_emptyVertexArray);
}

Renderer::~Renderer() {
    glDeleteVertexArrays(1, &_emptyVertexArray);
}

std::string Renderer::DriverName() const {
    const auto* name = reinterpret_cast<const char*>(glGetString(GL_RENDERER));
    return name == nullptr ? std::string() : std::string(name);
}

// Also switches _targetSize, by which camera rectangles, projections and ReadPixels are measured.
// A new window size therefore takes effect when the window is next bound. The viewport is left for
// the caller to set.
void Renderer::BindTarget(const RenderTexture* target) {
    glBindFramebuffer(GL_FRAMEBUFFER, target != nullptr ? target->Framebuffer() : 0);
    _targetSize = target != nullptr ? target->Size() : _windowSize;
}

void Renderer::SetViewport(glm::ivec4 rect) {
    glViewport(rect.x, rect.y, rect.z, rect.w);
}

void Renderer::SetScissor(const std::optional<glm::ivec4>& rect) {
    if (!rect) {
        glDisable(GL_SCISSOR_TEST);
        return;
    }
    glEnable(GL_SCISSOR_TEST);
    // GL rejects a negative width or height and keeps the previous rectangle, so such a size is
    // cut to zero, which lets nothing through.
    glScissor(rect->x, rect->y, std::max(rect->z, 0), std::max(rect->w, 0));
}

void Renderer::ApplyState(const RenderState& state, bool mirrored) {
    if (state.DepthTest) {
        glEnable(GL_DEPTH_TEST);
        // Less-or-equal lets a second pass over the same surface, at equal depth, still show.
        glDepthFunc(GL_LEQUAL);
    } else {
        glDisable(GL_DEPTH_TEST);
    }
    glDepthMask(state.DepthWrite ? GL_TRUE : GL_FALSE);
    if (state.Cull == CullMode::Off) {
        glDisable(GL_CULL_FACE);
    } else {
        glEnable(GL_CULL_FACE);
        glCullFace(state.Cull == CullMode::Back ? GL_BACK : GL_FRONT);
    }
    // Triangles are clockwise from the front; a mirroring transform (negative scale) turns them around.
    glFrontFace(mirrored ? GL_CCW : GL_CW);
    switch (state.Blend) {
        case BlendMode::Opaque:
            glDisable(GL_BLEND);
            break;
        case BlendMode::Alpha:
            glEnable(GL_BLEND);
            // The separate alpha factors make the target's alpha build up as coverage: 0.5 drawn
            // over 0.5 gives 0.5 + 0.5 * 0.5 = 0.75. With the colour factors it would stay at 0.5.
            glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
            break;
        case BlendMode::Additive:
            glEnable(GL_BLEND);
            glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE, GL_ZERO, GL_ONE);
            break;
        case BlendMode::Premultiplied:
            glEnable(GL_BLEND);
            glBlendFunc(GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
            break;
    }
}

void Renderer::BindProperties(const Shader& shader, const MaterialProperties* material,
                              const MaterialProperties* overrides) {
    using namespace RendererDetail;
    // glUniform calls write to the program in use, so this comes before them and before the
    // uniforms that callers set after this method returns.
    glUseProgram(shader.Program());
    int unit = 0;
    for (const ShaderProperty& property : shader.Properties()) {
        const std::string& name = property.Name;
        switch (property.Type) {
            case GL_SAMPLER_2D: {
                std::shared_ptr<Texture> texture;
                // An entry that is present but null still ends this lookup: a null override hides
                // the material's texture, and the search goes on with the globals and then white.
                if (const auto* own = FindKind<std::shared_ptr<Texture>>(overrides, material, name)) {
                    texture = *own;
                }
                if (!texture) {
                    texture = Globals.FindTexture(name);
                }
                if (!texture) {
                    texture = ShaderGlobals::Shared().FindTexture(name);
                }
                glActiveTexture(GL_TEXTURE0 + unit);
                glBindTexture(GL_TEXTURE_2D, texture ? texture->Handle() : _white->Handle());
                glUniform1i(property.Location, unit);
                ++unit;
                break;
            }
            case GL_FLOAT:
            case GL_INT:
            case GL_BOOL: {
                // Numbers are looked up as floats whatever the uniform's type. The cast cuts off
                // the fraction, so 2.7 reaches an int as 2 and 0.5 reaches a bool as 0, which is
                // false.
                const float* own = FindKind<float>(overrides, material, name);
                float value =
                    own != nullptr ? *own : Globals.FindFloat(name).value_or(ShaderGlobals::Shared().GetFloat(name));
                if (property.Type == GL_FLOAT) {
                    glUniform1f(property.Location, value);
                } else {
                    glUniform1i(property.Location, static_cast<int>(value));
                }
                break;
            }
            case GL_FLOAT_VEC2:
            case GL_FLOAT_VEC3:
            case GL_FLOAT_VEC4: {
                const glm::vec4* own = FindKind<glm::vec4>(overrides, material, name);
                glm::vec4 fallback = DefaultsToWhite(name) ? glm::vec4(1.0f) : glm::vec4(0.0f);
                glm::vec4 value = own != nullptr ? *own
                                                 : Globals.FindVector(name).value_or(
                                                       ShaderGlobals::Shared().FindVector(name).value_or(fallback));
                if (property.Type == GL_FLOAT_VEC2) {
                    glUniform2fv(property.Location, 1, glm::value_ptr(value));
                } else if (property.Type == GL_FLOAT_VEC3) {
                    glUniform3fv(property.Location, 1, glm::value_ptr(value));
                } else {
                    glUniform4fv(property.Location, 1, glm::value_ptr(value));
                }
                break;
            }
            case GL_FLOAT_MAT4: {
                const glm::mat4* own = FindKind<glm::mat4>(overrides, material, name);
                glm::mat4 value = own != nullptr
                                      ? *own
                                      : Globals.FindMatrix(name).value_or(
                                            ShaderGlobals::Shared().FindMatrix(name).value_or(glm::mat4(1.0f)));
                glUniformMatrix4fv(property.Location, 1, GL_FALSE, glm::value_ptr(value));
                break;
            }
            default:
                break;
        }
    }
}

void Renderer::CountDraw(std::int64_t triangles) {
    _stats.DrawCalls += 1;
    _stats.Triangles += triangles;
}

// Keeps a pointer to the camera but copies its matrices. The camera has to outlive the draws that
// follow, and moving it between them changes the position sent to shaders but not the view. The
// target is bound first because the rectangle and projection are worked out from its size.
void Renderer::BeginCamera(const Camera& camera) {
    _camera = &camera;
    BindTarget(camera.Target.get());
    glm::ivec4 rect = camera.PixelRect(_targetSize);
    SetViewport(rect);
    SetScissor(std::nullopt);
    _view = camera.ViewMatrix();
    _projection = camera.ProjectionMatrix(_targetSize);
}

void Renderer::ClearCamera(const Camera& camera) {
    glm::ivec4 rect = camera.PixelRect(_targetSize);
    // Clearing ignores the viewport; the scissor keeps a split-screen camera inside its rectangle.
    SetScissor(rect);
    // glClear obeys the write masks. An earlier transparent item may have left depth writes off,
    // and the depth clear would then do nothing.
    glDepthMask(GL_TRUE);
    glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    switch (camera.Clear) {
        case ClearMode::Color:
            glClearColor(camera.Background.r, camera.Background.g, camera.Background.b, camera.Background.a);
            glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);
            break;
        case ClearMode::Sky:
            glClear(GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);
            DrawSky();
            break;
        case ClearMode::DepthOnly:
            glClear(GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);
            break;
        case ClearMode::Nothing:
            break;
    }
    SetScissor(std::nullopt);
}

void Renderer::DrawSky() {
    auto sky = ShaderLibrary::Instance().Get("Sky");
    ApplyState({BlendMode::Opaque, CullMode::Off, false, false});
    // The sky reads what scenes publish (a sun) like every other shader; its own colours are the renderer's.
    BindProperties(*sky, nullptr, nullptr);
    glm::mat4 inverse = glm::inverse(_projection * _view);
    glUniformMatrix4fv(sky->Uniform("u_InverseViewProjection"), 1, GL_FALSE, glm::value_ptr(inverse));
    glUniform4fv(sky->Uniform("u_SkyTop"), 1, glm::value_ptr(Surroundings.SkyTop));
    glUniform4fv(sky->Uniform("u_SkyHorizon"), 1, glm::value_ptr(Surroundings.SkyHorizon));
    glUniform4fv(sky->Uniform("u_SkyBottom"), 1, glm::value_ptr(Surroundings.SkyBottom));
    // The three vertices have no attributes; the shader is given just their numbers, 0 to 2. The
    // empty array keeps a mesh's buffers out of this draw.
    glBindVertexArray(_emptyVertexArray);
    glDrawArrays(GL_TRIANGLES, 0, 3);
    CountDraw(1);
}

void Renderer::SetFrameUniforms(const Shader& shader) {
    glm::mat4 viewProjection = _projection * _view;
    glUniformMatrix4fv(shader.Uniform("u_ViewProjection"), 1, GL_FALSE, glm::value_ptr(viewProjection));
    glUniformMatrix4fv(shader.Uniform("u_View"), 1, GL_FALSE, glm::value_ptr(_view));
    glm::vec3 cameraPosition = _camera != nullptr ? _camera->Position : glm::vec3(0.0f);
    glUniform3fv(shader.Uniform("u_CameraPosition"), 1, glm::value_ptr(cameraPosition));
    glm::vec4 fog(glm::vec3(Surroundings.FogColor), Surroundings.Fog ? 1.0f : 0.0f);
    glUniform4fv(shader.Uniform("u_FogColor"), 1, glm::value_ptr(fog));
    glUniform2f(shader.Uniform("u_FogRange"), Surroundings.FogStart, Surroundings.FogEnd);
    glUniform3fv(shader.Uniform("u_Ambient"), 1, glm::value_ptr(glm::vec3(Surroundings.Ambient)));
}

// Takes the first MaxLightsPerDraw lights that reach the layer, in the order given. Later ones are
// dropped whatever their distance or strength, so the caller's order matters.
void Renderer::SetLights(const Shader& shader, std::span<const Light> lights, int layer) {
    glm::vec4 vectors[MaxLightsPerDraw];
    glm::vec4 colors[MaxLightsPerDraw];
    int count = 0;
    for (const Light& light : lights) {
        if (count == MaxLightsPerDraw) {
            break;
        }
        // Layer 3 tests bit 1 << 3 = 8 of the mask. A layer outside 0 to 31 has no bit, and
        // shifting by it would be undefined, so such an item takes the lights unfiltered.
        if (layer >= 0 && layer < 32 && (light.CullingMask & (1u << layer)) == 0) {
            continue;
        }
        glm::vec3 color = glm::vec3(light.Tint) * light.Intensity;
        if (light.Type == LightType::Directional) {
            glm::vec3 toLight = -light.Direction;
            // The fourth component tells the kinds apart: 0 for a direction towards the light, 1
            // for a position. A zero direction is passed on unchanged, since normalising it would
            // divide by zero.
            vectors[count] = glm::vec4(glm::length(toLight) > 0.0f ? glm::normalize(toLight) : toLight, 0.0f);
        } else {
            vectors[count] = glm::vec4(light.Position, 1.0f);
        }
        colors[count] = glm::vec4(color, light.Range);
        ++count;
    }
    // Sent even when zero, or the program would keep the count of its previous draw.
    glUniform1i(shader.Uniform("u_LightCount"), count);
    if (count > 0) {
        glUniform4fv(shader.Uniform("u_LightVector"), count, glm::value_ptr(vectors[0]));
        glUniform4fv(shader.Uniform("u_LightColor"), count, glm::value_ptr(colors[0]));
    }
}

void Renderer::Draw(const DrawItem& item) {
    if (item.Geometry == nullptr || item.Surface == nullptr || item.Geometry->Indices().empty()) {
        return;
    }
    const Shader& shader = *item.Surface->GetShader();
    glm::mat3 linear(item.World);
    // A scale of (-1, 1, 1) gives determinant -1 and flips the winding; two negative axes give +1
    // and leave it as it was.
    bool mirrored = glm::determinant(linear) < 0.0f;
    ApplyState(item.Surface->State, mirrored);
    BindProperties(shader, &item.Surface->Properties, item.Overrides);
    SetFrameUniforms(shader);
    SetLights(shader, _lights, item.Layer);
    glUniformMatrix4fv(shader.Uniform("u_Model"), 1, GL_FALSE, glm::value_ptr(item.World));
    // The inverse transpose keeps normals at right angles to surfaces under uneven scale. With
    // scale (2, 1, 1), the normal (1, 1, 0) becomes (0.5, 1, 0) and the edge (1, -1, 0) becomes
    // (2, -1, 0); their dot product is still 0.
    glm::mat3 normalMatrix = glm::transpose(glm::inverse(linear));
    glUniformMatrix3fv(shader.Uniform("u_NormalMatrix"), 1, GL_FALSE, glm::value_ptr(normalMatrix));
    bool skinned = !item.Joints.empty();
    glUniform1i(shader.Uniform("u_Skinned"), skinned ? 1 : 0);
    if (skinned) {
        auto count = static_cast<GLsizei>(std::min<std::size_t>(item.Joints.size(), MaxJoints));
        glUniformMatrix4fv(shader.Uniform("u_Joints[0]"), count, GL_FALSE, glm::value_ptr(item.Joints[0]));
    }
    item.Geometry->Bind();
    glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(item.Geometry->Indices().size()), GL_UNSIGNED_INT, nullptr);
    // Unbound so that a later index buffer bind can't replace the one recorded in this mesh's
    // vertex array.
    glBindVertexArray(0);
    CountDraw(static_cast<std::int64_t>(item.Geometry->TriangleCount()));
}

// The lights are borrowed for the length of this call: the span is stored for Draw and emptied at
// the end, so a Draw made after Render returns has no lights.
void Renderer::Render(const Camera& camera, std::span<const DrawItem> items, std::span<const Light> lights) {
    BeginCamera(camera);
    ClearCamera(camera);
    _lights = lights;
    // Sorted by index last, so that equal items keep the scene's order (std::stable_sort trips a deprecation in this
    // standard library).
    struct Entry {
        int Queue;
        const Shader* Program;
        float Depth;
        std::size_t Index;
    };
    std::vector<Entry> opaque;
    std::vector<Entry> transparent;
    glm::vec3 forward = camera.Forward();
    for (std::size_t index = 0; index < items.size(); ++index) {
        const DrawItem& item = items[index];
        if (item.Geometry == nullptr || item.Surface == nullptr || !camera.SeesLayer(item.Layer)) {
            continue;
        }
        // Depth is the distance of the item's origin along the view direction, not the straight
        // line to it. For a camera at the origin facing +z, an item at (5, 0, 10) has depth 10.
        float depth = glm::dot(glm::vec3(item.World[3]) - camera.Position, forward);
        Entry entry{item.Surface->Queue, item.Surface->GetShader().get(), depth, index};
        (item.Surface->Queue >= RenderQueue::Transparent ? transparent : opaque).push_back(entry);
    }
    // Within a queue, items with the same shader are brought together. std::less gives unrelated
    // pointers a consistent order, which plain < doesn't promise. Which shader goes first follows
    // from addresses and may differ between runs.
    std::sort(opaque.begin(), opaque.end(), [](const Entry& left, const Entry& right) {
        if (left.Queue != right.Queue) {
            return left.Queue < right.Queue;
        }
        if (left.Program != right.Program) {
            return std::less<const Shader*>()(left.Program, right.Program);
        }
        return left.Index < right.Index;
    });
    // Blending mixes with what is already there, so within a queue the farthest goes first: depths
    // 4 and 9 are drawn as 9, then 4. A lower queue still precedes a higher one whatever the
    // depths.
    std::sort(transparent.begin(), transparent.end(), [](const Entry& left, const Entry& right) {
        if (left.Queue != right.Queue) {
            return left.Queue < right.Queue;
        }
        if (left.Depth != right.Depth) {
            return left.Depth > right.Depth;
        }
        return left.Index < right.Index;
    });
    for (const Entry& entry : opaque) {
        Draw(items[entry.Index]);
    }
    // Drawn after the opaque items, whose depth can then hide what lies behind them.
    for (const Entry& entry : transparent) {
        Draw(items[entry.Index]);
    }
    _lights = {};
}

void Renderer::Finish() {
    glFinish();
}

// Leaves the target bound and _targetSize set to its size, so later drawing has to begin a camera
// or bind its own target again.
Image Renderer::ReadPixels(const RenderTexture* target) {
    BindTarget(target);
    Image image(_targetSize.x, _targetSize.y);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, _targetSize.x, _targetSize.y, GL_RGBA, GL_UNSIGNED_BYTE, image.Data());
    image.FlipVertically();
    return image;
}

}  // namespace Zentor::Engine
