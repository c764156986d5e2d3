/*
 * Builds camera-facing triangles on the CPU into a mesh the caller supplies. Trail stamps
 * positions with times, turns their ages into widths and colours, and hands them to BuildRibbon;
 * particles go straight to BuildParticleQuads. Both builders mark the mesh Dynamic, clear its old
 * geometry and refill it, so the result suits one camera pose and has to be rebuilt when the
 * camera or the points move.
 */
#include "engine/render/Lines.h"

#include <algorithm>
#include <cmath>
#include <glm/geometric.hpp>

namespace Zentor::Engine {

void BuildRibbon(std::span<const LinePoint> points, const glm::vec3& cameraPosition, Mesh& mesh) {
    mesh.Dynamic = true;
    std::vector<Vertex>& vertices = mesh.EditVertices();
    std::vector<std::uint32_t>& indices = mesh.EditIndices();
    vertices.clear();
    indices.clear();
    if (points.size() < 2) {
        return;
    }
    float totalLength = 0.0f;
    for (std::size_t index = 1; index < points.size(); ++index) {
        totalLength += glm::distance(points[index].Position, points[index - 1].Position);
    }
    float travelled = 0.0f;
    glm::vec3 previousSide(1.0f, 0.0f, 0.0f);
    for (std::size_t index = 0; index < points.size(); ++index) {
        const LinePoint& point = points[index];
        if (index > 0) {
            travelled += glm::distance(point.Position, points[index - 1].Position);
        }
        // An end point uses its one neighbour and an inner point the line between both neighbours,
        // so the ribbon bends evenly at a corner.
        glm::vec3 before = points[index == 0 ? 0 : index - 1].Position;
        glm::vec3 after = points[index + 1 < points.size() ? index + 1 : index].Position;
        glm::vec3 tangent = after - before;
        glm::vec3 toCamera = cameraPosition - point.Position;
        glm::vec3 side = glm::cross(tangent, toCamera);
        // Where the line points straight at the camera the side is undefined; keep the last good one.
        side = glm::length(side) > 1e-6f ? glm::normalize(side) : previousSide;
        previousSide = side;
        // With segments of length 1 and 3, u is 0, 0.25 and 1; when all points coincide it stays 0
        // instead of dividing by zero.
        float along = totalLength > 0.0f ? travelled / totalLength : 0.0f;
        glm::u8vec4 color = ToBytes(point.Tint);
        for (float across : {-0.5f, 0.5f}) {
            Vertex vertex;
            vertex.Position = point.Position + side * (point.Width * across);
            vertex.Normal = glm::length(toCamera) > 0.0f ? glm::normalize(toCamera) : glm::vec3(0.0f, 0.0f, -1.0f);
            vertex.TexCoord = {along, across + 0.5f};
            vertex.Color = color;
            vertices.push_back(vertex);
        }
        if (index > 0) {
            // Joins the last two pairs of vertices: the second point has base 0 and gives
            // triangles 0, 1, 3 and 0, 3, 2.
            auto base = static_cast<std::uint32_t>(vertices.size() - 4);
            indices.insert(indices.end(), {base, base + 1, base + 3, base, base + 3, base + 2});
        }
    }
}

// Measures from the last kept point, so slow movement adds up until it reaches MinimumDistance.
void Trail::AddPoint(const glm::vec3& position, double time) {
    if (!_points.empty() && glm::distance(_points.back().Position, position) < MinimumDistance) {
        return;
    }
    _points.push_back({position, time});
}

// Stops at the first point that is young enough, which relies on times being added in
// non-decreasing order.
void Trail::Expire(double time) {
    while (!_points.empty() && time - _points.front().Time > Lifetime) {
        _points.pop_front();
    }
}

void Trail::Build(const glm::vec3& cameraPosition, double time, Mesh& mesh) const {
    std::vector<LinePoint> points;
    points.reserve(_points.size());
    for (const Stamp& stamp : _points) {
        // At a lifetime of 0.4 an age of 0.1 gives 0.25, so a width going from 0.2 to 0 is 0.15
        // there. A lifetime of zero or less gives every point its end look.
        float age = Lifetime > 0.0f ? static_cast<float>((time - stamp.Time) / Lifetime) : 1.0f;
        age = std::clamp(age, 0.0f, 1.0f);
        points.push_back({stamp.Position, glm::mix(StartWidth, EndWidth, age), glm::mix(StartColor, EndColor, age)});
    }
    BuildRibbon(points, cameraPosition, mesh);
}

void BuildParticleQuads(std::span<const Particle> particles, const Camera& camera, Mesh& mesh) {
    mesh.Dynamic = true;
    std::vector<Vertex>& vertices = mesh.EditVertices();
    std::vector<std::uint32_t>& indices = mesh.EditIndices();
    vertices.clear();
    indices.clear();
    glm::vec3 right = camera.Right();
    glm::vec3 up = camera.Up();
    glm::vec3 facing = -camera.Forward();
    const glm::vec2 corners[4] = {{-0.5f, -0.5f}, {-0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, -0.5f}};
    for (const Particle& particle : particles) {
        float cosine = std::cos(particle.Rotation);
        float sine = std::sin(particle.Rotation);
        // Both axes turn together: at a quarter turn right becomes up, and up becomes minus right.
        // Corners lie at plus and minus 0.5, so Size is the full edge length.
        glm::vec3 turnedRight = (right * cosine + up * sine) * particle.Size;
        glm::vec3 turnedUp = (up * cosine - right * sine) * particle.Size;
        auto base = static_cast<std::uint32_t>(vertices.size());
        glm::u8vec4 color = ToBytes(particle.Tint);
        for (const glm::vec2& corner : corners) {
            Vertex vertex;
            vertex.Position = particle.Position + turnedRight * corner.x + turnedUp * corner.y;
            vertex.Normal = facing;
            vertex.TexCoord = {particle.Uv.X + (corner.x + 0.5f) * particle.Uv.Width,
                               particle.Uv.Y + (corner.y + 0.5f) * particle.Uv.Height};
            vertex.Color = color;
            vertices.push_back(vertex);
        }
        indices.insert(indices.end(), {base, base + 1, base + 2, base, base + 2, base + 3});
    }
}

}  // namespace Zentor::Engine
