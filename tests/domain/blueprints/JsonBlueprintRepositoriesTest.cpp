// Every blueprint store of the game reads back, from its default file name, what another instance wrote.
#include "domain/campaigns/JsonCampaignRepositories.h"
#include "domain/characters/JsonCharacterRepositories.h"
#include "domain/gachas/JsonGachaRepository.h"
#include "domain/loot/JsonLootTableRepository.h"
#include "domain/merchants/JsonMerchantRepository.h"
#include "domain/resources/JsonResourceRepository.h"
#include "foundation/data/RepositoryTestSupport.h"
#include "foundation/json/Json.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

namespace Zentor::Tidereach {
namespace JsonBlueprintRepositoriesTest {

// Typed tests take a single type per case, so this bundles a store with the item type it holds.
template <typename TRepository, typename TItem>
struct Case {
    using Repository = TRepository;
    using Item = TItem;
};

template <typename TCase>
class JsonBlueprintRepositoriesTest : public ::testing::Test {};

using Cases = ::testing::Types<Case<JsonCharacterRepository, Character>, Case<JsonAbilityRepository, Ability>,
                               Case<JsonResourceRepository, Resource>, Case<JsonLootTableRepository, LootTable>,
                               Case<JsonMerchantRepository, Merchant>, Case<JsonGachaRepository, Gacha>,
                               Case<JsonCampaignRepository, Campaign>, Case<JsonDungeonRepository, Dungeon>,
                               Case<JsonEntryRequirementsRepository, EntryRequirements>>;

// Names each typed case after its store, so a failure shows the store's type rather than a bare
// index.
struct CaseNames {
    template <typename TCase>
    static std::string GetName(int /*index*/) {
        return Commons::RepositoryEnvironment::ShortTypeName(typeid(typename TCase::Repository));
    }
};
TYPED_TEST_SUITE(JsonBlueprintRepositoriesTest, Cases, CaseNames);

TYPED_TEST(JsonBlueprintRepositoriesTest, AFreshRepositoryReadsWhatAnotherWroteUnderTheClassName) {
    using Repository = typename TypeParam::Repository;
    using Item = typename TypeParam::Item;
    Commons::RepositoryTests::RepositoryFolder folder;
    Commons::JsonRepositoryConfig config;
    config.RepositoryPath = folder.Path();
    // The folder starts without a store file, so the writing instance has to begin empty.
    config.EmptyIfNotOnDisk = true;

    Item first;
    Item second;
    auto written = std::make_shared<Repository>(config);
    // The default items are told apart by the ids of the records Create returns, which the lookup
    // below uses.
    auto storedFirst = written->Create(first);
    auto storedSecond = written->Create(second);
    // The writer is destroyed before the reader exists, so the records can only come from disk.
    written.reset();

    auto fileName = Commons::RepositoryEnvironment::FullTypeName(typeid(Repository));
    // Searching backwards from position 0 can match only at the start, which makes this a prefix
    // check. The namespace is part of the file name, so moving or renaming a store class changes
    // the file it looks for.
    EXPECT_EQ(fileName.rfind("Zentor.Tidereach.Json", 0), 0U) << fileName;
    EXPECT_TRUE(std::filesystem::exists(folder.File(fileName)));

    Repository read(config);
    // Results are expected in the order of the requested ids.
    auto all = read.GetRange(std::vector{storedFirst->Id, storedSecond->Id});
    ASSERT_EQ(all.size(), 2U);
    // Comparing the JSON text covers all fields that are serialised, without needing an equality
    // operator on each item type.
    EXPECT_EQ(Commons::Json::Serialize(*all[0]), Commons::Json::Serialize(*storedFirst));
    EXPECT_EQ(Commons::Json::Serialize(*all[1]), Commons::Json::Serialize(*storedSecond));
}

}  // namespace JsonBlueprintRepositoriesTest
}  // namespace Zentor::Tidereach
