#include "engine/render/Camera.h"

#include <cmath>
#include <glm/geometric.hpp>
#include <glm/gtc/matrix_transform.hpp>

namespace Zentor::Engine {

std::optional<float> Ray::IntersectPlane(const glm::vec3& point, const glm::vec3& normal) const {
    float facing = glm::dot(Direction, normal);
    if (std::abs(facing) < 1e-6f) {
        return std::nullopt;
    }
    float distance = glm::dot(point - Origin, normal) / facing;
    if (distance < 0.0f) {
        return std::nullopt;
    }
    return distance;
}

void Camera::LookAt(const glm::vec3& target, const glm::vec3& up) {
    glm::vec3 direction = target - Position;
    if (glm::length(direction) < 1e-6f) {
        return;
    }
    // glm::quatLookAtLH gives the rotation whose +z is direction.
    Rotation = glm::quatLookAtLH(glm::normalize(direction), up);
}

glm::mat4 Camera::ViewMatrix() const {
    return glm::lookAtLH(Position, Position + Forward(), Up());
}

glm::mat4 Camera::ProjectionMatrix(glm::ivec2 targetSize) const {
    glm::ivec4 rect = PixelRect(targetSize);
    float aspect = rect.w > 0 ? static_cast<float>(rect.z) / static_cast<float>(rect.w) : 1.0f;
    if (Orthographic) {
        float halfWidth = OrthographicSize * aspect;
        return glm::orthoLH_NO(-halfWidth, halfWidth, -OrthographicSize, OrthographicSize, NearPlane, FarPlane);
    }
    return glm::perspectiveLH_NO(glm::radians(FieldOfView), aspect, NearPlane, FarPlane);
}

glm::ivec4 Camera::PixelRect(glm::ivec2 targetSize) const {
    glm::vec2 size(targetSize);
    auto x = static_cast<int>(std::lround(Viewport.x * size.x));
    auto y = static_cast<int>(std::lround(Viewport.y * size.y));
    auto width = static_cast<int>(std::lround(Viewport.z * size.x));
    auto height = static_cast<int>(std::lround(Viewport.w * size.y));
    return {x, y, std::max(width, 1), std::max(height, 1)};
}

glm::vec3 Camera::WorldToScreenPoint(const glm::vec3& world, glm::ivec2 targetSize) const {
    glm::ivec4 rect = PixelRect(targetSize);
    glm::vec4 clip = ProjectionMatrix(targetSize) * ViewMatrix() * glm::vec4(world, 1.0f);
    float depth = glm::dot(world - Position, Forward());
    // A point behind a perspective camera has negative w; dividing by its size keeps x and y on the mirrored side
    // rather than flipping them, which is what callers placing markers expect.
    float w = std::abs(clip.w) > 1e-6f ? clip.w : 1e-6f;
    glm::vec2 ndc = glm::vec2(clip) / w;
    glm::vec2 pixel = (ndc * 0.5f + 0.5f) * glm::vec2(rect.z, rect.w) + glm::vec2(rect.x, rect.y);
    return {pixel, depth};
}

glm::vec3 Camera::ScreenToWorldPoint(const glm::vec3& screen, glm::ivec2 targetSize) const {
    Ray ray = ScreenPointToRay(glm::vec2(screen), targetSize);
    // z is measured along the camera's forward axis, not along the ray.
    float along = glm::dot(ray.Direction, Forward());
    return ray.Origin + ray.Direction * (screen.z / std::max(along, 1e-6f));
}

Ray Camera::ScreenPointToRay(const glm::vec2& screen, glm::ivec2 targetSize) const {
    glm::ivec4 rect = PixelRect(targetSize);
    glm::vec2 ndc = (screen - glm::vec2(rect.x, rect.y)) / glm::vec2(rect.z, rect.w) * 2.0f - 1.0f;
    glm::mat4 inverse = glm::inverse(ProjectionMatrix(targetSize) * ViewMatrix());
    glm::vec4 nearPoint = inverse * glm::vec4(ndc, -1.0f, 1.0f);
    glm::vec4 farPoint = inverse * glm::vec4(ndc, 1.0f, 1.0f);
    glm::vec3 start = glm::vec3(nearPoint) / nearPoint.w;
    glm::vec3 end = glm::vec3(farPoint) / farPoint.w;
    if (Orthographic) {
        // Rays of an orthographic camera start in the camera's plane, so z distances match perspective's meaning.
        start -= Forward() * NearPlane;
    } else {
        start = Position;
    }
    return {start, glm::normalize(end - start)};
}

}  // namespace Zentor::Engine
