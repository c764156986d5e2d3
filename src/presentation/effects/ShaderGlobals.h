// Components that feed the game's shaders values shared by every material: a sparkle pulse, the sun's position, a
// texture direction, the wind, the lighting of characters and rooms, the bounds of a blended terrain; and one that
// gives each object a random colour of its own without copying its material.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include <boost/describe/class.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include "engine/animation/VectorJson.h"
#include "engine/assets/AssetRef.h"
#include "engine/core/Fields.h"
#include "engine/render/Color.h"
#include "engine/render/Material.h"
#include "engine/scene/Component.h"

namespace Zentor::Tidereach::Game {

/// A sparkle that sweeps every few seconds: "_BlingRange" rises from 0 to 1 over `speed` seconds, in steps of
/// 0.01, then holds until the next pulse, which comes intervalMin to intervalMax (times speed) seconds later.
class BlingBling : public Engine::Component {
public:
    /// "speed", "intervalMin", "intervalMax".
    static void Describe(Engine::Fields<BlingBling>& fields);

    // NOLINTBEGIN(readability-identifier-naming): the names layouts use
    float speed = 1.0f;
    float intervalMin = 3.0f;
    float intervalMax = 8.0f;
    float nextUpdate = 0.0f;
    // NOLINTEND(readability-identifier-naming)

protected:
    void Start() override;
    void Update() override;
};

/// Gives its object's mesh a colour drawn between MinColor and MaxColor (by hue, saturation and value) as "_Color",
/// and ExponentialOffset as "_Offset", on the object alone.
class RandomObjectColor : public Engine::Component {
public:
    /// "setColor", "MinColor", "MaxColor", "ExponentialOffset".
    static void Describe(Engine::Fields<RandomObjectColor>& fields);

    // NOLINTBEGIN(readability-identifier-naming): the names layouts use
    bool setColor = false;
    Engine::Color MinColor{0.0f, 0.0f, 0.0f, 1.0f};
    Engine::Color MaxColor{1.0f};
    float ExponentialOffset = 0.0f;
    Engine::Color randomColor{1.0f};
    // NOLINTEND(readability-identifier-naming)

protected:
    void Start() override;
};

/// The scene drivers below publish values that are the whole process's, while a battle keeps several rooms (one
/// shown) and menus follow it. Of the drivers of one kind that are switched on, the last one switched on holds the
/// values; when it is switched off the one before it publishes again, and with none left the neutral values return
/// (no sun, no wind, no terrain, no room lighting), so that nothing is drawn in the light of a room that has gone.

/// Publishes its object's world position as "_Sun" (w = 0) every frame; the sky draws a sun there.
class SunShader : public Engine::Component {
public:
    glm::vec3 position{0.0f};  // NOLINT(readability-identifier-naming): the name layouts use

    void Publish();
    static void PublishNeutral();

protected:
    void OnEnabled() override;
    void Update() override;
    void OnDisabled() override;
};

/// Publishes its object's up direction as "_VecDirection", and "_Multiply" (blend) and "_Additive" (amount), once.
class TextureController : public Engine::Component {
public:
    /// "amount", "blend".
    static void Describe(Engine::Fields<TextureController>& fields);

    // NOLINTBEGIN(readability-identifier-naming): the names layouts use
    float amount = 0.2f;
    float blend = 0.8f;
    // NOLINTEND(readability-identifier-naming)

    void Publish();
    static void PublishNeutral();

protected:
    void OnEnabled() override;
    void Start() override;
    void OnDisabled() override;
};

/// Publishes its object's world rotation as the matrix "_WindDirection" (its forward is downwind) and
/// "_WindStrength", when switched on and when it first runs; parts with a "_WindSway" bow with it.
class WindController : public Engine::Component {
public:
    /// "windStrength".
    static void Describe(Engine::Fields<WindController>& fields);

    float windStrength = 1.0f;  // NOLINT(readability-identifier-naming): the name layouts use

    void Publish();
    static void PublishNeutral();

protected:
    void OnEnabled() override;
    void Start() override;
    void OnDisabled() override;
};

/// The lighting of a room: how characters and the environment are lit. Textures are picture keys.
struct SceneLightingObject {
    static constexpr std::string_view RecordType = "SceneLightingObject";

    std::string CharacterMatcap;
    float CharacterLightStrength = 1.0f;
    float CharacterMatcapStrength = 1.0f;
    Engine::Color CharacterTint{1.0f};
    std::string EnvironmentFog;
    float EnvironmentLightStrength = 1.0f;
    float EnvironmentLightmapStrength = 1.0f;
    Engine::Color EnvironmentTint{1.0f};
};
BOOST_DESCRIBE_STRUCT(SceneLightingObject, (),
                      (CharacterMatcap, CharacterLightStrength, CharacterMatcapStrength, CharacterTint, EnvironmentFog,
                       EnvironmentLightStrength, EnvironmentLightmapStrength, EnvironmentTint))

/// Publishes its lighting record's eight values when enabled; without a record it warns. The values are the whole
/// process's, so when it is disabled (its room unloaded) it puts back the neutral lighting that leaves every shader
/// as it draws without one: a menu figure after a battle is not lit like the last room.
class SceneLighting : public Engine::Component {
public:
    /// "Lighting" (a record key).
    static void Describe(Engine::Fields<SceneLighting>& fields);

    /// Publishes again, when a record is set: "_MatLight", "_GlobalTint", "_LightStrength", "_MatcapStrength",
    /// "_GlobalFogTexture", "_EnvGlobalTint", "_EnvLightStrength", "_GIStrength".
    void SetShaderProperties();
    void Publish();
    /// The neutral lighting: every value unset, so that each shader draws as it does without a room.
    static void PublishNeutral();

    std::shared_ptr<SceneLightingObject> Lighting;

protected:
    void OnEnabled() override;
    void OnDisabled() override;
};

/// Publishes the world bounds of a terrain its object's mesh covers, for shaders that blend in world space: "_UV"
/// (size x, size z, position x / size x, position z / size z) and "_TerrainScaleOffset" (the material's main
/// texture scale and offset), when switched on and when it first runs. Ground parts with a "_TerrainMottle" lay
/// one pattern over it.
class BlendBounds : public Engine::Component {
public:
    glm::vec4 toShader{0.0f};  // NOLINT(readability-identifier-naming): the name layouts use

    void Publish();
    static void PublishNeutral();

protected:
    void OnEnabled() override;
    void Start() override;
    void OnDisabled() override;
};

}  // namespace Zentor::Tidereach::Game
