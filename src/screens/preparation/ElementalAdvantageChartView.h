// The elemental advantage chart of battle preparation: one item a colour, the boss's colour marked by the boss icon
// and the selected hero's colour highlighted.
#pragma once

#include "domain/characters/Character.h"
#include "engine/core/Fields.h"
#include "engine/scene/Component.h"
#include "engine/scene/Transform.h"

#include <vector>

namespace Zentor::Tidereach::Game {

class ElementalAdvantageItemView : public Engine::Component {
public:
    /// "_color", "_bossIconAnchor", "_selectedOverlay".
    static void Describe(Engine::Fields<ElementalAdvantageItemView>& fields);

    CharacterColor Color() const { return _color; }
    /// Puts the boss icon under this item's anchor, keeping its local placement.
    void AttachBossIcon(Engine::GameObject& bossIcon);
    void SetSelected(bool selected);
    bool IsSelected() const;

private:
    CharacterColor _color = CharacterColor::None;
    Engine::Handle<Engine::GameObject> _bossIconAnchor;
    Engine::Handle<Engine::GameObject> _selectedOverlay;
};

class ElementalAdvantageChartView : public Engine::Component {
public:
    /// "_items", "_bossIconTransform" (the boss marker).
    static void Describe(Engine::Fields<ElementalAdvantageChartView>& fields);

    void Initialize();
    /// Moves the marker to the item of that colour when there is one, and shows it either way.
    void SetBossIcon(CharacterColor color);
    void SetSelected(CharacterColor color);
    void ClearSelection();
    void ClearAll();
    void ClearBossIcon();
    void ShowBossIcon(bool show);
    /// The first item of that colour, or null.
    ElementalAdvantageItemView* GetItem(CharacterColor color) const;

private:
    std::vector<Engine::Handle<ElementalAdvantageItemView>> _items;
    Engine::Handle<Engine::GameObject> _bossIconTransform;
};

}  // namespace Zentor::Tidereach::Game
