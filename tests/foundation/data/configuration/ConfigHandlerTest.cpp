/*
 * Exercises typed reads and writes of configuration records on top of a JSON repository. The
 * fixture shares one repository between the test and its handlers, so a test can put raw JSON in
 * with Store or a typed value in with Set, and then look at the result from either side. A typed
 * read starts from the struct's defaults and lays the stored members over them. The last test
 * replaces the lookup itself and keeps the typed reads.
 */
#include "foundation/data/configuration/ConfigHandler.h"

#include "foundation/data/RepositoryTestSupport.h"
#include "foundation/data/configuration/JsonConfigRepository.h"

#include <gtest/gtest.h>

#include <map>

namespace Zentor::Commons::RepositoryTests {
namespace ConfigHandlerTest {

// Get and Set use ConfigKey when the caller passes no key. The member initialisers are the
// defaults that the tests expect for an absent record or an absent member.
struct LevelingConfig {
    static constexpr std::string_view ConfigKey = "LevelingConfig";

    int MaxLevel = 60;
    std::string Curve = "linear";
    std::vector<int> Thresholds = {10, 20, 30};
};
// Boost.Describe sees just the members listed here, so a new field has to be added to this list to
// be reflected.
BOOST_DESCRIBE_STRUCT(LevelingConfig, (), (MaxLevel, Curve, Thresholds))

class ConfigHandlerTest : public ::testing::Test {
protected:
    // EmptyIfNotOnDisk lets every test start without a "configs" file: reads find nothing and the
    // first Create starts a new list.
    ConfigHandlerTest() {
        JsonRepositoryConfig config;
        config.RepositoryName = "configs";
        config.RepositoryPath = Folder.Path();
        config.EmptyIfNotOnDisk = true;
        Repository = std::make_shared<JsonConfigRepository>(config);
    }

    // Goes round the handler on purpose, so that a record can be partial or hold a member of the
    // wrong type, which Set with a LevelingConfig could not produce.
    void Store(const std::string& key, const std::string& json) {
        ConfigItem item;
        item.Id = key;
        item.Value = boost::json::parse(json);
        Repository->Create(item);
    }

    // Declared before Repository and therefore destroyed after it.
    RepositoryFolder Folder;
    std::shared_ptr<JsonConfigRepository> Repository;
};

TEST_F(ConfigHandlerTest, AbsentKeysGiveTheDefaults) {
    ReadOnlyConfigHandler handler(Repository);
    auto leveling = handler.Get<LevelingConfig>();
    EXPECT_EQ(leveling.MaxLevel, 60);
    EXPECT_EQ(leveling.Thresholds, (std::vector<int>{10, 20, 30}));

    // With an explicit key and no fallback the answer is an optional, so an absent record shows as
    // nullopt instead of the struct's defaults. Passing a fallback gives a plain value again.
    EXPECT_EQ(handler.Get<LevelingConfig>("Other"), std::nullopt);
    LevelingConfig given;
    given.MaxLevel = 7;
    EXPECT_EQ(handler.Get<LevelingConfig>("Other", given).MaxLevel, 7);
}

TEST_F(ConfigHandlerTest, StoredMembersReplaceDefaultsAndMissingOnesKeepThem) {
    // Curve is left out and stays "linear". Thresholds becomes {5}, not {10, 20, 30, 5}.
    Store("LevelingConfig", R"({"MaxLevel": 80, "Thresholds": [5]})");
    ReadOnlyConfigHandler handler(Repository);
    auto leveling = handler.Get<LevelingConfig>();
    EXPECT_EQ(leveling.MaxLevel, 80);
    EXPECT_EQ(leveling.Curve, "linear");
    EXPECT_EQ(leveling.Thresholds, std::vector<int>{5}) << "collections are replaced, not appended to";
}

TEST_F(ConfigHandlerTest, AValueOfTheWrongShapeIsAFormatError) {
    Store("LevelingConfig", R"({"MaxLevel": "high"})");
    ReadOnlyConfigHandler handler(Repository);
    EXPECT_THROW(handler.Get<LevelingConfig>(), FormatException);
}

TEST_F(ConfigHandlerTest, SetCreatesThenUpdatesAndKeepsTheFirstStoredTime) {
    ConfigHandler handler(Repository);
    LevelingConfig leveling;
    leveling.MaxLevel = 70;
    handler.Set(leveling);
    auto created = Repository->Get("LevelingConfig");
    ASSERT_NE(created, nullptr);
    EXPECT_FALSE(created->ModifiedAt.has_value());

    // The test clock stands still until it is advanced. Without this step ModifiedAt would equal
    // CreatedAt and the strict comparison below would fail.
    Folder.Time().Advance(Clock::TicksPerSecond);
    leveling.MaxLevel = 75;
    handler.Set(leveling);
    auto updated = Repository->Get("LevelingConfig");
    EXPECT_EQ(updated->CreatedAt, created->CreatedAt);
    ASSERT_TRUE(updated->ModifiedAt.has_value());
    EXPECT_GT(*updated->ModifiedAt, created->CreatedAt);

    // A second repository with the same settings has not loaded anything yet, so reading 75 shows
    // that the update reached the file and not just the first repository's memory.
    JsonRepositoryConfig config = Repository->Config();
    ReadOnlyConfigHandler reread(std::make_shared<JsonConfigRepository>(config));
    EXPECT_EQ(reread.Get<LevelingConfig>().MaxLevel, 75);
}

TEST_F(ConfigHandlerTest, RemovingAKeyBringsBackTheDefault) {
    ConfigHandler handler(Repository);
    LevelingConfig leveling;
    leveling.MaxLevel = 99;
    handler.Set(leveling);
    handler.Remove("LevelingConfig");
    EXPECT_EQ(handler.Get<LevelingConfig>().MaxLevel, 60);

    // Storing no record removes the entry rather than keeping a stored null.
    handler.Set(leveling);
    handler.Set("LevelingConfig", std::optional<LevelingConfig>());
    EXPECT_EQ(Repository->Get("LevelingConfig"), nullptr);
    EXPECT_EQ(handler.Get<LevelingConfig>().MaxLevel, 60);
}

// The offline back-end answers from records it holds itself, through the same typed reads.
class FixedConfigHandler : public ReadOnlyConfigHandler {
public:
    std::map<std::string, boost::json::value> Values;

protected:
    // An empty optional means that there is no record for the key, which is different from a
    // record holding JSON null. A found value is copied out of the map.
    std::optional<boost::json::value> FindValue(const std::string& key) const override {
        auto found = Values.find(key);
        return found == Values.end() ? std::nullopt : std::optional(found->second);
    }
};

TEST_F(ConfigHandlerTest, AHandlerCanAnswerFromElsewhere) {
    // No repository is handed over, so "steep" can come only from the overridden lookup.
    FixedConfigHandler handler;
    handler.Values["LevelingConfig"] = boost::json::parse(R"({"Curve": "steep"})");
    EXPECT_EQ(handler.Get<LevelingConfig>().Curve, "steep");
}

}  // namespace ConfigHandlerTest
}  // namespace Zentor::Commons::RepositoryTests
