/*
 * Fills a grid with pooled hero items and keeps handles to them in fill order; lookup, hiding,
 * sorting and the return to the pool all walk that one list. Initialize has to come before a fill,
 * which needs the pool service. A tap travels from an item's Clicked through a closure to the
 * callback that Initialize received. The container's width is worked out again after a fill, the
 * empty notice after a fill and after items are hidden or shown.
 */
#include "screens/herocollection/HeroCollectionList.h"

#include "foundation/errors/Exceptions.h"
#include "foundation/modules/ServiceLocator.h"
#include "screens/herocollection/HeroCollectionListItem.h"
#include "shell/pools/SceneObjectPoolService.h"

#include <algorithm>
#include <utility>

namespace Zentor::Tidereach::Game {

void HeroCollectionList::Describe(Engine::Fields<HeroCollectionList>& fields) {
    fields.Add("_gridLayout", &HeroCollectionList::_gridLayout)
        .Add("_itemsContainer", &HeroCollectionList::_itemsContainer)
        .Add("_emptyListInfo", &HeroCollectionList::_emptyListInfo)
        .Add("_numerOfRows", &HeroCollectionList::_numerOfRows);
}

void HeroCollectionList::Initialize(ItemClicked itemClicked) {
    _sceneObjectPoolService = &Commons::ServiceLocator<SceneObjectPoolService>::Service();
    // This only drops the handles and gives nothing back to the pool, so a filled list has to go
    // through Terminate before it is initialised again.
    _items.clear();
    _itemClicked = std::move(itemClicked);
}

std::string HeroCollectionList::TutorialTagOf(const Commons::Guid& characterId) {
    return "FtueHero/" + characterId.ToString();
}

void HeroCollectionList::Set(const CharacterModelList& heroes) {
    UpdateAndShowHeroes(heroes);
}

void HeroCollectionList::UpdateAndShowHeroes(const CharacterModelList& heroes) {
    if (!_sceneObjectPoolService) {
        throw Commons::InvalidOperationException("The hero list is filled before it was initialised.");
    }
    // Without a configured container the items hang directly under the list's own object.
    auto* parent = _itemsContainer ? &_itemsContainer->GetGameObject() : &GetGameObject();
    for (const auto& hero : heroes) {
        auto* item = _sceneObjectPoolService->GetObject<HeroCollectionListItem>({}, parent);
        if (!item) {
            throw Commons::InvalidOperationException("The hub has no pool of hero items.");
        }
        _items.emplace_back(*item);
        item->Show(hero);
        // The tutorial finds a hero's item by this tag.
        item->GetGameObject().Tag = hero && hero->Blueprint() ? TutorialTagOf(hero->Blueprint()->Id) : std::string();
        // The closure captures this list, so it must not outlive it; the item drops it when it
        // goes back to its pool.
        item->Clicked = [this](const CharacterModelPointer& clicked) {
            if (_itemClicked) {
                _itemClicked(clicked);
            }
        };
    }
    UpdateCollectionContainer();
    UpdateEmptyListInfo();
}

void HeroCollectionList::Show(bool shown) {
    GetGameObject().SetActive(shown);
}

void HeroCollectionList::ShowAllHeroes() {
    for (const auto& item : _items) {
        if (auto* live = item.Get()) {
            live->GetGameObject().SetActive(true);
        }
    }
    UpdateEmptyListInfo();
}

HeroCollectionListItem* HeroCollectionList::ItemOf(const CharacterModelPointer& hero) const {
    for (const auto& item : _items) {
        // Heroes are compared as model objects, not by character id, and a null hero matches
        // nothing. If a hero was added twice, the first item is the one found.
        if (auto* live = item.Get(); live && hero && live->CharacterModel() == hero) {
            return live;
        }
    }
    return nullptr;
}

void HeroCollectionList::HideHeroes(const CharacterModelList& heroes) {
    for (const auto& hero : heroes) {
        if (auto* item = ItemOf(hero)) {
            item->Hide();
        }
    }
    UpdateEmptyListInfo();
}

void HeroCollectionList::Sort(const CharacterModelList& orderedHeroes) {
    int position = 0;
    for (const auto& hero : orderedHeroes) {
        if (auto* item = ItemOf(hero)) {
            item->GetGameObject().SetSiblingIndex(position);
            // The position advances only when an item was found, so heroes without one leave no
            // gap. _items itself keeps the fill order.
            ++position;
        }
    }
}

void HeroCollectionList::Terminate() {
    for (const auto& item : _items) {
        if (auto* live = item.Get()) {
            if (_sceneObjectPoolService) {
                _sceneObjectPoolService->ReturnObject(*live);
            } else {
                ReturnToPool(*live);
            }
        }
    }
    _items.clear();
}

void HeroCollectionList::UpdateCollectionContainer() {
    auto* container = _itemsContainer.Get();
    auto* grid = _gridLayout.Get();
    if (!container || !grid) {
        return;
    }
    const float rows = static_cast<float>(std::max(_numerOfRows, 1));
    auto size = container->SizeDelta;
    // Hidden items count too. With cells 100 wide, a spacing of 10, 12 items and 3 rows, the width
    // is 110 * 12 / 3 = 440. The lower bound of 1 on the rows keeps this from dividing by zero.
    size.x = (grid->CellSize.x + grid->Spacing.x) * static_cast<float>(_items.size()) / rows;
    container->SizeDelta = size;
}

void HeroCollectionList::UpdateEmptyListInfo() {
    auto* info = _emptyListInfo.Get();
    if (!info) {
        return;
    }
    // An empty list, or one whose items are all hidden or gone, brings up the notice. The item's
    // own switch is read, so hiding the whole list with Show does not count as hiding its items.
    const bool anyShown = std::any_of(_items.begin(), _items.end(),
                                      [](const auto& item) { return item && item->GetGameObject().IsActiveSelf(); });
    info->SetActive(!anyShown);
}

}  // namespace Zentor::Tidereach::Game
