/*
 * Fits a UI tree to the window or to a camera's view, and converts between screen and world.
 * UpdateLayout stores the window size and scale factor, then places the root; Size, ViewProjection
 * and the point conversions read those stored values, so they describe the last layout. UsesCamera
 * chooses between the two modes anew at each call. GroupStateOf stands apart and combines the
 * canvas groups above an object.
 */
#include "engine/ui/Canvas.h"

#include <algorithm>
#include <cmath>

#include <glm/gtc/matrix_transform.hpp>

#include "engine/ui/Layout.h"
#include "engine/ui/RectTransform.h"

namespace Zentor::Engine {

namespace CanvasDetail {

/// How far in front of an overlay canvas a screen ray starts.
constexpr float OverlayRayStart = 10000.0f;

}  // namespace CanvasDetail

void Canvas::Describe(Fields<Canvas>& fields) {
    fields.Add("Mode", &Canvas::Mode)
        .Add("SortingOrder", &Canvas::SortingOrder)
        .Add("WorldCamera", &Canvas::WorldCamera)
        .Add("PlaneDistance", &Canvas::PlaneDistance)
        .Add("ScaleMode", &Canvas::ScaleMode)
        .Add("ReferenceResolution", &Canvas::ReferenceResolution)
        .Add("MatchWidthOrHeight", &Canvas::MatchWidthOrHeight)
        .Add("ConstantScale", &Canvas::ConstantScale);
}

void Canvas::OnCreated() {
    RectOf(GetGameObject());
}

float Canvas::ScaleFactorFor(glm::ivec2 screen) const {
    // A reference or window side of zero or less would give a useless ratio, so the constant scale
    // takes over. For a 1920 x 1080 reference in a 2560 x 1080 window the ratios below are 1.33
    // and 1: Expand takes 1, Shrink 1.33.
    if (ScaleMode == CanvasScaleMode::ConstantPixelSize || ReferenceResolution.x <= 0.0f ||
        ReferenceResolution.y <= 0.0f || screen.x <= 0 || screen.y <= 0) {
        return ConstantScale > 0.0f ? ConstantScale : 1.0f;
    }
    float byWidth = static_cast<float>(screen.x) / ReferenceResolution.x;
    float byHeight = static_cast<float>(screen.y) / ReferenceResolution.y;
    switch (ScaleMode) {
        case CanvasScaleMode::Expand:
            return std::min(byWidth, byHeight);
        case CanvasScaleMode::Shrink:
            return std::max(byWidth, byHeight);
        default: {
            // Blended on a log scale, so that halving one side and doubling the other cancel out.
            float match = std::clamp(MatchWidthOrHeight, 0.0f, 1.0f);
            // With ratios 2 and 0.5 and a match of 0.5, the logarithms 1 and -1 meet at 0, which
            // gives a scale of 1.
            return std::exp2(std::lerp(std::log2(byWidth), std::log2(byHeight), match));
        }
    }
}

glm::vec2 Canvas::Size() const {
    return glm::vec2(_screen) / _scaleFactor;
}

bool Canvas::UsesCamera() const {
    if (Mode != CanvasMode::Camera) {
        return false;
    }
    auto* camera = WorldCamera.Get();
    return camera && camera->IsActiveAndEnabled();
}

// WorldCamera is dereferenced unchecked: call this only after UsesCamera has returned true.
Camera Canvas::CurrentCamera() const {
    return WorldCamera->Current();
}

glm::mat4 Canvas::ViewProjection() const {
    glm::mat4 root = GetTransform().LocalToWorldMatrix();
    if (UsesCamera()) {
        Camera camera = CurrentCamera();
        return camera.ProjectionMatrix(_screen) * camera.ViewMatrix() * root;
    }
    // The root's matrix has already turned units into pixels, so this maps pixels to clip space,
    // with the canvas plane at z = 0 midway in the depth range.
    glm::mat4 projection =
        glm::orthoLH_NO(0.0f, static_cast<float>(_screen.x), 0.0f, static_cast<float>(_screen.y), -1.0f, 1.0f);
    return projection * root;
}

Ray Canvas::ScreenPointToRay(glm::vec2 screen) const {
    if (UsesCamera()) {
        return CurrentCamera().ScreenPointToRay(screen, _screen);
    }
    return {{screen.x, screen.y, -CanvasDetail::OverlayRayStart}, {0.0f, 0.0f, 1.0f}};
}

glm::vec2 Canvas::WorldToScreenPoint(const glm::vec3& world) const {
    if (UsesCamera()) {
        return glm::vec2(CurrentCamera().WorldToScreenPoint(world, _screen));
    }
    return glm::vec2(world);
}

void Canvas::UpdateLayout(glm::ivec2 screen) {
    // At least one pixel a side, so that a window of size zero causes no division by zero. Size()
    // below needs both stored values, so they are set first.
    _screen = glm::max(screen, glm::ivec2(1));
    _scaleFactor = ScaleFactorFor(_screen);
    auto& root = RectOf(GetGameObject());
    root.AnchorMin = glm::vec2(0.5f);
    root.AnchorMax = glm::vec2(0.5f);
    root.Pivot = glm::vec2(0.5f);
    root.AnchoredPosition = glm::vec2(0.0f);
    root.SizeDelta = Size();
    auto& transform = GetTransform();
    if (UsesCamera()) {
        Camera camera = CurrentCamera();
        // The height the camera sees at the plane, shared out over the canvas's units. A field of
        // view of 60 degrees at distance 100 sees about 115.5, so a canvas 1080 units high gets a
        // scale of about 0.107.
        float visibleHeight = camera.Orthographic
                                  ? 2.0f * camera.OrthographicSize
                                  : 2.0f * PlaneDistance * std::tan(glm::radians(camera.FieldOfView) * 0.5f);
        float worldPerUnit = visibleHeight / Size().y;
        transform.SetPosition(camera.Position + camera.Forward() * PlaneDistance);
        transform.SetRotation(camera.Rotation);
        transform.LocalScale = glm::vec3(worldPerUnit, worldPerUnit, worldPerUnit);
    } else {
        // The pivot is the centre, so the root sits mid-window: at (1280, 720) for 2560 x 1440.
        transform.LocalPosition = glm::vec3(glm::vec2(_screen) * 0.5f, 0.0f);
        transform.LocalRotation = glm::quat(1.0f, 0.0f, 0.0f, 0.0f);
        transform.LocalScale = glm::vec3(_scaleFactor, _scaleFactor, 1.0f);
    }
    RebuildLayoutNow(root);
}

void CanvasGroup::Describe(Fields<CanvasGroup>& fields) {
    fields.Add("Alpha", &CanvasGroup::Alpha)
        .Add("Interactable", &CanvasGroup::Interactable)
        .Add("BlocksRaycasts", &CanvasGroup::BlocksRaycasts)
        .Add("IgnoreParentGroups", &CanvasGroup::IgnoreParentGroups);
}

GroupState GroupStateOf(const GameObject& object) {
    GroupState state;
    for (const auto* current = &object; current; current = current->Parent()) {
        auto* group = current->GetComponent<CanvasGroup>();
        // A disabled group is passed over whole, its IgnoreParentGroups included.
        if (!group || !group->IsEnabled()) {
            continue;
        }
        state.Alpha *= std::clamp(group->Alpha, 0.0f, 1.0f);
        state.Interactable = state.Interactable && group->Interactable;
        state.BlocksRaycasts = state.BlocksRaycasts && group->BlocksRaycasts;
        // Tested after the group's own values are counted, so it cuts off the groups above but not
        // itself.
        if (group->IgnoreParentGroups) {
            break;
        }
    }
    return state;
}

}  // namespace Zentor::Engine
