/*
 * Checks tweens and sequences that are created through Tweens and advanced by the world's frames.
 * Tests start a tween that writes to a local variable or a transform, step time in chosen amounts,
 * and compare the value or the log of callbacks. Ease functions and animation curves are also
 * evaluated directly, without a world step. Since setters and callbacks hold references to locals,
 * these have to outlive the tween.
 */
#include "engine/tween/Tween.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/core/WorldFixture.h"
#include "engine/tween/TweenManager.h"

namespace Zentor::Engine {
namespace {

using ::testing::ElementsAre;
using TweenTest = Testing::WorldFixture;

TEST_F(TweenTest, AValueTweenReadsItsStartAfterTheDelayAndEndsExactly) {
    float value = 0.0f;
    bool completed = false;
    auto tween = Tweens::To([&value] { return value; }, [&value](float v) { value = v; }, 10.0f, 1.0)
                     .SetEase(Ease::Linear)
                     .SetDelay(0.5)
                     .OnComplete([&completed] { completed = true; });
    value = 2.0f;  // changed before the delay ends: the tween starts from here
    // One second passes: 0.5 s of delay and half of the tween, which gives 2 + (10 - 2) * 0.5 = 6.
    RunFrames(4, 0.25);
    EXPECT_FLOAT_EQ(value, 6.0f);
    RunFrames(2, 0.25);
    EXPECT_FLOAT_EQ(value, 10.0f);
    EXPECT_TRUE(completed);
    EXPECT_FALSE(tween.IsActive());
}

TEST_F(TweenTest, LoopsRestartYoyoAndIncrement) {
    struct Row {
        LoopType Type;
        float AfterOneAndAHalfLoops;
        float AtTheEnd;
    };
    // After 1.5 loops Restart is halfway up again, Yoyo is halfway back down, and Incremental has
    // started its second loop from 10 and so stands at 15.
    for (auto row : {Row{LoopType::Restart, 5.0f, 10.0f}, Row{LoopType::Yoyo, 5.0f, 0.0f},
                     Row{LoopType::Incremental, 15.0f, 20.0f}}) {
        float value = 0.0f;
        Tweens::Value(0.0f, 10.0f, 1.0, [&value](float v) { value = v; }).SetEase(Ease::Linear).SetLoops(2, row.Type);
        RunFrames(3, 0.5);
        EXPECT_FLOAT_EQ(value, row.AfterOneAndAHalfLoops) << static_cast<int>(row.Type);
        // This goes half a second beyond the end at 2 s, so the final values must also hold and
        // not be overshot.
        RunFrames(2, 0.5);
        EXPECT_FLOAT_EQ(value, row.AtTheEnd) << static_cast<int>(row.Type);
    }
}

TEST_F(TweenTest, EveryEaseRunsFromZeroToOne) {
    // Walks the enum by number, so InOutBounce has to remain the last enumerator and the values
    // must have no gaps for all eases to be covered.
    for (int index = 0; index <= static_cast<int>(Ease::InOutBounce); ++index) {
        auto ease = static_cast<Ease>(index);
        EXPECT_NEAR(Evaluate(ease, 0.0f), 0.0f, 1e-5f) << index;
        EXPECT_NEAR(Evaluate(ease, 1.0f), 1.0f, 1e-5f) << index;
    }
    // OutBack overshoots its goal before settling, so code that uses an ease cannot rely on
    // results between 0 and 1.
    EXPECT_GT(Evaluate(Ease::OutBack, 0.7f), 1.0f);
    EXPECT_EQ(EaseFromName("InOutSine"), Ease::InOutSine);
    EXPECT_EQ(EaseFromName("Wobbly"), std::nullopt);
}

TEST_F(TweenTest, CurvesInterpolateWithTheirTangents) {
    // Each key holds a time, a value and its two tangents, and the curve sorts the keys by time.
    // Outside them it keeps the nearest key's value: 0 before the first, 2 after the last.
    AnimationCurve curve({{1.0f, 2.0f, 0.0f, 0.0f}, {0.0f, 0.0f, 0.0f, 0.0f}});  // given out of order
    EXPECT_FLOAT_EQ(curve.Evaluate(-1.0f), 0.0f);
    EXPECT_FLOAT_EQ(curve.Evaluate(0.5f), 1.0f);
    // With flat tangents the value is 2 * (3 * 0.01 - 2 * 0.001) = 0.056, well below the 0.2 of a
    // straight line.
    EXPECT_LT(curve.Evaluate(0.1f), 0.2f);  // flat tangents ease in
    EXPECT_FLOAT_EQ(curve.Evaluate(3.0f), 2.0f);
    EXPECT_FLOAT_EQ(AnimationCurve::Linear().Evaluate(0.25f), 0.25f);
    EXPECT_FLOAT_EQ(AnimationCurve().Evaluate(0.5f), 0.0f);
}

/// A sequence with callbacks between its tweens; returns the log of what fired.
void BuildSequence(std::vector<std::string>& log, float& value) {
    // The handle is local, but the sequence goes on playing in the world after this function
    // returns, so log and value must live on in the caller.
    auto sequence = Tweens::NewSequence();
    // Callbacks fall at these times: begin at 0, inserted at 0.05, joined at 0.1, first done and
    // middle at 0.3, and end at 0.5 after the interval. Steps that share a time fire in the order
    // of the timeline, with a tween's own completion before the callback appended after it.
    sequence.AppendCallback([&log] { log.emplace_back("begin"); })
        .Append(Tweens::Value(0.0f, 1.0f, 0.3, [&value](float v) { value = v; }).OnComplete([&log] {
            log.emplace_back("first done");
        }))
        .AppendCallback([&log] { log.emplace_back("middle"); })
        .Join(Tweens::Delayed(0.1, [&log] { log.emplace_back("joined"); }))  // with the first tween
        .AppendInterval(0.2)
        .InsertCallback(0.05, [&log] { log.emplace_back("inserted"); })
        .AppendCallback([&log] { log.emplace_back("end"); })
        .OnComplete([&log] { log.emplace_back("complete"); });
}

TEST_F(TweenTest, SequenceCallbacksFireOnceInOrderAtAnyFrameRate) {
    std::vector<std::vector<std::string>> logs;
    for (double frame : {1.0 / 30.0, 0.5, 5.0}) {
        std::vector<std::string> log;
        float value = 0.0f;
        BuildSequence(log, value);
        // Runs for at least 1 s, which covers the 0.5 s sequence, and for at least one whole frame
        // when the frame is longer than that.
        RunFor(std::max(1.0, frame), frame);
        EXPECT_FLOAT_EQ(value, 1.0f);
        logs.push_back(log);
    }
    EXPECT_THAT(logs[0], ElementsAre("begin", "inserted", "joined", "first done", "middle", "end", "complete"));
    // Coarse frames pass several steps at once, yet must give the same log as the fine ones.
    EXPECT_EQ(logs[1], logs[0]);
    EXPECT_EQ(logs[2], logs[0]);
}

TEST_F(TweenTest, ARestartingSequenceRewindsAndFiresAgainEachLoop) {
    std::vector<std::string> log;
    float value = 0.0f;
    auto sequence = Tweens::NewSequence();
    sequence.Append(Tweens::Value(0.0f, 1.0f, 0.5, [&value](float v) { value = v; }).SetEase(Ease::Linear))
        .AppendCallback([&log] { log.emplace_back("tick"); })
        .SetLoops(3);
    // Raises the cap on a frame's length, so that the 1.25 s step below arrives in full.
    GameWorld->Time().MaximumDeltaTime = 5.0;
    RunFrames(1, 1.25);  // one long frame across two loop ends
    EXPECT_THAT(log, ElementsAre("tick", "tick"));
    // Loops end at 0.5 and 1.0 s. The remaining 0.25 s is half of the third loop, so the value has
    // been rewound and risen to 0.5 again.
    EXPECT_FLOAT_EQ(value, 0.5f);
    RunFrames(1, 1.0);
    EXPECT_THAT(log, ElementsAre("tick", "tick", "tick"));
    EXPECT_FALSE(sequence.IsActive());
}

TEST_F(TweenTest, KillByTargetOrIdWithOrWithoutCompleting) {
    auto& object = GameWorld->CreateObject();
    auto& transform = object.GetTransform();
    int completions = 0;
    Tweens::Move(transform, {10.0f, 0.0f, 0.0f}, 1.0).OnComplete([&completions] { ++completions; });
    float value = 0.0f;
    Tweens::Value(0.0f, 5.0f, 1.0, [&value](float v) { value = v; }).SetId("pulse");
    RunFrames(1, 0.25);

    // The tween is found by the transform it moves. Passing true takes it to its end value and
    // fires OnComplete before it is removed, and the result is the number of tweens killed.
    EXPECT_EQ(Tweens::Kill(&transform, true), 1);
    EXPECT_EQ(transform.Position(), glm::vec3(10.0f, 0.0f, 0.0f));
    EXPECT_EQ(completions, 1);
    float before = value;
    // Without completing, the value stays where the last frame left it. A second kill finds
    // nothing and returns 0.
    EXPECT_EQ(Tweens::KillById("pulse"), 1);
    RunFrames(2, 0.25);
    EXPECT_FLOAT_EQ(value, before);
    EXPECT_EQ(Tweens::KillById("pulse"), 0);
    EXPECT_EQ(GameWorld->Tweens().PlayingCount(), 0u);
}

TEST_F(TweenTest, GotoJumpsWithoutCallbacks) {
    std::vector<std::string> log;
    float value = 0.0f;
    auto sequence = Tweens::NewSequence();
    sequence.Append(Tweens::Value(0.0f, 4.0f, 1.0, [&value](float v) { value = v; }).SetEase(Ease::Linear))
        .InsertCallback(0.5, [&log] { log.emplace_back("half"); });
    // Jumps over the callback at 0.5 without firing it and sets the value to 4 * 0.75 = 3.
    sequence.Goto(0.75);
    EXPECT_FLOAT_EQ(value, 3.0f);
    sequence.Goto(0.25);
    EXPECT_FLOAT_EQ(value, 1.0f);
    EXPECT_TRUE(log.empty());
    // Normal play resumes from 0.25 and reaches 0.75, so the callback fires now even though Goto
    // had already passed it.
    RunFrames(1, 0.5);
    EXPECT_THAT(log, ElementsAre("half"));
}

TEST_F(TweenTest, TweensEndWithTheirTargetsObject) {
    auto& object = GameWorld->CreateObject();
    auto& linked = GameWorld->CreateObject();
    auto& transform = object.GetTransform();
    int calls = 0;
    Tweens::Move(transform, {1.0f, 0.0f, 0.0f}, 1.0);
    // A plain value tween has no object of its own, so SetLink supplies the one whose destruction
    // ends it. The Move above is tied through its transform.
    Tweens::Value(0.0f, 1.0f, 1.0, [&calls](float) { ++calls; }).SetLink(linked);
    RunFrames(1, 0.1);
    GameWorld->Destroy(object);
    GameWorld->Destroy(linked);
    int callsAtDestroy = calls;
    RunFrames(3, 0.1);  // the transform's memory is gone after the first of these
    EXPECT_EQ(calls, callsAtDestroy);
    EXPECT_EQ(GameWorld->Tweens().PlayingCount(), 0u);
}

TEST_F(TweenTest, PunchShakeAndJumpEndWhereTheyShould) {
    auto& transform = GameWorld->CreateObject().GetTransform();
    transform.LocalPosition = {1.0f, 2.0f, 3.0f};
    Tweens::PunchPosition(transform, {0.0f, 1.0f, 0.0f}, 0.5, 4, 0.5f);
    RunFrames(1, 0.0625);
    EXPECT_GT(transform.LocalPosition.y, 2.0f);
    // Together with the first frame this makes 8 * 0.0625 = 0.5 s, the full punch, after which the
    // start position must be restored exactly and not just nearly.
    RunFrames(7, 0.0625);
    EXPECT_EQ(transform.LocalPosition, glm::vec3(1.0f, 2.0f, 3.0f));

    Tweens::ShakePosition(transform, 0.5, glm::vec3(0.5f), 20);
    RunFrames(3, 0.0625);
    EXPECT_NE(transform.LocalPosition, glm::vec3(1.0f, 2.0f, 3.0f));
    // Each axis may be off by at most 0.5, so the offset is no longer than the diagonal of that
    // cube, 0.5 * sqrt(3).
    EXPECT_LE(glm::length(transform.LocalPosition - glm::vec3(1.0f, 2.0f, 3.0f)), 0.5f * std::sqrt(3.0f));
    RunFrames(5, 0.0625);
    EXPECT_EQ(transform.LocalPosition, glm::vec3(1.0f, 2.0f, 3.0f));

    Tweens::Jump(transform, {5.0f, 2.0f, 3.0f}, 2.0f, 2, 1.0);
    // Two jumps in 1 s take 0.5 s each, so the first peaks at 0.25 s, at the base height 2 plus
    // the jump height 2.
    RunFrames(1, 0.25);
    EXPECT_NEAR(transform.Position().y, 4.0f, 1e-4f);  // the top of the first jump
    RunFrames(3, 0.25);
    EXPECT_NEAR(glm::distance(transform.Position(), glm::vec3(5.0f, 2.0f, 3.0f)), 0.0f, 1e-4f);
}

TEST_F(TweenTest, TweensFollowUnscaledOrNamedTime) {
    GameWorld->Time().TimeScale = 0.0f;
    GameWorld->Clocks().Get("Combat").Scale = 2.0;
    float scaled = 0.0f;
    float unscaled = 0.0f;
    Tweens::Value(0.0f, 1.0f, 1.0, [&scaled](float v) { scaled = v; }).SetEase(Ease::Linear);
    Tweens::Value(0.0f, 1.0f, 1.0, [&unscaled](float v) { unscaled = v; })
        .SetEase(Ease::Linear)
        .SetTime(TweenTime::Unscaled);
    RunFrames(1, 0.5);
    EXPECT_FLOAT_EQ(scaled, 0.0f);
    EXPECT_FLOAT_EQ(unscaled, 0.5f);

    // The Combat clock runs on top of the world's time scale, so that has to be above zero again.
    // A 0.25 s frame then counts as 0.25 * 1 * 2 = 0.5 s.
    GameWorld->Time().TimeScale = 1.0f;
    float combat = 0.0f;
    Tweens::Value(0.0f, 1.0f, 1.0, [&combat](float v) { combat = v; }).SetEase(Ease::Linear).SetClock("Combat");
    RunFrames(1, 0.25);
    EXPECT_FLOAT_EQ(combat, 0.5f);
}

TEST_F(TweenTest, PlacingATweenTwiceOrAnEndlessOneIsRefused) {
    auto placed = Tweens::Value(0.0f, 1.0f, 1.0, [](float) {});
    auto sequence = Tweens::NewSequence();
    sequence.Append(placed);
    // A tween belongs to at most one sequence, because two parents would both set its time.
    EXPECT_THROW(Tweens::NewSequence().Append(placed), Commons::InvalidOperationException);
    // A loop count of -1 repeats for ever, so a step placed after it in a sequence would never
    // have a start time.
    auto endless = Tweens::Value(0.0f, 1.0f, 1.0, [](float) {}).SetLoops(-1);
    EXPECT_THROW(sequence.Append(endless), Commons::ArgumentException);
}

}  // namespace
}  // namespace Zentor::Engine
