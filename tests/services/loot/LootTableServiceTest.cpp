/*
 * Runs a loot service over two in-memory tables and a wallet that knows only some of the resources
 * they name. The fixture adds the resources and loads the wallet, then registers a flat table and
 * one with a nested group. The test caches the tables first, then asks for possible loot, which
 * comes back as one pointer per leaf item, resolved through the wallet.
 */
#include "services/loot/LootTableService.h"

#include <gtest/gtest.h>

#include "services/WalletFixture.h"

namespace Zentor::Tidereach::Game {
namespace LootTableServiceTestFile {

class LootTableServiceTest : public Testing::WalletFixture {
protected:
    void SetUp() override {
        WalletFixture::SetUp();
        Resources->Add(Testing::MakeResource("xp_potion"));
        Resources->Add(Testing::MakeResource("currency_soft"));
        LoadWallet(false);
        LootTable table;
        table.Id = "chest";
        // lost_relic is not among the resources added above, so its slot must come back null
        // instead of being dropped. xp_potion is listed twice, to show that repeats keep their own
        // slots.
        for (const auto* resource : {"xp_potion", "lost_relic", "xp_potion", "currency_soft"}) {
            table.Items.push_back(Leaf(resource));
        }
        Tables->Add(table);
        LootTable grouped;
        grouped.Id = "grouped";
        LootTableItem group;
        group.Items = std::vector<LootTableItem>{Leaf("currency_soft"), Leaf("xp_potion")};
        // One leaf and a group of two leaves flatten to 1 + 2 = 3 results, in listed order.
        grouped.Items = {Leaf("xp_potion"), group};
        Tables->Add(grouped);
    }

    static LootTableItem Leaf(const char* resource) {
        LootTableItem item;
        item.ResourceId = resource;
        return item;
    }

    std::shared_ptr<Testing::ListRepository<LootTable, std::string>> Tables =
        std::make_shared<Testing::ListRepository<LootTable, std::string>>();
};

TEST_F(LootTableServiceTest, PossibleLootFollowsTheItemsAndMarksUnknownResources) {
    LootTableService service(Tables, Wallet);
    auto load = service.CacheAllAsync();
    Pump(load);
    load.Get();
    EXPECT_EQ(Tables->GetAllCalls, 1);

    auto loot = service.GetPossibleLoot("chest");
    ASSERT_EQ(loot.size(), 4U);
    EXPECT_EQ(loot[0]->Id, "xp_potion");
    EXPECT_EQ(loot[1], nullptr);
    EXPECT_EQ(loot[2], loot[0]);
    EXPECT_EQ(loot[3]->Id, "currency_soft");
    // An unknown table id gives an empty answer here, while GetPossibleLoot throws for the same
    // id.
    EXPECT_FALSE(service.Get("nothing"));

    auto grouped = service.GetPossibleLoot("grouped");
    ASSERT_EQ(grouped.size(), 3U) << "a group stands for what it can drop";
    EXPECT_EQ(grouped[0]->Id, "xp_potion");
    EXPECT_EQ(grouped[1]->Id, "currency_soft");
    EXPECT_EQ(grouped[2]->Id, "xp_potion");
    EXPECT_THROW(service.GetPossibleLoot("nothing"), Commons::ItemNotFoundException);
}

}  // namespace LootTableServiceTestFile
}  // namespace Zentor::Tidereach::Game
