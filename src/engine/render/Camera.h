// Where a picture is taken from, and the conversions between the world and the screen.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>

#include <boost/describe/enum.hpp>
#include <glm/gtc/quaternion.hpp>
#include <glm/mat4x4.hpp>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include "engine/render/Color.h"

namespace Zentor::Engine {

class RenderTexture;

struct Ray {
    glm::vec3 Origin{0.0f};
    /// Unit length.
    glm::vec3 Direction{0.0f, 0.0f, 1.0f};

    glm::vec3 At(float distance) const { return Origin + Direction * distance; }
    /// Distance along the ray to the plane through point with that normal; nothing when parallel or behind.
    std::optional<float> IntersectPlane(const glm::vec3& point, const glm::vec3& normal) const;
};

enum class ClearMode { Color, Sky, DepthOnly, Nothing };
BOOST_DESCRIBE_ENUM(ClearMode, Color, Sky, DepthOnly, Nothing)

/// A camera in the engine's space: left-handed, y up, looking along +z of its rotation. Screen coordinates are
/// pixels of the target with (0, 0) at the bottom left; a screen point's z is the distance in front of the camera.
class Camera {
public:
    glm::vec3 Position{0.0f};
    glm::quat Rotation{1.0f, 0.0f, 0.0f, 0.0f};
    bool Orthographic = false;
    /// Vertical field of view in degrees (perspective).
    float FieldOfView = 60.0f;
    /// Half the visible height in world units (orthographic).
    float OrthographicSize = 5.0f;
    float NearPlane = 0.1f;
    float FarPlane = 1000.0f;
    /// Part of the target drawn into, as fractions (x, y, width, height) from the bottom left.
    glm::vec4 Viewport{0.0f, 0.0f, 1.0f, 1.0f};

    ClearMode Clear = ClearMode::Color;
    Color Background{0.0f, 0.0f, 0.0f, 1.0f};
    /// Which layers (bit n for layer n) this camera draws.
    std::uint32_t CullingMask = 0xFFFFFFFFu;
    /// Cameras draw in ascending depth; a higher one draws over a lower one.
    float Depth = 0.0f;
    /// Where to draw; null for the window.
    std::shared_ptr<RenderTexture> Target;

    bool SeesLayer(int layer) const { return layer >= 0 && layer < 32 && (CullingMask & (1u << layer)) != 0; }

    /// Points the camera at target from where it stands.
    void LookAt(const glm::vec3& target, const glm::vec3& up = {0.0f, 1.0f, 0.0f});
    glm::vec3 Forward() const { return Rotation * glm::vec3(0.0f, 0.0f, 1.0f); }
    glm::vec3 Up() const { return Rotation * glm::vec3(0.0f, 1.0f, 0.0f); }
    glm::vec3 Right() const { return Rotation * glm::vec3(1.0f, 0.0f, 0.0f); }

    glm::mat4 ViewMatrix() const;
    /// The projection for a target of that size in pixels (the aspect ratio comes from it and the viewport).
    glm::mat4 ProjectionMatrix(glm::ivec2 targetSize) const;
    /// The pixel rectangle (x, y, width, height) of the viewport on a target of that size.
    glm::ivec4 PixelRect(glm::ivec2 targetSize) const;

    /// A world point on the target in pixels; z is its distance in front of the camera (negative behind it).
    glm::vec3 WorldToScreenPoint(const glm::vec3& world, glm::ivec2 targetSize) const;
    /// The world point at screen pixel x, y and distance z in front of the camera.
    glm::vec3 ScreenToWorldPoint(const glm::vec3& screen, glm::ivec2 targetSize) const;
    /// The ray from the camera through a screen pixel, for picking.
    Ray ScreenPointToRay(const glm::vec2& screen, glm::ivec2 targetSize) const;
};

}  // namespace Zentor::Engine
