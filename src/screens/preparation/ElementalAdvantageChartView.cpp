/*
 * Puts two kinds of mark on a chart of coloured items: a highlight overlay on an item, and one
 * boss icon that is moved between items by changing its parent. The chart finds the item for a
 * colour through GetItem and leaves the marking to it. The chart stores no selection itself; it
 * lives in the active state of the items' overlays, which IsSelected reads back. Initialize clears
 * both marks, so the chart starts blank whatever the layout has switched on.
 */
#include "screens/preparation/ElementalAdvantageChartView.h"

#include "engine/scene/GameObject.h"

namespace Zentor::Tidereach::Game {

void ElementalAdvantageItemView::Describe(Engine::Fields<ElementalAdvantageItemView>& fields) {
    fields.Add("_color", &ElementalAdvantageItemView::_color)
        .Add("_bossIconAnchor", &ElementalAdvantageItemView::_bossIconAnchor)
        .Add("_selectedOverlay", &ElementalAdvantageItemView::_selectedOverlay);
}

void ElementalAdvantageItemView::AttachBossIcon(Engine::GameObject& bossIcon) {
    // Without an anchor of its own the item's object takes the icon.
    auto* anchor = _bossIconAnchor ? _bossIconAnchor.Get() : &GetGameObject();
    bossIcon.SetParent(anchor, false);
}

void ElementalAdvantageItemView::SetSelected(bool selected) {
    if (auto* overlay = _selectedOverlay.Get()) {
        overlay->SetActive(selected);
    }
}

bool ElementalAdvantageItemView::IsSelected() const {
    return _selectedOverlay && _selectedOverlay->IsActiveSelf();
}

void ElementalAdvantageChartView::Describe(Engine::Fields<ElementalAdvantageChartView>& fields) {
    fields.Add("_items", &ElementalAdvantageChartView::_items)
        .Add("_bossIconTransform", &ElementalAdvantageChartView::_bossIconTransform);
}

void ElementalAdvantageChartView::Initialize() {
    ClearAll();
}

void ElementalAdvantageChartView::SetBossIcon(CharacterColor color) {
    auto* icon = _bossIconTransform.Get();
    if (!icon) {
        return;
    }
    if (auto* item = GetItem(color)) {
        item->AttachBossIcon(*icon);
    }
    ShowBossIcon(true);
}

void ElementalAdvantageChartView::SetSelected(CharacterColor color) {
    // Adds a highlight and leaves earlier ones on; for a single marked colour, ClearSelection has
    // to come first.
    if (auto* item = GetItem(color)) {
        item->SetSelected(true);
    }
}

void ElementalAdvantageChartView::ClearSelection() {
    for (const auto& item : _items) {
        if (auto* live = item.Get()) {
            live->SetSelected(false);
        }
    }
}

void ElementalAdvantageChartView::ClearAll() {
    ClearSelection();
    ClearBossIcon();
}

void ElementalAdvantageChartView::ClearBossIcon() {
    ShowBossIcon(false);
}

void ElementalAdvantageChartView::ShowBossIcon(bool show) {
    if (auto* icon = _bossIconTransform.Get()) {
        icon->SetActive(show);
    }
}

ElementalAdvantageItemView* ElementalAdvantageChartView::GetItem(CharacterColor color) const {
    for (const auto& item : _items) {
        // The null test comes before Color, so an entry whose handle yields nothing is passed
        // over.
        if (auto* live = item.Get(); live && live->Color() == color) {
            return live;
        }
    }
    return nullptr;
}

}  // namespace Zentor::Tidereach::Game
