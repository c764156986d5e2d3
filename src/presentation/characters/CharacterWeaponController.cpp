#include "presentation/characters/CharacterWeaponController.h"

#include <glm/gtc/quaternion.hpp>

namespace Zentor::Tidereach::Game {

void CharacterWeaponController::Describe(Engine::Fields<CharacterWeaponController>& fields) {
    fields.Add("_weaponArts", &CharacterWeaponController::_weaponArts);
    // Each hand's weapon is a record of its own in layouts: _leftWeapon: { _weaponNode, _worldNode, _lerp }.
    auto weapon = [&fields](const std::string& name, Weapon CharacterWeaponController::* member) {
        fields
            .AddSetter<Engine::Handle<Engine::GameObject>>(
                name + "._weaponNode",
                [member](CharacterWeaponController& controller, auto node) { (controller.*member).WeaponNode = node; })
            .AddSetter<Engine::Handle<Engine::GameObject>>(
                name + "._worldNode",
                [member](CharacterWeaponController& controller, auto node) { (controller.*member).WorldNode = node; })
            .AddSetter<float>(name + "._lerp", [member](CharacterWeaponController& controller, float lerp) {
                (controller.*member).Lerp = lerp;
            });
    };
    weapon("_leftWeapon", &CharacterWeaponController::_leftWeapon);
    weapon("_rightWeapon", &CharacterWeaponController::_rightWeapon);
}

void CharacterWeaponController::OnEnabled() {
    // The last active one wins, as the art list is read in order.
    for (const auto& art : _weaponArts) {
        if (art && !art->IsDestroyed() && art->IsActiveInHierarchy()) {
            _activeWeaponArt = art;
        }
    }
}

void CharacterWeaponController::SetWeaponArtActive(bool active) {
    if (auto* art = _activeWeaponArt.Get(); art && !art->IsDestroyed()) {
        art->SetActive(active);
    }
}

void CharacterWeaponController::SetToWorldSpace(bool affectRightWeapon) {
    const Weapon& weapon = affectRightWeapon ? _rightWeapon : _leftWeapon;
    auto* node = weapon.WeaponNode.Get();
    auto* world = weapon.WorldNode.Get();
    if (!node || !world) {
        return;
    }
    world->GetTransform().SetRotation(node->GetTransform().Rotation());
    world->GetTransform().SetPosition(node->GetTransform().Position());
}

void CharacterWeaponController::LerpTowardsWorld(bool affectRightWeapon, float amount) {
    (affectRightWeapon ? _rightWeapon : _leftWeapon).Lerp = amount;
}

void CharacterWeaponController::AfterAnimation() {
    Blend(_leftWeapon);
    Blend(_rightWeapon);
}

void CharacterWeaponController::Blend(Weapon& weapon) {
    if (weapon.Lerp <= 0.0f && !weapon.InHand) {
        return;
    }
    auto* node = weapon.WeaponNode.Get();
    auto* world = weapon.WorldNode.Get();
    if (!node || !world) {
        return;
    }
    // A bone that no clip keys keeps the pose the blend gave it, so the blend starts each frame from the hand's
    // pose again; one that the animator moved since (its pose is no longer the blended one) is in the hand as it is.
    auto& transform = node->GetTransform();
    LocalPose current{transform.LocalPosition, transform.LocalRotation};
    if (!weapon.InHand || current != weapon.Blended) {
        weapon.InHand = current;
    }
    transform.LocalPosition = weapon.InHand->Position;
    transform.LocalRotation = weapon.InHand->Rotation;
    if (weapon.Lerp <= 0.0f) {
        weapon.InHand.reset();  // back in the hand
        return;
    }
    const auto& target = world->GetTransform();
    transform.SetPosition(glm::mix(transform.Position(), target.Position(), weapon.Lerp));
    transform.SetRotation(glm::slerp(transform.Rotation(), target.Rotation(), weapon.Lerp));
    weapon.Blended = {transform.LocalPosition, transform.LocalRotation};
}

}  // namespace Zentor::Tidereach::Game
