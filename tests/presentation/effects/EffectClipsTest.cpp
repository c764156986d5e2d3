/*
 * Runs effect clips and checks what they leave in the world: spawned and pooled effects,
 * projectiles, beams, trails, scrubbed particles and transforms. Some tests play a one-clip
 * timeline through a director and advance it with frames, while others build a playable graph by
 * hand, change a node's time or behaviour values and call ProcessFrame directly. The pooling tests
 * register their pool before the director plays, because the effect is taken as soon as Play is
 * called. Effects that may be destroyed or pooled are watched through handles.
 */
#include <gtest/gtest.h>

#include <memory>

#include "engine/particles/ParticleSystem.h"
#include "presentation/effects/EffectClips.h"
#include "presentation/effects/EffectComponents.h"
#include "presentation/effects/EffectFixture.h"
#include "presentation/effects/InstantiateEffectClips.h"

namespace Zentor::Tidereach::Game {
namespace {

class EffectClipsTest : public Testing::EffectFixture {
protected:
    /// A caster director whose timeline spawns FxSpark under "anchor" from 0.2 s to 1.2 s.
    Engine::PlayableDirector& SparkCaster(Engine::GameObject& anchor, bool returnToPool = true) {
        auto& director = MakeDirector();
        // The clip names its parent only by key, so the anchor has to be registered on the
        // director before Play resolves it.
        director.SetReferenceValue("anchor", &anchor);
        director.Play(OneClip("InstantiateEffectAsset", {{"Parent", {{"Key", "anchor"}}},
                                                         {"Template", "fxtest:FxSpark"},
                                                         {"ReturnEffectToPoolWhenTimelineEnds", returnToPool}}));
        return director;
    }
    // Returns the anchor's first child, or null when it has none; the tests therefore give each
    // caster an anchor with no other children.
    static Engine::GameObject* Spawned(const Engine::GameObject& anchor) {
        return anchor.Children().empty() ? nullptr : anchor.Children().front();
    }
};

TEST_F(EffectClipsTest, ASpawnedEffectShowsWhileItsClipPlaysAndItsParticlesFollowTheTimeline) {
    auto& anchor = GameWorld->CreateObject("Anchor");
    auto& director = SparkCaster(anchor);
    auto* spark = Spawned(anchor);
    ASSERT_NE(spark, nullptr);
    EXPECT_EQ(spark->Name, "FxSpark");
    EXPECT_FALSE(spark->IsActiveSelf());  // made at build, hidden until its clip

    RunFor(0.5, 0.05);
    EXPECT_TRUE(spark->IsActiveSelf());
    auto* burst = spark->GetComponentInChildren<Engine::ParticleSystem>(true);
    ASSERT_NE(burst, nullptr);
    // At 0.5 s on the timeline, a clip that began at 0.2 s is 0.3 s in. The tolerance is just over
    // one 0.05 s step, since the last frame may fall one step to either side.
    EXPECT_NEAR(burst->Time(), 0.3, 0.051);  // driven to the clip's own time
    EXPECT_GT(burst->ParticleCount(), 0);

    // This brings the timeline to about 1.5 s, past the clip's end at 1.2 s. The effect is only
    // hidden here; it is destroyed when the director stops.
    RunFor(1.0, 0.05);
    EXPECT_FALSE(spark->IsActiveSelf());  // the clip is over

    // The handle turns false once the object is destroyed, whereas the raw pointer would dangle
    // and could not be tested.
    Engine::Handle<Engine::GameObject> made(spark);
    director.Stop();
    RunFrames(1);
    EXPECT_FALSE(made);  // not from a pool: destroyed with the timeline
}

TEST_F(EffectClipsTest, APooledEffectIsReusedAndGoesBackToItsPool) {
    Pools->AddPool<Engine::Component>(Template("FxSpark"), "FxSpark");
    auto& anchor = GameWorld->CreateObject("Anchor");
    auto& director = SparkCaster(anchor);
    Engine::Handle<Engine::GameObject> first(Spawned(anchor));
    ASSERT_TRUE(first);
    // The only instance is in use, so none is idle; after the stop the count goes up to 1.
    EXPECT_EQ(Pools->FindPool<Engine::Component>("FxSpark")->IdleCount(), 0);

    RunFor(1.5, 0.05);
    director.Stop();
    RunFrames(1);
    EXPECT_TRUE(first);
    // Going back to the pool also moves the effect out from under the anchor, so it would survive
    // the anchor's destruction.
    EXPECT_NE(first->Parent(), &anchor);
    EXPECT_EQ(Pools->FindPool<Engine::Component>("FxSpark")->IdleCount(), 1);
    EXPECT_TRUE(anchor.Children().empty());

    // A second cast takes the same instance again.
    director.Play();
    EXPECT_EQ(Spawned(anchor), first.Get());
    EXPECT_EQ(Pools->FindPool<Engine::Component>("FxSpark")->IdleCount(), 0);
}

TEST_F(EffectClipsTest, APooledEffectAskedToStayIsLeftWhereItWas) {
    Pools->AddPool<Engine::Component>(Template("FxSpark"), "FxSpark");
    auto& anchor = GameWorld->CreateObject("Anchor");
    auto& director = SparkCaster(anchor, false);
    Engine::Handle<Engine::GameObject> spark(Spawned(anchor));
    director.Stop();
    RunFrames(1);
    EXPECT_TRUE(spark);
    // With the return switched off, stopping neither destroys the effect nor moves it, and the
    // pool's idle count stays at 0.
    EXPECT_EQ(spark->Parent(), &anchor);
    EXPECT_EQ(Pools->FindPool<Engine::Component>("FxSpark")->IdleCount(), 0);
}

TEST_F(EffectClipsTest, AnEffectDestroyedWithItsParentNeverGoesBackToThePool) {
    Pools->AddPool<Engine::Component>(Template("FxSpark"), "FxSpark");
    auto& anchor = GameWorld->CreateObject("Anchor");
    auto& director = SparkCaster(anchor);
    RunFor(0.5, 0.05);
    // The effect is a child of the anchor and goes with it, so the later stop has no instance left
    // to return. An idle count of 1 would mean the pool could hand out a dead object.
    GameWorld->Destroy(anchor);  // the target dies mid-ability
    RunFrames(2);
    director.Stop();
    RunFrames(1);
    EXPECT_EQ(Pools->FindPool<Engine::Component>("FxSpark")->IdleCount(), 0);

    // Scene teardown: caster and anchor go in the same frame.
    auto& second = GameWorld->CreateObject("Anchor2");
    auto& other = SparkCaster(second);
    RunFor(0.5, 0.05);
    GameWorld->Destroy(second);
    GameWorld->Destroy(other.GetGameObject());
    // Here the director goes as well, so the clean-up runs without an explicit Stop and must not
    // depend on the order in which the two are destroyed.
    RunFrames(2);
    EXPECT_EQ(Pools->FindPool<Engine::Component>("FxSpark")->IdleCount(), 0);
}

TEST_F(EffectClipsTest, AMissingTemplateSpawnsNothing) {
    auto& anchor = GameWorld->CreateObject("Anchor");
    auto& director = MakeDirector();
    director.SetReferenceValue("anchor", &anchor);
    director.Play(OneClip("InstantiateEffectAsset", {{"Parent", {{"Key", "anchor"}}}, {"Template", ""}}));
    RunFor(0.5, 0.05);
    EXPECT_TRUE(anchor.Children().empty());
}

TEST_F(EffectClipsTest, PoolableNodeRejectsAMissingTemplateAndKeepsItsFirstInstance) {
    PoolableTemplateControlNode node;
    // The rejected call leaves the node usable: the next one creates an instance, and a repeated
    // call returns that same instance instead of spawning a second.
    EXPECT_THROW(node.Initialize(nullptr, nullptr, true, false), Commons::ArgumentNullException);
    auto& first = node.Initialize(Template("FxSpark"), nullptr, true, false);
    auto& again = node.Initialize(Template("FxSpark"), nullptr, true, false);
    EXPECT_EQ(&first, &again);
}

TEST_F(EffectClipsTest, AProjectileFliesOvershootsWhenAskedAndLandsOneHitPerRisingEdge) {
    auto& spawn = GameWorld->CreateObject("Hand");
    spawn.GetTransform().LocalPosition = {0.0f, 1.0f, 0.0f};
    auto& target = GameWorld->CreateObject("Target");
    auto& head = GameWorld->CreateObject("Head", &target);
    target.GetTransform().LocalPosition = {10.0f, 0.0f, 0.0f};
    head.GetTransform().LocalPosition = {0.0f, 1.0f, 0.0f};
    auto& bolt = Template("FxBolt")->Instantiate(*GameWorld);
    auto& projectile = *bolt.GetComponent<ProjectileEffect>();
    // The target itself serves as the aim point, at (10, 0, 0), while the head gives the hit
    // position, at (10, 1, 0). The final 2 is the value that each landed hit reports.
    projectile.Setup(&spawn, &target, {target, head, head}, 2);
    EXPECT_EQ(bolt.FindChild("To")->GetTransform().Position(), glm::vec3(10.0f, 0.0f, 0.0f));  // the aim point

    projectile.UpdateLerping(1.2f, glm::vec3(0.0f), true, true);
    glm::vec3 flown = bolt.FindChild("Bolt")->GetTransform().Position();
    // The flight runs from x = 0 to x = 10, so a progress of 1.2 gives 12. Both ends are at height
    // 1, which keeps y at 1.
    EXPECT_NEAR(flown.x, 12.0f, 1e-4f);  // 20 % beyond the hit position
    EXPECT_NEAR(flown.y, 1.0f, 1e-4f);

    projectile.UpdateLerping(0.5f, glm::vec3(0.0f, 0.5f, 0.0f), true, true);
    // The offset is added to the path: height 1 plus 0.5.
    EXPECT_NEAR(bolt.FindChild("Bolt")->GetTransform().Position().y, 1.5f, 1e-4f);

    // Only a change from false to true lands a hit. The first and the fifth flag are such changes
    // and the repeated true values are not, hence two entries.
    for (bool flag : {true, true, true, false, true}) {
        projectile.UpdateDamage(flag);
    }
    EXPECT_EQ(Hits, (std::vector<int>{2, 2}));
    // Lowering the flag first makes the next true a rising edge, so only the preview argument can
    // be what holds the hit back.
    projectile.UpdateDamage(false);
    projectile.UpdateDamage(true, false);  // a preview lands nothing
    EXPECT_EQ(Hits.size(), 2u);

    // The target destroyed in flight: the bolt goes on to where it was last seen.
    GameWorld->Destroy(target);
    RunFrames(1);
    projectile.UpdateLerping(1.0f, glm::vec3(0.0f), true, true);
    // The hit position was at x = 10 before the target went, and full progress still ends there.
    EXPECT_NEAR(bolt.FindChild("Bolt")->GetTransform().Position().x, 10.0f, 1e-4f);
}

TEST_F(EffectClipsTest, ABeamSpansFromItsSourceToTheTargetsHitPosition) {
    auto& source = GameWorld->CreateObject("Staff");
    source.GetTransform().LocalPosition = {0.0f, 2.0f, 0.0f};
    auto& head = GameWorld->CreateObject("Head");
    head.GetTransform().LocalPosition = {6.0f, 2.0f, 0.0f};
    auto& line = GameWorld->CreateObject("Beam").AddComponent<LineRenderer>();
    auto& end = GameWorld->CreateObject("End");
    BeamControlBehaviour beam;
    beam._beam = line;
    beam._beamSource = source;
    beam._beamEnd = end;
    beam._target = {head, head, head};
    beam.lerpBack = 0.0f;
    beam.lerpFront = 1.0f;
    auto& director = MakeDirector();
    Engine::PlayableGraph graph(director);
    auto& node = graph.Create(beam);
    // The graph is never played; calling ProcessFrame by hand evaluates the beam once with exactly
    // the lerp values set above.
    node.Behaviour()->ProcessFrame(node, Engine::FrameData{}, nullptr);
    ASSERT_EQ(line.Positions().size(), 2u);
    EXPECT_EQ(line.Positions()[0], glm::vec3(0.0f, 2.0f, 0.0f));
    EXPECT_EQ(line.Positions()[1], glm::vec3(6.0f, 2.0f, 0.0f));
    EXPECT_EQ(end.GetTransform().Position(), glm::vec3(6.0f, 2.0f, 0.0f));

    // Half-way out from the source, and the target gone: the beam stays as it was.
    node.BehaviourAs<BeamControlBehaviour>()->lerpFront = 0.5f;
    node.Behaviour()->ProcessFrame(node, Engine::FrameData{}, nullptr);
    EXPECT_EQ(line.Positions()[1], glm::vec3(3.0f, 2.0f, 0.0f));
    GameWorld->Destroy(head);
    RunFrames(1);
    // With a living target this would stretch the beam to 6 again, so a result of 3 shows that the
    // frame left the line untouched.
    node.BehaviourAs<BeamControlBehaviour>()->lerpFront = 1.0f;
    node.Behaviour()->ProcessFrame(node, Engine::FrameData{}, nullptr);
    EXPECT_EQ(line.Positions()[1], glm::vec3(3.0f, 2.0f, 0.0f));
}

TEST_F(EffectClipsTest, ATrailTakenAgainFromItsPoolStartsClean) {
    auto& bolt = GameWorld->CreateObject("Bolt");
    bolt.AddComponent<Engine::MeshRenderer>();
    auto& trail = bolt.AddComponent<TrailRenderer>();
    // No minimum distance and a long lifetime let points build up over the five steps without
    // being dropped or expiring, so there is something to clear.
    trail.Settings().MinimumDistance = 0.0f;
    trail.Settings().Lifetime = 10.0f;
    auto& clear = bolt.AddComponent<TrailRendererClear>();
    clear._trailRenderer = trail;
    for (int step = 0; step < 5; ++step) {
        bolt.GetTransform().LocalPosition.x += 1.0f;
        RunFrames(1);
    }
    EXPECT_GE(trail.PointCount(), 4u);
    // Switching the object off and on stands for a trip through the pool. Old points that were
    // kept would draw a streak from the last position to the new one.
    bolt.SetActive(false);
    bolt.GetTransform().LocalPosition = {-20.0f, 0.0f, 0.0f};  // reused far away
    bolt.SetActive(true);
    RunFrames(1);
    EXPECT_LE(trail.PointCount(), 1u);
}

TEST_F(EffectClipsTest, ScrubbingAParticleSystemShowsTheSameParticlesAtTheSameTime) {
    auto& sparks = GameWorld->CreateObject("Sparks");
    auto& system = sparks.AddComponent<Engine::ParticleSystem>();
    // Keeps the system from starting by itself, so that its state comes from the node's time.
    system.PlayOnAwake = false;
    system.RateOverTime = 40.0f;
    auto& director = MakeDirector();
    Engine::PlayableGraph graph(director);
    auto& node = graph.Create(LightControlBehaviour{});
    node.Time = 0.8;
    node.Behaviour()->ProcessFrame(node, Engine::FrameData{}, &sparks);
    std::vector<glm::vec3> first;
    for (const auto& particle : system.Particles()) {
        first.push_back(particle.Position);
    }
    // Going back to 0.3 and forward again makes the node rebuild the particles. A simulation that
    // merely ran on, or drew new random values, would not match the first pass at 0.8.
    node.Time = 0.3;
    node.Behaviour()->ProcessFrame(node, Engine::FrameData{}, &sparks);
    node.Time = 0.8;
    node.Behaviour()->ProcessFrame(node, Engine::FrameData{}, &sparks);
    ASSERT_FALSE(first.empty());
    // The sizes are compared first, so that the last particles of both passes are the same one.
    ASSERT_EQ(system.Particles().size(), first.size());
    EXPECT_EQ(system.Particles().back().Position, first.back());
    // Repeatable scrubbing must not leave a changed seed on the system itself.
    EXPECT_EQ(system.Seed, 0u);
}

TEST_F(EffectClipsTest, MaterialAndTransformClipsWriteTheirValuesEachFrame) {
    auto& piece = GameWorld->CreateObject("Piece");
    auto& director = MakeDirector();
    director.SetReferenceValue("piece", &piece);
    director.Play(OneClip("EffectTransformationAsset", {{"target", {{"Key", "piece"}}},
                                                        {"Position", boost::json::array{1, 2, 3}},
                                                        {"Rotation", boost::json::array{0, 90, 0}},
                                                        {"Scale", boost::json::array{2, 2, 2}},
                                                        {"Active", false}}));
    RunFor(0.5, 0.05);
    EXPECT_FALSE(piece.IsActiveSelf());
    // The clip also switches the piece off, yet its position, rotation and scale must still be
    // written.
    EXPECT_EQ(piece.GetTransform().LocalPosition, glm::vec3(1.0f, 2.0f, 3.0f));
    EXPECT_NEAR(piece.GetTransform().LocalEulerAngles().y, 90.0f, 1e-3f);
    EXPECT_EQ(piece.GetTransform().LocalScale, glm::vec3(2.0f));
}

}  // namespace
}  // namespace Zentor::Tidereach::Game
