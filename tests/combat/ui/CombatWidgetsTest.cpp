// The pieces the directors drive on the combat screen, as the game packs them: the turn-order strip playing its
// commands, the floating bars following health, shield and status effects, the pooled combat texts, and the overlays
// that close themselves.
#include "combat/ui/CombatOverlays.h"
#include "combat/ui/CombatUiFixture.h"
#include "combat/ui/TurnOrderMovementController.h"
#include "engine/assets/AssetLoader.h"
#include "presentation/cues/CueMessages.h"

#include <gtest/gtest.h>

#include <glm/geometric.hpp>

#include <set>

namespace Zentor::Tidereach::Game::Testing {
namespace {

// Drives the strip, bars, texts and overlays of the packed combat screen and reads their state
// back after a set stretch of simulated time. Tests that need the screen call OpenScreen first,
// since it registers the pools that TakeBar and the text test draw from. The turn-order test runs
// letters through Turns into combatants, through a movement controller into commands, and through
// the strip into portraits, which ExpectSettled then compares with the slots. Checks made before
// Driver->RunFor pin what changes at once, and those after it pin what an animation has to reach.
class CombatWidgetsTest : public CombatUiFixture {
protected:
    // Turns an order such as "ABECA" into combatants, one per letter, with repeats pointing at the
    // same combatant. The names must have been added before, because the lookup throws
    // std::out_of_range for an unknown letter.
    std::vector<CombatantState*> Turns(const std::string& letters) {
        std::vector<CombatantState*> turns;
        for (char letter : letters) {
            turns.push_back(&People[std::string(1, letter)]);
        }
        return turns;
    }

    // A to D are players and E and F are enemies. The strip test leans on this split when it
    // checks which portraits carry the ally background.
    void AddCast() {
        for (const char* name : {"A", "B", "C", "D"}) {
            People.Add(name, CombatantType::Player);
        }
        for (const char* name : {"E", "F"}) {
            People.Add(name, CombatantType::Npc);
        }
    }

    /// Every slot shows its own portrait where the slot stands, and no portrait is lost.
    static void ExpectSettled(TurnOrderPresenter& strip,
                              const std::vector<Engine::Handle<Engine::RectTransform>>& slots) {
        auto shown = strip.ActiveIcons();
        // A portrait standing in two slots would collapse to one entry here, so the set would be
        // smaller than the list.
        std::set<TurnOrderCharacterIcon*> distinct(shown.begin(), shown.end());
        EXPECT_EQ(distinct.size(), shown.size());
        EXPECT_EQ(distinct.count(nullptr), 0U);
        // The strip owns six portraits in total, so with five on show exactly one has to be free.
        // A lower sum means a portrait was neither shown nor given back.
        EXPECT_EQ(strip.FreeIconCount() + shown.size(), 6U);
        for (std::size_t slot = 0; slot < shown.size() && slot < slots.size(); ++slot) {
            // Portrait and slot are compared in world space, so the result does not depend on
            // which parent each of them sits under. Half a unit of slack allows for rounding at
            // the end of a movement.
            auto& icon = Engine::RectOf(shown[slot]->GetGameObject());
            EXPECT_LT(glm::distance(icon.WorldPosition(), slots[slot]->WorldPosition()), 0.5f) << "slot " << slot;
            EXPECT_LT(glm::distance(icon.Size(), slots[slot]->Size()), 0.5f) << "slot " << slot;
        }
    }

    static std::vector<Engine::Handle<Engine::RectTransform>> SlotsOf(CombatScreen& screen) {
        std::vector<Engine::Handle<Engine::RectTransform>> slots;
        for (int slot = 0; slot < screen.TurnOrder()->NumSlots(); ++slot) {
            // The slot objects have to be numbered from Slot0 up to NumSlots() - 1 in the packed
            // layout, because what is found is dereferenced directly.
            auto* object = screen.GetGameObject().FindChild("TurnOrder/Slots/Slot" + std::to_string(slot));
            slots.emplace_back(&Engine::RectOf(*object));
        }
        return slots;
    }

    // Takes a bar from its pool, places it under the screen's health-bar anchor and initializes it
    // with a fresh world object. OpenScreen has to come first, as it adds the pool.
    CharacterBar& TakeBar(CombatScreen& screen) {
        auto* bar = Pools->GetObject<CharacterBar>(CharacterBar::PoolId, &screen.HealthBarsAnchor()->GetGameObject());
        bar->Initialize(GameWorld->CreateObject("BarLocator"));
        return *bar;
    }

    static std::shared_ptr<Engine::Sprite> Icon(int number) {
        return Engine::Resources::Load<Engine::Sprite>("UI/Combat/AbilityIcons/" + std::to_string(number));
    }
};

TEST_F(CombatWidgetsTest, TheStripPlaysEveryTurnsCommandsBackToBackAndKeepsEachPortrait) {
    auto& screen = OpenScreen();
    AddCast();
    auto& strip = *screen.TurnOrder();
    auto slots = SlotsOf(screen);
    // One controller is kept for the whole test and receives each new order in turn. It is built
    // with the strip's own slot count so that both agree on the length.
    TurnOrderMovementController controller(strip.NumSlots());
    EXPECT_FALSE(strip.GetGameObject().IsActiveSelf()) << "the strip waits hidden for the first turn";

    strip.Refresh(controller.ResolveChanges(Turns("ABECA")));
    // No time passes between the two refreshes, so the second set of commands arrives before the
    // first has played. The three seconds below have to cover both.
    strip.Refresh(controller.ResolveChanges(Turns("BECAB")));
    EXPECT_TRUE(strip.GetGameObject().IsActiveSelf());
    EXPECT_TRUE(strip.IsRefreshing());
    Driver->RunFor(3.0);
    EXPECT_FALSE(strip.IsRefreshing());
    ExpectSettled(strip, slots);
    // The last order was BECAB, so slot 0 holds the player B and slot 1 the enemy E.
    EXPECT_TRUE(strip.ActiveIcons()[0]->ShowsAllyBackground());
    EXPECT_FALSE(strip.ActiveIcons()[1]->ShowsAllyBackground()) << "E is an enemy";

    People.Kill("E");
    // From BECAB, the leading B and the dead E drop out, C, A and B close up to the front, and C
    // and A fill the end.
    strip.Refresh(controller.ResolveChanges(Turns("CABCA")));
    Driver->RunFor(3.0);
    ExpectSettled(strip, slots);

    // Health above 0 brings E back. F, alive all along but absent from the earlier orders, appears
    // for the first time in the next one.
    People.SetHealth("E", 100);
    // Two come back at once: the portraits that would have to move back leave, and the right ones enter.
    strip.Refresh(controller.ResolveChanges(Turns("EFABC")));
    Driver->RunFor(3.0);
    ExpectSettled(strip, slots);

    strip.Clear();
    EXPECT_FALSE(strip.GetGameObject().IsActiveSelf());
    // Clearing has to free every portrait, not just hide the strip, so all six are counted.
    EXPECT_EQ(strip.FreeIconCount(), 6U);
}

/// The health part's full width in the packed bar.
constexpr float BarHealthWidth = 112.0f;

TEST_F(CombatWidgetsTest, ABarFollowsHealthWithItsTrailingPartAndHidesAtZero) {
    auto& screen = OpenScreen();
    auto& bar = TakeBar(screen);
    bar.SetHealth(1000, 1000, false);
    EXPECT_FLOAT_EQ(bar.CurrentHealthWidth(), BarHealthWidth);
    EXPECT_FLOAT_EQ(bar.MissingWidth(), 0);
    EXPECT_FALSE(bar.SegmentStrip().Empty());

    // A 0 as the second argument keeps the maximum of 1000 set before: 600 of 1000 gives 112 * 0.6
    // = 67.2 of health and leaves 44.8 missing.
    bar.SetHealth(600, 0, true);
    EXPECT_FLOAT_EQ(bar.CurrentHealthWidth(), BarHealthWidth * 0.6f) << "a hit shortens the health at once";
    EXPECT_FLOAT_EQ(bar.MissingWidth(), BarHealthWidth * 0.4f);
    // Read before any time passes, so the trailing part still stands at the old 1000. It needs up
    // to 0.3 seconds to come down to 600.
    EXPECT_FLOAT_EQ(bar.TrailingValue(), 1000) << "the trailing part still shows what was lost";
    Driver->RunFor(0.3);
    EXPECT_FLOAT_EQ(bar.TrailingValue(), 600);

    // A heal is checked only after the run, because the health part grows over time instead of
    // jumping as it does on a hit.
    bar.SetHealth(1000, 0, true);
    Driver->RunFor(0.3);
    EXPECT_FLOAT_EQ(bar.CurrentHealth(), 1000);
    EXPECT_FLOAT_EQ(bar.CurrentHealthWidth(), BarHealthWidth) << "a heal to full runs the health part up";

    bar.SetHealth(0, 0, true);
    // The bar must still be active right after the drop to 0, or the trailing part would have no
    // time to show the last loss.
    EXPECT_TRUE(bar.GetGameObject().IsActiveSelf());
    Driver->RunFor(0.3);
    EXPECT_FALSE(bar.GetGameObject().IsActiveSelf()) << "an empty bar hides once the trailing part is down";

    bar.DisableCharacterBar();
    // Asking for the bar again after DisableCharacterBar must have no effect.
    bar.ShowHealthBar();
    EXPECT_FALSE(bar.GetGameObject().IsActiveSelf()) << "a dead combatant's bar stays hidden";
}

TEST_F(CombatWidgetsTest, AShieldWidensTheBarAndGoingBackToNoShieldRestoresIt) {
    auto& screen = OpenScreen();
    auto& bar = TakeBar(screen);
    bar.SetHealth(1000, 1000, false);

    bar.SetShield(200);
    // The shield is added to the maximum: 1000 + 200 = 1200. Of the 112 units the shield takes
    // about 18.7 and the health about 93.3, so together they still fill the bar.
    EXPECT_FLOAT_EQ(bar.MaxBarSize(), 1200);
    EXPECT_TRUE(bar.ShowsShield());
    EXPECT_NEAR(bar.ShieldWidth(), BarHealthWidth * 200 / 1200, 1e-3) << "on a full bar the shield shows at once";
    EXPECT_NEAR(bar.CurrentHealthWidth(), BarHealthWidth * 1000 / 1200, 1e-3);

    bar.SetShield(0);
    EXPECT_FLOAT_EQ(bar.MaxBarSize(), 1000);
    EXPECT_FALSE(bar.ShowsShield());
    // The maximum and the shield's visibility change at once, but the health part is given 0.3
    // seconds to grow back from about 93.3 to 112.
    Driver->RunFor(0.3);
    EXPECT_FLOAT_EQ(bar.CurrentHealthWidth(), BarHealthWidth);
}

TEST_F(CombatWidgetsTest, ABarShowsThreeStatusEffectsAndGivesTheirIconsBackToThePool) {
    auto& screen = OpenScreen();
    auto& bar = TakeBar(screen);
    auto* buffPool = Pools->FindPool<BuffView>(BuffView::PoolId);
    // Counted after the bar is taken and before any effect is added, so later differences come
    // from this bar's icons alone.
    const int idle = buffPool->IdleCount();

    for (const char* effect : {"burn", "ward", "haste", "stun"}) {
        bar.AddBuff(effect, Icon(1), 2);
    }
    EXPECT_EQ(bar.Buffs().size(), 3U);
    EXPECT_FALSE(bar.Buffs().contains("stun")) << "a fourth effect waits for room";

    // The bar is already full here, yet "burn" is accepted because it is on show: its entry is
    // updated and no fourth one is made.
    bar.AddBuff("burn", Icon(2), 0);
    EXPECT_EQ(bar.Buffs().size(), 3U);
    EXPECT_EQ(bar.Buffs().at("burn")->CooldownText()->Text, "") << "re-adding only refreshes; 0 shows no number";
    EXPECT_EQ(bar.Buffs().at("ward")->CooldownText()->Text, "2");

    bar.RemoveBuff("ward");
    // The refused "stun" is added again by the test once "ward" has left.
    bar.AddBuff("stun", Icon(3), 1);
    EXPECT_TRUE(bar.Buffs().contains("stun"));
    // Burn, haste and stun are out, which makes three. Had the icon of "ward" not gone back to the
    // pool, the count would be four lower instead.
    EXPECT_EQ(buffPool->IdleCount(), idle - 3);

    // The footer is opened first so that the bar goes back to its pool with both effects and
    // footer in use.
    bar.ShowBuffFooter(Icon(3), "Taunt");
    ReturnToPool(bar);
    EXPECT_TRUE(bar.Buffs().empty());
    EXPECT_EQ(buffPool->IdleCount(), idle);
}

TEST_F(CombatWidgetsTest, ACombatTextPopsRisesAndIsReusedFromItsPool) {
    auto& screen = OpenScreen();
    auto* anchor = &screen.HealthBarsAnchor()->GetGameObject();
    auto* text = Pools->GetObject<CombatText>(CombatText::PoolId, anchor);

    text->Show("-120", {640, 300, 0}, "Damage");
    EXPECT_EQ(text->Text()->Text, "-120");
    EXPECT_EQ(text->Text()->Tint, text->ColorOf("Damage"));
    // White is the answer for an unknown name, so a colour other than white proves that "Damage"
    // was really found.
    EXPECT_NE(text->ColorOf("Damage"), Engine::Color(1.0f));
    EXPECT_EQ(text->ColorOf("NoSuchController"), Engine::Color(1.0f));
    // Stops partway through the first animation, so that the second Show interrupts it. The scale
    // of 1.5 is the starting value, which shows that the text does not carry on from where it was.
    Driver->RunFor(0.2);
    text->Show("+40", {640, 300, 0}, "Heal");
    EXPECT_FLOAT_EQ(text->Text()->GetGameObject().GetTransform().LocalScale.x, 1.5f) << "a second show starts over";

    // The full length is counted from the second Show, with a little time over for the return to
    // the pool.
    Driver->RunFor(text->AnimationLength() + 0.1);
    EXPECT_FALSE(text->IsPlaying());
    EXPECT_FALSE(text->GetGameObject().IsActiveInHierarchy()) << "the text went back to its pool";
    // Getting the same object back shows that it was returned and can be used again, and its old
    // text must be gone by then.
    EXPECT_EQ(Pools->GetObject<CombatText>(CombatText::PoolId, anchor), text);
    EXPECT_EQ(text->Text()->Text, "") << "a text taken again starts empty";
}

TEST_F(CombatWidgetsTest, TheRoomCounterReadsTheRoomAndClosesAtTheEndOfItsAnimation) {
    OpenScreen();
    auto& room = dynamic_cast<RoomIndicator&>(Service->CreateAndShow(UiId::RoomIndicator));
    room.SetRoom(2, 3);
    EXPECT_EQ(room.CurrentRoomText()->Text, "2");
    EXPECT_EQ(room.MaxRoomText()->Text, "/3");

    // The message carries a name that is not this indicator's own, so it must not close it. After
    // one second it is still open, and by two seconds its own animation has closed it.
    Hub->Publish(TriggerAnimationMessage("HeroesArrival"));
    Driver->RunFor(1.0);
    EXPECT_NE(Service->GetById("RoomIndicator"), nullptr) << "another end name leaves it open";
    Driver->RunFor(1.0);
    EXPECT_EQ(Service->GetById("RoomIndicator"), nullptr);
}

TEST_F(CombatWidgetsTest, TheWaveBandSlidesOutBeforeItsHideCompletes) {
    auto& overlay = dynamic_cast<WaveTransitionOverlay&>(Service->CreateAndShow(UiId::WaveTransitionOverlay));
    // Kept before any movement, as the place the band must be back at when the hide completes.
    const auto start = overlay.InitialPosition();
    Driver->RunFor(0.7);
    EXPECT_FLOAT_EQ(overlay.Band()->AnchoredPosition.x, 0) << "the band covers the room";

    // Stays empty until the completion runs and then holds the band's position at that very
    // moment. Reading the band after the wait could not tell whether it was reset before or after
    // the completion.
    std::optional<glm::vec2> atCompletion;
    overlay.Hide(std::nullopt, [&] { atCompletion = overlay.Band()->AnchoredPosition; });
    Driver->RunFor(0.3);
    EXPECT_FALSE(atCompletion.has_value());
    Driver->RunFor(0.5);
    ASSERT_TRUE(atCompletion.has_value());
    EXPECT_EQ(*atCompletion, start) << "the band is back where it was made before the completion runs";
    EXPECT_FALSE(overlay.GetGameObject().IsActiveSelf());
}

TEST_F(CombatWidgetsTest, TheLandingBannerTakesTheHerosColoursAndClosesItself) {
    OpenScreen();
    auto& banner = dynamic_cast<LandingAbilityOverlay&>(Service->Create(UiId::LandingSkillOverlay));
    // The content is set between Create and Show, so the banner never appears without it.
    banner.Set(Icon(1), "Boarding Party", CharacterColor::Red);
    banner.Show();
    EXPECT_EQ(banner.SkillName()->Text, "Boarding Party");
    // An assertion that stops the test, because the next lines read through the optional.
    ASSERT_TRUE(banner.SkillName()->Gradient.has_value());
    EXPECT_EQ(banner.SkillName()->Gradient->Top, banner.Background()->Tint) << "the first colour is the top";
    EXPECT_NE(banner.SkillName()->Gradient->Bottom, banner.SkillName()->Gradient->Top);

    Driver->RunFor(0.5);
    EXPECT_NE(Service->GetById("LandingSkillOverlay"), nullptr);
    Hub->Publish(TriggerAnimationMessage("LandingSkillCompleted"));
    Driver->Step(2);
    EXPECT_EQ(Service->GetById("LandingSkillOverlay"), nullptr) << "its animation's end cue closes it";
}

// With no colours for the hero, the name must still be set and the end cue must still close the
// banner.
TEST_F(CombatWidgetsTest, ALandingBannerWithoutColoursForTheHeroStillPlaysAndClosesItself) {
    OpenScreen();
    auto& banner = dynamic_cast<LandingAbilityOverlay&>(Service->Create(UiId::LandingSkillOverlay));
    banner.Set(Icon(1), "Nothing", CharacterColor::None);
    banner.Show();
    EXPECT_EQ(banner.SkillName()->Text, "Nothing");

    Hub->Publish(TriggerAnimationMessage("LandingSkillCompleted"));
    Driver->Step(2);
    EXPECT_EQ(Service->GetById("LandingSkillOverlay"), nullptr) << "it leaves the stack as any banner does";
}

}  // namespace
}  // namespace Zentor::Tidereach::Game::Testing
