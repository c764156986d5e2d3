/*
 * Checks the small rules that character data rests on: clipping and change tracking of stats,
 * defaults and round trips in JSON, the conversion of ability values, ability levels, colour
 * affinities and tag queries. The cases build their records in memory or from inline JSON and need
 * no repository. Many of them pin down edge cases, such as absent members, numbers outside an
 * enumeration and empty teams, where a different but plausible answer would go unnoticed
 * elsewhere.
 */
#include "domain/campaigns/Dungeon.h"
#include "domain/characters/Ability.h"
#include "domain/characters/CharacterExtensions.h"
#include "domain/characters/StatsDictionary.h"
#include "domain/combatants/Combatant.h"
#include "domain/combatants/ElementalAffinities.h"
#include "foundation/json/Json.h"

#include <gtest/gtest.h>

namespace Zentor::Tidereach {
namespace {

using Commons::FixedPoint;

// Modify adds to the current value, clips the sum and reports through delta what was really
// applied. Health goes 0 to 80, then 80 + 30 = 110 is clipped to 100, so the second delta is 20
// and not 30. GetDelta adds up the applied changes: 80 + 20 = 100.
TEST(StatsDictionaryTest, ModifyClipsRecordsDeltasAndMarksOnlyChangedStatsDirty) {
    StatsDictionary stats;
    stats.Set(Stat::Attack, FixedPoint(50));
    FixedPoint delta;
    EXPECT_EQ(stats.Modify(Stat::Health, FixedPoint(80), FixedPoint::Zero, FixedPoint(100), delta), FixedPoint(80));
    EXPECT_EQ(stats.Modify(Stat::Health, FixedPoint(30), FixedPoint::Zero, FixedPoint(100), delta), FixedPoint(100));
    EXPECT_EQ(delta, FixedPoint(20));
    EXPECT_EQ(stats.GetDelta(Stat::Health), FixedPoint(100));
    EXPECT_TRUE(stats.IsDirty(Stat::Health));
    // Attack has a value but has not changed: it is not dirty.
    EXPECT_FALSE(stats.IsDirty(Stat::Attack));
    EXPECT_EQ(stats.Get(Stat::Speed), FixedPoint::Zero);

    // Resetting forgets the recorded changes but keeps the values.
    stats.ResetDeltas();
    EXPECT_FALSE(stats.IsDirty());
    EXPECT_EQ(stats.Get(Stat::Health), FixedPoint(100));
    // Set assigns a value without recording a change, so even a new value leaves the stats
    // undirtied.
    stats.Set(Stat::Spirit, FixedPoint(3));
    EXPECT_FALSE(stats.IsDirty());
}

// Design data may name a stat by a number outside the enumeration; it is kept like any other.
TEST(StatsDictionaryTest, UndeclaredStatNumbersAreKeptAside) {
    StatsDictionary stats;
    const auto undeclared = static_cast<Stat>(42);
    FixedPoint delta;
    EXPECT_EQ(stats.Get(undeclared), FixedPoint::Zero);
    // The clipping is the same as for declared stats: 0 + 7 is cut to 5, and 5 is also the
    // recorded delta.
    EXPECT_EQ(stats.Modify(undeclared, FixedPoint(7), FixedPoint::Zero, FixedPoint(5), delta), FixedPoint(5));
    EXPECT_EQ(stats.GetDelta(undeclared), FixedPoint(5));
    EXPECT_TRUE(stats.IsDirty(undeclared));
    EXPECT_TRUE(stats.IsDirty());
    // A change under an undeclared number must not show up as a change of a declared stat.
    EXPECT_FALSE(stats.IsDirty(Stat::HealFactor));
    stats.ResetDeltas();
    EXPECT_FALSE(stats.IsDirty());
    EXPECT_EQ(stats.Get(undeclared), FixedPoint(5));
    // A negative number must read as zero too, so the number cannot be used unchecked as an array
    // index.
    EXPECT_EQ(stats.Get(static_cast<Stat>(-1)), FixedPoint::Zero);
}

// With bounds that cross, the upper one has the last word: 0 + 1 = 1 is below the minimum of 10,
// yet the result is the maximum, 5.
TEST(StatsDictionaryTest, MaxWinsWhenMinExceedsIt) {
    StatsDictionary stats;
    FixedPoint delta;
    EXPECT_EQ(stats.Modify(Stat::Shield, FixedPoint(1), FixedPoint(10), FixedPoint(5), delta), FixedPoint(5));
}

// TargetConstraint may run from -1 to 1, while Health starts at zero and has no practical upper
// limit. HealFactor cannot be read from a Stats record, and asking for it throws instead of
// returning zero.
TEST(StatExtensionsTest, BoundsAndBattleOnlyStats) {
    EXPECT_EQ(StatExtensions::GetMinValue(Stat::TargetConstraint), -FixedPoint::One);
    EXPECT_EQ(StatExtensions::GetMaxValue(Stat::TargetConstraint), FixedPoint::One);
    EXPECT_EQ(StatExtensions::GetMinValue(Stat::Health), FixedPoint::Zero);
    EXPECT_EQ(StatExtensions::GetMaxValue(Stat::Health), FixedPoint::MaxValue);
    Stats stats;
    stats.Speed = FixedPoint(9);
    EXPECT_EQ(StatExtensions::Get(stats, Stat::Speed), FixedPoint(9));
    EXPECT_THROW(StatExtensions::Get(stats, Stat::HealFactor), Commons::NotSupportedException);
}

// Absent lists read as empty and absent optional members as unset, so callers can tell "no tags
// given" from a list. The loot multiplier defaults to 1, which leaves amounts unscaled when it is
// multiplied in.
TEST(CharacterRecordsTest, MissingMembersReadAsTheirDefaults) {
    auto character = Commons::Json::Deserialize<Character>(R"({"Name":"Knight","HeroAttributes":{"Rarity":"Epic"}})");
    EXPECT_TRUE(character.ActiveAbilityIds.empty());
    EXPECT_TRUE(character.PassiveAbilityIds.empty());
    EXPECT_FALSE(character.Tags.has_value());
    EXPECT_EQ(character.BaseStats, Stats{});
    ASSERT_TRUE(character.HeroAttributes.has_value());
    EXPECT_EQ(character.HeroAttributes->Rarity, HeroRarity::Epic);
    EXPECT_FALSE(character.NpcAttributes.has_value());

    auto dungeon = Commons::Json::Deserialize<Dungeon>(
        R"({"Id":"d1","Rewards":{"LootTable":{"LootTableId":"t"}},"Waves":[{"Index":2,"Enemies":[{"NpcLevel":3}]}]})");
    EXPECT_EQ(dungeon.Rewards->LootTable->LootMultiplier, 1);
    EXPECT_FALSE(dungeon.Waves[0].Enemies[0].Color.has_value());
}

// The map is keyed by Guid and not by string, so the trip has to restore the key as well as the
// level.
TEST(CharacterRecordsTest, CombatantRoundTripsAbilityLevelsKeyedByGuid) {
    PlayerCombatant hero;
    hero.Id = Commons::Guid::Parse("11111111-2222-3333-4444-555555555555");
    hero.AbilityLevels =
        std::map<Commons::Guid, std::int32_t>{{Commons::Guid::Parse("00000000-0000-0000-0000-000000000001"), 3}};
    hero.Power = FixedPoint(12);
    auto copy = Commons::Json::Deserialize<PlayerCombatant>(Commons::Json::Serialize(hero));
    EXPECT_EQ(copy.Id, hero.Id);
    EXPECT_EQ(copy.AbilityLevels, hero.AbilityLevels);
    EXPECT_EQ(copy.Power, hero.Power);
}

// The value is held as text whichever way it was given, so 1.5 and "1.5" compare equal and a
// number comes back out quoted. An array has no such text form and is refused.
TEST(AbilityNodeDataTest, NumbersAndTextReadAlikeAndAreWrittenAsText) {
    auto fromNumber = Commons::Json::Deserialize<AbilityNodeData>(R"({"Value":1.5})");
    auto fromText = Commons::Json::Deserialize<AbilityNodeData>(R"({"Value":"1.5"})");
    EXPECT_EQ(fromNumber, fromText);
    EXPECT_EQ(Commons::Json::Serialize(fromNumber), R"({"Value":"1.5"})");
    EXPECT_EQ(AbilityNodeData(2.5).Value(), "2.5");
    EXPECT_EQ(AbilityNodeData(std::int64_t{7}).Value(), "7");
    EXPECT_THROW(Commons::Json::Deserialize<AbilityNodeData>(R"({"Value":[1]})"), Commons::FormatException);

    EXPECT_EQ(AbilityNodeData(std::int64_t{7}).GetValue<std::int32_t>(), 7);
    EXPECT_THROW(AbilityNodeData("seven").GetValue<std::int32_t>(), Commons::FormatException);
    // Starting from 3 shows that a failed TryGetValue overwrites the result with 0 and does not
    // leave the old value standing.
    std::int32_t result = 3;
    EXPECT_FALSE(AbilityNodeData("seven").TryGetValue(result));
    EXPECT_EQ(result, 0);
    EXPECT_TRUE(AbilityNodeData(true).GetValue<bool>());
}

// Three cases fall back to level 1: no levels assigned yet, an id that is not in the map, and a
// stored level of 0. A stored 5 is returned as it is.
TEST(CombatantTest, AbilityLevelIsNeverBelowOne) {
    const Commons::Guid stored = Commons::Guid::Parse("00000000-0000-0000-0000-000000000001");
    const Commons::Guid zero = Commons::Guid::Parse("00000000-0000-0000-0000-000000000002");
    Combatant combatant;
    EXPECT_EQ(combatant.GetAbilityLevel(stored), 1);
    combatant.AbilityLevels = std::map<Commons::Guid, std::int32_t>{{stored, 5}, {zero, 0}};
    EXPECT_EQ(combatant.GetAbilityLevel(stored), 5);
    EXPECT_EQ(combatant.GetAbilityLevel(zero), 1);
    EXPECT_EQ(combatant.GetAbilityLevel(Commons::Guid::Empty), 1);
}

// None is a valid colour with an empty affinity, and Purple is weak to nothing. A number outside
// the enumeration throws, so bad data is not mistaken for a neutral colour.
TEST(ElementalAffinitiesTest, ColourWheel) {
    ElementalAffinities affinities;
    EXPECT_EQ(affinities.Get(CharacterColor::Red), (ElementalAffinity{CharacterColor::Green, CharacterColor::Blue}));
    EXPECT_EQ(affinities.Get(CharacterColor::Purple).WeakTo, CharacterColor::None);
    EXPECT_EQ(affinities.Get(CharacterColor::None), ElementalAffinity{});
    EXPECT_THROW(affinities.Get(static_cast<CharacterColor>(42)), Commons::KeyNotFoundException);
}

// Passing nullopt makes a character whose tags are absent, which is a different state from an
// empty list.
std::shared_ptr<const Character> Tagged(std::optional<std::vector<std::string>> tags) {
    auto character = std::make_shared<Character>();
    character->Tags = std::move(tags);
    return character;
}

TEST(CharacterExtensionsTest, TagQueries) {
    using Tags = std::vector<std::string>;
    const auto ab = Tagged(Tags{"a", "b"});
    const auto untagged = Tagged(std::nullopt);
    EXPECT_FALSE(CharacterExtensions::HasAllTags(*ab, Tags{"a", "c"}));
    EXPECT_TRUE(CharacterExtensions::HasAnyTag(*ab, Tags{"a", "c"}));
    // Tags are compared with case.
    EXPECT_FALSE(CharacterExtensions::HasTag(*Tagged(Tags{"a"}), "A"));
    // An absent or empty requirement is met by anyone, also by a character without tags.
    EXPECT_TRUE(CharacterExtensions::HasAllTags(*untagged, std::nullopt));
    EXPECT_TRUE(CharacterExtensions::HasAnyTag(*untagged, Tags{}));
    EXPECT_FALSE(CharacterExtensions::HasAnyTag(*untagged, Tags{"a"}));

    const CharacterList team = {Tagged(Tags{"a"}), Tagged(Tags{"b"})};
    // Each member has at least one of the tags asked for, so the team qualifies. The result lists
    // the requested tags that were found, which leaves out c.
    EXPECT_EQ(CharacterExtensions::GetTagsWhereAllHasAnyTag(team, Tags{"a", "b", "c"}), (Tags{"a", "b"}));
    // One member with none of the tags is enough to empty the result, although the other carries a
    // and b.
    EXPECT_TRUE(CharacterExtensions::GetTagsWhereAllHasAnyTag({ab, Tagged(Tags{"x"})}, Tags{"a", "b", "c"}).empty());
    EXPECT_EQ(CharacterExtensions::GetTagsWhereAnyHasAllTags({ab, untagged}, Tags{"a", "b"}), (Tags{"a", "b"}));
    // For an empty team, "all" holds because no member fails, and "any" does not because no member
    // exists, even when nothing is required.
    EXPECT_TRUE(CharacterExtensions::AllHasAllTags({}, Tags{"a"}));
    EXPECT_FALSE(CharacterExtensions::AnyHasAnyTag({}, Tags{}));
    // A null member is an error and is not skipped.
    EXPECT_THROW(CharacterExtensions::AllHasAnyTag({nullptr}, Tags{"a"}), Commons::ArgumentNullException);
}

}  // namespace
}  // namespace Zentor::Tidereach
