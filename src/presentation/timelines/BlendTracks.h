// Tracks that blend their clips into the object bound to them: a light, a material, a position, the placement of a
// UI element. Each mixer sums the clips' values scaled by their weights every frame (1 inside a clip, ramping over
// eases and overlaps, 0 outside) and writes the sum; a bound object of the wrong kind, or none, is left alone.
#pragma once

#include "engine/animation/TimelineAsset.h"
#include "engine/animation/VectorJson.h"
#include "engine/render/Color.h"
#include "engine/scene/Handle.h"

#include <boost/describe/class.hpp>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include <string>

namespace Zentor::Tidereach::Game {

// ---- point light ----

struct PointlightControlBehaviour : Engine::PlayableBehaviour {
    Engine::Color color{1.0f, 1.0f, 1.0f, 1.0f};
    float intensity = 1.0f;
};
BOOST_DESCRIBE_STRUCT(PointlightControlBehaviour, (), (color, intensity))

struct PointlightControlAsset : Engine::ClipAsset {
    PointlightControlBehaviour Template;
    Engine::Playable* CreatePlayable(Engine::PlayableGraph& graph, Engine::GameObject& owner) override;
};
BOOST_DESCRIBE_STRUCT(PointlightControlAsset, (), (Template))

/// The light is on exactly while the summed intensity is not 0; the colour starts from opaque black.
struct PointlightControlMixerBehaviour : Engine::PlayableBehaviour {
    void ProcessFrame(Engine::Playable& playable, const Engine::FrameData& frame, Engine::GameObject* bound) override;
};

/// Binds an object with a SceneLight.
struct PointLightControlTrack : Engine::TrackAsset {
    Engine::Playable& CreateMixer(Engine::PlayableGraph& graph, Engine::GameObject* bound,
                                  std::span<const Engine::TimelineClip> clips) override;
    bool TakesBinding() const override { return true; }
    bool AcceptsClip(std::string_view clipType) const override { return clipType == "PointlightControlAsset"; }
};

// ---- material ----

struct FloatMaterialControlBehaviour : Engine::PlayableBehaviour {
    std::string PropertyName;
    float Float = 1.0f;
};
BOOST_DESCRIBE_STRUCT(FloatMaterialControlBehaviour, (), (PropertyName, Float))

struct ColorMaterialControlBehaviour : Engine::PlayableBehaviour {
    std::string PropertyName;
    Engine::Color color{0.0f, 0.0f, 0.0f, 1.0f};
};
BOOST_DESCRIBE_STRUCT(ColorMaterialControlBehaviour, (), (PropertyName, color))

/// Summed like the colours, but nothing is written for it.
struct VectorMaterialControlBehaviour : Engine::PlayableBehaviour {
    std::string PropertyName;
    glm::vec4 vector{0.0f};
};
BOOST_DESCRIBE_STRUCT(VectorMaterialControlBehaviour, (), (PropertyName, vector))

struct FloatMaterialControlAsset : Engine::ClipAsset {
    FloatMaterialControlBehaviour Template;
    Engine::Playable* CreatePlayable(Engine::PlayableGraph& graph, Engine::GameObject& owner) override;
};
BOOST_DESCRIBE_STRUCT(FloatMaterialControlAsset, (), (Template))

struct ColorMaterialControlAsset : Engine::ClipAsset {
    ColorMaterialControlBehaviour Template;
    Engine::Playable* CreatePlayable(Engine::PlayableGraph& graph, Engine::GameObject& owner) override;
};
BOOST_DESCRIBE_STRUCT(ColorMaterialControlAsset, (), (Template))

struct VectorMaterialControlAsset : Engine::ClipAsset {
    VectorMaterialControlBehaviour Template;
    Engine::Playable* CreatePlayable(Engine::PlayableGraph& graph, Engine::GameObject& owner) override;
};
BOOST_DESCRIBE_STRUCT(VectorMaterialControlAsset, (), (Template))

/// Each frame: the weighted float goes to the property named by the last float clip at weight 0.5 or more, the
/// weighted colour (from opaque black) likewise; a name no clip gave this frame stays empty and is written anyway.
struct MaterialControlMixerBehaviour : Engine::PlayableBehaviour {
    void ProcessFrame(Engine::Playable& playable, const Engine::FrameData& frame, Engine::GameObject* bound) override;

    // What the last frame wrote, for tests and tools.
    std::string FloatName;
    float FloatValue = 0.0f;
    std::string ColorName;
    Engine::Color ColorValue{0.0f};
    glm::vec4 VectorSum{0.0f};
};

/// Binds an object with a MeshRenderer; the renderer's material (shared with whatever else uses it) is written.
struct MaterialControlTrack : Engine::TrackAsset {
    Engine::Playable& CreateMixer(Engine::PlayableGraph& graph, Engine::GameObject* bound,
                                  std::span<const Engine::TimelineClip> clips) override;
    bool TakesBinding() const override { return true; }
    bool AcceptsClip(std::string_view clipType) const override;
};

// ---- position ----

struct PositionControlBehaviour : Engine::PlayableBehaviour {
    float progress = 0.0f;
    Engine::Handle<Engine::GameObject> to;
    Engine::Handle<Engine::GameObject> from;
};
BOOST_DESCRIBE_STRUCT(PositionControlBehaviour, (), (progress))

struct PositionControlAsset : Engine::ClipAsset {
    PositionControlBehaviour Template;
    Engine::ExposedReference from;
    Engine::ExposedReference to;
    Engine::Playable* CreatePlayable(Engine::PlayableGraph& graph, Engine::GameObject& owner) override;
    std::vector<std::string> ExposedReferenceKeys() const override { return {from.Key, to.Key}; }
};
BOOST_DESCRIBE_STRUCT(PositionControlAsset, (), (Template, from, to))

/// The bound object goes to the weighted sum of each clip's point between its two objects, every frame: with no
/// clip under the playhead that is the origin.
struct PositionControlMixerBehaviour : Engine::PlayableBehaviour {
    void ProcessFrame(Engine::Playable& playable, const Engine::FrameData& frame, Engine::GameObject* bound) override;
};

struct PositionControlTrack : Engine::TrackAsset {
    Engine::Playable& CreateMixer(Engine::PlayableGraph& graph, Engine::GameObject* bound,
                                  std::span<const Engine::TimelineClip> clips) override;
    bool TakesBinding() const override { return true; }
    bool AcceptsClip(std::string_view clipType) const override { return clipType == "PositionControlAsset"; }
};

// ---- UI placement ----

struct UiControlBehaviour : Engine::PlayableBehaviour {
    /// Per cent of the 1920 by 1080 reference.
    glm::vec2 PercentagePosition{0.0f};
    glm::vec2 OffsetPosition{0.0f};
    glm::vec3 Scale{1.0f};
    /// Euler angles in degrees.
    glm::vec3 Rotation{0.0f};
};
BOOST_DESCRIBE_STRUCT(UiControlBehaviour, (), (PercentagePosition, OffsetPosition, Scale, Rotation))

struct UiControlAsset : Engine::ClipAsset {
    UiControlBehaviour Template;
    Engine::Playable* CreatePlayable(Engine::PlayableGraph& graph, Engine::GameObject& owner) override;
};
BOOST_DESCRIBE_STRUCT(UiControlAsset, (), (Template))

/// Places the bound rect only while the weights sum to at least 1 and less than 2, so a clip fading in alone leaves
/// the element where it was.
struct UiControlMixerBehaviour : Engine::PlayableBehaviour {
    float ReferenceWidth = 1920.0f;
    float ReferenceHeight = 1080.0f;
    float Percentage = 100.0f;

    void ProcessFrame(Engine::Playable& playable, const Engine::FrameData& frame, Engine::GameObject* bound) override;
};

/// Binds an object with a RectTransform.
struct UiControlTrack : Engine::TrackAsset {
    Engine::Playable& CreateMixer(Engine::PlayableGraph& graph, Engine::GameObject* bound,
                                  std::span<const Engine::TimelineClip> clips) override;
    bool TakesBinding() const override { return true; }
    bool AcceptsClip(std::string_view clipType) const override { return clipType == "UiControlAsset"; }
};

}  // namespace Zentor::Tidereach::Game
