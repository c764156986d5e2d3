// Lets timelines take a character's weapon out of its hand: the weapon bone blends towards a free node in the world,
// and the weapon art can be hidden (a thrown spear, a blade left in the ground).
#pragma once

#include <optional>
#include <vector>

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

#include "engine/core/Fields.h"
#include "engine/scene/Component.h"

namespace Zentor::Tidereach::Game {

class CharacterWeaponController : public Engine::Component {
public:
    /// A pose relative to the parent.
    struct LocalPose {
        glm::vec3 Position{0.0f};
        glm::quat Rotation{1.0f, 0.0f, 0.0f, 0.0f};
        bool operator==(const LocalPose&) const = default;
    };

    struct Weapon {
        /// The animated weapon bone.
        Engine::Handle<Engine::GameObject> WeaponNode;
        /// A free node the bone blends towards.
        Engine::Handle<Engine::GameObject> WorldNode;
        /// 0 (in the hand) to 1 (at the world node).
        float Lerp = 0.0f;
        /// While a blend runs: the bone's pose in the hand, and the pose the blend last gave it.
        std::optional<LocalPose> InHand;
        LocalPose Blended;
    };

    /// "_weaponArts", and "_leftWeapon" and "_rightWeapon", each a record of "_weaponNode", "_worldNode" and
    /// "_lerp" (its fields are named "_leftWeapon._weaponNode" and so on).
    static void Describe(Engine::Fields<CharacterWeaponController>& fields);

    /// Shows or hides the weapon art found active when the controller was enabled; nothing when none was.
    void SetWeaponArtActive(bool active);
    /// The chosen weapon's world node takes the weapon node's rotation, then its position.
    void SetToWorldSpace(bool affectRightWeapon);
    void LerpTowardsWorld(bool affectRightWeapon, float amount);

    const Weapon& LeftWeapon() const { return _leftWeapon; }
    const Weapon& RightWeapon() const { return _rightWeapon; }

protected:
    void OnEnabled() override;
    void AfterAnimation() override;

private:
    static void Blend(Weapon& weapon);

    std::vector<Engine::Handle<Engine::GameObject>> _weaponArts;
    Weapon _leftWeapon;
    Weapon _rightWeapon;
    Engine::Handle<Engine::GameObject> _activeWeaponArt;
};

}  // namespace Zentor::Tidereach::Game
