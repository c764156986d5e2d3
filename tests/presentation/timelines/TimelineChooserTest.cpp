/*
 * Plays whole timelines through TimelineChooser and checks which one ran, read from the cues it
 * sends, and when the completion callback came, counted in 0.1 s frames. SetUp puts the timelines
 * in the shared animation library, MakeChooser builds a hero that refers to them by name, and the
 * routine that an ability returns is started on Caller. Landings and overrides are plain calls
 * with no routine for the test to start. A test with a combat clock installs its ClockRegistry
 * before making the chooser and clears the instance afterwards.
 */
#include "presentation/timelines/TimelineChooser.h"

#include <gtest/gtest.h>

#include "engine/animation/Animation.h"
#include "engine/time/NamedClock.h"
#include "presentation/clocks/ClockRegistry.h"
#include "presentation/timelines/TimelineTestKit.h"

namespace Zentor::Tidereach::Game {
namespace {

/// A timeline of that length whose one clip says, when it starts, which timeline it is.
std::string Named(const std::string& name, double seconds) {
    // to_string writes 3.0 as 3.000000, which is a valid JSON number. The name goes into the text
    // unescaped, so it must hold no quotes or backslashes.
    return R"({"Name": ")" + name + R"(", "Duration": )" + std::to_string(seconds) +
           R"(, "Tracks": [{"Type": "CodeTrack", "Name": "Code", "Clips": [{"Type": "SendAnimationEventAsset",
           "Start": 0, "Duration": 0.1, "Settings": {"TriggerName": ")" +
           name + R"("}}]}]})";
}

class TimelineChooserTest : public Testing::TimelineFixture {
protected:
    void SetUp() override {
        TimelineFixture::SetUp();
        for (const auto* name : {"Chooser_Attack", "Chooser_Passive", "Chooser_One", "Chooser_Two", "Chooser_Three",
                                 "Chooser_Landing", "Chooser_Hurt", "Chooser_HurtToo"}) {
            Library(Named(name, 3.0));
        }
        Library(Named("Chooser_ShortLanding", 1.0));
    }

    TimelineChooser& MakeChooser(bool withShortLanding = false) {
        auto& hero = GameWorld->CreateObject("Hero");
        Caller = &hero.AddComponent<Engine::Animation>();
        auto& chooser = hero.AddComponent<TimelineChooser>();
        CharacterTimelines timelines;
        timelines.Attack = "Chooser_Attack";
        timelines.Passive = "Chooser_Passive";
        timelines.Abilities = {"Chooser_One", "Chooser_Two", "Chooser_Three"};
        timelines.Landing = "Chooser_Landing";
        timelines.ShortLanding = withShortLanding ? "Chooser_ShortLanding" : "";
        // Both entries answer to the same trigger, and the override test expects the one listed
        // first to play.
        timelines.Overrides = {TimelineAnimationOverride::Parse("HurtTrigger:Chooser_Hurt"),
                               TimelineAnimationOverride::Parse("HurtTrigger:Chooser_HurtToo")};
        chooser.SetTimelines(timelines);
        return chooser;
    }

    /// Seconds of game time until done, stepping frames of 0.1 s.
    double TimeUntil(const bool& done, double limit = 10.0) {
        double passed = 0.0;
        // The limit keeps a callback that never comes from hanging the test: the loop gives up at
        // about 10 s, far outside the tolerances checked. If done is already set, no frame runs.
        while (!done && passed < limit) {
            Frame(0.1);
            passed += 0.1;
        }
        return passed;
    }

    // Runs the ability routines. It sits on the newest hero, so it goes when that hero is
    // destroyed and must not be used until MakeChooser sets it again.
    Engine::Component* Caller = nullptr;
};

TEST_F(TimelineChooserTest, AnAbilityIndexPicksItsTimelineAndCompletesAfterItsLength) {
    struct Case {
        int Index;
        const char* Played;
    };
    // Abilities are counted from one, so 1 is the first name and 3 the third; 5 is the passive,
    // and 0, -1 and 6 all give the attack.
    for (auto [index, played] :
         {Case{0, "cue Chooser_Attack"}, Case{-1, "cue Chooser_Attack"}, Case{6, "cue Chooser_Attack"},
          Case{1, "cue Chooser_One"}, Case{3, "cue Chooser_Three"}, Case{5, "cue Chooser_Passive"}}) {
        auto& chooser = MakeChooser();
        bool done = false;
        Caller->StartRoutine(chooser.PlayAbilityTimeline(index, [&done] { done = true; }));
        // Time advances in frames of 0.1 s, so 0.11 lets the callback come one frame early or
        // late, with room for rounding.
        EXPECT_NEAR(TimeUntil(done), 3.0, 0.11) << index;
        EXPECT_EQ(TakeCues(), std::vector<std::string>{played}) << index;
    }
}

TEST_F(TimelineChooserTest, AnEmptyAbilitySlotCompletesAtOnceAndTheTargetsAreEmptiedEitherWay) {
    auto& chooser = MakeChooser();
    auto targets = std::make_shared<TargetViewList>(1);
    chooser.SetTargets(targets);
    bool done = false;
    // Abilities holds three names, so slot 4 has nothing to play. No frame runs before the checks,
    // so the callback must come from within StartRoutine.
    Caller->StartRoutine(chooser.PlayAbilityTimeline(4, [&done] { done = true; }));
    EXPECT_TRUE(done);
    EXPECT_TRUE(targets->empty());
    EXPECT_TRUE(TakeCues().empty());

    targets->resize(2);
    done = false;
    Caller->StartRoutine(chooser.PlayAbilityTimeline(2, [&done] { done = true; }));
    Frame(0.1);
    EXPECT_EQ(targets->size(), 2u);  // the clips read them while the timeline plays
    TimeUntil(done);
    EXPECT_TRUE(targets->empty());
}

TEST_F(TimelineChooserTest, TheCombatClockFoundAtCreationScalesTheWait) {
    auto& registry = GameWorld->CreateObject("Clocks").AddComponent<ClockRegistry>();
    registry.AddClock("Combat").Scale = 1.5;
    // The instance is set before MakeChooser so that the clock can be found when the chooser is
    // created. At scale 1.5 the 3 s timeline takes 3.0 / 1.5 = 2 s of game time.
    ClockRegistry::SetInstance(&registry);
    auto& chooser = MakeChooser();
    bool done = false;
    Caller->StartRoutine(chooser.PlayAbilityTimeline(1, [&done] { done = true; }));
    EXPECT_NEAR(TimeUntil(done), 2.0, 0.11);
    // The registry object is still in the world here; clearing the instance is what leaves the
    // next chooser without a clock.
    ClockRegistry::SetInstance(nullptr);

    // Outside a battle there is no registry: the plain length.
    auto& menu = MakeChooser();
    done = false;
    Caller->StartRoutine(menu.PlayAbilityTimeline(1, [&done] { done = true; }));
    EXPECT_NEAR(TimeUntil(done), 3.0, 0.11);
}

TEST_F(TimelineChooserTest, AtEveryCombatSpeedTheTimelineHasPlayedOutWhenTheWaitEnds) {
    // A cue just before the end: the battle must not go on before the timeline has sent it.
    Library(R"({"Name": "Chooser_Timed", "Duration": 3, "Tracks": [{"Type": "CodeTrack", "Name": "Code", "Clips": [
        {"Type": "SendAnimationEventAsset", "Start": 2.9, "Duration": 0.1, "Settings": {"TriggerName": "End"}}]}]})");
    auto& registry = GameWorld->CreateObject("Clocks").AddComponent<ClockRegistry>();
    auto& combat = registry.AddClock("Combat");
    ClockRegistry::SetInstance(&registry);
    // At 1.8 a frame of 0.1 s moves the timeline by 0.18 s: 16 frames reach 2.88 and 17 reach
    // 3.06, so the cue at 2.9 and the end at 3 fall in the same frame. There the order of work
    // inside the frame decides whether the cue comes before the callback.
    for (double speed : {1.0, 1.4, 1.8}) {
        combat.Scale = speed;
        auto& chooser = MakeChooser();
        CharacterTimelines timelines;
        timelines.Abilities = {"Chooser_Timed"};
        chooser.SetTimelines(timelines);
        bool done = false;
        std::vector<std::string> cuesAtEnd;
        Caller->StartRoutine(chooser.PlayAbilityTimeline(1, [&] {
            done = true;
            // Taken inside the callback, so a cue sent later, even in the same frame, would be
            // missing from the list.
            cuesAtEnd = TakeCues();
        }));
        EXPECT_NEAR(TimeUntil(done), 3.0 / speed, 0.11) << speed;
        EXPECT_EQ(cuesAtEnd, std::vector<std::string>{"cue End"}) << speed;
        EXPECT_EQ(chooser.Director().ClockName, "Combat") << speed;
        EXPECT_NEAR(chooser.Director().Time(), 3.0, 0.2) << speed;
        Engine::Destroy(chooser.GetGameObject());
    }
    ClockRegistry::SetInstance(nullptr);
}

TEST_F(TimelineChooserTest, ALandingPlaysTheShortOneOnlyWhenAskedAndPresent) {
    struct Case {
        bool HasShort;
        bool AskShort;
        const char* Played;
        double Seconds;
    };
    for (auto [hasShort, askShort, played, seconds] :
         {Case{true, true, "cue Chooser_ShortLanding", 1.0}, Case{false, true, "cue Chooser_Landing", 3.0},
          Case{true, false, "cue Chooser_Landing", 3.0}}) {
        auto& chooser = MakeChooser(hasShort);
        bool done = false;
        chooser.PlayLandingAbility([&done] { done = true; }, askShort);
        EXPECT_NEAR(TimeUntil(done), seconds, 0.11);
        EXPECT_EQ(TakeCues(), std::vector<std::string>{played});
    }
}

TEST_F(TimelineChooserTest, AnOverrideCutsTheAbilityOffButTheAbilityStillCompletesOnTime) {
    auto& chooser = MakeChooser();
    bool done = false;
    Caller->StartRoutine(chooser.PlayAbilityTimeline(1, [&done] { done = true; }));
    Frame(0.1);
    chooser.PlayTimelineAnimationTriggerOverride("hurttrigger");
    chooser.PlayTimelineAnimationTriggerOverride("HurtTrigger");
    EXPECT_EQ(chooser.Director().Timeline()->Name(), "Chooser_Hurt");
    // The added 0.1 is the frame already run, so the 3 s count from the start of the ability, not
    // from the override.
    EXPECT_NEAR(TimeUntil(done) + 0.1, 3.0, 0.11);
    EXPECT_EQ(TakeCues(), (std::vector<std::string>{"cue Chooser_One", "cue Chooser_Hurt"}));
}

TEST_F(TimelineChooserTest, ACharacterDestroyedMidAbilityStillLetsTheBattleGoOn) {
    auto& chooser = MakeChooser();
    // Caller sits on the hero and would go with it, so the wait runs on a separate object that
    // outlives the chooser.
    auto& caller = GameWorld->CreateObject("Battle").AddComponent<Engine::Animation>();
    bool done = false;
    caller.StartRoutine(chooser.PlayAbilityTimeline(1, [&done] { done = true; }));
    Frame(0.1);
    Engine::Destroy(chooser.GetGameObject());
    EXPECT_NEAR(TimeUntil(done) + 0.1, 3.0, 0.11);

    // The landing too, though the chooser plays it by itself.
    auto& lander = MakeChooser();
    done = false;
    lander.PlayLandingAbility([&done] { done = true; }, false);
    Frame(0.1);
    Engine::Destroy(lander.GetGameObject());
    EXPECT_NEAR(TimeUntil(done) + 0.1, 3.0, 0.11);
}

TEST_F(TimelineChooserTest, OverridesAreWrittenTriggerColonTimeline) {
    auto entry = TimelineAnimationOverride::Parse("DeathTrigger:Warden_Death");
    EXPECT_EQ(entry.TriggerName(), "DeathTrigger");
    EXPECT_EQ(entry.Timeline(), "Warden_Death");
    EXPECT_TRUE(entry.MatchesString("DeathTrigger"));
    EXPECT_FALSE(entry.MatchesString("deathtrigger"));
    // A text with no colon and one with nothing before the colon are both rejected.
    EXPECT_THROW(TimelineAnimationOverride::Parse("Warden_Death"), Commons::FormatException);
    EXPECT_THROW(TimelineAnimationOverride::Parse(":Warden_Death"), Commons::FormatException);
}

}  // namespace
}  // namespace Zentor::Tidereach::Game
