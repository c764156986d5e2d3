/*
 * Reads colour settings from a JSON record and looks up items by character colour. The lookup
 * gives a pointer to the first matching item, or null if there is none, so callers have to check
 * it.
 */
#include "shell/colors/ColorSettings.h"

#include <gtest/gtest.h>

#include "foundation/json/Json.h"

namespace Zentor::Tidereach::Game {
namespace {

/// The record as the packer writes it: colours as [r, g, b, a], hero colours by name.
constexpr const char* SettingsJson = R"({
    "Star": {"Active": [1, 0.8, 0.2, 1], "Disabled": [0.3, 0.3, 0.3, 1]},
    "_items": [
        {"ColorName": "Ember", "CharacterColor": "Red", "GraphicsColor": [0.9, 0.3, 0.2, 1],
         "TextColor": [1, 0.6, 0.5, 1], "Icon": "ui:ElementRed"},
        {"ColorName": "Tide", "CharacterColor": "Blue", "GraphicsColor": [0.2, 0.5, 0.9, 1],
         "TextColor": [0.6, 0.8, 1, 1]},
        {"ColorName": "Second red", "CharacterColor": "Red", "GraphicsColor": [0, 0, 0, 1],
         "TextColor": [0, 0, 0, 1]}
    ]
})";

TEST(ColorSettingsTest, ReadsAsContentWritesItAndFindsTheFirstItemOfAColour) {
    auto settings = Commons::Json::Deserialize<ColorSettings>(SettingsJson);
    EXPECT_FLOAT_EQ(settings.Star.Active.g, 0.8f);
    EXPECT_FLOAT_EQ(settings.Star.Disabled.r, 0.3f);

    // Two items are Red, "Ember" and "Second red"; the earlier one in the list wins.
    const auto* red = settings[CharacterColor::Red];
    ASSERT_NE(red, nullptr);
    EXPECT_EQ(red->ColorName, "Ember");
    EXPECT_EQ(red->Icon, "ui:ElementRed");
    EXPECT_FLOAT_EQ(red->GraphicsColor.r, 0.9f);
    // "Tide" has no Icon entry in the JSON, which is accepted: the item loads and only its icon is
    // null.
    ASSERT_NE(settings[CharacterColor::Blue], nullptr);
    EXPECT_EQ(settings[CharacterColor::Blue]->LoadIcon(), nullptr);  // names no symbol
    EXPECT_EQ(settings[CharacterColor::Green], nullptr);
    EXPECT_EQ(settings[CharacterColor::None], nullptr);

    // None is looked up like the other colours. It gave null above only because no item carried
    // it; once one does, it is found.
    settings._items.push_back({"Colourless", CharacterColor::None, {}, {}, {}});
    ASSERT_NE(settings[CharacterColor::None], nullptr);
    EXPECT_EQ(settings[CharacterColor::None]->ColorName, "Colourless");
}

}  // namespace
}  // namespace Zentor::Tidereach::Game
