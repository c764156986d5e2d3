// Lights and the room's surroundings: ambient light, sky gradient and fog.
#pragma once

#include <boost/describe/enum.hpp>
#include <glm/vec3.hpp>

#include "engine/render/Color.h"

namespace Zentor::Engine {

enum class LightType { Directional, Point };
BOOST_DESCRIBE_ENUM(LightType, Directional, Point)

struct Light {
    LightType Type = LightType::Directional;
    /// Where a point light stands.
    glm::vec3 Position{0.0f};
    /// Which way a directional light shines.
    glm::vec3 Direction{0.3f, -1.0f, 0.4f};
    Color Tint{1.0f, 1.0f, 1.0f, 1.0f};
    float Intensity = 1.0f;
    /// How far a point light reaches.
    float Range = 10.0f;
    /// Which layers it lights (bit n for layer n).
    unsigned CullingMask = 0xFFFFFFFFu;
};

/// Most lights one draw takes into account: the first ones in the list that light its layer.
inline constexpr int MaxLightsPerDraw = 4;

struct Environment {
    Color Ambient{0.35f, 0.38f, 0.45f, 1.0f};
    Color SkyTop{0.05f, 0.12f, 0.22f, 1.0f};
    Color SkyHorizon{0.55f, 0.42f, 0.38f, 1.0f};
    Color SkyBottom{0.04f, 0.07f, 0.12f, 1.0f};
    bool Fog = false;
    Color FogColor{0.3f, 0.35f, 0.42f, 1.0f};
    float FogStart = 10.0f;
    float FogEnd = 60.0f;
};

}  // namespace Zentor::Engine
