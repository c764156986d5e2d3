// Draws what the scene hands over, camera by camera. The only place that touches GL state.
#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include <glm/mat4x4.hpp>

#include "engine/image/Image.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"

namespace Zentor::Engine {

/// One mesh to draw with one material. Pointers are borrowed for the call.
struct DrawItem {
    Mesh* Geometry = nullptr;
    Material* Surface = nullptr;
    glm::mat4 World{1.0f};
    int Layer = 0;
    /// Values for this object alone, over the material's (a tint, a flash); may be null.
    const MaterialProperties* Overrides = nullptr;
    /// Joint matrices for a skinned mesh (joint-to-mesh-space times inverse bind pose), at most `MaxJoints`.
    std::span<const glm::mat4> Joints;
};

struct RenderStats {
    int DrawCalls = 0;
    std::int64_t Triangles = 0;
};

/// Keeps track of the GL state it sets, and sets everything a draw depends on before each draw, so that nothing
/// drawn earlier leaks into it. Made after the window, on its thread.
class Renderer {
public:
    Renderer();
    ~Renderer();
    Renderer(const Renderer&) = delete;
    Renderer& operator=(const Renderer&) = delete;

    /// What the GL driver calls itself ("llvmpipe (LLVM 15.0.6, 256 bits)").
    std::string DriverName() const;

    /// Values every shader sees unless a material or object sets its own.
    ShaderGlobals Globals;
    /// Sky, fog and ambient light for the cameras that follow.
    Environment Surroundings;

    /// The window's drawable size, for cameras without a target; call when it changes.
    void SetWindowSize(glm::ivec2 size) { _windowSize = size; }
    glm::ivec2 WindowSize() const { return _windowSize; }

    /// Clears the camera's viewport as it asks, then draws the items on its layers: opaque ones grouped by material,
    /// then transparent ones back to front. Items without a mesh or material are skipped.
    void Render(const Camera& camera, std::span<const DrawItem> items, std::span<const Light> lights = {});

    /// Binds the camera's target and viewport; for callers that then draw with `Draw` or a batch.
    void BeginCamera(const Camera& camera);
    /// Draws one item with the camera last begun, with no sorting or layer test.
    void Draw(const DrawItem& item);

    // The steps below are what the 2D batches draw with.
    void BindTarget(const RenderTexture* target);
    void SetViewport(glm::ivec4 rect);
    /// Limits drawing to a pixel rectangle of the target; an empty optional draws everywhere again.
    void SetScissor(const std::optional<glm::ivec4>& rect);
    void ApplyState(const RenderState& state, bool mirrored = false);
    /// Makes shader current and sets every material property (see `Shader::Properties`).
    void BindProperties(const Shader& shader, const MaterialProperties* material, const MaterialProperties* overrides);
    void CountDraw(std::int64_t triangles);

    /// The pixels of a render texture, or of the window's back buffer for null, rows top first.
    Image ReadPixels(const RenderTexture* target);

    /// Waits until the GPU has drawn everything sent so far (for timing and screenshots).
    void Finish();

    RenderStats Stats() const { return _stats; }
    void ResetStats() { _stats = {}; }

    const glm::mat4& ViewMatrix() const { return _view; }
    const glm::mat4& ProjectionMatrix() const { return _projection; }
    const Camera* CurrentCamera() const { return _camera; }
    glm::ivec2 TargetSize() const { return _targetSize; }

private:
    void ClearCamera(const Camera& camera);
    void DrawSky();
    void SetLights(const Shader& shader, std::span<const Light> lights, int layer);
    void SetFrameUniforms(const Shader& shader);

    glm::ivec2 _windowSize{1280, 720};
    glm::ivec2 _targetSize{1280, 720};
    const Camera* _camera = nullptr;
    glm::mat4 _view{1.0f};
    glm::mat4 _projection{1.0f};
    std::span<const Light> _lights;
    std::shared_ptr<Texture> _white;
    std::uint32_t _emptyVertexArray = 0;
    RenderStats _stats;
};

}  // namespace Zentor::Engine
