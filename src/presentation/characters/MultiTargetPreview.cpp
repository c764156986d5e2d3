#include "presentation/characters/MultiTargetPreview.h"

#include "engine/core/World.h"
#include "presentation/characters/CharacterView.h"

namespace Zentor::Tidereach::Game {

void ShowDummyCharacter(Engine::MeshRenderer& mesh, const Engine::Color& color, bool shown) {
    mesh.SetColor(color);
    mesh.SetEnabled(shown);
}

void MultiTargetPreview::CollectTargets() {
    _targets.clear();
    // The search must take in this object as well as its children, because the first target's view
    // sits on this object itself.
    for (auto* target : GetGameObject().GetComponentsInChildren<TargetView>(true)) {
        if (!target->IsDestroyed()) {
            _targets.emplace_back(target);
        }
    }
    if (auto* character = _character.Get()) {
        // A copy: the preview keeps its own list for its lines.
        character->SetTargets(std::make_shared<std::vector<Engine::Handle<TargetView>>>(_targets));
    }
}

void MultiTargetPreview::Validate() {
    _character = GetGameObject().GetComponentInParent<CharacterView>();
    CollectTargets();
    if (_targets.empty()) {
        AddTarget();
    }
}

void MultiTargetPreview::AddTarget() {
    if (!_character) {
        return;
    }
    if (_targets.empty()) {
        // The view may already be here while the list is still empty; collecting again is then
        // enough, and a second view would count as a second target.
        if (!GetComponent<TargetView>()) {
            CreateTargetViewAtObject(GetGameObject());
        }
        CollectTargets();
        return;
    }
    // The count before adding picks the place: with one target the new one goes to the left, with
    // two to the right.
    AddTarget(PositionByAmount(static_cast<int>(_targets.size())));
}

void MultiTargetPreview::AddTarget(const glm::vec3& position) {
    if (!_character || static_cast<int>(_targets.size()) >= MAX_PREVIEW) {
        return;
    }
    auto& target = Engine::CreateObject("Preview Target", &GetGameObject());
    target.GetTransform().SetPosition(position);
    target.GetTransform().SetRotation(GetTransform().Rotation());
    CreateTargetViewAtObject(target);
    CollectTargets();
}

void MultiTargetPreview::RemoveTarget() {
    if (_targets.size() <= 1) {
        return;
    }
    // Copies the handle, as a reference to the last element would dangle after pop_back.
    auto last = _targets.back();
    _targets.pop_back();
    if (auto* target = last.Get()) {
        target->GetGameObject().GetWorld().Destroy(target->GetGameObject());
    }
    CollectTargets();
    // The destroyed one goes at the end of the frame; until then it must not count.
    std::erase_if(_targets, [](const auto& target) { return !target || target->IsDestroyed(); });
    if (auto* character = _character.Get()) {
        // A copy: the preview keeps its own list for its lines.
        character->SetTargets(std::make_shared<std::vector<Engine::Handle<TargetView>>>(_targets));
    }
}

TargetView& MultiTargetPreview::CreateTargetViewAtObject(Engine::GameObject& object) {
    auto& view = object.AddComponent<PreviewCharacterView>();
    // Radius 0.5 and height 1 match the cylinder of size 1 by 1 by 1 below; change them together.
    view.Setup(0.5f, 1);
    // a column as wide and tall as the target's data, standing on the object
    auto& body = Engine::CreateObject("Dummy", &object);
    // Half the height of 1, so the column reaches from 0 to 1 above the object.
    body.GetTransform().LocalPosition = {0.0f, 0.5f, 0.0f};
    auto& mesh = body.AddComponent<Engine::MeshRenderer>();
    mesh.Shape = Engine::MeshShape::Cylinder;
    mesh.Size = {1.0f, 1.0f, 1.0f};
    ShowDummyCharacter(mesh, _color, true);
    return view;
}

// With _width at 5, amount 1 gives 2.5 units to the left and amount 2 gives 2.5 to the right, so
// the side targets stand 5 apart. Other amounts give this object's own position.
glm::vec3 MultiTargetPreview::PositionByAmount(int amount) const {
    const auto& transform = GetTransform();
    glm::vec3 position = transform.Position();
    if (amount == 1) {
        return position - transform.Right() * _width * 0.5f;
    }
    if (amount == 2) {
        return position + transform.Right() * _width * 0.5f;
    }
    return position;
}

}  // namespace Zentor::Tidereach::Game
