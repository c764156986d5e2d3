// What the gacha screens work out from the design data alone: each reward's chance on the information panel, the
// amounts a pull can give, and which kind a gacha is by its price.
#include "screens/gacha/GachaBannerScreen.h"
#include "screens/gacha/GachasMainScreen.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

namespace Zentor::Tidereach::Game::Testing {
namespace {

LootTableItem GachaItem(std::string resourceId, std::int32_t dropValue, std::int32_t minAmount = 1,
                        std::int32_t maxAmount = 2, Behaviour behaviour = Behaviour::Weight) {
    LootTableItem item;
    item.ResourceId = std::move(resourceId);
    item.DropValue = dropValue;
    item.MinAmount = minAmount;
    item.MaxAmount = maxAmount;
    item.DropBehaviour = behaviour;
    return item;
}

LootTable GachaTable(std::vector<LootTableItem> items) {
    LootTable table;
    table.Items = std::move(items);
    return table;
}

using GachaChances = std::vector<std::pair<std::string, std::string>>;

TEST(GachaScreensTest, EveryRewardsChanceIsItsShareOfAllDropValuesWithOneDecimal) {
    struct Case {
        std::vector<LootTableItem> Items;
        GachaChances Expected;
    };
    const Case cases[] = {
        {{GachaItem("a", 70), GachaItem("b", 20), GachaItem("c", 10)},
         {{"a", "70.0%"}, {"b", "20.0%"}, {"c", "10.0%"}}},
        {{GachaItem("a", 1), GachaItem("b", 2)}, {{"a", "33.3%"}, {"b", "66.7%"}}},
        {{GachaItem("only", 5)}, {{"only", "100.0%"}}},
        // A fixed chance counts as a weight like any other value.
        {{GachaItem("a", 30, 1, 2, Behaviour::Chance), GachaItem("b", 90)}, {{"a", "25.0%"}, {"b", "75.0%"}}},
        // Nothing to share: every reward reads 0, nothing is divided by zero.
        {{GachaItem("a", 0), GachaItem("b", 0)}, {{"a", "0.0%"}, {"b", "0.0%"}}},
        {{}, {}},
    };
    for (const auto& test : cases) {
        EXPECT_EQ(GachaBannerScreen::CalculateDropChances(GachaTable(test.Items)), test.Expected)
            << test.Items.size() << " items";
    }
}

TEST(GachaScreensTest, TheAmountRangeRunsFromTheSmallestAmountOfAnyRewardToTheLargest) {
    struct Case {
        std::vector<LootTableItem> Items;
        std::string Expected;
    };
    // The design data's upper bounds are exclusive: 5..10 is stored as 5 to 11.
    const Case cases[] = {
        {{GachaItem("a", 1, 5, 11), GachaItem("b", 1, 5, 6)}, "5-10"},
        {{GachaItem("a", 1, 10, 11), GachaItem("b", 1, 15, 16), GachaItem("c", 1, 10, 11)}, "10-15"},
        {{GachaItem("a", 1, 8, 13), GachaItem("b", 1, 2, 4)}, "2-12"},
        {{GachaItem("a", 1, 5, 6)}, "5"},
        {{GachaItem("a", 1, 7, 7)}, "7"},
        {{}, ""},
    };
    for (const auto& test : cases) {
        EXPECT_EQ(GachaBannerScreen::PossibleAmountText(GachaTable(test.Items)), test.Expected) << test.Expected;
    }
}

TEST(GachaScreensTest, AGachaPaidInSoftCurrencyIsTheNormalOneAndAnyOtherIsFancy) {
    Gacha gacha;
    EXPECT_EQ(GachasMainScreen::TypeOf(gacha), GachaTypes::fancy) << "no price";
    gacha.Cost = RollCost{"currency_soft", 300};
    EXPECT_EQ(GachasMainScreen::TypeOf(gacha), GachaTypes::normal);
    gacha.Cost = RollCost{"currency_hard", 50};
    EXPECT_EQ(GachasMainScreen::TypeOf(gacha), GachaTypes::fancy);
}

}  // namespace
}  // namespace Zentor::Tidereach::Game::Testing
