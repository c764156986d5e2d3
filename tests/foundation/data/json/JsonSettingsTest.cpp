/*
 * Fixes the exact JSON form of stored items in both directions. One test saves a hero and compares
 * the whole file text; the other reads hand-written JSON that varies the form of the same members.
 * The Hero defaults matter here, since they show which members a read replaced and which it left
 * alone.
 */
#include "foundation/data/json/JsonRepositoryBase.h"

#include "foundation/data/RepositoryTestSupport.h"
#include "foundation/math/FixedPoint.h"

#include <gtest/gtest.h>
#include <boost/describe/enum.hpp>

#include <optional>

namespace Zentor::Commons::RepositoryTests {
namespace JsonSettingsTest {

enum class Rarity { Common, Rare, Epic };
// The described names are what appears in the file, so renaming a value changes the stored form.
BOOST_DESCRIBE_ENUM(Rarity, Common, Rare, Epic)

struct Hero : RepositoryItemBase<std::string> {
    Rarity Grade = Rarity::Common;
    std::optional<std::string> Title;
    // The default is not empty on purpose: it lets a test tell an empty list in the file from a
    // missing member.
    std::vector<std::string> Tags = {"starter"};
    FixedPoint Speed = FixedPoint::One;
};
BOOST_DESCRIBE_STRUCT(Hero, (RepositoryItemBase<std::string>), (Grade, Title, Tags, Speed))

class HeroRepository final : public JsonRepositoryBase<Hero, std::string> {
public:
    using JsonRepositoryBase<Hero, std::string>::JsonRepositoryBase;
};

// What a stored file looks like is what the backend and older builds read, so the game's settings are pinned here.
TEST(JsonSettingsTest, FilesAreCompactWithDeclaredNamesEnumNamesDecimalTextAndNoNulls) {
    RepositoryFolder folder;
    JsonRepositoryConfig config;
    config.RepositoryName = "heroes";
    config.RepositoryPath = folder.Path();
    config.EmptyIfNotOnDisk = true;
    HeroRepository repository(config);

    Hero hero;
    hero.Id = "Mira";
    hero.Grade = Rarity::Epic;
    hero.Tags = {"healer"};
    hero.Speed = FixedPoint::One + FixedPoint::Half;
    repository.Create(hero);

    // The whole text is compared, so member order and spacing count too. Title and ModifiedAt have
    // no value and are left out. One plus a half is written as the quoted text "1.5".
    EXPECT_EQ(folder.Text("heroes"), R"([{"Id":"Mira","CreatedAt":")" +
                                         DateTime(RepositoryFolder::StartTicks).ToString() +
                                         R"(","Grade":"Epic","Tags":["healer"],"Speed":"1.5"}])");
}

TEST(JsonSettingsTest, ReadingReplacesCollectionsAndTakesEnumsAndFixedPointsInEitherForm) {
    RepositoryFolder folder;
    // A uses the enum name and quoted decimal text, B the number 2, which counts from zero to
    // Epic, and a bare 1.5. B also carries an unknown member, which is skipped. C has nothing but
    // its id, so its other members keep their defaults.
    folder.Put("heroes",
               R"([{"Id":"A","Grade":"Rare","Tags":[],"Speed":"1.5"},{"Id":"B","Grade":2,"Unknown":1,"Speed":1.5},)"
               R"({"Id":"C"}])");
    JsonRepositoryConfig config;
    config.RepositoryName = "heroes";
    config.RepositoryPath = folder.Path();
    HeroRepository repository(config);

    EXPECT_EQ(repository.Get("A")->Grade, Rarity::Rare);
    EXPECT_TRUE(repository.Get("A")->Tags.empty()) << "an empty list replaces the default, it is not merged";
    EXPECT_EQ(repository.Get("B")->Grade, Rarity::Epic);
    EXPECT_EQ(repository.Get("A")->Speed, FixedPoint::One + FixedPoint::Half) << "a decimal string";
    EXPECT_EQ(repository.Get("B")->Speed, FixedPoint::One + FixedPoint::Half) << "a bare number";
    EXPECT_EQ(repository.Get("C")->Tags, std::vector<std::string>{"starter"});
    EXPECT_FALSE(repository.Get("C")->Title.has_value());
}

}  // namespace JsonSettingsTest
}  // namespace Zentor::Commons::RepositoryTests
