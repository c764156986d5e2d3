/*
 * Writes shader values that the whole process shares, and gives single objects a colour and offset
 * of their own. The sun, texture, wind, lighting and terrain drivers go through ScenePublishers,
 * which keeps one list per kind: OnEnabled adds the driver and publishes it, OnDisabled removes it
 * and lets the one before it publish, or the neutral values when none is left. Later publishing
 * from Update or Start first asks Holds, so that a driver further back in the list cannot
 * overwrite the current one. BlingBling writes its globals directly, without such a list.
 */
#include "presentation/effects/ShaderGlobals.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <vector>

#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/core/World.h"
#include "engine/drawing/MeshRenderer.h"
#include "engine/render/Texture.h"
#include "presentation/effects/EffectRandom.h"
#include "shell/logging/Log.h"

namespace Zentor::Tidereach::Game {

namespace ShaderGlobalsParts {

Engine::ShaderGlobals& Globals() {
    return Engine::ShaderGlobals::Shared();
}

// Gives null for an empty key and for one that fails with a FormatException, so a bad key costs
// one texture and a warning rather than the rest of the lighting. Other exceptions pass through to
// the caller.
std::shared_ptr<Engine::Texture> TextureNamed(const std::string& key) {
    if (key.empty()) {
        return nullptr;
    }
    try {
        return Engine::ResolveAsset<Engine::Texture>(key);
    } catch (const Commons::FormatException& error) {
        Log::Instance().Warning(error.what());
        return nullptr;
    }
}

/// The drivers of one kind that are switched on, in the order they were; the last holds the values.
template <class T>
class ScenePublishers {
public:
    static void SwitchedOn(T& driver) {
        auto& drivers = Drivers();
        // Erasing first means a driver switched on again moves to the end instead of being listed
        // twice.
        std::erase(drivers, &driver);
        drivers.push_back(&driver);
        driver.Publish();
    }

    static void SwitchedOff(T& driver) {
        auto& drivers = Drivers();
        // Holds looks at the end of the list, so it must be asked before the erase. With A, B and
        // C switched on in that order, B leaving changes nothing, as the values are C's; C leaving
        // after that makes A publish again.
        bool held = Holds(driver);
        std::erase(drivers, &driver);
        if (!held) {
            return;
        }
        if (drivers.empty()) {
            T::PublishNeutral();
        } else {
            drivers.back()->Publish();
        }
    }

    static bool Holds(const T& driver) {
        const auto& drivers = Drivers();
        return !drivers.empty() && drivers.back() == &driver;
    }

private:
    // Main thread only, like every component.
    static std::vector<T*>& Drivers() {
        // A static inside a template gives each driver type its own list. The pointers own
        // nothing, so a driver must be switched off before it is destroyed.
        static std::vector<T*> drivers;
        return drivers;
    }
};

}  // namespace ShaderGlobalsParts

void BlingBling::Describe(Engine::Fields<BlingBling>& fields) {
    fields.Add("speed", &BlingBling::speed)
        .Add("intervalMin", &BlingBling::intervalMin)
        .Add("intervalMax", &BlingBling::intervalMax);
}

void BlingBling::Start() {
    // The matrix never changes while the component runs, so it is set once here and not with each
    // pulse.
    glm::mat4 rotation = glm::rotate(glm::mat4(1.0f), glm::radians(45.0f), glm::vec3(0.0f, 0.0f, 1.0f));
    ShaderGlobalsParts::Globals().SetMatrix("_BlingRotation", rotation);
    // Draws the first pulse time, in the same scaled time that Update compares it with.
    nextUpdate = EffectRandom::Range(intervalMin * speed, intervalMax * speed);
}

void BlingBling::Update() {
    auto t = static_cast<float>(GetGameObject().GetWorld().Time().Time * speed);
    // Between pulses nothing is written, so the global keeps the last value it was given.
    if (t < nextUpdate) {
        return;
    }
    // Rounded to hundredths: at speed 1 with nextUpdate at 5, a time of 5.424 gives 0.42.
    float pulse = std::nearbyint((t - nextUpdate) * 100.0f) / 100.0f;
    // The next pulse is drawn only after this frame's value has been worked out from the old
    // nextUpdate; in the other order the last frame would publish a negative number. At speed 1 a
    // frame at 6.01 still writes 1, and the next pulse starts 3 to 8 later by default.
    if (t >= nextUpdate + speed) {
        nextUpdate = t + EffectRandom::Range(speed * intervalMin, speed * intervalMax);
    }
    ShaderGlobalsParts::Globals().SetFloat("_BlingRange", std::min(pulse, 1.0f));
}

void RandomObjectColor::Describe(Engine::Fields<RandomObjectColor>& fields) {
    fields.Add("setColor", &RandomObjectColor::setColor)
        .Add("MinColor", &RandomObjectColor::MinColor)
        .Add("MaxColor", &RandomObjectColor::MaxColor)
        .Add("ExponentialOffset", &RandomObjectColor::ExponentialOffset);
}

void RandomObjectColor::Start() {
    auto* renderer = GetComponent<Engine::MeshRenderer>();
    if (setColor) {
        // Drawn once per object and kept in randomColor, even when there is no renderer to show
        // it.
        randomColor = EffectRandom::ColorBetweenHsv(MinColor, MaxColor);
        if (renderer) {
            renderer->SetColor(randomColor);
        }
    }
    // The offset applies whether or not setColor is on.
    if (renderer) {
        // The renderer's own values sit over its shared material: no copy of the material is made.
        renderer->PropertyBlock().SetFloat("_Offset", ExponentialOffset);
    }
}

void SunShader::OnEnabled() {
    ShaderGlobalsParts::ScenePublishers<SunShader>::SwitchedOn(*this);
}

void SunShader::Update() {
    // Kept current even while another sun holds the values.
    position = GetTransform().Position();
    if (ShaderGlobalsParts::ScenePublishers<SunShader>::Holds(*this)) {
        Publish();
    }
}

void SunShader::OnDisabled() {
    ShaderGlobalsParts::ScenePublishers<SunShader>::SwitchedOff(*this);
}

void SunShader::Publish() {
    // Read again because ScenePublishers also calls this outside Update, when position may be out
    // of date.
    position = GetTransform().Position();
    ShaderGlobalsParts::Globals().SetVector("_Sun", glm::vec4(position, 0.0f));
}

void SunShader::PublishNeutral() {
    ShaderGlobalsParts::Globals().SetVector("_Sun", glm::vec4(0.0f));
}

void TextureController::Describe(Engine::Fields<TextureController>& fields) {
    fields.Add("amount", &TextureController::amount).Add("blend", &TextureController::blend);
}

void TextureController::OnEnabled() {
    ShaderGlobalsParts::ScenePublishers<TextureController>::SwitchedOn(*this);
}

void TextureController::Start() {
    // Publishes once more with the values as they are at the first run, unless a driver switched
    // on later has taken over.
    if (ShaderGlobalsParts::ScenePublishers<TextureController>::Holds(*this)) {
        Publish();
    }
}

void TextureController::OnDisabled() {
    ShaderGlobalsParts::ScenePublishers<TextureController>::SwitchedOff(*this);
}

void TextureController::Publish() {
    auto& globals = ShaderGlobalsParts::Globals();
    globals.SetVector("_VecDirection", glm::vec4(GetTransform().Up(), 0.0f));
    globals.SetFloat("_Multiply", blend);
    globals.SetFloat("_Additive", amount);
}

void TextureController::PublishNeutral() {
    // Must cover every global that Publish sets; one left out would keep the value of a driver
    // that has gone.
    auto& globals = ShaderGlobalsParts::Globals();
    globals.SetVector("_VecDirection", glm::vec4(0.0f));
    globals.SetFloat("_Multiply", 0.0f);
    globals.SetFloat("_Additive", 0.0f);
}

void WindController::Describe(Engine::Fields<WindController>& fields) {
    fields.Add("windStrength", &WindController::windStrength);
}

void WindController::OnEnabled() {
    ShaderGlobalsParts::ScenePublishers<WindController>::SwitchedOn(*this);
}

void WindController::Start() {
    if (ShaderGlobalsParts::ScenePublishers<WindController>::Holds(*this)) {
        Publish();
    }
}

void WindController::OnDisabled() {
    ShaderGlobalsParts::ScenePublishers<WindController>::SwitchedOff(*this);
}

void WindController::Publish() {
    auto& globals = ShaderGlobalsParts::Globals();
    // Built from the rotation alone, so the object's place and scale do not enter the matrix.
    globals.SetMatrix("_WindDirection", glm::mat4_cast(GetTransform().Rotation()));
    globals.SetFloat("_WindStrength", windStrength);
}

void WindController::PublishNeutral() {
    auto& globals = ShaderGlobalsParts::Globals();
    // The identity is no turn at all, and the zero strength beside it stills the wind.
    globals.SetMatrix("_WindDirection", glm::mat4(1.0f));
    globals.SetFloat("_WindStrength", 0.0f);
}

void SceneLighting::Describe(Engine::Fields<SceneLighting>& fields) {
    fields.AddSetter<Engine::AssetRef<SceneLightingObject>>(
        "Lighting", [](SceneLighting& lighting, const Engine::AssetRef<SceneLightingObject>& record) {
            // Keeps shared ownership of the record, so it lives at least as long as this component
            // refers to it.
            lighting.Lighting = record.Shared();
        });
}

void SceneLighting::OnEnabled() {
    if (!Lighting) {
        Log::Instance().Warning("SceneLighting on '" + GetGameObject().Name + "' has no lighting record assigned.");
        // Leaving before SwitchedOn keeps a driver without a record out of the list, where it
        // would hold the values and publish nothing.
        return;
    }
    ShaderGlobalsParts::ScenePublishers<SceneLighting>::SwitchedOn(*this);
}

void SceneLighting::OnDisabled() {
    // Also reached by a component that never joined the list for want of a record; it does not
    // hold the values, so nothing is published.
    ShaderGlobalsParts::ScenePublishers<SceneLighting>::SwitchedOff(*this);
}

void SceneLighting::Publish() {
    SetShaderProperties();
}

void SceneLighting::PublishNeutral() {
    // Resets the same eight names that SetShaderProperties writes; a name added there needs its
    // neutral value here.
    auto& globals = ShaderGlobalsParts::Globals();
    globals.SetTexture("_MatLight", nullptr);
    globals.SetColor("_GlobalTint", glm::vec4(0.0f));
    globals.SetFloat("_LightStrength", 0.0f);
    globals.SetFloat("_MatcapStrength", 0.0f);
    globals.SetTexture("_GlobalFogTexture", nullptr);
    globals.SetColor("_EnvGlobalTint", glm::vec4(0.0f));
    globals.SetFloat("_EnvLightStrength", 0.0f);
    globals.SetFloat("_GIStrength", 0.0f);
}

void SceneLighting::SetShaderProperties() {
    if (!Lighting) {
        return;
    }
    auto& globals = ShaderGlobalsParts::Globals();
    // A null from TextureNamed is set like any other value, which clears the texture of the room
    // before.
    globals.SetTexture("_MatLight", ShaderGlobalsParts::TextureNamed(Lighting->CharacterMatcap));
    globals.SetColor("_GlobalTint", Lighting->CharacterTint);
    globals.SetFloat("_LightStrength", Lighting->CharacterLightStrength);
    globals.SetFloat("_MatcapStrength", Lighting->CharacterMatcapStrength);
    globals.SetTexture("_GlobalFogTexture", ShaderGlobalsParts::TextureNamed(Lighting->EnvironmentFog));
    globals.SetColor("_EnvGlobalTint", Lighting->EnvironmentTint);
    globals.SetFloat("_EnvLightStrength", Lighting->EnvironmentLightStrength);
    globals.SetFloat("_GIStrength", Lighting->EnvironmentLightmapStrength);
}

void BlendBounds::OnEnabled() {
    ShaderGlobalsParts::ScenePublishers<BlendBounds>::SwitchedOn(*this);
}

void BlendBounds::Start() {
    if (ShaderGlobalsParts::ScenePublishers<BlendBounds>::Holds(*this)) {
        Publish();
    }
}

void BlendBounds::OnDisabled() {
    ShaderGlobalsParts::ScenePublishers<BlendBounds>::SwitchedOff(*this);
}

void BlendBounds::PublishNeutral() {
    auto& globals = ShaderGlobalsParts::Globals();
    globals.SetVector("_UV", glm::vec4(0.0f));
    globals.SetVector("_TerrainScaleOffset", glm::vec4(0.0f));
}

void BlendBounds::Publish() {
    auto* renderer = GetComponent<Engine::MeshRenderer>();
    if (!renderer) {
        return;
    }
    Engine::Bounds local = renderer->GetMesh().ComputeBounds();
    glm::mat4 world = GetTransform().LocalToWorldMatrix();
    // Low starts at the largest float and high at the lowest, so the first corner replaces both.
    glm::vec3 low(std::numeric_limits<float>::max());
    glm::vec3 high(std::numeric_limits<float>::lowest());
    // The three bits of corner choose minimum or maximum per axis: 5 is binary 101, so maximum x,
    // minimum y, maximum z. All eight are needed because a rotation can bring any of them to the
    // outside.
    for (int corner = 0; corner < 8; ++corner) {
        glm::vec3 point((corner & 1) ? local.Max.x : local.Min.x, (corner & 2) ? local.Max.y : local.Min.y,
                        (corner & 4) ? local.Max.z : local.Min.z);
        // The w of 1 lets the matrix's translation apply.
        glm::vec3 placed(world * glm::vec4(point, 1.0f));
        low = glm::min(low, placed);
        high = glm::max(high, placed);
    }
    glm::vec3 size = high - low;
    glm::vec3 position = GetTransform().Position();
    // A flat terrain has no extent on some axis: keep the ratio finite.
    auto ratio = [](float value, float extent) { return extent != 0.0f ? value / extent : 0.0f; };
    // Only the ground plan counts, so y is left out. A terrain 20 wide standing at x = 5 gives 20
    // and 0.25.
    toShader = {size.x, size.z, ratio(position.x, size.x), ratio(position.z, size.z)};
    auto& globals = ShaderGlobalsParts::Globals();
    globals.SetVector("_UV", toShader);
    // Scale 1 and offset 0 stand when the renderer has no material.
    glm::vec4 scaleOffset(1.0f, 1.0f, 0.0f, 0.0f);
    if (renderer->Surface) {
        scaleOffset = renderer->Surface->Properties.GetVector("_MainTex_ST", scaleOffset);
    }
    globals.SetVector("_TerrainScaleOffset", scaleOffset);
}

}  // namespace Zentor::Tidereach::Game
