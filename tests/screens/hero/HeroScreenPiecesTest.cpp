// The hero screen's pieces that work without the packed screen: where the tags stand and how they orbit, how stats
// and names are written, the kind selection's wrap-round and the ability states the abilities block is built from.
#include "screens/hero/HeroScreen.h"
#include "screens/hero/HeroScreenAbilitiesPresenter.h"
#include "screens/hero/HeroScreenInformationDialog.h"
#include "screens/hero/HeroScreenTags.h"

#include "backend/mock/FakeRepositories.h"
#include "engine/core/World.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/RectTransform.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace Zentor::Tidereach::Game::Testing {
namespace {

// World owns the objects made here, so the tag references MakeTag returns are good for as long as
// the fixture lives and the objects are not destroyed.
class HeroScreenPiecesTest : public ::testing::Test {
protected:
    HeroScreenTagItem& MakeTag(glm::vec2 position) {
        auto& object = World.CreateObject("Tag");
        object.AddComponent<Engine::RectTransform>().AnchoredPosition = position;
        return object.AddComponent<HeroScreenTagItem>();
    }

    Engine::World World;
};

TEST_F(HeroScreenPiecesTest, TagsStandFurtherOutForWiderFiguresAndKeepTheirSide) {
    struct Case {
        float Radius;
        float TargetX;
    };
    // Between radius 0 and 0.87 the distance grows evenly from 270 to 340, so 0.435, half way,
    // gives 270 + 35 = 305. Radii outside that range are held at its ends: 2.0 reads as 340 and
    // -1.0 as 270.
    for (const auto& [radius, targetX] :
         {Case{0.0f, 270.0f}, Case{0.435f, 305.0f}, Case{0.87f, 340.0f}, Case{2.0f, 340.0f}, Case{-1.0f, 270.0f}}) {
        EXPECT_FLOAT_EQ(HeroScreenTags::CalculateTargetX(radius), targetX) << radius;
    }
    // The same line at a radius of 0.5 gives 270 + 70 * 0.5 / 0.87 = 310.23.
    EXPECT_NEAR(HeroScreenTags::CalculateTargetX(HeroScreen::DEFAULT_VIEW_RADIUS), 310.23f, 0.01f);

    auto& left = MakeTag({-120.0f, 40.0f});
    // An authored x of exactly 0 is the edge case of the side choice: it counts as right and ends
    // at +305. Show replaces x and keeps the authored y.
    auto& right = MakeTag({0.0f, -80.0f});
    HeroScreenTags tags;
    tags.Initialize({&left, &right});
    EXPECT_FLOAT_EQ(left.Angle, 0.0f);
    EXPECT_FLOAT_EQ(right.Angle, 180.0f);
    tags.Show(0.435f);
    EXPECT_EQ(left.Origin, glm::vec2(-305.0f, 40.0f)) << "authored left of the figure, it stays left";
    EXPECT_EQ(right.Origin, glm::vec2(305.0f, -80.0f));
    EXPECT_FALSE(tags.IsAnimating()) << "the tags orbit only once they have popped in";
    // Until then a frame moves nothing.
    const float angle = left.Angle;
    // A whole second would turn an orbiting tag by 70 degrees, so an unchanged angle proves the
    // update was skipped.
    tags.UpdateAnimations(1.0f);
    EXPECT_FLOAT_EQ(left.Angle, angle);
    // Hide brings the scale to zero at once; no frame is run between the call and the check.
    tags.Hide();
    EXPECT_FLOAT_EQ(left.GetTransform().LocalScale.x, 0.0f);
}

TEST_F(HeroScreenPiecesTest, ATagOrbitsSeventyDegreesASecondAndWrapsPastAFullTurn) {
    auto& tag = MakeTag({300.0f, 100.0f});
    tag.Initialize(90.0f);
    // The position is taken from the angle before it advances: 90 degrees gives 300 + 8 across,
    // and only then does the angle move on to 90 + 70 = 160. Advancing first would place the tag
    // nearer the centre.
    tag.UpdateAnimation(1.0f);
    EXPECT_NEAR(tag.Rect()->AnchoredPosition.x, 308.0f, 1e-3f) << "8 across at 90 degrees";
    EXPECT_NEAR(tag.Rect()->AnchoredPosition.y, 100.0f, 1e-3f);
    EXPECT_FLOAT_EQ(tag.Angle, 160.0f);

    tag.Angle = 359.0f;
    // Dividing by the speed gives the time for a turn of 2 degrees: 359 + 2 = 361, which wraps to
    // 1. The remainder is kept instead of restarting at 0.
    tag.UpdateAnimation(2.0f / HeroScreenTagItem::ROTATION_SPEED_FACTOR);
    EXPECT_NEAR(tag.Angle, 1.0f, 1e-3f);
}

TEST_F(HeroScreenPiecesTest, APopStartsAtTheCentreOvershootsAndSettles) {
    EXPECT_FLOAT_EQ(HeroScreenTagItem::PopEase(0.0f), 0.0f);
    EXPECT_FLOAT_EQ(HeroScreenTagItem::PopEase(1.0f), 1.0f);
    float highest = 0.0f;
    // Samples 0.01 to 0.99, leaving out the ends checked above. The peak may lie anywhere between
    // 1 and 1.5, so the curve can be retuned, but one that never overshoots fails.
    for (int step = 1; step < 100; ++step) {
        highest = std::max(highest, HeroScreenTagItem::PopEase(static_cast<float>(step) / 100.0f));
    }
    EXPECT_GT(highest, 1.0f) << "an elastic pop swings past its place";
    EXPECT_LT(highest, 1.5f);
}

TEST_F(HeroScreenPiecesTest, StatsAreWrittenAsTheGameWritesNumbersWithAPercentOnlyForCriticalChance) {
    struct Case {
        Stat Shown;
        double Amount;
        const char* Text;
    };
    // Halves go to the even neighbour: 12.5 becomes 12 and 13.5 becomes 14. Rounding halves up
    // would give 13 for the first, and cutting the fraction off would give 13 for the second.
    // Thousands are parted by a space.
    for (const auto& [stat, amount, text] : {Case{Stat::Critical, 12.5, "12%"}, Case{Stat::Critical, 13.5, "14%"},
                                             Case{Stat::Health, 10000.0, "10 000"}, Case{Stat::Speed, 12.5, "12"}}) {
        EXPECT_EQ(HeroScreenStatView::ConvertAmountToText(stat, Commons::FixedPoint::FromDouble(amount)), text)
            << static_cast<int>(stat) << " " << amount;
    }
}

/// Abilities by id.
class AbilitiesById final : public FakeRepositoryBase<Ability, Commons::Guid> {
public:
    // An unknown id answers null and does not throw, so the exception expected at the end of the
    // test below has to come from the presenter.
    Commons::ItemPtr<Ability> Get(const Commons::Guid& id) const override {
        const auto found = Abilities.find(id);
        return found == Abilities.end() ? nullptr : found->second;
    }

    std::map<Commons::Guid, std::shared_ptr<const Ability>> Abilities;
};

TEST_F(HeroScreenPiecesTest, AbilityStatesFollowTheBlueprintsOrderAtTheHerosLevelsAndAMissingAbilityIsAClearError) {
    AbilitiesById abilities;
    auto blueprint = std::make_shared<Character>();
    blueprint->Id = Commons::Guid(Commons::Guid::Bytes{9});
    for (int index = 0; index < 3; ++index) {
        auto ability = std::make_shared<Ability>();
        ability->Id = Commons::Guid(Commons::Guid::Bytes{static_cast<std::uint8_t>(index + 1)});
        ability->Name = "Active " + std::to_string(index + 1);
        abilities.Abilities[ability->Id] = ability;
        blueprint->ActiveAbilityIds.push_back(ability->Id);
    }
    // A model built without a combatant is a locked hero; its level cap is 1 as well.
    CharacterModel locked(blueprint);
    auto lockedStates = HeroScreenAbilitiesPresenter::CreateAbilityStates(locked, AbilityType::Active, abilities);
    ASSERT_EQ(lockedStates.size(), 3U);
    for (const auto& state : lockedStates) {
        EXPECT_EQ(state->Level, 1) << "a locked hero shows every ability at level 1";
    }
    EXPECT_EQ(HeroScreenAbilitiesPresenter::LevelCapOf(locked), 1);

    auto combatant = std::make_shared<PlayerCombatant>();
    combatant->AscensionTier = 4;
    // One level for each case: the first ability has level 3, the second has no entry and the
    // third is stored as 0. The last two both come out as 1.
    combatant->AbilityLevels =
        std::map<Commons::Guid, std::int32_t>{{blueprint->ActiveAbilityIds[0], 3}, {blueprint->ActiveAbilityIds[2], 0}};
    CharacterModel unlocked(blueprint, combatant);
    auto states = HeroScreenAbilitiesPresenter::CreateAbilityStates(unlocked, AbilityType::Active, abilities);
    ASSERT_EQ(states.size(), 3U);
    EXPECT_EQ(states[0]->Ability->Name, "Active 1");
    EXPECT_EQ(states[0]->Level, 3);
    EXPECT_EQ(states[1]->Level, 1) << "an ability the hero has no level of";
    EXPECT_EQ(states[2]->Level, 1) << "a level below 1";
    // The cap follows the combatant's ascension tier, not the highest level among its abilities,
    // which is 3.
    EXPECT_EQ(HeroScreenAbilitiesPresenter::LevelCapOf(unlocked), 4);

    // The blueprint still lists the second id while the repository no longer has it. The call must
    // fail as a whole, not return a shorter list or one with a hole.
    abilities.Abilities.erase(blueprint->ActiveAbilityIds[1]);
    EXPECT_THROW(HeroScreenAbilitiesPresenter::CreateAbilityStates(unlocked, AbilityType::Active, abilities),
                 Commons::ItemNotFoundException);
}

TEST_F(HeroScreenPiecesTest, RarityIsWrittenInCapitalsAndRoleAndRaceAsThePlayerKnowsThem) {
    Character blueprint;
    // The attributes need a value before the arrow can write to their fields.
    blueprint.HeroAttributes = HeroAttributes{};
    blueprint.HeroAttributes->Rarity = HeroRarity::Legendary;
    blueprint.HeroAttributes->Role = HeroRole::Support;
    EXPECT_EQ(HeroScreen::GetHeroRarity(blueprint), "LEGENDARY");
    EXPECT_EQ(HeroScreen::GetHeroRole(blueprint), "Support");
    // The text shown for a race need not be its name in the code: Mire reads "Orc".
    EXPECT_EQ(CharacterRaceExtensions::ToPresentation(CharacterRace::Mire), "Orc");
}

}  // namespace
}  // namespace Zentor::Tidereach::Game::Testing
