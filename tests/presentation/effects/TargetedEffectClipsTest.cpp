/*
 * Plays timeline clips that launch projectiles or spawn effects at an ability's targets, and
 * checks who gets one, under which index, and where and when it lands. The fixture installs a
 * finder that answers for its own caster with an effects object, a colour and the current target
 * list. Playing a clip puts instances under that effects object or under the targets,
 * Projectiles() collects the bolts from there, and Hits gathers the indices of those that landed.
 * Targets must therefore be added before a clip is played. One test removes the finder and uses a
 * real figure with an ability result instead.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/particles/ParticleSystem.h"
#include "presentation/abilities/AbilityResultBase.h"
#include "presentation/characters/FigureFixture.h"
#include "presentation/characters/TargetView.h"
#include "presentation/effects/EffectComponents.h"
#include "presentation/effects/EffectFixture.h"
#include "presentation/effects/EffectTargets.h"
#include "presentation/effects/InstantiateEffectClips.h"

namespace Zentor::Tidereach::Game {
namespace {

/// Clips that aim at an ability's targets, with a caster staged by the test: its effects anchor, its colour and
/// its targets (the chooser's and the ability result's lists are the same here).
class TargetedEffectClipsTest : public Testing::EffectFixture {
protected:
    void SetUp() override {
        EffectFixture::SetUp();
        Caster = &MakeDirector("Caster");
        CasterEffects = &GameWorld->CreateObject("Effects", &Caster->GetGameObject());
        // The finder is kept outside the fixture and this lambda holds the fixture's pointer, so
        // TearDown has to replace it before the fixture goes.
        SetEffectCasterFinder([this](const Engine::GameObject& owner) -> std::optional<EffectCaster> {
            // Owners are told apart by address. Any other director gets no caster, which the test
            // with the stranger depends on.
            if (&owner != &Caster->GetGameObject()) {
                return std::nullopt;
            }
            // Targets is read at each call, so targets added after SetUp are seen by the next
            // clip. The one list serves as both the chooser's and the result's.
            return EffectCaster{CasterEffects, CharacterColor::Blue, Targets, Targets};
        });
    }
    void TearDown() override {
        SetEffectCasterFinder({});
        EffectFixture::TearDown();
    }

    // Builds a target standing at x with its head 2 units up and its effects object at its feet.
    // The result is a copy, so it stays usable when Targets grows or is cleared.
    EffectTarget AddTarget(float x) {
        auto& root = GameWorld->CreateObject("Target" + std::to_string(Targets.size()));
        root.GetTransform().LocalPosition = {x, 0.0f, 0.0f};
        auto& effects = GameWorld->CreateObject("Effects", &root);
        auto& head = GameWorld->CreateObject("Head", &root);
        head.GetTransform().LocalPosition = {0.0f, 2.0f, 0.0f};
        Targets.push_back({root, effects, head});
        return Targets.back();
    }

    std::vector<ProjectileEffect*> Projectiles() const {
        std::vector<ProjectileEffect*> found;
        // Looks at direct children only, in child order. A bolt that has gone back to its pool is
        // no longer among them.
        for (auto* child : CasterEffects->Children()) {
            if (auto* projectile = child->GetComponent<ProjectileEffect>()) {
                found.push_back(projectile);
            }
        }
        return found;
    }

    // An affectTarget of -1 means every target, and zero or more picks the target at that place.
    void FireProjectiles(int affectTarget, const std::string& aim = "Head") {
        Caster->Play(OneClip("InstantiateProjectileAsset",
                             {{"Template", "fxtest:FxBolt"}, {"affectTarget", affectTarget}, {"AimAt", aim}}, 0.0,
                             1.2));
    }

    Engine::PlayableDirector* Caster = nullptr;
    Engine::GameObject* CasterEffects = nullptr;
    std::vector<EffectTarget> Targets;
};

TEST_F(TargetedEffectClipsTest, OneProjectileATargetEachLandingItsOwnIndex) {
    for (float x : {6.0f, 8.0f, 10.0f}) {
        AddTarget(x);
    }
    FireProjectiles(-1);
    auto projectiles = Projectiles();
    ASSERT_EQ(projectiles.size(), 3u);
    // Bolts are expected in the order the targets were added, each carrying its target's place in
    // the list.
    for (int index = 0; index < 3; ++index) {
        EXPECT_EQ(projectiles[index]->Index(), index);
        EXPECT_EQ(projectiles[index]->Color(), CharacterColor::Blue);
    }

    RunFor(0.5, 1.0 / 30.0);
    // The third target stands at x = 10, so after half a second its bolt should be well on its way
    // but not there yet.
    glm::vec3 halfWay = projectiles[2]->_projectile->GetTransform().Position();
    EXPECT_GT(halfWay.x, 2.0f);
    EXPECT_LT(halfWay.x, 8.0f);
    RunFor(0.6, 1.0 / 30.0);
    EXPECT_EQ(Hits, (std::vector<int>{0, 1, 2}));  // each bolt's hit once, at its own target
    EXPECT_NEAR(projectiles[1]->_projectile->GetTransform().Position().x, 8.0f, 1e-3f);
    EXPECT_NEAR(projectiles[1]->_projectile->GetTransform().Position().y, 2.0f, 1e-3f);  // at the head
}

TEST_F(TargetedEffectClipsTest, WhichTargetsGetAProjectile) {
    struct Case {
        int Targets;
        int AffectTarget;
        std::vector<int> Indices;
    };
    // A lone target gives index -1 rather than 0. With two targets, 1 picks the second and 2 is
    // past the end, so nothing is launched; -2 and an empty list launch nothing either.
    for (const Case& test : {Case{1, -1, {-1}}, Case{2, 1, {1}}, Case{2, 2, {}}, Case{3, -2, {}}, Case{0, -1, {}}}) {
        Targets.clear();
        for (int made = 0; made < test.Targets; ++made) {
            AddTarget(4.0f + static_cast<float>(made));
        }
        FireProjectiles(test.AffectTarget);
        std::vector<int> indices;
        for (auto* projectile : Projectiles()) {
            indices.push_back(projectile->Index());
        }
        EXPECT_EQ(indices, test.Indices) << test.Targets << " targets, affectTarget " << test.AffectTarget;
        // Stopping and running a frame clears this case's bolts from the caster, or the next case
        // would count them too.
        Caster->Stop();
        RunFrames(1);
    }
}

/// A result whose target views are given, with holes where a combatant has no figure.
class GivenTargets final : public AbilityResultBase {
public:
    explicit GivenTargets(std::vector<TargetView*> targets) : _targets(std::move(targets)) {}
    // No attacker and no selected target are offered, so the list of targets is all a clip can
    // work from.
    TargetView* AttackerView() const override { return nullptr; }
    TargetView* SelectedTargetView() const override { return nullptr; }
    // Null entries are handed on as they are, because an entry's position is its index.
    std::vector<TargetView*> TargetsViews() const override { return _targets; }

private:
    std::vector<TargetView*> _targets;
};

TEST_F(TargetedEffectClipsTest, ABoltCarriesItsTargetsPlaceInTheResultWhenAnotherTargetHasNoFigure) {
    // Without the fixture's finder the targets have to be found through the figure and its ability
    // result.
    SetEffectCasterFinder({});  // the caster is a real figure with an ability result attached
    struct Case {
        std::vector<bool> HasFigure;
        std::vector<int> Indices;
    };
    // The holes still count: {true, false, true} launches 0 and 2, not 0 and 1. In {false, true}
    // only one bolt flies but it keeps index 1, so -1 depends on the list having one entry, not on
    // there being one figure.
    for (const Case& test : {Case{{true, false, true}, {0, 2}}, Case{{false, true}, {1}}, Case{{true}, {-1}}}) {
        Testing::Figure caster = Testing::MakeFigure(*GameWorld, "Hero");
        caster.View->Initialize();
        std::vector<TargetView*> views;
        for (bool hasFigure : test.HasFigure) {
            auto& stand = GameWorld->CreateObject("Enemy");
            // views.size() includes the null entries, so places 0, 1 and 2 stand at x = 6, 8 and
            // 10 whether or not they have a figure.
            stand.GetTransform().LocalPosition = {6.0f + 2.0f * static_cast<float>(views.size()), 0.0f, 0.0f};
            views.push_back(hasFigure ? &stand.AddComponent<PreviewCharacterView>() : nullptr);
        }
        caster.View->SetAbilityResult(std::make_shared<GivenTargets>(views));
        auto& director = *caster.View->GetGameObject().GetComponent<Engine::PlayableDirector>();
        director.WrapMode = Engine::DirectorWrapMode::Hold;
        // All cases share one list, so the last case's hits must go before this one's are
        // compared.
        Hits.clear();
        director.Play(OneClip("InstantiateProjectileAsset",
                              {{"Template", "fxtest:FxBolt"}, {"affectTarget", -1}, {"AimAt", "Feet"}}, 0.0, 1.2));
        std::vector<int> indices;
        // Projectiles() searches the fixture's caster, so the bolts of this figure are collected
        // from its own effects object.
        for (auto* child : caster.Effects->GetGameObject().Children()) {
            if (auto* projectile = child->GetComponent<ProjectileEffect>()) {
                indices.push_back(projectile->Index());
            }
        }
        EXPECT_EQ(indices, test.Indices) << test.HasFigure.size() << " targets";
        RunFor(1.1, 0.05);
        EXPECT_EQ(Hits, test.Indices) << "each hit shows its own target's damage";
        GameWorld->Destroy(caster.View->GetGameObject());
        RunFrames(1);
    }
}

TEST_F(TargetedEffectClipsTest, ASecondCastReusesThePooledProjectiles) {
    // With a pool under the template's name the bolts are taken from it and handed back, which the
    // idle count makes visible.
    Pools->AddPool<Engine::Component>(Template("FxBolt"), "FxBolt");
    AddTarget(6.0f);
    AddTarget(8.0f);
    FireProjectiles(-1);
    auto first = Projectiles();
    ASSERT_EQ(first.size(), 2u);
    // Runs past the 1.2 given to the clip, so both bolts have landed before the director is
    // stopped.
    RunFor(1.3, 0.05);
    Caster->Stop();
    RunFrames(1);
    EXPECT_TRUE(Projectiles().empty());
    EXPECT_EQ(Pools->FindPool<Engine::Component>("FxBolt")->IdleCount(), 2);

    Hits.clear();
    FireProjectiles(-1);
    auto second = Projectiles();
    ASSERT_EQ(second.size(), 2u);
    // Addresses are compared, so these must be the very same components. Either order will do, as
    // the order in which the pool hands them out does not matter here.
    EXPECT_TRUE((second[0] == first[0] || second[0] == first[1]) && (second[1] == first[0] || second[1] == first[1]));
    RunFor(1.1, 0.05);
    EXPECT_EQ(Hits.size(), 2u);  // the reused bolts land their hits again
}

TEST_F(TargetedEffectClipsTest, ATargetDestroyedInFlightStillEndsTheAbilityCleanly) {
    Pools->AddPool<Engine::Component>(Template("FxBolt"), "FxBolt");
    AddTarget(6.0f);
    auto doomed = AddTarget(8.0f);
    FireProjectiles(-1);
    // Stops while the bolts are still in the air.
    RunFor(0.3, 0.05);
    // The head the bolt is aiming at is a child of this root and goes with it.
    GameWorld->Destroy(*doomed.Root);
    RunFor(1.0, 0.05);
    EXPECT_EQ(Hits, (std::vector<int>{0, 1}));  // the bolt still lands where its target stood
    Caster->Stop();
    RunFrames(1);
    // Both bolts are back, including the one that lost its target; a missing one would be a leak
    // from the pool.
    EXPECT_EQ(Pools->FindPool<Engine::Component>("FxBolt")->IdleCount(), 2);
}

TEST_F(TargetedEffectClipsTest, TargetAnchoredEffectsGoUnderEachTargetWithTheirControls) {
    AddTarget(6.0f);
    AddTarget(8.0f);
    Caster->Play(OneClip("InstantiateEffectAsset", {{"Template", "fxtest:FxSpark"}, {"UseTargetAnchor", true}}));
    for (const auto& target : Targets) {
        // Checked straight after Play, before any frame has run, so the instances are made when
        // playback starts.
        ASSERT_EQ(target.EffectParent->Children().size(), 1u);
    }
    // Each instance's particles follow the caster's clip: 0.3 s into it.
    RunFor(0.5, 0.05);
    auto* burst = Targets[1].EffectParent->Children().front()->GetComponentInChildren<Engine::ParticleSystem>(true);
    ASSERT_NE(burst, nullptr);
    // The tolerance is one 0.05 s frame plus a little for rounding.
    EXPECT_NEAR(burst->Time(), 0.3, 0.051);
}

TEST_F(TargetedEffectClipsTest, WithoutACharacterViewOnlyTargetAnchoredClipsStayEmpty) {
    AddTarget(6.0f);
    // This director is not the fixture's caster, so the finder returns nothing for it.
    auto& stranger = MakeDirector("Stranger");
    auto& anchor = GameWorld->CreateObject("Anchor");
    // The second clip's Parent names this same key, and the director resolves it to the anchor
    // object.
    stranger.SetReferenceValue("anchor", &anchor);
    stranger.Play(OneClip("InstantiateEffectAsset", {{"Template", "fxtest:FxSpark"}, {"UseTargetAnchor", true}}));
    EXPECT_TRUE(Targets[0].EffectParent->Children().empty());
    stranger.Stop();
    stranger.Play(OneClip("InstantiateEffectAsset", {{"Template", "fxtest:FxSpark"}, {"Parent", {{"Key", "anchor"}}}}));
    EXPECT_EQ(anchor.Children().size(), 1u);  // a plain parent needs no view
}

}  // namespace
}  // namespace Zentor::Tidereach::Game
