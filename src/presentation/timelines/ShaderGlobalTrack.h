// The track that drives values every shader sees (a glow of the player's side, a wash over the battle): each clip
// names a global and its value type, the clips under the playhead add up by weight, and every global any clip of the
// track names is written every frame, as zero when none of its clips plays.
#pragma once

#include "engine/animation/TimelineAsset.h"
#include "engine/animation/VectorJson.h"

#include <boost/describe/class.hpp>
#include <boost/describe/enum.hpp>
#include <glm/vec2.hpp>
#include <glm/vec4.hpp>

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace Zentor::Tidereach::Game {

struct ShaderGlobalConfig {
    enum class ValueType : std::uint8_t { Float, Vector2, Vector3, Vector4, MinMaxSlider, Color, Int };
    BOOST_DESCRIBE_NESTED_ENUM(ValueType, Float, Vector2, Vector3, Vector4, MinMaxSlider, Color, Int)

    ValueType valueType = ValueType::Float;
    std::string shaderParamName;
    std::string displayName;
    /// For the authoring tools only.
    glm::vec2 range{0.0f, 1.0f};
};
BOOST_DESCRIBE_STRUCT(ShaderGlobalConfig, (), (valueType, shaderParamName, displayName, range))

/// One clip's global, and (as the track's mixer) the sums of this frame in the order the names first came.
struct ShaderGlobalBehaviour : Engine::PlayableBehaviour {
    std::optional<ShaderGlobalConfig> config;
    glm::vec4 value{0.0f};

    void PrepareFrame(Engine::Playable& playable, const Engine::FrameData& frame) override;
    void ProcessFrame(Engine::Playable& playable, const Engine::FrameData& frame, Engine::GameObject* bound) override;

    struct Entry {
        std::string Name;
        glm::vec4 Sum{0.0f};
        ShaderGlobalConfig::ValueType Type = ShaderGlobalConfig::ValueType::Float;
    };
    std::vector<Entry> Entries;
};
BOOST_DESCRIBE_STRUCT(ShaderGlobalBehaviour, (), (config, value))

struct ShaderGlobalClip : Engine::ClipAsset {
    ShaderGlobalBehaviour data;

    Engine::Playable* CreatePlayable(Engine::PlayableGraph& graph, Engine::GameObject& owner) override;
};
BOOST_DESCRIBE_STRUCT(ShaderGlobalClip, (), (data))

struct PlayerShaderGlobalTrack : Engine::TrackAsset {
    Engine::Playable& CreateMixer(Engine::PlayableGraph& graph, Engine::GameObject* bound,
                                  std::span<const Engine::TimelineClip> clips) override;
    bool AcceptsClip(std::string_view clipType) const override { return clipType == "ShaderGlobalClip"; }
};

}  // namespace Zentor::Tidereach::Game
