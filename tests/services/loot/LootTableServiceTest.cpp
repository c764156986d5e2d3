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
        for (const auto* resource : {"xp_potion", "lost_relic", "xp_potion", "currency_soft"}) {
            LootTableItem item;
            item.ResourceId = resource;
            table.Items.push_back(item);
        }
        Tables->Add(table);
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
    EXPECT_FALSE(service.Get("nothing"));
    EXPECT_THROW(service.GetPossibleLoot("nothing"), Commons::ItemNotFoundException);
}

}  // namespace LootTableServiceTestFile
}  // namespace Zentor::Tidereach::Game
