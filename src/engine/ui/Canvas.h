// Canvas: the root of a UI tree, which lays out, draws and hit-tests everything below it.
//
// An overlay canvas covers the window: its world space is the window's pixels (y up, (0, 0) bottom left), scaled so
// that the reference layout (1920 x 1080 units by default) fits any window from 4:3 to 21:9: with Expand, the
// shorter side of the reference always fits, and the canvas grows along the other. A canvas in camera mode is a
// plane PlaneDistance in front of a SceneCamera, filling its view, so that perspective and the camera's position
// apply; without a live camera it draws as an overlay. Canvases draw in ascending SortingOrder, camera ones first and
// overlays over them; one below another canvas is part of that one.
//
// CanvasGroup fades, disables or hides from the pointer everything below its object.
#pragma once

#include <cstdint>

#include <boost/describe/enum.hpp>
#include <glm/mat4x4.hpp>
#include <glm/vec2.hpp>

#include "engine/core/Fields.h"
#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"
#include "engine/scene/SceneCamera.h"

namespace Zentor::Engine {

class RectTransform;

enum class CanvasMode : std::uint8_t { Overlay, Camera };
BOOST_DESCRIBE_ENUM(CanvasMode, Overlay, Camera)
/// How canvas units become pixels: 1 to 1 (times ConstantScale), or from the reference resolution (Expand: the whole
/// reference fits; Shrink: the reference covers the window; MatchWidthOrHeight: a blend of the two sides).
enum class CanvasScaleMode : std::uint8_t { ConstantPixelSize, Expand, Shrink, MatchWidthOrHeight };
BOOST_DESCRIBE_ENUM(CanvasScaleMode, ConstantPixelSize, Expand, Shrink, MatchWidthOrHeight)

class Canvas : public Component {
public:
    /// "Mode", "SortingOrder", "WorldCamera", "PlaneDistance", "ScaleMode", "ReferenceResolution",
    /// "MatchWidthOrHeight", "ConstantScale".
    static void Describe(Fields<Canvas>& fields);

    CanvasMode Mode = CanvasMode::Overlay;
    int SortingOrder = 0;
    Handle<SceneCamera> WorldCamera;
    float PlaneDistance = 100.0f;
    CanvasScaleMode ScaleMode = CanvasScaleMode::Expand;
    glm::vec2 ReferenceResolution{1920.0f, 1080.0f};
    /// For MatchWidthOrHeight: 0 follows the width, 1 the height, in between a blend of the two.
    float MatchWidthOrHeight = 0.5f;
    float ConstantScale = 1.0f;

    /// Pixels per canvas unit for a window of that size.
    float ScaleFactorFor(glm::ivec2 screen) const;
    /// Pixels per canvas unit as last laid out.
    float ScaleFactor() const { return _scaleFactor; }
    /// The canvas's size in its units as last laid out.
    glm::vec2 Size() const;
    /// The window size it was last laid out for.
    glm::ivec2 ScreenSize() const { return _screen; }

    /// Draws through its camera (camera mode with a live, active camera); otherwise as an overlay.
    bool UsesCamera() const;
    /// The camera it is drawn through, when it UsesCamera.
    Camera CurrentCamera() const;
    /// From the canvas root's local units to clip space: what the sprite batch begins with.
    glm::mat4 ViewProjection() const;
    /// The world ray through a screen pixel: straight into the screen for an overlay, from the camera otherwise.
    Ray ScreenPointToRay(glm::vec2 screen) const;
    /// Where a world point shows on the screen, in pixels.
    glm::vec2 WorldToScreenPoint(const glm::vec3& world) const;

    /// Sizes and places the root for a window of that size, then lays out every rectangle and layout group below.
    void UpdateLayout(glm::ivec2 screen);

protected:
    void OnCreated() override;

private:
    float _scaleFactor = 1.0f;
    glm::ivec2 _screen{1920, 1080};
};

class CanvasGroup : public Component {
public:
    /// "Alpha", "Interactable", "BlocksRaycasts", "IgnoreParentGroups".
    static void Describe(Fields<CanvasGroup>& fields);

    /// Multiplies the opacity of everything below.
    float Alpha = 1.0f;
    /// Off: buttons and other controls below take no input and show disabled.
    bool Interactable = true;
    /// Off: the pointer goes through everything below.
    bool BlocksRaycasts = true;
    /// Groups above this one stop counting for what is below.
    bool IgnoreParentGroups = false;
};

/// What the groups at and above object allow, combined.
struct GroupState {
    float Alpha = 1.0f;
    bool Interactable = true;
    bool BlocksRaycasts = true;
};
GroupState GroupStateOf(const GameObject& object);

}  // namespace Zentor::Engine
