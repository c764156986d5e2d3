/*
 * Runs the UI in two stages of the world's frame. In the input stage it lays out the canvases,
 * then turns pointer events into presses, hovers, drags, clicks and scrolls, sent to the nearest
 * object at or above the one hit that handles them. In the draw stage it lays out again and draws
 * each root canvas. Hit testing and drawing share one tree walk, so what is drawn last is hit
 * first. State between events lives in _pointers, one entry per pointer, and objects are held
 * there by handles because handlers may destroy them.
 */
#include "engine/ui/UiSystem.h"

#include <algorithm>
#include <cmath>

#include <glm/gtc/matrix_inverse.hpp>

#include "engine/core/World.h"
#include "engine/platform/Input.h"
#include "engine/render/Renderer.h"
#include "engine/render/Texture.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "foundation/errors/ErrorReporter.h"
#include "foundation/errors/Exceptions.h"

namespace Zentor::Engine {

namespace UiSystemDetail {

// The newest system. Each system remembers the one before it and puts it back when destroyed.
UiSystem* currentUi = nullptr;

/// What the objects above one pass down while the canvas tree is walked.
struct WalkState {
    /// From the object's space to the canvas root's.
    glm::mat4 ToRoot{1.0f};
    // The product of the groups' alphas so far: a group at 0.5 inside another at 0.5 gives 0.25.
    float Alpha = 1.0f;
    // Once a group turns this off it stays off further down, unless a group below ignores its
    // parents.
    bool BlocksRaycasts = true;
    /// In the canvas root's units.
    std::optional<Rect> Clip;
};

// Takes the state by value, so a group affects its own object and what lies below but not its
// siblings. Ignoring parent groups resets alpha and blocking before the group's own values are
// applied; the clip and the placement are kept.
WalkState Enter(const GameObject& object, WalkState state) {
    if (auto* group = object.GetComponent<CanvasGroup>(); group && group->IsEnabled()) {
        if (group->IgnoreParentGroups) {
            state.Alpha = 1.0f;
            state.BlocksRaycasts = true;
        }
        state.Alpha *= std::clamp(group->Alpha, 0.0f, 1.0f);
        state.BlocksRaycasts = state.BlocksRaycasts && group->BlocksRaycasts;
    }
    return state;
}

/// The clip area's rectangle in the canvas root's units, as the box around its corners.
Rect ClipRectInRoot(RectTransform& rect, const glm::mat4& toRoot) {
    Rect local = rect.LocalRect();
    glm::vec2 corners[4] = {
        {local.X, local.Y}, {local.X, local.Top()}, {local.Right(), local.Y}, {local.Right(), local.Top()}};
    // Starts as an inside-out box, so the first corner replaces both limits. A 100 by 100 area
    // turned by 45 degrees yields a box about 141 wide, so a rotated clip area lets through more
    // than its exact shape.
    glm::vec2 lower(std::numeric_limits<float>::max());
    glm::vec2 upper(std::numeric_limits<float>::lowest());
    for (auto corner : corners) {
        glm::vec2 placed(toRoot * glm::vec4(corner, 0.0f, 1.0f));
        lower = glm::min(lower, placed);
        upper = glm::max(upper, placed);
    }
    return {lower.x, lower.y, upper.x - lower.x, upper.y - lower.y};
}

/// Walks the live objects below (and with) object in drawing order; visit(graphic, state) for every live graphic,
/// enter(object, state) / leave(object, state) around each object's children for clip areas.
template <class Visit, class EnterClip, class LeaveClip>
void Walk(GameObject& object, WalkState state, const Visit& visit, const EnterClip& enterClip,
          const LeaveClip& leaveClip) {
    // Returning here skips the whole subtree, so children of an inactive object are neither drawn
    // nor hit.
    if (!object.IsActiveSelf() || object.IsDestroyed()) {
        return;
    }
    state = Enter(object, state);
    // The object's own graphics come before its children, and before its own clip area is applied:
    // a ClipArea limits only what lies below it.
    for (auto* graphic : object.GetComponents<Graphic>()) {
        if (graphic->IsActiveAndEnabled()) {
            visit(*graphic, state);
        }
    }
    bool clips = false;
    if (auto* clip = object.GetComponent<ClipArea>(); clip && clip->IsEnabled()) {
        if (auto* rect = object.GetComponent<RectTransform>()) {
            Rect area = ClipRectInRoot(*rect, state.ToRoot);
            // Softness widens the area on all four sides: with 8, a width of 100 becomes 116 and X
            // moves 8 to the left.
            area.X -= clip->Softness;
            area.Y -= clip->Softness;
            area.Width += 2.0f * clip->Softness;
            area.Height += 2.0f * clip->Softness;
            // Nested clip areas can only narrow the region, and enterClip receives the rectangle
            // already cut to the outer ones.
            state.Clip = state.Clip ? state.Clip->Intersect(area) : area;
            clips = true;
            enterClip(*state.Clip);
        }
    }
    // Handlers may change the hierarchy while it is walked: walk a copy of the children.
    auto children = object.Children();
    for (auto* child : children) {
        WalkState childState = state;
        // The parent's placement stands on the left: a point goes from the child's space to the
        // parent's and from there to the root's.
        childState.ToRoot = state.ToRoot * child->GetTransform().LocalMatrix();
        Walk(*child, childState, visit, enterClip, leaveClip);
    }
    // Decided by the flag rather than by looking for the ClipArea again, so each enterClip gets
    // its leaveClip even if the component changed meanwhile.
    if (clips) {
        leaveClip();
    }
}

// Starts with an identity placement, so the canvas object's own transform is left out and
// positions are relative to the canvas root. The clip callbacks are empty because visitors can
// read the clip from the state.
template <class Visit>
void WalkCanvas(Canvas& canvas, const Visit& visit) {
    Walk(canvas.GetGameObject(), {}, visit, [](const Rect&) {}, [] {});
}

/// The 2D part of a placement: what the batch moves a graphic's quads by.
glm::mat3 Affine(const glm::mat4& matrix) {
    // glm indexes columns first: 0 and 1 are the x and y axes, and 3 is the translation. Depth is
    // dropped.
    return {glm::vec3(matrix[0][0], matrix[0][1], 0.0f), glm::vec3(matrix[1][0], matrix[1][1], 0.0f),
            glm::vec3(matrix[3][0], matrix[3][1], 1.0f)};
}

// Disabled components don't count, so FindHandler goes on to the ancestors as if they weren't
// there.
template <class Handler>
bool HasHandler(const GameObject& object) {
    for (const auto& component : object.Components()) {
        if (!dynamic_cast<Handler*>(component.get()) || !component->IsActiveAndEnabled()) {
            continue;
        }
        // A slider that takes no input (a progress bar) lets a drag through to the scroll view it sits in.
        if constexpr (std::is_same_v<Handler, DragHandler>) {
            auto* control = dynamic_cast<Selectable*>(component.get());
            if (control && !control->IsInteractable()) {
                continue;
            }
        }
        return true;
    }
    return false;
}

/// The nearest object at or above start with a live handler of that kind, or null.
template <class Handler>
GameObject* FindHandler(GameObject* start) {
    // Starts at the object itself, so a press on a label inside a button reaches the button.
    for (auto* object = start; object; object = object->Parent()) {
        if (!object->IsDestroyed() && HasHandler<Handler>(*object)) {
            return object;
        }
    }
    return nullptr;
}

/// Calls call(handler) on every live handler of that kind on object; a handler may destroy anything meanwhile.
template <class Handler, class Call>
void Send(GameObject* object, const Call& call) {
    if (!object || object->IsDestroyed()) {
        return;
    }
    // Collected as handles first, because a call may add or remove components and upset a loop
    // over the object's own list.
    std::vector<Handle<Component>> components;
    for (const auto& component : object->Components()) {
        if (dynamic_cast<Handler*>(component.get())) {
            components.emplace_back(component.get());
        }
    }
    for (const auto& handle : components) {
        auto* component = handle.Get();
        // Checked again before each call, since an earlier handler may have disabled or destroyed
        // this one. Unlike HasHandler, this doesn't ask whether a control is interactable;
        // handlers such as Slider::OnDrag check that themselves.
        if (component && component->IsActiveAndEnabled() && !component->IsDestroyed()) {
            call(*dynamic_cast<Handler*>(component));
        }
    }
}

// Runs from the object up to its root, deepest first; null gives an empty chain. UpdateHover
// relies on this order.
std::vector<Handle<GameObject>> ChainOf(GameObject* object) {
    std::vector<Handle<GameObject>> chain;
    for (auto* current = object; current; current = current->Parent()) {
        chain.emplace_back(current);
    }
    return chain;
}

bool Contains(const std::vector<Handle<GameObject>>& chain, const GameObject* object) {
    return std::any_of(chain.begin(), chain.end(), [&](const auto& held) { return held.Get() == object; });
}

}  // namespace UiSystemDetail

// Becomes the current system at once. Without a renderer there is no batch and Draw returns early,
// but input is still processed.
UiSystem::UiSystem(World& world, Renderer* renderer) : _world(world), _renderer(renderer) {
    _previous = UiSystemDetail::currentUi;
    UiSystemDetail::currentUi = this;
    if (_renderer) {
        _batch = std::make_unique<SpriteBatch>(*_renderer);
    }
    world.StageEvent(FrameStage::Input).Subscribe(_lifetime, [this] { ProcessInput(_world.Input()); });
    world.StageEvent(FrameStage::Draw).Subscribe(_lifetime, [this] { Draw(); });
}

UiSystem::~UiSystem() {
    // Ends the subscriptions first: their callbacks capture this object and must not run once it
    // is gone.
    _lifetime.End();
    if (UiSystemDetail::currentUi == this) {
        UiSystemDetail::currentUi = _previous;
    }
}

UiSystem* UiSystem::TryCurrent() noexcept {
    return UiSystemDetail::currentUi;
}

UiSystem& UiSystem::Current() {
    if (!UiSystemDetail::currentUi) {
        throw Commons::InvalidOperationException("There is no UI system: create one after the world.");
    }
    return *UiSystemDetail::currentUi;
}

// The target's size wins over the window's. With neither, ScreenSize keeps the value it had.
void UiSystem::RefreshScreenSize() {
    if (Target) {
        ScreenSize = Target->Size();
    } else if (_renderer) {
        ScreenSize = _renderer->WindowSize();
    }
}

std::vector<Canvas*> UiSystem::SortedCanvases() const {
    std::vector<Canvas*> canvases;
    for (auto* canvas : _world.FindObjectsOfType<Canvas>()) {
        auto* parent = canvas->GetGameObject().Parent();
        // A canvas inside another is left out because the walk of the outer one already reaches
        // its graphics; listing it too would draw and hit them twice.
        if (canvas->IsActiveAndEnabled() && !(parent && parent->GetComponentInParent<Canvas>())) {
            canvases.push_back(canvas);
        }
    }
    // Ties keep the order the canvases were made in (std::stable_sort trips a deprecation in this standard library).
    std::vector<std::pair<std::size_t, Canvas*>> ordered;
    for (std::size_t index = 0; index < canvases.size(); ++index) {
        ordered.emplace_back(index, canvases[index]);
    }
    std::sort(ordered.begin(), ordered.end(), [](const auto& first, const auto& second) {
        bool firstOverlay = !first.second->UsesCamera();
        bool secondOverlay = !second.second->UsesCamera();
        // Canvases shown by a camera sort before overlays, whatever their SortingOrder: an overlay
        // at 0 still covers a camera canvas at 10. The order number counts only within each kind.
        if (firstOverlay != secondOverlay) {
            return !firstOverlay;
        }
        if (first.second->SortingOrder != second.second->SortingOrder) {
            return first.second->SortingOrder < second.second->SortingOrder;
        }
        return first.first < second.first;
    });
    for (std::size_t index = 0; index < ordered.size(); ++index) {
        canvases[index] = ordered[index].second;
    }
    return canvases;
}

// The screen size has to be refreshed first, since the layout of each canvas is computed from it.
void UiSystem::ForceUpdateCanvases() {
    RefreshScreenSize();
    for (auto* canvas : SortedCanvases()) {
        canvas->UpdateLayout(ScreenSize);
    }
}

// Returns the hits topmost first. Canvases are visited in reverse of the drawing order, and the
// hits of each, gathered in drawing order, are appended backwards. It uses the layout as it
// stands, without updating it.
std::vector<UiHit> UiSystem::RaycastAll(glm::vec2 screen) {
    std::vector<UiHit> hits;
    auto canvases = SortedCanvases();
    for (auto canvas = canvases.rbegin(); canvas != canvases.rend(); ++canvas) {
        Ray ray = (*canvas)->ScreenPointToRay(screen);
        glm::mat4 rootToWorld = (*canvas)->GetTransform().LocalToWorldMatrix();
        // The origin is a point (w = 1) and takes the translation; the direction (w = 0) doesn't.
        glm::vec3 rootOrigin(glm::inverse(rootToWorld) * glm::vec4(ray.Origin, 1.0f));
        glm::vec3 rootDirection(glm::inverse(rootToWorld) * glm::vec4(ray.Direction, 0.0f));
        std::vector<UiHit> inCanvas;
        UiSystemDetail::WalkCanvas(**canvas, [&](Graphic& graphic, const UiSystemDetail::WalkState& state) {
            if (!graphic.RaycastTarget || !state.BlocksRaycasts) {
                return;
            }
            // Moves the ray into the graphic's own space, where the graphic lies in the plane z =
            // 0. That way rotated and scaled graphics need no special case.
            glm::mat4 toLocal = glm::inverse(state.ToRoot);
            glm::vec3 origin(toLocal * glm::vec4(rootOrigin, 1.0f));
            glm::vec3 direction(toLocal * glm::vec4(rootDirection, 0.0f));
            // A ray parallel to the plane never meets it, and the division below would blow up.
            if (std::abs(direction.z) < 1e-9f) {
                return;
            }
            // Solves origin.z + distance * direction.z = 0: from z = -10 with a direction of 2,
            // the distance is 5. A negative result means the plane lies behind the ray's start.
            float distance = -origin.z / direction.z;
            if (distance < 0.0f) {
                return;
            }
            glm::vec2 local = glm::vec2(origin + direction * distance);
            if (state.Clip) {
                // The clip is kept in root units, so the point is carried back from the graphic's
                // space before the test.
                glm::vec2 inRoot(state.ToRoot * glm::vec4(local, 0.0f, 1.0f));
                if (!state.Clip->Contains(inRoot)) {
                    return;
                }
            }
            if (graphic.HitTest(local)) {
                inCanvas.push_back({&graphic, *canvas, local});
            }
        });
        hits.insert(hits.end(), inCanvas.rbegin(), inCanvas.rend());
    }
    return hits;
}

bool UiSystem::IsPointerOverUi(glm::vec2 screen) {
    return !RaycastAll(screen).empty();
}

bool UiSystem::IsPointerOverUi(int pointerId) {
    auto found = _pointers.find(pointerId);
    if (found == _pointers.end()) {
        return false;
    }
    const auto& pointer = found->second;
    // A press that began on a UI object still counts after the pointer has moved off it, so a drag
    // leaving a slider isn't taken for input to the world. An unknown pointer, such as a lifted
    // finger, gives false.
    return pointer.Over.IsAlive() || (pointer.Pressed && (pointer.PressTarget || pointer.DragTarget));
}

std::optional<RaycastHit> UiSystem::PickWorld(const Camera& camera, glm::vec2 screen, std::uint32_t layerMask) {
    // Any raycast target in the way blocks the pick, even one without a handler.
    if (IsPointerOverUi(screen)) {
        return std::nullopt;
    }
    RefreshScreenSize();
    return Raycast(_world, camera.ScreenPointToRay(screen, ScreenSize), std::numeric_limits<float>::infinity(),
                   layerMask);
}

GameObject* UiSystem::TopObjectAt(glm::vec2 screen) {
    auto hits = RaycastAll(screen);
    return hits.empty() ? nullptr : &hits.front().Target->GetGameObject();
}

float UiSystem::ScaledDragThreshold() const {
    // Grows with the screen height above 1080 and never shrinks below the base: a threshold of 10
    // becomes 20 at a height of 2160 and stays 10 at 720.
    return DragThreshold * std::max(1.0f, static_cast<float>(ScreenSize.y) / 1080.0f);
}

void UiSystem::Submit(GameObject& target) {
    auto* handler = UiSystemDetail::FindHandler<SubmitHandler>(&target);
    UiSystemDetail::Send<SubmitHandler>(handler, [](SubmitHandler& submit) { submit.OnSubmit(); });
}

// Layout comes first so that hits match the current rectangles. Events are handled in the order
// they arrived, and the wheel after them.
void UiSystem::ProcessInput(const InputFrame& input) {
    ForceUpdateCanvases();
    for (const auto& event : input.Pointers) {
        // Negative ids are the mouse, which Scroll also finds under -1; ids from 0 up are fingers.
        bool isMouse = event.PointerId < 0;
        if (isMouse && event.Phase != PointerPhase::Move && event.Button != 1) {
            continue;  // only the left button presses
        }
        auto& pointer = _pointers[event.PointerId];
        pointer.PointerId = event.PointerId;
        // Measured from this pointer's previous event. For a new finger there is none, which is
        // why PressPointer sets the delta to zero.
        pointer.Delta = event.Position - pointer.Position;
        pointer.Position = event.Position;
        switch (event.Phase) {
            case PointerPhase::Down:
                if (pointer.Pressed) {
                    // A second press without a release in between first ends the old one as
                    // cancelled, so its targets are let go and no click comes of it.
                    ReleasePointer(pointer, true);
                }
                PressPointer(pointer);
                break;
            case PointerPhase::Move:
                MovePointer(pointer);
                break;
            case PointerPhase::Up:
                ReleasePointer(pointer, false);
                break;
            case PointerPhase::Cancel:
                ReleasePointer(pointer, true);
                break;
        }
    }
    if (input.Wheel != glm::vec2(0.0f)) {
        Scroll(input.MousePosition, input.Wheel);
    }
    // A lifted finger is gone; the mouse stays to keep its hover.
    std::erase_if(_pointers, [](const auto& entry) { return entry.first >= 0 && !entry.second.Pressed; });
}

// Finds two targets, which may differ: on a button inside a scroll view, the button takes the
// press and the scroll view the possible drag. Hover is updated first, then the drag target hears
// of the potential drag, then the press target of the press.
void UiSystem::PressPointer(PointerEventData& pointer) {
    auto* over = TopObjectAt(pointer.Position);
    pointer.Over = over;
    UpdateHover(pointer, over);
    pointer.Pressed = true;
    pointer.Dragging = false;
    pointer.EligibleForClick = true;
    pointer.PressPosition = pointer.Position;
    pointer.PressTime = _world.Time().UnscaledTime;
    pointer.Delta = glm::vec2(0.0f);
    // Handlers called below may destroy the object, so it is read back through this handle, which
    // then gives null.
    Handle<GameObject> overHandle(over);
    auto* dragTarget = UiSystemDetail::FindHandler<DragHandler>(over);
    pointer.DragTarget = dragTarget;
    UiSystemDetail::Send<InitializePotentialDragHandler>(
        dragTarget, [&](InitializePotentialDragHandler& handler) { handler.OnInitializePotentialDrag(pointer); });
    over = overHandle.Get();
    auto* pressTarget = UiSystemDetail::FindHandler<PointerDownHandler>(over);
    UiSystemDetail::Send<PointerDownHandler>(pressTarget,
                                             [&](PointerDownHandler& handler) { handler.OnPointerDown(pointer); });
    if (!pressTarget) {
        // An object that handles clicks but not presses still becomes the press target; without
        // this, ReleasePointer would never click it.
        pressTarget = UiSystemDetail::FindHandler<PointerClickHandler>(overHandle.Get());
    }
    pointer.PressTarget = pressTarget;
}

void UiSystem::MovePointer(PointerEventData& pointer) {
    auto* over = TopObjectAt(pointer.Position);
    pointer.Over = over;
    UpdateHover(pointer, over);
    if (!pointer.Pressed) {
        return;
    }
    // The distance runs from where the press began, not from the last move, so a slow drag adds up
    // and starts too. Dragging then stays set until release, even if the pointer comes back.
    if (pointer.DragTarget && !pointer.Dragging &&
        glm::distance(pointer.Position, pointer.PressPosition) >= ScaledDragThreshold()) {
        pointer.Dragging = true;
        UiSystemDetail::Send<BeginDragHandler>(pointer.DragTarget.Get(),
                                               [&](BeginDragHandler& handler) { handler.OnBeginDrag(pointer); });
        // When both targets are the same object, as with a slider, the press stays in force next
        // to the drag.
        if (pointer.PressTarget != pointer.DragTarget) {
            // The drag takes the press over: what was pressed is let go, and no click follows.
            UiSystemDetail::Send<PointerUpHandler>(pointer.PressTarget.Get(),
                                                   [&](PointerUpHandler& handler) { handler.OnPointerUp(pointer); });
            pointer.EligibleForClick = false;
            pointer.PressTarget.Reset();
        }
    }
    // Not an else: the move that begins the drag also sends the first OnDrag, after OnBeginDrag.
    if (pointer.Dragging) {
        UiSystemDetail::Send<DragHandler>(pointer.DragTarget.Get(),
                                          [&](DragHandler& handler) { handler.OnDrag(pointer); });
    }
}

// Sends pointer up, then the click if one is due, then the end of the drag. Cancelling leaves out
// only the click, so handlers still get to finish what they began. The state is cleared even when
// nothing was pressed.
void UiSystem::ReleasePointer(PointerEventData& pointer, bool cancelled) {
    if (pointer.Pressed) {
        auto* over = TopObjectAt(pointer.Position);
        pointer.Over = over;
        Handle<GameObject> overHandle(over);
        auto* pressed = pointer.PressTarget.Get();
        UiSystemDetail::Send<PointerUpHandler>(pressed,
                                               [&](PointerUpHandler& handler) { handler.OnPointerUp(pointer); });
        // Read again because OnPointerUp may have destroyed the object.
        pressed = pointer.PressTarget.Get();
        auto* clickTarget = UiSystemDetail::FindHandler<PointerClickHandler>(overHandle.Get());
        // A click needs the release to land on the object that was pressed: pressing one button
        // and letting go over another clicks neither. EligibleForClick is off once a drag has
        // taken the press over.
        if (!cancelled && pointer.EligibleForClick && pressed && clickTarget == pressed) {
            UiSystemDetail::Send<PointerClickHandler>(
                pressed, [&](PointerClickHandler& handler) { handler.OnPointerClick(pointer); });
        }
        if (pointer.Dragging) {
            UiSystemDetail::Send<EndDragHandler>(pointer.DragTarget.Get(),
                                                 [&](EndDragHandler& handler) { handler.OnEndDrag(pointer); });
        }
    }
    pointer.Pressed = false;
    pointer.Dragging = false;
    pointer.EligibleForClick = false;
    pointer.PressTarget.Reset();
    pointer.DragTarget.Reset();
    if (pointer.PointerId >= 0) {
        // A finger that lifts leaves whatever it was over.
        pointer.Over.Reset();
        UpdateHover(pointer, nullptr);
    }
}

// Compares the old chain of hovered objects with the new one and tells only those that differ.
// Moving from one button to its neighbour in the same panel sends an exit and an enter to the
// buttons and nothing to the panel. A null object leaves everything.
void UiSystem::UpdateHover(PointerEventData& pointer, GameObject* over) {
    auto chain = UiSystemDetail::ChainOf(over);
    auto previous = pointer.Hovered;
    // Stored before any handler runs, so handlers see the new chain in the event.
    pointer.Hovered = chain;
    for (const auto& left : previous) {
        auto* object = left.Get();
        if (object && !UiSystemDetail::Contains(chain, object)) {
            UiSystemDetail::Send<PointerExitHandler>(
                object, [&](PointerExitHandler& handler) { handler.OnPointerExit(pointer); });
        }
    }
    // The chain is deepest first, so going backwards enters parents before children; exits above
    // run from the deepest outwards.
    for (auto entered = chain.rbegin(); entered != chain.rend(); ++entered) {
        auto* object = entered->Get();
        if (object && !UiSystemDetail::Contains(previous, object)) {
            UiSystemDetail::Send<PointerEnterHandler>(
                object, [&](PointerEnterHandler& handler) { handler.OnPointerEnter(pointer); });
        }
    }
}

void UiSystem::Scroll(glm::vec2 position, glm::vec2 wheel) {
    // Shares the mouse's entry, creating it if the mouse hasn't sent an event yet.
    auto& pointer = _pointers[-1];
    pointer.PointerId = -1;
    pointer.Position = position;
    pointer.ScrollDelta = wheel;
    auto* target = UiSystemDetail::FindHandler<ScrollHandler>(TopObjectAt(position));
    UiSystemDetail::Send<ScrollHandler>(target, [&](ScrollHandler& handler) { handler.OnScroll(pointer); });
    // Cleared because the entry lives on: later moves or presses of the mouse would otherwise
    // still carry this wheel step.
    pointer.ScrollDelta = glm::vec2(0.0f);
}

void UiSystem::Draw() {
    if (!_renderer || !_batch) {
        return;
    }
    // Laid out again, since objects may have changed between the input stage and this one.
    ForceUpdateCanvases();
    _renderer->BindTarget(Target.get());
    _renderer->SetViewport({0, 0, ScreenSize.x, ScreenSize.y});
    _renderer->SetScissor(std::nullopt);
    if (ClearColor) {
        Camera clearing;
        clearing.Background = *ClearColor;
        clearing.Target = Target;
        // Rendering an empty scene is used just to fill the background. The target and viewport
        // are set again afterwards so that the canvases don't depend on what Render leaves bound.
        _renderer->Render(clearing, {});
        _renderer->BindTarget(Target.get());
        _renderer->SetViewport({0, 0, ScreenSize.x, ScreenSize.y});
    }
    // Reset once a frame; DrawCanvas adds each canvas's count.
    _lastDrawCalls = 0;
    for (auto* canvas : SortedCanvases()) {
        DrawCanvas(*canvas);
    }
}

void UiSystem::DrawCanvas(Canvas& canvas) {
    auto& batch = *_batch;
    float scale = canvas.ScaleFactor();
    // An orthographic camera shows the canvas at the same scale as an overlay, so the same pixel grid holds.
    bool pixelGrid = !canvas.UsesCamera() || canvas.CurrentCamera().Orthographic;
    glm::vec2 centre = glm::vec2(ScreenSize) * 0.5f;
    batch.Begin(canvas.ViewProjection());
    UiSystemDetail::Walk(
        canvas.GetGameObject(), {},
        [&](Graphic& graphic, const UiSystemDetail::WalkState& state) {
            float alpha = state.Alpha;
            // A fully transparent graphic is skipped here, yet RaycastAll doesn't look at alpha,
            // so it still takes the pointer unless its group stops blocking.
            if (alpha <= 0.0f) {
                return;
            }
            glm::mat4 placement = state.ToRoot;
            // True when the axes are neither rotated nor sheared. Rounding the pivot would not
            // line a turned graphic up with the pixels.
            bool upright = placement[0][1] == 0.0f && placement[1][0] == 0.0f;
            if (pixelGrid && upright) {
                // Whole pixels for the pivot, so that text set on the pixel grid stays sharp.
                glm::vec2 pixel = glm::round(glm::vec2(placement[3]) * scale + centre);
                // Back to canvas units: at scale 2 with the centre at 960, a pivot at 10.3 falls
                // on pixel 980.6, is rounded to 981 and becomes (981 - 960) / 2 = 10.5.
                placement[3] = glm::vec4((pixel - centre) / scale, placement[3].z, 1.0f);
            }
            // The length of the y axis is the graphic's accumulated vertical scale: 1.5 on a
            // canvas at scale 2 gives the context 3. A zero length counts as 1.
            float ownScale = glm::length(glm::vec2(placement[1]));
            UiDrawContext context{batch, scale * (ownScale > 0.0f ? ownScale : 1.0f), alpha};
            // Alpha, material and transform stay set in the batch, so all three are given anew for
            // each graphic.
            batch.SetAlpha(alpha);
            batch.SetMaterial(graphic.CustomMaterial.get());
            batch.SetTransform(UiSystemDetail::Affine(placement));
            try {
                graphic.Draw(context);
            } catch (...) {
                // One failing graphic is reported by its object's name and the walk goes on, so
                // the clips stay paired and End is still reached.
                Commons::ReportError(std::current_exception(), "UI drawing of '" + graphic.GetGameObject().Name + "'");
            }
        },
        [&](const Rect& clip) { batch.PushClip(clip); }, [&] { batch.PopClip(); });
    batch.End();
    _lastDrawCalls += batch.DrawCalls();
}

}  // namespace Zentor::Engine
