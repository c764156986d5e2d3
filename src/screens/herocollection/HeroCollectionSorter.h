// The collection's two orders. Both put unlocked heroes first; "Power" then ranks by power, tokens held and name
// (later names first), "Stars" by stars, power and tokens held. Each sort is stable over the order before it, so
// heroes that tie on every key keep their places across a toggle.
#pragma once

#include "services/characters/CharacterModel.h"

#include <array>
#include <cstddef>
#include <string>
#include <string_view>

namespace Zentor::Tidereach::Game {

class IResourceService;

class HeroCollectionSorter {
public:
    static constexpr std::string_view POWER = "Power";
    static constexpr std::string_view STARS = "Stars";

    /// Copies the heroes and sorts them by "Power".
    HeroCollectionSorter(CharacterModelList heroes, IResourceService& resourceService);

    const CharacterModelList& PlayerCharacters() const { return _playerCharacters; }
    std::string_view SortingText() const { return _sortingTexts[_sortingIndex]; }
    /// The next order ("Power" follows "Stars"), applied at once.
    void ToggleSorting();
    /// Sorts by the key given; ArgumentException "Unhandled sorting type <key>" for one it does not know.
    void SortHeroes(std::string_view key);

private:
    CharacterModelList _playerCharacters;
    IResourceService* _resourceService;
    std::size_t _sortingIndex = 0;
    std::array<std::string_view, 2> _sortingTexts{POWER, STARS};
};

}  // namespace Zentor::Tidereach::Game
