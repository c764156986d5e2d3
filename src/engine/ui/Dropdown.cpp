/*
 * Keeps a list of options with one chosen, and opens a pop-up list to choose another. Changes
 * through SetValue or SetValueWithoutNotify meet in Set, which clamps, updates the caption and may
 * raise ValueChanged. Show builds the pop-up afresh from Options, as objects under the canvas root
 * rather than under the dropdown, and Hide destroys them again. The list and its blocker are held
 * by handles, since they may be destroyed elsewhere first.
 */
#include "engine/ui/Dropdown.h"

#include <algorithm>

#include "engine/core/World.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollView.h"

namespace Zentor::Engine {

namespace DropdownDetail {

/// Room between an item's left edge and its text.
constexpr float TextInset = 16.0f;

// Climbs to the very top and keeps the last canvas met, so with nested canvases the outermost one
// wins.
GameObject& CanvasRootOf(GameObject& object) {
    GameObject* root = nullptr;
    for (auto* current = &object; current; current = current->Parent()) {
        if (current->GetComponent<Canvas>()) {
            root = current;
        }
    }
    if (!root) {
        throw Commons::InvalidOperationException("A dropdown can only open on a canvas.");
    }
    return *root;
}

}  // namespace DropdownDetail

void Dropdown::Describe(Fields<Dropdown>& fields) {
    DescribeSelectable(fields);
    // Options resets the value to 0, so a Value applied before it is lost. Value is stored as
    // given, with no clamping, caption update or event.
    fields
        .AddSetter<std::vector<std::string>>("Options",
                                             [](Dropdown& dropdown, const std::vector<std::string>& texts) {
                                                 dropdown.ClearOptions();
                                                 dropdown.AddOptions(texts);
                                             })
        .AddSetter<int>("Value", [](Dropdown& dropdown, int value) { dropdown._value = value; })
        .Add("CaptionText", &Dropdown::CaptionText)
        .Add("CaptionImage", &Dropdown::CaptionImage)
        .Add("ItemHeight", &Dropdown::ItemHeight)
        .Add("MaximumVisibleItems", &Dropdown::MaximumVisibleItems)
        .AddSetter<AssetRef<Sprite>>(
            "ListSprite",
            [](Dropdown& dropdown, const AssetRef<Sprite>& sprite) { dropdown.ListSprite = sprite.Shared(); })
        .Add("ListColor", &Dropdown::ListColor)
        .Add("ItemTextColor", &Dropdown::ItemTextColor)
        .Add("ItemHighlightColor", &Dropdown::ItemHighlightColor)
        .Add("ItemFontSize", &Dropdown::ItemFontSize);
}

void Dropdown::SetValue(int value) {
    Set(value, true);
}

void Dropdown::SetValueWithoutNotify(int value) {
    Set(value, false);
}

// Clamps into the options, or to 0 when there are none: with 3 options, 7 becomes 2. The caption
// is updated even if the value stays the same, and before the event, so that listeners find it
// current.
void Dropdown::Set(int value, bool notify) {
    int count = static_cast<int>(Options.size());
    int clamped = count == 0 ? 0 : std::clamp(value, 0, count - 1);
    bool changed = clamped != _value;
    _value = clamped;
    RefreshShownValue();
    if (notify && changed) {
        ValueChanged.Raise(_value);
    }
}

void Dropdown::AddOptions(const std::vector<std::string>& texts) {
    for (const auto& text : texts) {
        Options.push_back({text, nullptr});
    }
    RefreshShownValue();
}

// The value falls back to 0 without raising ValueChanged.
void Dropdown::ClearOptions() {
    Options.clear();
    _value = 0;
    RefreshShownValue();
}

void Dropdown::RefreshShownValue() {
    // The value can be out of range, for instance when there are no options; the caption is then
    // emptied and the image switched off.
    bool valid = _value >= 0 && _value < static_cast<int>(Options.size());
    if (auto* caption = CaptionText.Get()) {
        caption->Text = valid ? Options[static_cast<std::size_t>(_value)].Text : std::string();
    }
    if (auto* image = CaptionImage.Get()) {
        image->Picture = valid ? Options[static_cast<std::size_t>(_value)].Image : nullptr;
        image->SetEnabled(image->Picture != nullptr);
    }
}

void Dropdown::OnPointerClick(PointerEventData& /*event*/) {
    if (!IsInteractable()) {
        return;
    }
    if (IsExpanded()) {
        Hide();
    } else {
        Show();
    }
}

void Dropdown::OnSubmit() {
    if (IsInteractable() && !IsExpanded()) {
        Show();
    }
}

// The list hangs under the canvas root, so it would stay on screen if it were not closed here.
void Dropdown::OnDisabled() {
    Selectable::OnDisabled();
    Hide();
}

void Dropdown::Show() {
    if (IsExpanded() || Options.empty()) {
        return;
    }
    BuildList();
}

void Dropdown::Hide() {
    auto& world = GetGameObject().GetWorld();
    if (auto* list = _list.Get(); list && !list->IsDestroyed()) {
        world.Destroy(*list);
    }
    if (auto* blocker = _blocker.Get(); blocker && !blocker->IsDestroyed()) {
        world.Destroy(*blocker);
    }
    _list.Reset();
    _blocker.Reset();
}

void Dropdown::BuildList() {
    auto& world = GetGameObject().GetWorld();
    // Looked up before anything is created, so that the exception leaves no half-built list
    // behind.
    auto& root = DropdownDetail::CanvasRootOf(GetGameObject());
    auto& rootRect = RectOf(root);

    // A press anywhere outside the list closes it.
    auto& blocker = world.CreateObject("Dropdown Blocker", &root);
    RectOf(blocker).Stretch();
    auto& shade = blocker.AddComponent<UiImage>();
    // Fully transparent: the image is there to take the press, not to be seen.
    shade.Tint = Color(0.0f, 0.0f, 0.0f, 0.0f);
    blocker.AddComponent<Button>().Clicked.Subscribe(*this, [this] { Hide(); });
    _blocker = blocker;

    // The dropdown's corners are taken into the root's space, where the list will live.
    // Canvas::UpdateLayout puts the root's pivot at its centre, so these points count from the
    // middle of the canvas.
    auto corners = RectOf(GetGameObject()).WorldCorners();
    glm::vec2 bottomLeft = rootRect.WorldToLocal(corners[0]);
    glm::vec2 topRight = rootRect.WorldToLocal(corners[2]);
    auto count = static_cast<int>(Options.size());
    // Needs at least one option, which Show has checked: std::clamp is undefined when its upper
    // bound is below the lower.
    int visible = std::clamp(MaximumVisibleItems, 1, count);
    float height = static_cast<float>(visible) * ItemHeight;
    Rect canvasArea = rootRect.LocalRect();
    // Opens downwards if the list fits above the canvas's lower edge, otherwise upwards. With that
    // edge at -540 and a list 200 high, a dropdown whose bottom is at -300 reaches -500 and opens
    // down; one at -400 would reach -600 and opens up.
    bool below = bottomLeft.y - height >= canvasArea.Y;

    auto& list = world.CreateObject("Dropdown List", &root);
    auto& listRect = RectOf(list);
    // The pivot is the edge that touches the dropdown: the list's top when it opens down, its
    // bottom when it opens up.
    listRect.Pivot = {0.0f, below ? 1.0f : 0.0f};
    listRect.SizeDelta = {topRight.x - bottomLeft.x, height};
    listRect.AnchoredPosition = below ? glm::vec2(bottomLeft.x, bottomLeft.y) : glm::vec2(bottomLeft.x, topRight.y);
    auto& background = list.AddComponent<UiImage>();
    background.Picture = ListSprite;
    bool framed = ListSprite && (ListSprite->Borders.Left > 0.0f || ListSprite->Borders.Top > 0.0f);
    background.Type = framed ? ImageType::Sliced : ImageType::Simple;
    background.Tint = ListColor;
    _list = list;

    auto& content = world.CreateObject("Content", &list);
    auto& contentRect = RectOf(content);
    contentRect.AnchorMin = {0.0f, 1.0f};
    contentRect.AnchorMax = {1.0f, 1.0f};
    contentRect.Pivot = {0.5f, 1.0f};
    // As high as all the items together, which may exceed the list: 12 options of height 40 make
    // 480, scrolled through a window of 200 if 5 are visible.
    contentRect.SizeDelta = {0.0f, static_cast<float>(count) * ItemHeight};
    auto& scroll = list.AddComponent<ScrollView>();
    scroll.Content = &contentRect;
    scroll.Horizontal = false;
    scroll.Movement = ScrollMovement::Clamped;

    for (int index = 0; index < count; ++index) {
        auto& item = world.CreateObject("Item " + std::to_string(index), &content);
        auto& itemRect = RectOf(item);
        itemRect.AnchorMin = {0.0f, 1.0f};
        itemRect.AnchorMax = {1.0f, 1.0f};
        itemRect.Pivot = {0.5f, 1.0f};
        itemRect.SizeDelta = {0.0f, ItemHeight};
        // Offsets go down from the content's top edge: with a height of 40, item 3 starts at -120.
        itemRect.AnchoredPosition = {0.0f, -static_cast<float>(index) * ItemHeight};
        auto& highlight = item.AddComponent<UiImage>();
        // The current option is marked with the highlight colour at 35% of its opacity; the others
        // start fully transparent.
        Color chosen = ItemHighlightColor;
        chosen.a *= 0.35f;
        highlight.Tint =
            index == _value ? chosen : Color(ItemHighlightColor.r, ItemHighlightColor.g, ItemHighlightColor.b, 0.0f);
        auto& button = item.AddComponent<Button>();
        button.Looks.Highlighted = Color(1.0f, 1.0f, 1.0f, 1.0f);
        button.Clicked.Subscribe(*this, [this, index] {
            // Closed first, so that listeners of ValueChanged run with the list already gone. The
            // index is captured by value, because the loop variable does not outlive this method.
            Hide();
            SetValue(index);
        });
        auto& text = world.CreateObject("Item Label", &item);
        auto& textRect = RectOf(text);
        textRect.Stretch();
        textRect.SetOffsetMin({DropdownDetail::TextInset, 0.0f});
        textRect.SetOffsetMax({-DropdownDetail::TextInset, 0.0f});
        auto& label = text.AddComponent<Label>();
        label.Text = Options[static_cast<std::size_t>(index)].Text;
        label.FontSize = ItemFontSize;
        label.Tint = ItemTextColor;
        label.Vertical = VerticalAlignment::Middle;
        label.Wrap = false;
        label.ShrinkToFit = true;
    }
    // Comes last, once the content is assigned and has its full height.
    scroll.SetVerticalNormalizedPosition(1.0f);
}

}  // namespace Zentor::Engine
