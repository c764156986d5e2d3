// UiSystem: the world's UI as a whole. It routes the frame's pointer input to UI objects, tells whether the pointer
// is over the UI (3D picking asks first), and draws every canvas.
//
// Make one after the world (and after whatever draws the 3D scene, so that the UI draws over it). It lays out every
// canvas at the start of each frame's input stage, again before drawing, and on ForceUpdateCanvases. It draws in the
// world's Draw stage when given a renderer; without one (tests of layout and input) nothing is drawn.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <vector>

#include <glm/vec2.hpp>

#include "engine/render/Color.h"
#include "engine/render/SpriteBatch.h"
#include "engine/scene/Collider.h"
#include "engine/scene/Handle.h"
#include "engine/ui/PointerEvents.h"
#include "foundation/lifetime/Lifetime.h"

namespace Zentor::Engine {

class World;
class Renderer;
class RenderTexture;
class Canvas;
class Graphic;
class GameObject;
struct InputFrame;

struct UiHit {
    Graphic* Target = nullptr;
    Canvas* Owner = nullptr;
    /// The hit point in the graphic's local space.
    glm::vec2 LocalPoint{0.0f};
};

class UiSystem {
public:
    UiSystem(World& world, Renderer* renderer);
    ~UiSystem();
    UiSystem(const UiSystem&) = delete;
    UiSystem& operator=(const UiSystem&) = delete;

    /// The one made last and still alive, or null.
    static UiSystem* TryCurrent() noexcept;
    /// As TryCurrent; InvalidOperationException when there is none.
    static UiSystem& Current();

    /// The window's drawable size; read from the renderer each frame when there is one.
    glm::ivec2 ScreenSize{1280, 720};
    /// Pixels a press must move to become a drag (scaled with the window's height against 1080).
    float DragThreshold = 10.0f;
    /// When set, the target is cleared to it before the canvases draw (nothing else draws the scene).
    std::optional<Color> ClearColor;
    /// Draws into this texture instead of the window, at its size (pictures of a layout at any resolution).
    std::shared_ptr<RenderTexture> Target;

    /// Lays out every canvas now (layout groups and size fitters included).
    void ForceUpdateCanvases();

    /// Every raycast target under a screen point, topmost first, honouring clip areas and canvas groups.
    std::vector<UiHit> RaycastAll(glm::vec2 screen);
    /// Whether the UI takes the pointer at that point: 3D picking should ignore a press there.
    bool IsPointerOverUi(glm::vec2 screen);
    /// Whether that pointer is over the UI or holds a press that began on it.
    bool IsPointerOverUi(int pointerId);
    /// The nearest collider under a screen point seen through camera, unless the UI takes that point first.
    std::optional<RaycastHit> PickWorld(const Camera& camera, glm::vec2 screen, std::uint32_t layerMask = 0xFFFFFFFFu);

    /// Presses the nearest submit handler at or above target, as if the player had.
    void Submit(GameObject& target);

    /// Handles one frame's pointer events and wheel; called by the world's input stage.
    void ProcessInput(const InputFrame& input);
    /// Draws every canvas in order; called by the world's draw stage.
    void Draw();
    /// Draw calls of the last Draw.
    int LastDrawCalls() const { return _lastDrawCalls; }

    /// Canvases at the top of their trees, in drawing order (bottom first).
    std::vector<Canvas*> SortedCanvases() const;

private:
    void RefreshScreenSize();
    void DrawCanvas(Canvas& canvas);
    void PressPointer(PointerEventData& pointer);
    void MovePointer(PointerEventData& pointer);
    void ReleasePointer(PointerEventData& pointer, bool cancelled);
    void UpdateHover(PointerEventData& pointer, GameObject* over);
    void Scroll(glm::vec2 position, glm::vec2 wheel);
    GameObject* TopObjectAt(glm::vec2 screen);
    float ScaledDragThreshold() const;

    World& _world;
    Renderer* _renderer;
    std::unique_ptr<SpriteBatch> _batch;
    std::map<int, PointerEventData> _pointers;
    int _lastDrawCalls = 0;
    Commons::Lifetime _lifetime;
    UiSystem* _previous = nullptr;
};

}  // namespace Zentor::Engine
