/*
 * Carries a character's element colour into the parts of an effect, and turns effects round for
 * the mirrored side. The selector records map a colour to a gradient key or a colour vector; the
 * two recolouring components find their renderer or light in Setup and write the record's answer
 * to it in SetColor. Setup has to run first, as SetColor returns without a change while the handle
 * is empty.
 */
#include "presentation/characters/RecolorableEffect.h"

#include <glm/gtc/quaternion.hpp>

#include "foundation/errors/Exceptions.h"

namespace Zentor::Tidereach::Game {

// Returns a reference into this record, so it must not outlive the record.
const std::string& GradientMapSelectorData::GetGradientKeyByColor(CharacterColor color) const {
    switch (color) {
        case CharacterColor::Red:
            return RedGradient;
        case CharacterColor::Blue:
            return BlueGradient;
        case CharacterColor::Green:
            return GreenGradient;
        case CharacterColor::Purple:
            return PurpleGradient;
        case CharacterColor::Yellow:
            return YellowGradient;
        default:
            return UncoloredGradient;
    }
}

std::shared_ptr<Engine::Texture> GradientMapSelectorData::GetGradientTextureByColor(CharacterColor color) const {
    const std::string& key = GetGradientKeyByColor(color);
    if (key.empty()) {
        return nullptr;
    }
    try {
        // Only a FormatException counts as a missing gradient; other exceptions reach the caller.
        return Engine::ResolveAsset<Engine::Texture>(key);
    } catch (const Commons::FormatException&) {
        // A gradient that is not there leaves the effect as it is.
    }
    return nullptr;
}

glm::vec4 EffectColorSelectorData::GetColorByCombatantColor(CharacterColor color) const {
    switch (color) {
        case CharacterColor::Red:
            return Red;
        case CharacterColor::Blue:
            return Blue;
        case CharacterColor::Green:
            return Green;
        case CharacterColor::Purple:
            return Purple;
        case CharacterColor::Yellow:
            return Yellow;
        default:
            return Uncolored;
    }
}

void RecolorEffectByGradientMap::Describe(Engine::Fields<RecolorEffectByGradientMap>& fields) {
    fields.Add("_gradientData", &RecolorEffectByGradientMap::_gradientData);
}

void RecolorEffectByGradientMap::Setup() {
    _renderer = GetComponent<Engine::MeshRenderer>();
}

void RecolorEffectByGradientMap::SetColor(CharacterColor color) {
    auto* renderer = _renderer.Get();
    auto data = _gradientData.Shared();
    if (!renderer || !renderer->Surface || !data) {
        return;
    }
    // The material is copied once before the first write, so that the colour does not spread to
    // other users of the same surface. Later calls write to that same copy.
    if (!_ownsMaterial) {
        renderer->Surface = renderer->Surface->Copy();
        _ownsMaterial = true;
    }
    auto gradient = data->GetGradientTextureByColor(color);
    // the unlit shader colours by the ramp only while one is set
    renderer->Surface->Properties.SetFloat(std::string(GRADIENT_MAP_PROPERTY), gradient ? 1.0f : 0.0f);
    // Moves the gradient away, so the flag above has to be set first. A null gradient also
    // replaces the texture of an earlier colour.
    renderer->Surface->Properties.SetTexture(std::string(GRADIENT_PROPERTY), std::move(gradient));
}

void RecolorEffectLight::Describe(Engine::Fields<RecolorEffectLight>& fields) {
    fields.Add("_colorData", &RecolorEffectLight::_colorData);
}

void RecolorEffectLight::Setup() {
    _light = GetComponent<Engine::SceneLight>();
}

void RecolorEffectLight::SetColor(CharacterColor color) {
    auto* light = _light.Get();
    if (!light) {
        return;
    }
    auto data = _colorData.Shared();
    // Without a record a default one answers, so Red gives (1, 0, 0, 1).
    light->Settings.Tint = (data ? *data : EffectColorSelectorData()).GetColorByCombatantColor(color);
}

void RotateEffectWhenMirrored::Describe(Engine::Fields<RotateEffectWhenMirrored>& fields) {
    fields.Add("_rotationMethod", &RotateEffectWhenMirrored::_rotationMethod);
}

void RotateEffectWhenMirrored::Rotate() {
    if (_rotationMethod == RotationMethod::Rotate180AlongY) {
        Rotate180();
    }
}

void RotateEffectWhenMirrored::Rotate180() {
    auto& transform = GetTransform();
    // Multiplying on the right turns about the object's own Y axis rather than its parent's. Turns
    // add up: a yaw of 30 degrees becomes 210, and a second call brings it back to 30.
    transform.LocalRotation = transform.LocalRotation * glm::angleAxis(glm::radians(180.0f), glm::vec3(0, 1, 0));
}

}  // namespace Zentor::Tidereach::Game
