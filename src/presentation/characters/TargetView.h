// What an ability can aim at: a loaded hero or enemy, the gacha tome, or a stand-in target for timeline previews.
// Each carries the same small description of its body (footprint, height, framing in the photo studio).
#pragma once

#include <memory>

#include <glm/vec3.hpp>

#include "engine/core/Fields.h"
#include "engine/scene/Component.h"

namespace Zentor::Tidereach::Game {

class AbilityResultBase;

/// How a portrait camera frames a character's head.
struct CharacterViewPhotoStudioPortraitData {
    Engine::Handle<Engine::GameObject> LookAtJoint;
    float CameraDistance = 7.0f;
    /// Euler angles in degrees.
    glm::vec3 Rotation{0.0f, -30.0f, 0.0f};
};

/// How the photo studio places a character in front of its camera.
struct CharacterViewPhotoStudioData {
    glm::vec3 Offset{0.0f};
    /// Euler angles in degrees.
    glm::vec3 Rotation{0.0f, 180.0f, 0.0f};
    CharacterViewPhotoStudioPortraitData PortraitData;
};

/// The size and look settings authored on a character's asset.
struct CharacterViewData {
    float Radius = 0.5f;
    float Height = 1.5f;
    /// The player's formation spaces heroes by it.
    float NormalizedSize = 1.0f;
    /// Yaw in degrees towards the camera while idle.
    float RotationOffset = 0.0f;
    /// Whether SetColor recolours the model and its effects.
    bool Recolorable = true;
    CharacterViewPhotoStudioData PhotoStudioData;

    void SetValues(float radius, float height) {
        Radius = radius;
        Height = height;
    }
};

class TargetView : public Engine::Component {
public:
    const CharacterViewData& Data() const { return _data; }

    /// The ability result last attached by the view itself (CharacterView::SetAbilityResult); null before any.
    const std::shared_ptr<const AbilityResultBase>& GetAbilityResult() const { return _abilityResult; }

    /// Where effects that land on this target are spawned.
    virtual Engine::GameObject* EffectParent() const = 0;
    /// Where projectiles and particles hit it.
    virtual Engine::GameObject* ParticleHitPosition() const = 0;

protected:
    /// The data's fields as content writes them: "_radius", "_heigth", "_normalizedSize", "_rotationOffset",
    /// "_recolorable", "_photoStudioOffset", "_photoStudioRotation", "_portraitLookAtJoint", "_portraitCameraDistance",
    /// "_portraitRotation".
    template <class T>
    static void DescribeData(Engine::Fields<T>& fields);

    CharacterViewData _data;
    std::shared_ptr<const AbilityResultBase> _abilityResult;
};

template <class T>
void TargetView::DescribeData(Engine::Fields<T>& fields) {
    fields.template AddSetter<float>("_radius", [](T& view, float value) { view._data.Radius = value; })
        .template AddSetter<float>("_heigth", [](T& view, float value) { view._data.Height = value; })
        .template AddSetter<float>("_normalizedSize", [](T& view, float value) { view._data.NormalizedSize = value; })
        .template AddSetter<float>("_rotationOffset", [](T& view, float value) { view._data.RotationOffset = value; })
        .template AddSetter<bool>("_recolorable", [](T& view, bool value) { view._data.Recolorable = value; })
        .template AddSetter<glm::vec3>("_photoStudioOffset",
                                       [](T& view, glm::vec3 value) { view._data.PhotoStudioData.Offset = value; })
        .template AddSetter<glm::vec3>("_photoStudioRotation",
                                       [](T& view, glm::vec3 value) { view._data.PhotoStudioData.Rotation = value; })
        .template AddSetter<Engine::Handle<Engine::GameObject>>(
            "_portraitLookAtJoint",
            [](T& view, Engine::Handle<Engine::GameObject> value) {
                view._data.PhotoStudioData.PortraitData.LookAtJoint = value;
            })
        .template AddSetter<float>(
            "_portraitCameraDistance",
            [](T& view, float value) { view._data.PhotoStudioData.PortraitData.CameraDistance = value; })
        .template AddSetter<glm::vec3>("_portraitRotation", [](T& view, glm::vec3 value) {
            view._data.PhotoStudioData.PortraitData.Rotation = value;
        });
}

/// A stand-in target for previews: effects land on it and hit it where it stands. No content places it; the
/// target preview and tests add it where they need a target without a figure.
class PreviewCharacterView : public TargetView {
public:
    /// Replaces the data with a fresh one of that radius and height (the height as a whole number).
    void Setup(float radius, int height);

    Engine::GameObject* EffectParent() const override { return &GetGameObject(); }
    Engine::GameObject* ParticleHitPosition() const override { return &GetGameObject(); }
};

}  // namespace Zentor::Tidereach::Game
