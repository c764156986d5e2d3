/*
 * Runs one off-screen studio from setup to pooling. Initialize spreads the root's layer over the
 * hierarchy before the camera derives its culling mask from it, and each anchor then readies its
 * manipulators. AttachModel passes a model to an anchor, which destroys the one it held, parents
 * the new one and tells its manipulators; CreateRenderTexture separately gives the camera
 * something to draw into. Returning to the pool drops models and texture but keeps the setup, so a
 * studio can be lent out again without another Initialize.
 */
#include "presentation/photostudio/PhotoStudio.h"

#include <algorithm>
#include <string>

#include "engine/core/World.h"
#include "engine/render/Texture.h"
#include "foundation/errors/Exceptions.h"
#include "shell/scenes/SceneObjectExtensions.h"

namespace Zentor::Tidereach::Game {

namespace PhotoStudioDetail {

/// The largest side of a texture a camera draws into.
constexpr int MaximumTextureSide = 8192;

}  // namespace PhotoStudioDetail

void PhotoStudioCamera::Describe(Engine::Fields<PhotoStudioCamera>& fields) {
    fields.Add("_camera", &PhotoStudioCamera::_camera);
}

void PhotoStudioCamera::Initialize(bool useHdr) {
    // The engine's render textures have eight bits a channel: no HDR format can be blended on, so an HDR studio
    // falls back to the default format, as it would on a device without blending on HDR targets.
    (void)useHdr;
    _format = RenderTextureFormat::Default;
    // The studio's camera sees its own layer only: not the world, and not the models of the rest of the game.
    if (auto* camera = Camera()) {
        int layer = GetGameObject().Layer;
        // The mask has one bit per layer: layer 5 gives 1 << 5 = 32. A layer outside 0 to 31 has
        // no bit, and shifting by it would be undefined, so the mask becomes 0 and selects no
        // layer.
        camera->Settings.CullingMask = layer >= 0 && layer < 32 ? 1u << static_cast<unsigned>(layer) : 0u;
    }
}

Engine::SceneCamera* PhotoStudioCamera::Camera() const {
    if (auto* camera = _camera.Get()) {
        return camera;
    }
    return GetComponent<Engine::SceneCamera>();
}

std::shared_ptr<Engine::RenderTexture> PhotoStudioCamera::CreateRenderTexture(int width, int height) {
    auto* camera = Camera();
    if (!camera) {
        throw Commons::InvalidOperationException("The photo studio has no camera to draw with.");
    }
    // Sizes out of range are bent into it rather than refused: 0 x 10000 becomes 1 x 8192. The
    // comparison below uses the clamped size, so asking for 10000 twice keeps the same 8192
    // texture.
    glm::ivec2 size{std::clamp(width, 1, PhotoStudioDetail::MaximumTextureSide),
                    std::clamp(height, 1, PhotoStudioDetail::MaximumTextureSide)};
    camera->TargetSize = size;
    // Dropping the camera's reference does not pull the old texture away from a caller that still
    // holds the shared pointer; that caller must take the returned one to see new frames.
    if (camera->Settings.Target && camera->Settings.Target->Size() != size) {
        camera->Settings.Target.reset();
    }
    if (!camera->Settings.Target && Engine::HasGraphicsContext()) {
        camera->Settings.Target = std::make_shared<Engine::RenderTexture>(size.x, size.y);
    }
    return camera->Settings.Target;
}

void PhotoStudioCamera::ReleaseRenderTexture() {
    if (auto* camera = Camera()) {
        camera->TargetSize = {0, 0};
        camera->Settings.Target.reset();
    }
}

void PhotoStudioCamera::LookAt(const glm::vec3& point) {
    GetTransform().LookAt(point);
}

void PhotoStudioCamera::MoveToDistanceOf(const glm::vec3& position, float distance) {
    auto& transform = GetTransform();
    glm::vec3 toPosition = position - transform.Position();
    float length = glm::length(toPosition);
    if (length <= 0.0f) {
        return;  // no line to move along
    }
    // With the camera at the origin, position at (0, 0, 10) and distance 3, the step is 10 - 3 = 7
    // and the camera ends at (0, 0, 7). If it starts closer than distance, the step is negative
    // and it backs away. The early return above keeps the division from producing NaN.
    transform.SetPosition(transform.Position() + (toPosition / length) * (length - distance));
}

void PhotoStudioModelAnchor::Describe(Engine::Fields<PhotoStudioModelAnchor>& fields) {
    fields.Add("_anchor", &PhotoStudioModelAnchor::_anchor)
        .Add("_manipulators", &PhotoStudioModelAnchor::_manipulators);
}

Engine::GameObject& PhotoStudioModelAnchor::AnchorObject() const {
    if (auto* anchor = _anchor.Get()) {
        return *anchor;
    }
    return GetGameObject();
}

void PhotoStudioModelAnchor::Initialize() {
    if (!_anchor) {
        _anchor = Engine::Handle<Engine::GameObject>(GetGameObject());
    }
    // The list is filled only while empty, so manipulators named by the template are not joined by
    // others found on the object. It has to be complete before the loop below, which initialises
    // whatever it holds.
    if (_manipulators.empty()) {
        // A template that lists none has them on the anchor's own object, in the order it gives them.
        for (auto* manipulator : GetGameObject().GetComponents<PhotoStudioModelManipulatorBase>()) {
            _manipulators.emplace_back(manipulator);
        }
    }
    for (const auto& manipulator : _manipulators) {
        if (auto* live = manipulator.Get()) {
            live->Initialize();
        }
    }
}

void PhotoStudioModelAnchor::AttachModel(Engine::Component& model) {
    if (_attachedModel.Get() != &model) {
        ClearAttachedModel();  // the same model again is set up again, not destroyed
    }
    AttachModelInternal(model);
}

// The model hangs under AnchorObject(), which may be another object, but takes its layer from this
// component's own object. The handle is stored before the manipulators are told, so a hook that
// asks for AttachedModel() already gets the new model.
void PhotoStudioModelAnchor::AttachModelInternal(Engine::Component& model) {
    auto& object = model.GetGameObject();
    object.SetParent(&AnchorObject(), false);
    SetLayerInChildren(object, GetGameObject().Layer);
    _attachedModel = Engine::Handle<Engine::Component>(model);
    for (const auto& manipulator : _manipulators) {
        if (auto* live = manipulator.Get()) {
            live->OnModelAttached(model);
        }
    }
}

// Destroys the model's whole game object, not just the component that was attached. If something
// else has destroyed the model already, the handle yields null and only the reset remains.
void PhotoStudioModelAnchor::ClearAttachedModel() {
    if (auto* model = _attachedModel.Get()) {
        auto& object = model->GetGameObject();
        object.GetWorld().Destroy(object);
    }
    _attachedModel.Reset();
}

void PhotoStudioModelAnchor::Show(bool value) {
    for (const auto& manipulator : _manipulators) {
        if (auto* live = manipulator.Get()) {
            live->OnShow(value);
        }
    }
}

void PhotoStudioModelAnchor::Terminate() {
    for (const auto& manipulator : _manipulators) {
        if (auto* live = manipulator.Get()) {
            live->Terminate();
        }
    }
}

void PhotoStudio::Describe(Engine::Fields<PhotoStudio>& fields) {
    fields.Add("_camera", &PhotoStudio::_camera)
        .Add("_anchors", &PhotoStudio::_anchors)
        .Add("_type", &PhotoStudio::_type)
        .Add("_useHdr", &PhotoStudio::_useHdr);
}

PhotoStudioModelAnchor& PhotoStudio::Anchor(int anchorIndex) const {
    // The range is tested before the element is read, so a bad index never reaches the vector. A
    // slot within range whose handle is empty throws the same exception, which makes the
    // dereference below valid.
    if (anchorIndex < 0 || anchorIndex >= AnchorCount() || !_anchors[anchorIndex]) {
        throw Commons::ArgumentOutOfRangeException(
            "anchorIndex", "The photo studio has no anchor " + std::to_string(anchorIndex) + ".");
    }
    return *_anchors[anchorIndex];
}

void PhotoStudio::Initialize() {
    // Everything of the studio stands on the root's layer, whatever its template gives its parts.
    SetLayerInChildren(GetGameObject(), GetGameObject().Layer);
    if (auto* camera = _camera.Get()) {
        camera->Initialize(_useHdr);
    }
    for (const auto& anchor : _anchors) {
        if (auto* live = anchor.Get()) {
            live->Initialize();
        }
    }
}

void PhotoStudio::AttachModel(Engine::Component* model, int anchorIndex) {
    // The anchor is looked up before the model is examined, so a wrong index throws even when the
    // call would only clear.
    auto& anchor = Anchor(anchorIndex);
    if (!model || model->IsDestroyed() || model->GetGameObject().IsDestroyed()) {
        anchor.ClearAttachedModel();
        return;
    }
    anchor.AttachModel(*model);
}

void PhotoStudio::SetPhotoModels(const std::vector<Engine::Component*>& models) {
    // A null entry still uses up its index: {a, null, b} fills anchor 0, clears anchor 1 and fills
    // anchor 2.
    for (std::size_t index = 0; index < models.size(); ++index) {
        AttachModel(models[index], static_cast<int>(index));
    }
}

// The anchors hear of the change before the root switches, so OnShow(true) runs ahead of
// activation and OnShow(false) runs ahead of deactivation.
void PhotoStudio::Show(bool value) {
    for (const auto& anchor : _anchors) {
        if (auto* live = anchor.Get()) {
            live->Show(value);
        }
    }
    GetGameObject().SetActive(value);
}

void PhotoStudio::OnReturnedToPool() {
    for (const auto& anchor : _anchors) {
        if (auto* live = anchor.Get()) {
            live->ClearAttachedModel();
        }
    }
    if (auto* camera = _camera.Get()) {
        camera->ReleaseRenderTexture();
    }
}

// Terminate belongs here and not in OnReturnedToPool, because a pooled studio is used again
// without its manipulators being initialised anew.
void PhotoStudio::OnDestroyed() {
    for (const auto& anchor : _anchors) {
        if (auto* live = anchor.Get()) {
            live->Terminate();
        }
    }
}

}  // namespace Zentor::Tidereach::Game
