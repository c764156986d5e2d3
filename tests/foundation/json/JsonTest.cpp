/*
 * Checks JSON writing and reading of described C++ structs through small sample types. Wave holds
 * Enemy records, which bring in inheritance, an enumeration, an optional number and a type with
 * its own text form. Values go to text and back through Json::Serialize and Json::Deserialize,
 * while the error cases compare the message of the FormatException, which carries either a member
 * path or a line and column. The tests share no state.
 */
#include "foundation/json/Json.h"

#include <gtest/gtest.h>

#include <boost/json.hpp>

namespace Zentor::Commons::JsonTestTypes {

enum class Element { None, Red, Blue };
BOOST_DESCRIBE_ENUM(Element, None, Red, Blue)

/// A type with a conversion of its own: written as text.
struct Code {
    int Value = 0;
};
// Sits in the namespace of Code, as ReadJson does, so that argument-dependent lookup can find it;
// Code{7} becomes "#7".
void WriteJson(boost::json::value& out, const Code& code) {
    out = boost::json::string("#" + std::to_string(code.Value));
}
void ReadJson(const boost::json::value& in, Code& code) {
    // The empty check has to come before the first character is read. The message names no place:
    // the path is put in front of it later, as the Tag case in ErrorsNameThePlace shows.
    if (!in.is_string() || in.get_string().empty() || in.get_string()[0] != '#') {
        throw FormatException("expected a code like \"#12\"");
    }
    code.Value = std::stoi(std::string(in.get_string().subview(1)));
}

struct Base {
    std::string Id;
};
BOOST_DESCRIBE_STRUCT(Base, (), (Id))

struct Enemy : Base {
    Element Color = Element::None;
    std::optional<int> Level;
    Code Tag;
};
// Members are written in the order given here, those of the base first, so Id precedes Color in
// the expected text.
BOOST_DESCRIBE_STRUCT(Enemy, (Base), (Color, Level, Tag))

struct Wave {
    std::vector<Enemy> Enemies;
    std::map<std::string, std::int64_t> Counts;
    std::shared_ptr<const Enemy> Boss;
    bool Final = false;
    double Scale = 1.0;
};
BOOST_DESCRIBE_STRUCT(Wave, (), (Enemies, Counts, Boss, Final, Scale))

}  // namespace Zentor::Commons::JsonTestTypes

namespace Zentor::Commons {
namespace {

using namespace JsonTestTypes;

TEST(Json, WritesDeclaredNamesEnumNamesAndLeavesAbsentMembersOut) {
    Wave wave;
    wave.Enemies.push_back(Enemy{{"crab"}, Element::Red, std::nullopt, Code{7}});
    wave.Counts["crab"] = 2;
    // Level and Boss are empty, so their names are missing instead of being written as null. The
    // double 1.0 comes out as 1E0.
    EXPECT_EQ(Json::Serialize(wave),
              R"({"Enemies":[{"Id":"crab","Color":"Red","Tag":"#7"}],"Counts":{"crab":2},"Final":false,"Scale":1E0})");
}

TEST(Json, RoundTripsARecord) {
    Wave wave;
    wave.Enemies.push_back(Enemy{{"eel"}, Element::Blue, 3, Code{1}});
    wave.Boss = std::make_shared<Enemy>(Enemy{{"kraken"}, Element::Red, 9, Code{2}});
    wave.Final = true;
    auto back = Json::Deserialize<Wave>(Json::Serialize(wave));
    ASSERT_EQ(back.Enemies.size(), 1u);
    EXPECT_EQ(back.Enemies[0].Id, "eel");
    EXPECT_EQ(back.Enemies[0].Level, 3);
    ASSERT_TRUE(back.Boss);
    EXPECT_EQ(back.Boss->Id, "kraken");
    EXPECT_EQ(back.Boss->Tag.Value, 2);
    EXPECT_TRUE(back.Final);
}

TEST(Json, ReadsEnumerationsByNameOrNumberAndIgnoresUnknownMembers) {
    // The number 2 stands for Blue, counting from None = 0.
    auto enemy = Json::Deserialize<Enemy>(R"({"Id":"a","Color":2,"Unknown":[1,2],"level":"4"})");
    EXPECT_EQ(enemy.Color, Element::Blue);
    EXPECT_EQ(enemy.Level, 4);  // numeric text and a name in another case are accepted
    EXPECT_EQ(Json::Deserialize<Enemy>(R"({"Color":"Red"})").Color, Element::Red);
}

TEST(Json, CollectionsAreReplacedOnRead) {
    Wave wave;
    // Three elements beforehand tell replacing from appending, which would end with four.
    wave.Enemies.resize(3);
    Json::FromValue(Json::Parse(R"({"Enemies":[{"Id":"x"}]})"), wave);
    EXPECT_EQ(wave.Enemies.size(), 1u);
}

TEST(Json, ErrorsNameThePlace) {
    struct Case {
        const char* Text;
        const char* Message;
    };
    const Case cases[] = {
        {R"({"Enemies":[{"Id":"a"},{"Id":5}]})", "$.Enemies[1].Id: expected a string, found a number"},
        {R"({"Enemies":[{"Color":"Green"}]})", "$.Enemies[0].Color: unknown value \"Green\""},
        {R"({"Enemies":[{"Tag":"7"}]})", "$.Enemies[0].Tag: expected a code like \"#12\""},
        {R"({"Counts":{"crab":"many"}})", "$.Counts.crab: expected a whole number, found \"many\""},
        {R"({"Enemies":[{"Level":3000000000}]})", "$.Enemies[0].Level: the number 3000000000 is out of range"},
        {R"([1])", "$: expected an object, found an array"},
    };
    for (const auto& test : cases) {
        try {
            Json::Deserialize<Wave>(test.Text);
            // Reached only if nothing was thrown; it records the failure and lets the remaining
            // cases run.
            ADD_FAILURE() << test.Text;
        } catch (const FormatException& error) {
            EXPECT_STREQ(error.what(), test.Message) << test.Text;
        }
    }
}

TEST(Json, MalformedTextNamesLineAndColumn) {
    try {
        Json::Parse("{\n  \"a\": 1,\n  \"b\" 2\n}");
        FAIL();
    } catch (const FormatException& error) {
        // On the third line two spaces, "b" and another space fill columns 1 to 6, so the
        // unexpected 2 stands at column 7.
        EXPECT_NE(std::string(error.what()).find("line 3, column 7"), std::string::npos) << error.what();
    }
    try {
        Json::Parse("[1]\n  x");
        FAIL() << "text after the value must be refused";
    } catch (const FormatException& error) {
        EXPECT_STREQ(error.what(), "Malformed JSON at line 2, column 3: unexpected text after the value");
    }
    EXPECT_EQ(Json::Write(Json::Parse(" [1] \n")), "[1]");
    EXPECT_THROW(Json::Parse(""), FormatException);
    EXPECT_THROW(Json::Parse("[1,"), FormatException);
}

}  // namespace
}  // namespace Zentor::Commons
