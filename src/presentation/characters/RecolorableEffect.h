// Effects that take their character's element colour, and effects that turn round when their character stands on
// the mirrored (enemy) side.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include <boost/describe/class.hpp>
#include <boost/describe/enum.hpp>
#include <glm/vec4.hpp>

#include "domain/characters/Character.h"
#include "engine/animation/VectorJson.h"
#include "engine/assets/AssetRef.h"
#include "engine/core/Fields.h"
#include "engine/drawing/MeshRenderer.h"
#include "engine/render/Texture.h"
#include "engine/scene/Component.h"

namespace Zentor::Tidereach::Game {

/// A part of an effect recoloured to a character colour: Setup once, then SetColor whenever the colour changes.
class RecolorableEffect : public Engine::Component {
public:
    virtual void Setup() {}
    virtual void SetColor(CharacterColor /*color*/) {}
};

/// One gradient texture an element colour, as asset keys ("bundle:Asset" or a built-in path).
struct GradientMapSelectorData {
    static constexpr std::string_view RecordType = "GradientMapSelectorData";

    std::string RedGradient;
    std::string GreenGradient;
    std::string BlueGradient;
    std::string YellowGradient;
    std::string PurpleGradient;
    std::string UncoloredGradient;

    /// The key for a colour; None and any unknown value give the uncoloured one.
    const std::string& GetGradientKeyByColor(CharacterColor color) const;
    /// The texture for a colour; null when its key is empty or names nothing.
    std::shared_ptr<Engine::Texture> GetGradientTextureByColor(CharacterColor color) const;
};
BOOST_DESCRIBE_STRUCT(GradientMapSelectorData, (),
                      (RedGradient, GreenGradient, BlueGradient, YellowGradient, PurpleGradient, UncoloredGradient))

/// One colour an element colour.
struct EffectColorSelectorData {
    static constexpr std::string_view RecordType = "EffectColorSelectorData";

    glm::vec4 Red{1.0f, 0.0f, 0.0f, 1.0f};
    glm::vec4 Green{0.0f, 1.0f, 0.0f, 1.0f};
    glm::vec4 Blue{0.0f, 0.0f, 1.0f, 1.0f};
    glm::vec4 Yellow{1.0f, 235.0f / 255.0f, 4.0f / 255.0f, 1.0f};
    glm::vec4 Purple{0.8f, 0.2f, 0.6f, 1.0f};
    glm::vec4 Uncolored{0.5f, 0.5f, 0.5f, 1.0f};

    /// None and any unknown value give the uncoloured one.
    glm::vec4 GetColorByCombatantColor(CharacterColor color) const;
};
BOOST_DESCRIBE_STRUCT(EffectColorSelectorData, (), (Red, Green, Blue, Yellow, Purple, Uncolored))

/// Sets the texture "_Gradient" of its own renderer's material to the colour's gradient.
class RecolorEffectByGradientMap : public RecolorableEffect {
public:
    static constexpr std::string_view GRADIENT_PROPERTY = "_Gradient";
    static constexpr std::string_view GRADIENT_MAP_PROPERTY = "_GradientMap";

    /// "_gradientData" (a record).
    static void Describe(Engine::Fields<RecolorEffectByGradientMap>& fields);

    void Setup() override;
    void SetColor(CharacterColor color) override;

private:
    Engine::AssetRef<GradientMapSelectorData> _gradientData;
    Engine::Handle<Engine::MeshRenderer> _renderer;
    bool _ownsMaterial = false;
};

/// Sets its own light's colour to the colour's.
class RecolorEffectLight : public RecolorableEffect {
public:
    /// "_colorData" (a record; the defaults above without one).
    static void Describe(Engine::Fields<RecolorEffectLight>& fields);

    void Setup() override;
    void SetColor(CharacterColor color) override;

private:
    Engine::AssetRef<EffectColorSelectorData> _colorData;
    Engine::Handle<Engine::SceneLight> _light;
};

/// How an effect turns when its character is mirrored.
class RotateEffectWhenMirrored : public Engine::Component {
public:
    enum class RotationMethod : std::uint8_t { None = 0, Rotate180AlongY = 1 };
    BOOST_DESCRIBE_NESTED_ENUM(RotationMethod, None, Rotate180AlongY)

    /// "_rotationMethod".
    static void Describe(Engine::Fields<RotateEffectWhenMirrored>& fields);

    RotationMethod Method() const { return _rotationMethod; }
    /// Rotate180 for Rotate180AlongY, else nothing.
    void Rotate();
    /// Turns the object by 180 degrees about its own vertical axis.
    void Rotate180();

private:
    RotationMethod _rotationMethod = RotationMethod::None;
};

}  // namespace Zentor::Tidereach::Game
