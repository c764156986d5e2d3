// One off-screen photo studio: a camera that draws into a render texture for the UI, and the anchors that models
// stand at. Studios are copies of a studio template, lent out by PhotoStudioService and pooled while idle.
//
//     Root (PhotoStudio)                    on the studio layer, as is everything below it
//       Camera (SceneCamera, PhotoStudioCamera)
//       Anchor (PhotoStudioModelAnchor, its manipulators)
//
// A model attached at an anchor belongs to the studio from then on: it is destroyed when another model replaces it
// there and when the studio goes back to its pool. Main thread only.
#pragma once

#include <memory>
#include <vector>

#include <glm/vec3.hpp>

#include "engine/core/Fields.h"
#include "engine/scene/Component.h"
#include "engine/scene/SceneCamera.h"
#include "presentation/photostudio/PhotoStudioType.h"
#include "shell/pools/SceneObjectPool.h"

namespace Zentor::Engine {
class RenderTexture;
}  // namespace Zentor::Engine

namespace Zentor::Tidereach::Game {

/// Prepares every model attached at its anchor: pose, placement, framing. Each hook does nothing by default.
class PhotoStudioModelManipulatorBase : public Engine::Component {
public:
    /// Once per studio instance, when the studio is made.
    virtual void Initialize() {}
    virtual void Terminate() {}
    virtual void OnShow(bool /*value*/) {}
    virtual void OnModelAttached(Engine::Component& /*model*/) {}
};

/// The colour format a studio's render texture is made with.
enum class RenderTextureFormat : std::uint8_t { Default, Hdr };

/// The studio's camera and the render texture it draws into.
class PhotoStudioCamera : public Engine::Component {
public:
    /// Bits of the depth buffer of every studio texture.
    static constexpr int DEPTH_BITS = 24;

    /// "_camera": the scene camera that draws the studio (the one on this object when not set).
    static void Describe(Engine::Fields<PhotoStudioCamera>& fields);

    /// Chooses the texture format (HDR only where the platform can blend on it, which the engine's render textures
    /// cannot, so every studio draws in the default format) and makes the camera see this object's layer only.
    void Initialize(bool useHdr);
    /// Makes the camera draw into a texture of that size in pixels (each side 1 to 8192) and returns it; without a
    /// graphics context it is made at the camera's first draw and the result is null. A texture of another size held
    /// before is let go.
    std::shared_ptr<Engine::RenderTexture> CreateRenderTexture(int width, int height);
    /// Lets the texture go; the camera then draws nothing until it gets another.
    void ReleaseRenderTexture();
    /// Turns the camera to face a world point.
    void LookAt(const glm::vec3& point);
    /// Moves the camera along the line to position until it stands distance away from it.
    void MoveToDistanceOf(const glm::vec3& position, float distance);

    Engine::SceneCamera* Camera() const;
    RenderTextureFormat Format() const { return _format; }
    int DepthBits() const { return DEPTH_BITS; }

private:
    Engine::Handle<Engine::SceneCamera> _camera;
    RenderTextureFormat _format = RenderTextureFormat::Default;
};

/// Where models stand in a studio, with the manipulators that prepare them.
class PhotoStudioModelAnchor : public Engine::Component {
public:
    /// "_anchor" (where models are attached; this object when not set), "_manipulators" (in call order; when none
    /// are listed, those on this object in their order).
    static void Describe(Engine::Fields<PhotoStudioModelAnchor>& fields);

    void Initialize();
    /// Destroys the model attached now, then attaches this one: under the anchor with its local pose kept, on the
    /// anchor's layer with all it holds, then told to every manipulator in order.
    void AttachModel(Engine::Component& model);
    /// Destroys the attached model, if any is still there.
    void ClearAttachedModel();
    void Show(bool value);
    void Terminate();

    /// The model attached now; null when none is, or once it has been destroyed.
    Engine::Component* AttachedModel() const { return _attachedModel.Get(); }
    Engine::GameObject& AnchorObject() const;
    const std::vector<Engine::Handle<PhotoStudioModelManipulatorBase>>& Manipulators() const { return _manipulators; }
    /// The first manipulator of type T, or null.
    template <class T>
    T* Manipulator() const {
        for (const auto& manipulator : _manipulators) {
            if (auto* match = dynamic_cast<T*>(manipulator.Get())) {
                return match;
            }
        }
        return nullptr;
    }

private:
    void AttachModelInternal(Engine::Component& model);

    Engine::Handle<Engine::GameObject> _anchor;
    std::vector<Engine::Handle<PhotoStudioModelManipulatorBase>> _manipulators;
    Engine::Handle<Engine::Component> _attachedModel;
};

class PhotoStudio : public Engine::Component, public IPoolable {
public:
    /// "_camera", "_anchors" (in the order models are assigned), "_type", "_useHdr".
    static void Describe(Engine::Fields<PhotoStudio>& fields);

    PhotoStudioType Type() const { return _type; }
    /// Null only for a template that names no camera.
    PhotoStudioCamera* Camera() const { return _camera.Get(); }
    int AnchorCount() const { return static_cast<int>(_anchors.size()); }
    /// ArgumentOutOfRangeException ("anchorIndex") outside 0 to AnchorCount() - 1.
    PhotoStudioModelAnchor& Anchor(int anchorIndex) const;

    /// Puts every part of the studio on the root's layer, then initialises the camera and every anchor. Once per
    /// instance, by the pool that makes it.
    void Initialize();
    /// Replaces the model at that anchor; a null or destroyed model just clears it. ArgumentOutOfRangeException
    /// ("anchorIndex") for an anchor the studio does not have.
    void AttachModel(Engine::Component* model, int anchorIndex);
    void SetPhotoModel(Engine::Component* model) { AttachModel(model, 0); }
    /// Model i at anchor i. With more models than anchors it fails at the first model without one, leaving those
    /// before it attached; anchors after the last model keep what they hold.
    void SetPhotoModels(const std::vector<Engine::Component*>& models);
    /// Tells every anchor, then switches the studio on or off.
    void Show(bool value);

    void OnPulledFromPool() override {}
    /// Destroys every attached model and lets the render texture go.
    void OnReturnedToPool() override;

protected:
    void OnDestroyed() override;

private:
    Engine::Handle<PhotoStudioCamera> _camera;
    std::vector<Engine::Handle<PhotoStudioModelAnchor>> _anchors;
    PhotoStudioType _type = PhotoStudioType::Hero;
    bool _useHdr = false;
};

}  // namespace Zentor::Tidereach::Game
