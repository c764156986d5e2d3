/*
 * Loads the colour settings, builds the background lists that were left empty from one picture
 * each, and looks entries up by colour. Both lists go through the same two templates, so item
 * backgrounds and progress bar fills follow the same rules.
 */
#include "screens/herocollection/HeroCollectionListItemAssets.h"

#include "foundation/errors/Exceptions.h"

#include <boost/describe/enum_to_string.hpp>

#include <string>

namespace Zentor::Tidereach::Game {

namespace HeroCollectionListItemAssetsFile {

template <class Entry>
const Entry& FirstOfColor(const std::vector<Entry>& entries, Tidereach::CharacterColor color, const char* what) {
    // A linear search in which the first match wins, so an earlier entry hides a later one of the
    // same colour.
    for (const auto& entry : entries) {
        if (entry.Color == color) {
            return entry;
        }
    }
    throw Commons::NoElementsException(std::string("The hero item assets have no ") + what + " for the colour " +
                                       boost::describe::enum_to_string(color, "?") + ".");
}

template <class Entry>
void FillFromColors(std::vector<Entry>& entries, const ColorSettings* colors,
                    const std::shared_ptr<Engine::Sprite>& picture) {
    // Entries configured beforehand are kept whole, not topped up. Without a picture an empty list
    // stays empty, and every lookup in it throws.
    if (!entries.empty() || !picture) {
        return;
    }
    // A locked hero has no colour of its own: its entry is the plain picture unless the settings name None.
    bool hasNone = false;
    if (colors) {
        for (const auto& item : colors->_items) {
            // The braces fill the members by position, so both entry structs must keep the order
            // colour, picture, tint.
            entries.push_back(Entry{item.CharacterColor, picture, item.GraphicsColor});
            hasNone = hasNone || item.CharacterColor == Tidereach::CharacterColor::None;
        }
    }
    // Settings with two colours, neither of them None, give three entries. Null settings give just
    // this untinted one.
    if (!hasNone) {
        entries.push_back(Entry{Tidereach::CharacterColor::None, picture, Engine::Color(1.0f)});
    }
}

}  // namespace HeroCollectionListItemAssetsFile

void HeroCollectionListItemAssets::Initialize(std::shared_ptr<Engine::Sprite> itemPicture,
                                              std::shared_ptr<Engine::Sprite> progressBarPicture) {
    // Loaded first, since both lists below take their colours from it.
    _colorSettings = ColorSettingsLoader::Load();
    HeroCollectionListItemAssetsFile::FillFromColors(ListItemBackgrounds, _colorSettings.get(), itemPicture);
    HeroCollectionListItemAssetsFile::FillFromColors(ProgressBarBackgrounds, _colorSettings.get(), progressBarPicture);
}

// The reference points into the public vector, so adding or removing entries there can leave it
// dangling.
const ItemBackground& HeroCollectionListItemAssets::GetItemBackground(Tidereach::CharacterColor color) const {
    return HeroCollectionListItemAssetsFile::FirstOfColor(ListItemBackgrounds, color, "item background");
}

const ProgressBarBackground& HeroCollectionListItemAssets::GetProgressBarBackground(
    Tidereach::CharacterColor color) const {
    return HeroCollectionListItemAssetsFile::FirstOfColor(ProgressBarBackgrounds, color, "progress bar background");
}

}  // namespace Zentor::Tidereach::Game
