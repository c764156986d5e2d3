// Geometry that faces the camera: lines, trails behind moving things, and particle quads.
#pragma once

#include <deque>
#include <span>

#include <glm/vec3.hpp>

#include "engine/render/Camera.h"
#include "engine/render/Color.h"
#include "engine/render/Mesh.h"
#include "engine/render/SpriteBatch.h"

namespace Zentor::Engine {

struct LinePoint {
    glm::vec3 Position{0.0f};
    float Width = 0.1f;
    Color Tint{1.0f};
};

/// Rewrites mesh as a ribbon through the points that turns its face to the camera; texture u runs 0 to 1 along it
/// and v across. Fewer than two points give an empty mesh. Draw it with a material that doesn't cull.
void BuildRibbon(std::span<const LinePoint> points, const glm::vec3& cameraPosition, Mesh& mesh);

/// The fading ribbon left behind a moving point (a blade, a projectile). Times are in seconds on any clock the
/// caller keeps, as long as it is the same one throughout.
class Trail {
public:
    float Lifetime = 0.4f;
    /// A new point is kept only once the head has moved this far from the last one.
    float MinimumDistance = 0.05f;
    float StartWidth = 0.2f;
    float EndWidth = 0.0f;
    Color StartColor{1.0f};
    Color EndColor{1.0f, 1.0f, 1.0f, 0.0f};

    void AddPoint(const glm::vec3& position, double time);
    /// Forgets points older than the lifetime.
    void Expire(double time);
    void Clear() { _points.clear(); }
    std::size_t PointCount() const { return _points.size(); }
    /// Widths and colours go from start at the head (newest) to end at the tail, by age.
    void Build(const glm::vec3& cameraPosition, double time, Mesh& mesh) const;

private:
    struct Stamp {
        glm::vec3 Position;
        double Time;
    };
    std::deque<Stamp> _points;
};

struct Particle {
    glm::vec3 Position{0.0f};
    float Size = 0.1f;
    /// Around the view direction, in radians.
    float Rotation = 0.0f;
    Color Tint{1.0f};
    /// The part of the texture shown (for sheets of frames).
    Rect Uv{0.0f, 0.0f, 1.0f, 1.0f};
};

/// Rewrites mesh as one camera-facing quad a particle, in the given order (sort far to near first for alpha
/// blending). The simulation that moves particles lives elsewhere; this is its one draw.
void BuildParticleQuads(std::span<const Particle> particles, const Camera& camera, Mesh& mesh);

}  // namespace Zentor::Engine
