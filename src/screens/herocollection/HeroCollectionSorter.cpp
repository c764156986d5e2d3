/*
 * Ranks the heroes by taking a snapshot of each one's sort keys, sorting the snapshots and writing
 * the hero pointers back in the new order. The constructor and ToggleSorting both sort by the text
 * at _sortingIndex, so the label and the order agree after either. Each sort starts from the order
 * the last one left, which is what decides full ties.
 */
#include "screens/herocollection/HeroCollectionSorter.h"

#include "battle/state/StableSort.h"
#include "foundation/errors/Exceptions.h"
#include "services/resources/ResourceService.h"

#include <cstdint>
#include <locale>
#include <string>
#include <utility>

namespace Zentor::Tidereach::Game {

namespace HeroCollectionSorterFile {

/// What one hero is ranked by; absent keys (a locked hero's power and stars) compare equal to each other.
struct SortKeys {
    bool Unlocked = false;
    Commons::FixedPoint Power;
    std::int32_t Stars = 0;
    std::int64_t Tokens = 0;
    std::string Name;
};

// A locked hero keeps the default power and stars. One without a blueprint has an empty name and
// zero tokens.
SortKeys KeysOf(const CharacterModel& hero, IResourceService& resources) {
    SortKeys keys;
    const auto& combatant = hero.PlayerCombatant();
    keys.Unlocked = combatant != nullptr;
    if (combatant) {
        keys.Power = combatant->Power;
        keys.Stars = combatant->Stars;
    }
    if (const auto& blueprint = hero.Blueprint()) {
        keys.Name = blueprint->Name;
        if (blueprint->HeroAttributes) {
            keys.Tokens = resources.CreateOrGet(blueprint->HeroAttributes->TokenResourceId)->Amount();
        }
    }
    return keys;
}

/// The names in the user's order, as the platform's default collation has them.
int CompareNames(const std::string& left, const std::string& right) {
    // Built once, on the first comparison. std::locale("") throws when the environment names a
    // locale the system lacks; the classic locale then stands in, so sorting still works.
    static const std::locale userLocale = [] {
        try {
            return std::locale("");
        } catch (const std::exception&) {
            return std::locale::classic();
        }
    }();
    const auto& collate = std::use_facet<std::collate<char>>(userLocale);
    return collate.compare(left.data(), left.data() + left.size(), right.data(), right.data() + right.size());
}

}  // namespace HeroCollectionSorterFile

HeroCollectionSorter::HeroCollectionSorter(CharacterModelList heroes, IResourceService& resourceService)
    : _playerCharacters(std::move(heroes)), _resourceService(&resourceService) {
    // _sortingIndex starts at 0, so the first order is "Power".
    SortHeroes(SortingText());
}

void HeroCollectionSorter::ToggleSorting() {
    // Wraps round: 0 to 1, then 1 back to 0.
    _sortingIndex = (_sortingIndex + 1) % _sortingTexts.size();
    SortHeroes(SortingText());
}

void HeroCollectionSorter::SortHeroes(std::string_view key) {
    using HeroCollectionSorterFile::SortKeys;
    const bool byPower = key == POWER;
    // Checked before anything moves, so an unknown key leaves the list as it was. The index is not
    // touched here either: a direct call with a key does not change SortingText.
    if (!byPower && key != STARS) {
        throw Commons::ArgumentException("Unhandled sorting type " + std::string(key), "key");
    }
    std::vector<std::pair<SortKeys, CharacterModelPointer>> keyed;
    keyed.reserve(_playerCharacters.size());
    for (const auto& hero : _playerCharacters) {
        // Keys are read once per hero, not at each comparison, so they cannot shift during the
        // sort. A null hero gets default keys and ranks among the locked ones.
        keyed.emplace_back(hero ? HeroCollectionSorterFile::KeysOf(*hero, *_resourceService) : SortKeys{}, hero);
    }
    // Every key descends: true before false, more before less, later names before earlier ones.
    auto before = [byPower](const auto& leftEntry, const auto& rightEntry) {
        const SortKeys& left = leftEntry.first;
        const SortKeys& right = rightEntry.first;
        if (left.Unlocked != right.Unlocked) {
            return left.Unlocked;
        }
        const bool ranked = left.Unlocked;  // both unlocked: power and stars exist
        if (byPower) {
            if (ranked && left.Power != right.Power) {
                return right.Power < left.Power;
            }
            // Two unlocked heroes with power 500 and tokens 10 and 30 are decided here: the one
            // with 30 comes first. Locked heroes start at this key.
            if (left.Tokens != right.Tokens) {
                return left.Tokens > right.Tokens;
            }
            // A positive result means left collates after right, so it goes first.
            return HeroCollectionSorterFile::CompareNames(left.Name, right.Name) > 0;
        }
        if (ranked && left.Stars != right.Stars) {
            return left.Stars > right.Stars;
        }
        if (ranked && left.Power != right.Power) {
            return right.Power < left.Power;
        }
        // Names play no part in this order; equal tokens return false both ways and leave the tie
        // to the stable sort.
        return left.Tokens > right.Tokens;
    };
    StableSort(keyed, before);
    for (std::size_t index = 0; index < keyed.size(); ++index) {
        _playerCharacters[index] = std::move(keyed[index].second);
    }
}

}  // namespace Zentor::Tidereach::Game
