// A grid of hero items taken from the hub's pool of them: the collection screen's and battle preparation's. Set
// appends; Terminate gives every item back.
#pragma once

#include "engine/core/Fields.h"
#include "engine/scene/Component.h"
#include "engine/ui/Layout.h"
#include "engine/ui/RectTransform.h"
#include "services/characters/CharacterModel.h"

#include <functional>
#include <string>
#include <vector>

namespace Zentor::Tidereach::Game {

class HeroCollectionListItem;
class SceneObjectPoolService;

class HeroCollectionList : public Engine::Component {
public:
    using ItemClicked = std::function<void(const CharacterModelPointer&)>;

    /// "_gridLayout", "_itemsContainer", "_emptyListInfo", "_numerOfRows".
    static void Describe(Engine::Fields<HeroCollectionList>& fields);

    /// Takes the pool service and starts an empty list; itemClicked may be empty.
    void Initialize(ItemClicked itemClicked);
    void Set(const CharacterModelList& heroes);
    /// One item per hero, appended in order. InvalidOperationException when the hub registered no pool of items.
    void UpdateAndShowHeroes(const CharacterModelList& heroes);
    void Show(bool shown);
    void ShowAllHeroes();
    /// Hides the first item of each of these heroes (the same model object); heroes without an item are skipped.
    void HideHeroes(const CharacterModelList& heroes);
    /// Moves the items of these heroes, in this order, to the front.
    void Sort(const CharacterModelList& orderedHeroes);
    /// Every item back to its pool.
    void Terminate();

    const std::vector<Engine::Handle<HeroCollectionListItem>>& Items() const { return _items; }
    /// The tag of a hero's item while it is in a list ("FtueHero/" and the character id), which the tutorial points at.
    static std::string TutorialTagOf(const Commons::Guid& characterId);
    /// The item of that hero, or null.
    HeroCollectionListItem* ItemOf(const CharacterModelPointer& hero) const;

private:
    void UpdateCollectionContainer();
    void UpdateEmptyListInfo();

    Engine::Handle<Engine::GridLayout> _gridLayout;
    Engine::Handle<Engine::RectTransform> _itemsContainer;
    Engine::Handle<Engine::GameObject> _emptyListInfo;
    int _numerOfRows = 1;

    ItemClicked _itemClicked;
    SceneObjectPoolService* _sceneObjectPoolService = nullptr;
    std::vector<Engine::Handle<HeroCollectionListItem>> _items;
};

}  // namespace Zentor::Tidereach::Game
