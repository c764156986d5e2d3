// The combat details as the game packs them: a hero's and an enemy's header and abilities, the status-effect rows
// reused and given back as effects come and go, the refresh after each turn start, and the tooltips that a hold
// (never a tap) opens, here and on the combat screen's ability row.
#include "combat/ui/CombatMessages.h"
#include "combat/ui/CombatUiFixture.h"
#include "combat/ui/DetailsDialog.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace Zentor::Tidereach::Game::Testing {
namespace {

// Opens the combat details over the combat screen and checks what they show as the combatant's
// state changes. A test builds a combatant in People, gives it effects through SetEffect, and has
// Open show it. Later changes reach the dialog when the test publishes CombatantStateUpdateMessage
// or calls ShowCombatant. Each Kind makes TestEffect a separate type, so one combatant can carry
// several effects side by side, while the asset id decides what a row displays.
template <int Kind>
class TestEffect final : public StatusEffectState {};

class DetailsDialogTest : public CombatUiFixture {
protected:
    /// The dialog over the combat screen, as a hold in battle opens it.
    DetailsDialog& Open(const CombatantState& combatant) {
        // Makes the combat screen only when nothing is on the stack. A second OpenScreen in one
        // test would make another screen and add the same pools again.
        if (Service->Stack().Count() == 0) {
            OpenScreen();
        }
        auto& dialog = dynamic_cast<DetailsDialog&>(Service->CreateAndShow(UiId::DetailsDialog));
        dialog.SetCombatant(combatant);
        // Gives the opening half a second before the test reads or taps anything.
        Driver->RunFor(0.5);
        return dialog;
    }

    /// Gives the combatant the effect of that kind with turns left, or takes it off with 0.
    template <int Kind>
    static void SetEffect(CombatantState& combatant, const std::string& assetId, int turnsLeft) {
        // The type picks the effect, so calling this again with the same Kind changes the existing
        // effect instead of adding one. Two effects on one combatant therefore need different
        // numbers.
        auto& effect = combatant.GetOrCreateStatusEffects<TestEffect<Kind>>();
        effect.AssetsId = assetId;
        effect.Duration = 4;
        // CurrentDuration counts the turns that have passed out of 4: with 3 turns left it is 1,
        // and with 0 left it is 4, which ends the effect. turnsLeft should stay between 0 and 4.
        effect.CurrentDuration = 4 - turnsLeft;
    }

    static std::vector<std::string> RowNames(const DetailsDialog& dialog) {
        std::vector<std::string> names;
        for (const auto& row : dialog.StatusEffectDetails()) {
            names.push_back(row->NameText()->Text);
        }
        return names;
    }

    // Gives the number of views in the first container of that type, and 0 both for an empty
    // container and for none at all.
    static std::size_t ViewsOf(const DetailsDialog& dialog, AbilityType type) {
        for (const auto& container : dialog.AbilityContainers()) {
            if (container->GetAbilityType() == type) {
                return container->AbilityViews().size();
            }
        }
        return 0;
    }
};

TEST_F(DetailsDialogTest, AHeroShowsItsHealthWithShieldAndItsAbilitiesOfEachKind) {
    ASSERT_EQ(Pools->FindPool<HeroScreenAbilityViewBase>("Active"), nullptr) << "no hub has registered the pools";
    // Three active abilities, the second with a cooldown of 3 and 1 still to go, then two passives
    // and a landing ability.
    auto& hero = People.Add("Orla", CombatantType::Player, 1200, {{}, {3, 1}, {}}, 2, true);
    // Sets 950.75, built from a fixed-point 3 / 4. The text below must read 950, so the fraction
    // is cut off and not rounded up to 951.
    hero.CurrentStats->SetStat(nullptr, Stat::Health,
                               Commons::FixedPoint(950) + Commons::FixedPoint(3) / Commons::FixedPoint(4));
    hero.CurrentStats->SetStat(nullptr, Stat::Shield, Commons::FixedPoint(300));
    auto& dialog = Open(hero);

    EXPECT_EQ(dialog.CharacterName()->Text, "Orla");
    // The maximum is 1200 + 300 = 1500, while the first number is the health alone, without the
    // shield.
    EXPECT_EQ(dialog.CharacterHealth()->Text, "950 / 1500") << "whole numbers; the shield widens the maximum";
    EXPECT_FLOAT_EQ(dialog.Bar()->MaxBarSize(), 1500.0f);
    EXPECT_FLOAT_EQ(dialog.Bar()->ShieldAmount(), 300.0f);
    EXPECT_EQ(ViewsOf(dialog, AbilityType::Active), 3u);
    EXPECT_EQ(ViewsOf(dialog, AbilityType::Passive), 2u);
    EXPECT_EQ(ViewsOf(dialog, AbilityType::Landing), 1u);
    for (const auto& container : dialog.AbilityContainers()) {
        for (const auto& view : container->AbilityViews()) {
            // Only active ability views are checked for a level; the cast skips the other kinds.
            if (auto* active = dynamic_cast<HeroScreenActiveAbilityView*>(view.Get())) {
                EXPECT_FALSE(active->LevelView()->GetGameObject().IsActiveSelf()) << "battle shows no levels";
            }
        }
    }
    EXPECT_TRUE(dialog.ContentContainers()[0]->IsActiveSelf()) << "the first tab shows";
    EXPECT_FALSE(dialog.ContentContainers()[1]->IsActiveSelf());

    Driver->Tap("Abilities");
    EXPECT_FALSE(dialog.ContentContainers()[0]->IsActiveSelf());
    EXPECT_TRUE(dialog.ContentContainers()[1]->IsActiveSelf());
    EXPECT_FALSE(dialog.Tabs()[0]->Toggle()->IsOn()) << "one tab is selected at a time";
    EXPECT_TRUE(dialog.Tabs()[1]->Toggle()->IsOn());
}

TEST_F(DetailsDialogTest, HoldingAnotherFigureReusesTheDialogForAnEnemy) {
    auto& hero = People.Add("Orla", CombatantType::Player, 800, {{}, {}, {}, {}});
    auto& enemy = People.Add("Mire Brute", CombatantType::Npc, 2000, {{}, {}});
    auto& dialog = Open(hero);
    // Changes the combatant of the open dialog, and the checks follow without a wait, so the
    // header and the views must be replaced at once.
    dialog.ShowCombatant(enemy);

    // The same address shows that no second dialog was made.
    EXPECT_EQ(&dialog, Service->GetById("DetailsDialog"));
    EXPECT_EQ(dialog.CharacterName()->Text, "Mire Brute");
    EXPECT_EQ(dialog.CharacterHealth()->Text, "2000 / 2000");
    // The hero had four views and the enemy needs two. Views that were not given back would leave
    // four or six here.
    EXPECT_EQ(ViewsOf(dialog, AbilityType::Active), 2u) << "the hero's views went back to their pool";
    EXPECT_EQ(ViewsOf(dialog, AbilityType::Landing), 0u);
}

TEST_F(DetailsDialogTest, StatusEffectRowsFollowTheActiveEffectsAndRefreshAfterEachTurnStart) {
    auto& hero = People.Add("Orla");
    SetEffect<1>(hero, "burn", 3);
    SetEffect<2>(hero, "frenzy", 2);
    SetEffect<3>(hero, "drowse", 1);
    SetEffect<4>(hero, "veil", 4);
    SetEffect<5>(hero, "beacon", 2);
    // Has turns left but an asset id without settings, so it counts as an active effect and yet
    // gets no row. The checks on the empty note further down depend on it.
    SetEffect<6>(hero, "no_such_effect", 2);
    auto& dialog = Open(hero);
    EXPECT_EQ(RowNames(dialog), (std::vector<std::string>{"Burn", "Frenzy", "Drowse", "Veil", "Beacon"}))
        << "an effect the settings do not know is left out";
    EXPECT_FALSE(dialog.NoBuffDebuffText()->IsActiveSelf());
    EXPECT_EQ(dialog.StatusEffectDetails()[0]->DurationText()->Text, "3");
    EXPECT_NE(dialog.StatusEffectDetails()[0]->NameText()->Tint, dialog.StatusEffectDetails()[1]->NameText()->Tint)
        << "a debuff's name is coloured apart from a buff's";

    // A copy of the handle to the Veil row, since the list itself is about to change.
    const auto kept = dialog.StatusEffectDetails()[3];
    SetEffect<1>(hero, "burn", 0);
    SetEffect<2>(hero, "frenzy", 0);
    SetEffect<3>(hero, "drowse", 0);
    hero.CurrentStats->SetStat(nullptr, Stat::Health, Commons::FixedPoint(40));
    // The effects and the health are changed first and the message is sent after, because the
    // dialog reads the combatant again when the message arrives.
    Hub->Publish(CombatantStateUpdateMessage());
    EXPECT_EQ(RowNames(dialog), (std::vector<std::string>{"Veil", "Beacon"}));
    // Five rows shrink to two by dropping three from the front, so the row that was at index 3 is
    // now at index 0 and still the same object.
    EXPECT_EQ(dialog.StatusEffectDetails()[0], kept) << "the surplus rows are taken from the front";
    EXPECT_EQ(dialog.CharacterHealth()->Text, "40 / 100");

    SetEffect<4>(hero, "veil", 0);
    SetEffect<5>(hero, "beacon", 0);
    Hub->Publish(CombatantStateUpdateMessage());
    EXPECT_TRUE(dialog.StatusEffectDetails().empty());
    // The note follows the active effects and not the rows: with no rows left, the unknown effect
    // still keeps it hidden until it is taken off below.
    EXPECT_FALSE(dialog.NoBuffDebuffText()->IsActiveSelf()) << "an effect without a row is still an effect";
    SetEffect<6>(hero, "no_such_effect", 0);
    Hub->Publish(CombatantStateUpdateMessage());
    EXPECT_TRUE(dialog.NoBuffDebuffText()->IsActiveSelf());

    Driver->Tap("Close");
    Driver->RunFor(1.0);
    EXPECT_EQ(Service->GetById("DetailsDialog"), nullptr);
    Hub->Publish(CombatantStateUpdateMessage());  // a closed dialog hears nothing
    Driver->Step(2);
}

TEST_F(DetailsDialogTest, ADialogOpenedAfterAClosedOneStillMakesItsStatusEffectRows) {
    // The rows' pool copies a row of the dialog; a closed dialog takes that pool with it.
    auto& plain = People.Add("Orla");
    // The first dialog is opened for a combatant without effects and then closed, so that the
    // second has to make its rows anew.
    Open(plain);
    Driver->Tap("Close");
    Driver->RunFor(1.0);
    ASSERT_EQ(Service->GetById("DetailsDialog"), nullptr);

    auto& affected = People.Add("Kestrel");
    SetEffect<1>(affected, "burn", 3);
    SetEffect<2>(affected, "frenzy", 2);
    auto& dialog = Open(affected);
    EXPECT_EQ(RowNames(dialog), (std::vector<std::string>{"Burn", "Frenzy"}));
}

TEST_F(DetailsDialogTest, HoldingAStatusEffectShowsItsTooltipAndATapDoesNot) {
    auto& hero = People.Add("Orla");
    SetEffect<1>(hero, "burn", 2);
    auto& dialog = Open(hero);
    auto* row = dialog.StatusEffectDetails().front().Get();
    // Hold also releases, and the release hides the tooltip, so looking after the call would find
    // nothing. The handler records whether the tooltip is up while the button is still held.
    bool shownDuringHold = false;
    row->Button()->HoverStarted.Subscribe(*row, [&] { shownDuringHold = dialog.Tooltip()->IsShown(); });

    // The row is found by the name it shows, so the effect has to be listed before the tap.
    Driver->Tap("Burn");
    EXPECT_FALSE(dialog.Tooltip()->IsShown()) << "a tap is no hold";

    Driver->Hold("Burn", 0.5);
    EXPECT_TRUE(shownDuringHold);
    EXPECT_EQ(dialog.Tooltip()->InfoContainer()->Title()->Text, "Burn");
    EXPECT_EQ(dialog.Tooltip()->InfoContainer()->Description()->Text, "Takes fire damage at the start of each turn.");
    EXPECT_FALSE(dialog.Tooltip()->IsShown()) << "the release hides it";

    // Cleared, or the true left by the first hold would satisfy the check for the second.
    shownDuringHold = false;
    Driver->Hold("Burn", 0.5);
    EXPECT_TRUE(shownDuringHold) << "the same effect held again shows its tooltip again";
}

TEST_F(DetailsDialogTest, HoldingAnAbilityButtonShowsItsTooltipWithItsCooldown) {
    auto& screen = OpenScreen();
    // The first ability has a cooldown of 3 and is ready; the second has none.
    auto& hero = People.Add("Orla", CombatantType::Player, 100, {{3, 0}, {0, 0}});
    screen.SetCombatantInfo(hero);
    Driver->Step(2);
    auto* tooltip = screen.Abilities()->AbilityTooltip();
    ASSERT_NE(tooltip, nullptr);
    // As with the effects, the tooltip can only be seen during the hold, so the hover event
    // records it.
    bool shownDuringHold = false;
    screen.Abilities()->AbilityHoverStarted.Subscribe(
        [&](Engine::Transform&, const Ability*) { shownDuringHold = tooltip->IsShown(); });

    Driver->Tap("Ability1");
    EXPECT_FALSE(tooltip->IsShown());
    Driver->Hold("Ability1", 0.5);
    EXPECT_TRUE(shownDuringHold);
    EXPECT_EQ(tooltip->InfoContainer()->Title()->Text, "Orla ability 1");
    // Shows the ability's full cooldown of 3, not the turns still to wait, which are 0 here.
    EXPECT_EQ(tooltip->InfoContainer()->Cooldown()->Text()->Text, "3 Turn(s)");
    EXPECT_FALSE(tooltip->IsShown());

    Driver->Hold("Ability2", 0.5);
    // Can be read after the release, because the cooldown part is switched off by itself, apart
    // from the hidden tooltip. The hold on the first ability had filled it, so this also shows
    // that it does not linger.
    EXPECT_FALSE(tooltip->InfoContainer()->Cooldown()->GetGameObject().IsActiveSelf())
        << "an ability without a cooldown shows none";
}

TEST_F(DetailsDialogTest, AHeroAtFullHealthFillsItsBarAndABuffsRowLooksApartFromADebuffs) {
    auto& hero = People.Add("Orla");
    // Kind 1 is a buff here and a debuff in other tests; the number only keeps the effects apart.
    SetEffect<1>(hero, "frenzy", 2);
    SetEffect<2>(hero, "burn", 3);
    auto& dialog = Open(hero);
    EXPECT_EQ(dialog.CharacterHealth()->Text, "100 / 100");
    Pictures("combat-details-full-health");

    // The health part ends as far inside the frame's right edge as it starts inside its left one.
    auto& bar = dialog.Bar()->GetGameObject();
    auto frame = bar.FindChild("Frame")->GetComponent<Engine::RectTransform>()->WorldCorners();
    auto health = bar.FindChild("Frame/Health/Current")->GetComponent<Engine::RectTransform>()->WorldCorners();
    // Corner 0 gives the left edge and corner 2 the right one. With a frame from 100 to 300 and
    // health from 104 to 296, both insets are 4. A bar that stopped short at 290 would have a
    // right inset of 10 and fail.
    const float leftInset = health[0].x - frame[0].x;
    const float rightInset = frame[2].x - health[2].x;
    EXPECT_GT(leftInset, 0.0f);
    EXPECT_NEAR(rightInset, leftInset, 1.0f) << "a full bar reads as full";

    // Stops the test if the order differs, since the backgrounds are then looked up by row index.
    ASSERT_EQ(RowNames(dialog), (std::vector<std::string>{"Frenzy", "Burn"}));
    auto background = [&dialog](std::size_t row) {
        return dialog.StatusEffectDetails()[row]->GetGameObject().GetComponent<Engine::UiImage>()->Picture;
    };
    ASSERT_NE(background(0), nullptr);
    ASSERT_NE(background(1), nullptr);
    // Compares the pictures themselves, so a mere change of tint on one shared picture would not
    // pass.
    EXPECT_NE(background(0), background(1)) << "a debuff's row has a ground of its own";
}

TEST_F(DetailsDialogTest, Pictures) {
    auto& hero = People.Add("Orla", CombatantType::Player, 1200, {{}, {}, {}, {}}, 1, true);
    // With the shield the bar spans 1200 + 200 = 1400, so health fills half of it and the shield a
    // seventh, and some of it stays empty in the picture.
    hero.CurrentStats->SetStat(nullptr, Stat::Health, Commons::FixedPoint(700));
    hero.CurrentStats->SetStat(nullptr, Stat::Shield, Commons::FixedPoint(200));
    SetEffect<1>(hero, "burn", 2);
    SetEffect<2>(hero, "frenzy", 3);
    SetEffect<3>(hero, "veil", 1);
    auto& dialog = Open(hero);
    Pictures("combat-details-effects");
    // Opened directly and not by a hold, whose release would hide the tooltip before the picture
    // is taken.
    dialog.ShowTooltip(dialog.StatusEffectDetails()[1]->TopCentre(), "Frenzy", "Attack raised.", std::nullopt);
    Pictures("combat-details-tooltip");
    // Hidden before the tab changes, so that the tooltip does not cover the abilities in the last
    // picture.
    dialog.HideTooltip();
    dialog.SetTab(1);
    Pictures("combat-details-abilities");
}

}  // namespace
}  // namespace Zentor::Tidereach::Game::Testing
