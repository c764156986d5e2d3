// The battle's figures, effects, camera and rooms as this build packs them, loaded the way the game loads them (the
// hero asset loaders over the bundle service, the battle's clock registry, the hub and the effect pools), with the
// figures standing on the battle rig in a room. Every timeline of every character plays to its end without an error,
// fires its cues in the same order at any frame rate and combat speed, and leaves the figure at rest; effects come
// back to their pools; taps and holds on a figure reach its view; the camera answers the timelines' cues. A sheet of
// every hero in the middle of an ability is drawn for a person to look at.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include <boost/json.hpp>
#include <glm/gtc/quaternion.hpp>

#include "combat/environments/BattleContentFixture.h"
#include "combat/environments/EnvironmentPresentation.h"
#include "engine/animation/AnimationAssets.h"
#include "engine/animation/Animator.h"
#include "engine/animation/PlayableDirector.h"
#include "engine/animation/TimelineAsset.h"
#include "engine/assets/AssetRef.h"
#include "engine/drawing/MeshRenderer.h"
#include "engine/render/Shader.h"
#include "engine/render/Texture.h"
#include "engine/scene/Collider.h"
#include "engine/scene/SceneCamera.h"
#include "foundation/modules/ServiceLocator.h"
#include "presentation/abilities/AbilityResultBase.h"
#include "presentation/bundles/AssetBundleService.h"
#include "presentation/bundles/GameResourcesLoaders.h"
#include "presentation/camera/CameraFollow.h"
#include "presentation/camera/CameraMessages.h"
#include "presentation/characters/CharacterAssetLoaders.h"
#include "presentation/characters/CharacterView.h"
#include "presentation/clocks/ClockRegistry.h"
#include "presentation/cues/CueMessages.h"
#include "presentation/timelines/TimelineChooser.h"
#include "presentation/timelines/TimelineTestKit.h"
#include "shell/cameras/MainCamera.h"
#include "shell/input/CharacterInputEventHandler.h"
#include "shell/logging/Log.h"
#include "shell/messaging/MessengerService.h"
#include "shell/pools/SceneObjectPoolService.h"

namespace Zentor::Tidereach::Game::Testing {
namespace {

/// An ability's result as the directors hand it over: aimed at the first target, changing all of them.
class StagedResult final : public AbilityResultBase {
public:
    StagedResult(TargetView* attacker, std::vector<Engine::Handle<TargetView>> targets)
        : _attacker(attacker), _targets(std::move(targets)) {}

    TargetView* AttackerView() const override { return _attacker.Get(); }
    TargetView* SelectedTargetView() const override { return _targets.empty() ? nullptr : _targets.front().Get(); }
    std::vector<TargetView*> TargetsViews() const override {
        std::vector<TargetView*> views;
        for (const auto& target : _targets) {
            views.push_back(target.Get());
        }
        return views;
    }

private:
    Engine::Handle<TargetView> _attacker;
    std::vector<Engine::Handle<TargetView>> _targets;
};

/// What a figure plays: its attack (0), its abilities (1..), its landing and its short landing.
struct Play {
    std::string Name;
    int AbilityIndex = 0;
    bool Landing = false;
    bool ShortLanding = false;
};

struct Played {
    bool Completed = false;
    std::vector<std::string> Cues;
};

class PlayPresentationTest : public BattleContentFixture {
protected:
    void SetUp() override {
        BattleContentFixture::SetUp();
        Engine::InstallAnimationAssets(*Engine::Resources::Mounted());
        RouteReportedErrorsToLog();
        Log::SetObserver([this](LogLevel level, std::string_view line) {
            if (level == LogLevel::Error) {
                Errors.emplace_back(line);
            }
        });
        Hub = std::make_shared<MessengerService>();
        Commons::ServiceLocator<MessengerService>::SetService(Hub);
        RecordCues(*Hub, Cues);
        Pools = std::make_shared<SceneObjectPoolService>(*GameWorld);
        Commons::ServiceLocator<SceneObjectPoolService>::SetService(Pools);
        auto paths = std::make_shared<PackedBundlePaths>();
        auto factory = std::make_shared<EngineAssetBundleFactory>();
        Commons::ServiceLocator<IAssetBundleService>::SetService(std::make_shared<AssetBundleService>(
            std::make_shared<AssetBundleLoader>(paths, factory, std::vector<std::string>{"mainmanifest"})));
        RegisterCharacterAssetLoaders();
        Commons::ServiceLocator<IGameResourcesPropLoader>::SetService(std::make_shared<GameResourcesPropLoader>());
        // The battle's registry and its clock, as the combat scene holds them.
        auto& clocks = GameWorld->CreateObject("Clocks");
        auto& registry = clocks.AddComponent<ClockRegistry>();
        registry.AddClock(std::string(ClockRegistry::COMBAT_CLOCK));
        ClockRegistry::SetInstance(&registry);
        Clock = ClockRegistry::TryGetCombatClock();
        ASSERT_NE(Clock, nullptr);

        StageBattleRig();
        Await(Environment.LoadAsync({"marsh"}, "marsh"));
    }

    void TearDown() override {
        ClockRegistry::SetInstance(nullptr);
        Log::SetObserver({});
        GameWorld->Destroy(*Rig);
        GameWorld->RunFrame(0.0, false);
        Commons::ServiceLocator<CharacterViewLoader>::SetService(nullptr);
        Commons::ServiceLocator<CharacterIconLoader>::SetService(nullptr);
        Commons::ServiceLocator<ICharacterIconLoader>::SetService(nullptr);
        Commons::ServiceLocator<CharacterAvatarIconLoader>::SetService(nullptr);
        Commons::ServiceLocator<AbilityIconsLoader>::SetService(nullptr);
        Commons::ServiceLocator<IGameResourcesPropLoader>::SetService(nullptr);
        if (auto* bundles = Commons::ServiceLocator<IAssetBundleService>::TryService()) {
            bundles->UnloadAllBundles(true);
        }
        Commons::ServiceLocator<IAssetBundleService>::SetService(nullptr);
        Commons::ServiceLocator<SceneObjectPoolService>::SetService(nullptr);
        Pools.reset();
        Commons::ServiceLocator<MessengerService>::SetService(nullptr);
        BattleContentFixture::TearDown();
        Engine::AnimationLibrary::Shared().Clear();
    }

    /// The character's figure, loaded by the game's loader onto a stand of the rig.
    CharacterView& Stand(const std::string& assetId, Engine::GameObject& slot) {
        auto* view = Commons::ServiceLocator<CharacterViewLoader>::Service().Load(assetId, &slot, false);
        EXPECT_NE(view, nullptr) << assetId;
        return *view;
    }

    /// Three enemies on their stands, as targets.
    std::vector<Engine::Handle<TargetView>> StandEnemies() {
        std::vector<Engine::Handle<TargetView>> targets;
        const char* enemies[] = {"saltcrab", "sailor", "gullwing"};
        for (std::size_t slot = 0; slot < 3; ++slot) {
            targets.emplace_back(&Stand(enemies[slot], *Settings->EnemySpawnPoints.SpawnPoints[slot]));
        }
        return targets;
    }

    static std::vector<Play> PlaysOf(CharacterView& view) {
        auto& chooser = *view.Components().TimelineChooser;
        std::vector<Play> plays;
        if (auto attack = chooser.AttackTimeline()) {
            plays.push_back({attack->Name(), 0});
        }
        auto abilities = chooser.AbilityTimelines();
        for (std::size_t index = 0; index < abilities.size(); ++index) {
            EXPECT_TRUE(abilities[index]) << "ability " << index + 1 << " of " << view.GetGameObject().Name;
            if (abilities[index]) {
                plays.push_back({abilities[index]->Name(), static_cast<int>(index) + 1});
            }
        }
        if (auto landing = chooser.LandingTimeline()) {
            plays.push_back({landing->Name(), 0, true, false});
        }
        if (auto landing = chooser.ShortLandingTimeline()) {
            plays.push_back({landing->Name(), 0, true, true});
        }
        return plays;
    }

    /// Plays one timeline on the figure at that frame rate and combat speed, and lets the figure settle after it.
    Played Cast(CharacterView& view, const Play& play, const std::vector<Engine::Handle<TargetView>>& targets,
                double step, double speed) {
        Clock->Scale = speed;
        Cues.clear();
        bool done = false;
        auto completed = [&done] { done = true; };
        view.SetAbilityResult(std::make_shared<StagedResult>(&view, targets));
        if (play.Landing) {
            auto starts = Environment.GetStartLocators();
            auto ends = Environment.GetEndLocators();
            view.SetLandingSkillPositions(starts.front()->GetTransform().Position(),
                                          ends.front()->GetTransform().Position());
            view.PlayLandingSkill(completed, play.ShortLanding);
        } else {
            view.PlayAbilityTimelineAsync(play.AbilityIndex, completed);
        }
        for (double passed = 0.0; !done && passed < 20.0; passed += step) {
            GameWorld->RunFrame(step, false);
        }
        for (double passed = 0.0; passed < 0.6; passed += step) {
            GameWorld->RunFrame(step, false);
        }
        Clock->Scale = 1.0;
        return {done, Cues};
    }

    /// Effect instances anywhere in the world, lent out or idle in their pools.
    int EffectInstances() const {
        int count = 0;
        for (auto* object : GameWorld->Objects()) {
            count += object->Name.starts_with("Fx") && object->Parent() != nullptr &&
                             !object->Parent()->Name.starts_with("Fx")
                         ? 1
                         : 0;
        }
        return count;
    }

    /// The first object of that name that is active in the world.
    Engine::GameObject* FindActive(std::string_view name) const {
        for (auto* object : GameWorld->Objects()) {
            if (object->Name == name && object->IsActiveInHierarchy()) {
                return object;
            }
        }
        return nullptr;
    }

    static void ExpectAtRest(const CharacterView& view, const std::string& what) {
        const auto& root = view.GetGameObject().GetTransform();
        EXPECT_LT(glm::length(root.LocalPosition), 0.02f) << what << ": back on its stand";
        EXPECT_GT(std::abs(glm::dot(root.LocalRotation, glm::quat(1.0f, 0.0f, 0.0f, 0.0f))), 0.999f)
            << what << ": facing as it stood";
        auto* reference = view.GetGameObject().FindChild("Model/Reference");
        ASSERT_NE(reference, nullptr);
        EXPECT_LT(glm::length(reference->GetTransform().LocalPosition), 0.02f) << what;
        if (auto* weapon = view.GetGameObject().FindChild("Model/Reference/Hips/Spine/ArmR/HandR/Weapon")) {
            EXPECT_TRUE(weapon->IsActiveSelf()) << what << ": the weapon is back in the hand";
        }
    }

    std::shared_ptr<MessengerService> Hub;
    std::shared_ptr<SceneObjectPoolService> Pools;
    Engine::NamedClock* Clock = nullptr;
    std::vector<std::string> Cues;
    std::vector<std::string> Errors;
};

TEST_F(PlayPresentationTest, EveryTimelineOfEveryCharacterPlaysThroughAtAnyFrameRateAndSpeedAndEndsAtRest) {
    auto targets = StandEnemies();
    std::vector<std::string> ids(StarterCharacters().begin(), StarterCharacters().end());
    for (const auto& id : ids) {
        SCOPED_TRACE(id);
        auto& view = Stand(id, *Settings->PlayerSpawnPoints.SpawnPoints[0]);
        auto* animator = view.GetAnimator();
        ASSERT_NE(animator, nullptr);
        EXPECT_TRUE(animator->Controller()) << "the loader installs the figure's own controller";
        EXPECT_EQ(animator->ClockName, ClockRegistry::COMBAT_CLOCK) << "bound to the battle's clock";
        GameWorld->RunFrame(1.0 / 30.0, false);
        for (const auto& play : PlaysOf(view)) {
            SCOPED_TRACE(play.Name);
            auto reference = Cast(view, play, targets, 1.0 / 30.0, 1.0);
            ASSERT_TRUE(reference.Completed);
            ExpectAtRest(view, play.Name);
            if (play.Landing) {
                EXPECT_NE(std::ranges::find(reference.Cues, "cue HeroesArrival"), reference.Cues.end());
            } else {
                EXPECT_FALSE(reference.Cues.empty()) << "every ability lands its blows or its effect by a cue";
            }
            // Every later cast takes its effects from the pools the first one filled.
            int effects = EffectInstances();
            for (double step : {1.0 / 30.0, 1.0 / 5.0}) {
                for (double speed : {1.0, 1.4, 1.8}) {
                    auto again = Cast(view, play, targets, step, speed);
                    EXPECT_TRUE(again.Completed) << step << " s frames at " << speed << "x";
                    EXPECT_EQ(again.Cues, reference.Cues) << step << " s frames at " << speed << "x";
                    ExpectAtRest(view, play.Name);
                }
            }
            EXPECT_EQ(EffectInstances(), effects) << "no cast after the first made a new effect";
        }
        GameWorld->Destroy(view.GetGameObject());
        GameWorld->RunFrame(1.0 / 30.0, false);
    }
    EXPECT_EQ(Errors, std::vector<std::string>{});
}

// An ability's effect on a real figure: the figure's effect manager made the pools, the first cast fills them, the
// second takes the same instances again, and an instance destroyed with its target never goes back.
TEST_F(PlayPresentationTest, ASecondCastReusesThePooledEffectsAndNeverPoolsADeadOne) {
    auto targets = StandEnemies();
    auto& hero = Stand("ishbel", *Settings->PlayerSpawnPoints.SpawnPoints[0]);
    auto* pool = Pools->FindPool<Engine::Component>("FxHitSpark");
    ASSERT_NE(pool, nullptr) << "the figure's effect manager registers its effects' pools";
    Engine::TimelineData data{.Name = "Test_SparkOnEveryTarget", .Duration = 1.2};
    Engine::TimelineClipData clip{.Type = "InstantiateEffectAsset", .Start = 0.1, .Duration = 0.8};
    clip.Settings = boost::json::object{{"Template", "Effects/FxHitSpark"}, {"UseTargetAnchor", true}};
    data.Tracks.push_back({.Type = "PlayableTrack", .Name = "Effects", .Clips = {clip}});
    auto timeline = std::make_shared<const Engine::TimelineAsset>(data);

    auto cast = [&](const std::function<void()>& midway) {
        hero.SetAbilityResult(std::make_shared<StagedResult>(&hero, targets));
        bool done = false;
        auto routine = hero.Components().TimelineChooser->PlayTimeline(timeline, [&done] { done = true; });
        std::vector<Engine::GameObject*> lent;
        for (int frame = 0; frame < 120 && !done; ++frame) {
            GameWorld->RunFrame(1.0 / 30.0, false);
            if (frame == 10) {
                for (const auto& target : targets) {
                    if (auto* view = target.Get(); view && !view->IsDestroyed()) {
                        for (auto* child : view->EffectParent()->Children()) {
                            lent.push_back(child);
                        }
                    }
                }
                if (midway) {
                    midway();
                }
            }
        }
        EXPECT_TRUE(done);
        GameWorld->RunFrame(1.0 / 30.0, false);
        return lent;
    };
    auto first = cast({});
    ASSERT_EQ(first.size(), 3U);
    EXPECT_EQ(pool->IdleCount(), 3);
    auto second = cast({});
    std::ranges::sort(first);
    std::ranges::sort(second);
    EXPECT_EQ(second, first) << "the same three instances, taken from the pool";
    EXPECT_EQ(pool->IdleCount(), 3);
    // The last target falls mid-cast and its figure goes, with the effect on it.
    cast([&] { GameWorld->Destroy(targets.back()->GetGameObject()); });
    EXPECT_EQ(pool->IdleCount(), 2) << "the destroyed instance is gone, not back in the pool";
    EXPECT_EQ(Errors, std::vector<std::string>{});
}

// A tap on a figure goes through the battle camera to the figure's own collider, below its input handler.
TEST_F(PlayPresentationTest, TheBattleCameraSeesEachFiguresColliderUnderItsInputHandler) {
    auto targets = StandEnemies();
    auto& hero = Stand("orla", *Settings->PlayerSpawnPoints.SpawnPoints[1]);
    GameWorld->RunFrame(1.0 / 30.0, false);
    auto& camera = *Settings->CombatCamera;
    std::vector<CharacterView*> views{&hero};
    for (const auto& target : targets) {
        views.push_back(dynamic_cast<CharacterView*>(target.Get()));
    }
    for (auto* view : views) {
        SCOPED_TRACE(view->GetGameObject().Name);
        auto* input = view->Components().CharacterInputEventHandler.Get();
        ASSERT_NE(input, nullptr);
        ASSERT_NE(view->Collider.Get(), nullptr);
        glm::vec3 chest = view->GetTransform().Position() + glm::vec3(0.0f, 1.4f, 0.0f);
        glm::vec2 screen = camera.Current().WorldToScreenPoint(chest, {1280.0f, 720.0f});
        auto hit = Engine::Raycast(*GameWorld, camera.Current().ScreenPointToRay(screen, {1280.0f, 720.0f}));
        ASSERT_TRUE(hit);
        bool belowHandler = false;
        for (auto* object = &hit->Target->GetGameObject(); object; object = object->Parent()) {
            belowHandler = belowHandler || object == &input->GetGameObject();
        }
        EXPECT_TRUE(belowHandler);
    }
    // The handler's click and hold become the view's events.
    int selected = 0;
    int held = 0;
    hero.Selected.Subscribe(hero, [&selected](CharacterView&) { ++selected; });
    hero.Hold.Subscribe(hero, [&held](CharacterView&) { ++held; });
    auto& input = *hero.Components().CharacterInputEventHandler;
    input.OnPressed(false);
    input.OnReleased();
    EXPECT_EQ(selected, 1);
    input.OnPressed(false);
    GameWorld->RunFrame(0.6, false);
    input.OnHeld();
    input.OnReleased();
    EXPECT_EQ(held, 1);
    EXPECT_EQ(selected, 1) << "a hold is no tap";
}

// The battle camera is the scene's main camera and keeps its width across window shapes: 36 degrees high on 16:9,
// more on a narrower or upright window.
TEST_F(PlayPresentationTest, TheBattleCameraKeepsItsWidthOnEveryWindowShape) {
    auto& camera = *Settings->CombatCamera;
    EXPECT_EQ(FindMainCamera(*GameWorld), &camera);
    auto target = camera.Settings.Target;
    struct Case {
        int Width;
        int Height;
        float Vertical;
    };
    for (Case row : {Case{1280, 720, 36.0f}, Case{960, 720, 46.85f}, Case{720, 1280, 91.5f}}) {
        camera.Settings.Target = std::make_shared<Engine::RenderTexture>(row.Width, row.Height);
        GameWorld->RunFrame(1.0 / 30.0, false);
        EXPECT_NEAR(camera.Settings.FieldOfView, row.Vertical, 0.05f) << row.Width << "x" << row.Height;
    }
    camera.Settings.Target = target;
    EXPECT_EQ(Errors, std::vector<std::string>{});
}

// The timelines' camera cues reach the rig: shakes and swings play on its animator and settle back; a follow eases
// the camera towards its target and back to the one neutral view.
TEST_F(PlayPresentationTest, TheRigAnswersCameraCuesAndComesBackToItsNeutralView) {
    auto& camera = Settings->CombatCamera->GetGameObject();
    auto* rig = camera.Parent()->Parent()->Parent();
    auto* animator = rig->GetComponent<Engine::Animator>();
    ASSERT_NE(animator, nullptr);
    ASSERT_TRUE(animator->Controller());
    GameWorld->RunFrame(1.0 / 30.0, false);
    glm::vec3 neutral = camera.GetTransform().Position();

    Hub->Publish(TriggerCameraShakeMessage(0.8f, 0.3f));
    GameWorld->RunFrame(1.0 / 30.0, false);
    GameWorld->RunFrame(1.0 / 30.0, false);
    EXPECT_FLOAT_EQ(animator->GetLayerWeight(1), 0.8f);
    EXPECT_GT(glm::distance(camera.GetTransform().Position(), neutral), 0.01f) << "shaking";
    Run(0.6);
    EXPECT_LT(glm::distance(camera.GetTransform().Position(), neutral), 1e-3f);

    Hub->Publish(TriggerCameraEventMessage(CameraEventType::CameraRightTrigger, 1.0f));
    Run(0.5);
    EXPECT_GT(glm::distance(camera.GetTransform().Position(), neutral), 0.2f) << "swung";
    Run(1.0);
    EXPECT_LT(glm::distance(camera.GetTransform().Position(), neutral), 1e-3f);

    auto& hero = Stand("kestrel", *Settings->PlayerSpawnPoints.SpawnPoints[0]);
    Hub->Publish(SetCameraFollowTargetMessage(Engine::Handle<Engine::GameObject>(hero.GetGameObject())));
    Run(0.8);
    glm::vec3 framed = camera.GetTransform().Position();
    EXPECT_GT(framed.z, neutral.z + 0.5f) << "closer to the line";
    EXPECT_NEAR(framed.x, neutral.x, 1e-3f) << "never sideways towards the target";
    Hub->Publish(SetCameraFollowTargetMessage(Engine::Handle<Engine::GameObject>()));
    Run(1.0);
    EXPECT_LT(glm::distance(camera.GetTransform().Position(), neutral), 1e-3f);
    EXPECT_EQ(Errors, std::vector<std::string>{});
}

// What a thrown harpoon and a burn's burst do besides their cues: the harpoon is a prop that flies from the hand to
// the target's chest, sticks there and is hauled back into the hand; the burst flares a light, heats its ember's rim
// as the ember rises, and lets its cinder go again.
TEST_F(PlayPresentationTest, AThrownHarpoonComesBackToTheHandAndABurnFlaresItsLightAndEmber) {
    auto targets = StandEnemies();
    auto find = [this](std::string_view name, std::string_view parent) -> Engine::GameObject* {
        for (auto* object : GameWorld->Objects()) {
            if (object->Name == name && object->IsActiveInHierarchy() && object->Parent() &&
                (parent.empty() || object->Parent()->Name == parent)) {
                return object;
            }
        }
        return nullptr;
    };
    auto cast = [&](CharacterView& view, int ability, double until) {
        view.SetAbilityResult(std::make_shared<StagedResult>(&view, targets));
        auto done = std::make_shared<bool>(false);
        view.PlayAbilityTimelineAsync(ability, [done] { *done = true; });
        Run(until);
        return done;
    };

    auto& quillon = Stand("quillon", *Settings->PlayerSpawnPoints.SpawnPoints[0]);
    Run(0.1);
    auto thrown = cast(quillon, 0, 0.8);
    Picture().SavePng(Engine::Testing::PictureFolder() / "hero-quillon-harpoon-strikes-1280x720.png");
    auto* harpoon = find("PropHarpoon", "Harpoon");
    ASSERT_NE(harpoon, nullptr) << "the harpoon is out of the hand";
    glm::vec3 struck = harpoon->GetTransform().Position();
    glm::vec3 foe = targets.front()->GetTransform().Position();
    EXPECT_LT(glm::distance(glm::vec2(struck.x, struck.z), glm::vec2(foe.x, foe.z)), 1.0f) << "at the target";
    EXPECT_GT(struck.y - foe.y, 1.0f) << "in its chest, not at its feet";
    auto* held = quillon.GetGameObject().FindChild("Model/Reference/Hips/Spine/ArmR/HandR/Weapon");
    ASSERT_NE(held, nullptr);
    EXPECT_FALSE(held->IsActiveSelf()) << "the hand is empty while it flies";
    Run(2.0);
    EXPECT_TRUE(*thrown);
    EXPECT_EQ(find("PropHarpoon", ""), nullptr) << "the prop goes when the haul ends";
    EXPECT_TRUE(held->IsActiveSelf());
    auto* node = quillon.GetGameObject().FindChild("HarpoonRest/Harpoon");
    ASSERT_NE(node, nullptr) << "the carrier is back where the timeline finds it";
    // Where the haul left it, at the hand as it caught it (the arm has come down since).
    EXPECT_LT(glm::distance(node->GetTransform().Position(), held->GetTransform().Position()), 1.0f)
        << "hauled back to the hand";

    auto& ishbel = Stand("ishbel", *Settings->PlayerSpawnPoints.SpawnPoints[1]);
    Run(0.1);
    auto burnt = cast(ishbel, 1, 1.2);  // the burst lands at 0.85
    auto* flare = find("Flare", "FxBurn");
    ASSERT_NE(flare, nullptr);
    auto* light = flare->GetComponent<Engine::SceneLight>();
    EXPECT_TRUE(light->IsEnabled());
    EXPECT_GT(light->Settings.Intensity, 1.0f);
    auto* burst = flare->Parent();
    auto* ember = burst->FindChild("Ember");
    ASSERT_NE(ember, nullptr);
    EXPECT_GT(ember->GetComponent<Engine::MeshRenderer>()->Surface->Properties.GetColor("_RimColor").r, 0.4f)
        << "the ember glows";
    EXPECT_GT(ember->GetTransform().Position().y, burst->FindChild("EmberFrom")->GetTransform().Position().y + 0.3f)
        << "and rises";
    EXPECT_NE(burst->FindChild("Ember/Cinder"), nullptr) << "carrying the cinder";
    Run(2.0);
    EXPECT_TRUE(*burnt);
    EXPECT_NE(burst->FindChild("Cinders/Cinder"), nullptr) << "the cinder is let go for the next burst";
    EXPECT_EQ(Errors, std::vector<std::string>{});
}

// What a photo studio asks of a figure by name: a tap makes it start, a hard spin makes it dizzy, both ending back at
// rest, and its idle number is taken. The battle's stun, the same trigger with the bool, still slumps the figure, and
// a second stun while slumped leaves nothing behind that could make it dizzy once it wakes.
TEST_F(PlayPresentationTest, FiguresAnswerAStudiosTapSpinAndIdleAndTheBattlesStunStaysASlump) {
    auto state = [](const Engine::Animator& animator) { return std::string(animator.CurrentState(0).Name); };
    auto atRest = [&](const Engine::Animator& animator) {
        return state(animator) == "Idle" || state(animator) == "Gesture";
    };
    for (const char* name : {"senna", "saltcrab"}) {
        auto& figure = Stand(name, *Settings->PlayerSpawnPoints.SpawnPoints[0]);
        auto& animator = *figure.GetAnimator();
        Run(0.3);
        animator.SetInteger("IdleIndex", 3);
        EXPECT_EQ(animator.GetInteger("IdleIndex"), 3) << name;
        for (auto [trigger, reaction] :
             {std::pair{"IdleStand_TouchTrigger", "Touch"}, std::pair{"IncapacitatedTrigger", "Dizzy"}}) {
            figure.TriggerAnimation(trigger);
            Run(0.2);
            EXPECT_EQ(state(animator), reaction) << name << ", " << trigger;
            Run(0.4);
            Picture().SavePng(Engine::Testing::PictureFolder() /
                              (std::string(name) + "-" + reaction + "-in-the-marsh-1280x720.png"));
            Run(2.6);
            EXPECT_TRUE(atRest(animator)) << name << " after " << trigger << ": " << state(animator);
        }
        figure.SetBoolOnAnimator("KeepIncapacitatedBool", true);
        figure.TriggerAnimation("IncapacitatedTrigger");
        Run(0.5);
        EXPECT_EQ(state(animator), "Incapacitated") << name;
        figure.TriggerAnimation("IncapacitatedTrigger");
        Run(0.5);
        figure.SetBoolOnAnimator("KeepIncapacitatedBool", false);
        for (int frame = 0; frame < 40; ++frame) {
            GameWorld->RunFrame(1.0 / 30.0, false);
            EXPECT_NE(state(animator), "Dizzy") << name << " woke up dizzy";
        }
        EXPECT_TRUE(atRest(animator)) << name << ": " << state(animator);
        GameWorld->Destroy(figure.GetGameObject());
        Run(0.1);
    }
    EXPECT_EQ(Errors, std::vector<std::string>{});
}

// Stealth on a real figure: its matcap parts take the stealth look, half their pixels left out, and come back solid;
// the drop shadow and effects drawn with other shaders are left as they are. A picture of a stealthed hero beside
// one who is not, for a person to look at.
TEST_F(PlayPresentationTest, AFigureInStealthTurnsSeeThroughAndBack) {
    auto& hero = Stand("senna", *Settings->PlayerSpawnPoints.SpawnPoints[0]);
    auto& other = Stand("senna", *Settings->PlayerSpawnPoints.SpawnPoints[1]);
    const auto& parts = hero.Components().SkinnedMeshRenderers;
    ASSERT_FALSE(parts.empty());
    std::map<const Engine::MeshRenderer*, std::string> before;
    for (auto* renderer : hero.GetGameObject().GetComponentsInChildren<Engine::MeshRenderer>(true)) {
        before[renderer] = renderer->Surface->GetShader()->Name();
    }
    int figureParts = 0;
    for (const auto& part : parts) {
        figureParts += part->Surface->GetShader()->Name() == CharacterView::CHARACTER_SHADER ? 1 : 0;
    }
    EXPECT_GT(figureParts, 0) << "the figure's parts draw with the figures' matcap";

    hero.SetStealth(0.5f);
    Run(0.2);
    Engine::Image picture = Picture();
    picture.SavePng(Engine::Testing::PictureFolder() / "hero-in-stealth-beside-one-not-1280x720.png");
    for (auto* renderer : hero.GetGameObject().GetComponentsInChildren<Engine::MeshRenderer>(true)) {
        const std::string& was = before[renderer];
        const auto& material = *renderer->Surface;
        if (was == CharacterView::CHARACTER_SHADER) {
            EXPECT_EQ(material.GetShader()->Name(), CharacterView::STEALTH_SHADER) << renderer->GetGameObject().Name;
            EXPECT_FLOAT_EQ(material.Properties.GetFloat("_Stealth"), 0.5f);
            EXPECT_EQ(material.State.Blend, Engine::BlendMode::Opaque)
                << "no blending: the parts still hide each other";
        } else {
            EXPECT_EQ(material.GetShader()->Name(), was) << renderer->GetGameObject().Name << " is left as it is";
        }
    }
    EXPECT_EQ(other.Components().SkinnedMeshRenderers.front()->Surface->GetShader()->Name(),
              CharacterView::CHARACTER_SHADER)
        << "a figure of the same kind keeps its look";

    hero.SetStealth(0.0f);
    for (auto* renderer : hero.GetGameObject().GetComponentsInChildren<Engine::MeshRenderer>(true)) {
        EXPECT_EQ(renderer->Surface->GetShader()->Name(), before[renderer]) << renderer->GetGameObject().Name;
    }
    EXPECT_FLOAT_EQ(parts.front()->Surface->Properties.GetFloat("_Stealth"), 0.0f);
    EXPECT_EQ(Errors, std::vector<std::string>{});
}

// The rooms' props: in the caverns the great crystal at the back answers the heroes' landing on the cave's own slow
// clock and, as its pulse dies away, sends the cue that the crystals by the line answer; in the ruins the brazier's
// embers stir each time the room comes into view.
TEST_F(PlayPresentationTest, TheCavernsLightRunsFromTheBackToTheLineAndTheRuinsEmbersStirWhenShown) {
    Environment.Hide();  // the marsh the fixture stands in
    Await(Environment.LoadAsync({"ruins", "caverns"}, "caverns"));
    Run(0.3);
    auto* back = FindActive("CrystalsBack");
    ASSERT_NE(back, nullptr);
    auto* crystal = back->GetComponent<Engine::Animator>();
    ASSERT_NE(crystal, nullptr);
    EXPECT_EQ(crystal->ClockName, "CavernsDeep") << "the great crystal keeps the cave's own time";
    EXPECT_DOUBLE_EQ(GameWorld->Clocks().Get("CavernsDeep").Scale, 0.7);
    auto* front = FindActive("CrystalsL")->FindChild("Light")->GetComponent<Engine::SceneLight>();
    const float frontAtRest = front->Settings.Intensity;

    Cues.clear();
    Hub->Publish(TriggerAnimationMessage("HeroesArrival"));
    Run(0.2);
    EXPECT_EQ(crystal->CurrentState().Name, "Pulse");
    Run(1.2);  // a pulse of 1.2 seconds, at the cave's pace
    EXPECT_EQ(std::ranges::count(Cues, "cue CrystalEcho"), 0) << "the slow pulse is not over yet";
    EXPECT_FLOAT_EQ(front->Settings.Intensity, frontAtRest) << "the crystals by the line wait for it";
    Run(0.6);
    EXPECT_EQ(std::ranges::count(Cues, "cue CrystalEcho"), 1) << "the echo goes out once, as the pulse ends";
    EXPECT_EQ(crystal->CurrentState().Name, "Rest");
    Run(0.2);
    EXPECT_GT(front->Settings.Intensity, frontAtRest + 1.0f) << "and the crystals by the line flare";
    Picture().SavePng(Engine::Testing::PictureFolder() / "room-caverns-crystal-echo-1280x720.png");

    Environment.SetRoom("ruins");
    Run(1.0);
    auto* embers = FindActive("Embers");
    ASSERT_NE(embers, nullptr);
    auto* glow = embers->FindChild("Glow")->GetComponent<Engine::SceneLight>();
    EXPECT_GT(glow->Settings.Intensity, 0.5f) << "the embers stir as the room comes into view";
    Run(2.0);
    auto* director = embers->GetComponent<Engine::PlayableDirector>();
    EXPECT_FALSE(director->IsPlaying()) << "and settle";
    Environment.SetRoom("caverns");
    Run(0.1);
    Environment.SetRoom("ruins");
    Run(1.0);
    EXPECT_TRUE(director->IsPlaying());
    EXPECT_GT(glow->Settings.Intensity, 0.5f) << "and stir again when it comes back";
    EXPECT_EQ(Errors, std::vector<std::string>{});
}

// Effects that take their look from elsewhere: the beam's halo has the ray's own shape in every frame, and a bolt's
// core glows along its caster's element ramp.
TEST_F(PlayPresentationTest, ABeamsHaloTakesTheRaysShapeAndABoltsCoreItsCastersElement) {
    auto targets = StandEnemies();
    auto& thessaly = Stand("thessaly", *Settings->PlayerSpawnPoints.SpawnPoints[0]);
    Run(0.1);
    thessaly.SetAbilityResult(std::make_shared<StagedResult>(&thessaly, targets));
    thessaly.PlayAbilityTimelineAsync(0, [] {});
    Run(1.0);  // the beam reaches its target at 0.85
    Picture().SavePng(Engine::Testing::PictureFolder() / "hero-thessaly-beam-halo-1280x720.png");
    auto* line = FindActive("Line");
    ASSERT_NE(line, nullptr);
    auto* halo = line->FindChild("Halo");
    ASSERT_NE(halo, nullptr);
    const auto& ray = line->GetComponent<Engine::MeshRenderer>()->GetMesh().Vertices();
    const auto& glow = halo->GetComponent<Engine::MeshRenderer>()->GetMesh().Vertices();
    ASSERT_FALSE(ray.empty());
    ASSERT_EQ(glow.size(), ray.size());
    EXPECT_EQ(glow.front().Position, ray.front().Position);
    EXPECT_EQ(glow.back().Position, ray.back().Position);
    Run(2.0);
    GameWorld->Destroy(thessaly.GetGameObject());

    auto& nacre = Stand("nacre", *Settings->PlayerSpawnPoints.SpawnPoints[0]);
    nacre.SetColor(CharacterColor::Blue);
    Run(0.1);
    nacre.SetAbilityResult(std::make_shared<StagedResult>(&nacre, targets));
    nacre.PlayAbilityTimelineAsync(0, [] {});
    Run(0.8);  // in flight
    Picture().SavePng(Engine::Testing::PictureFolder() / "hero-nacre-tide-bolt-1280x720.png");
    auto* bolt = FindActive("FxTideBolt");
    ASSERT_NE(bolt, nullptr);
    const auto& core = bolt->FindChild("Bolt/Core")->GetComponent<Engine::MeshRenderer>()->Surface->Properties;
    EXPECT_FLOAT_EQ(core.GetFloat("_GradientMap"), 1.0f);
    EXPECT_EQ(core.GetTexture("_Gradient"), Engine::ResolveAsset<Engine::Texture>("Effects/Pictures/GradientBlue"));
    Run(2.0);
    EXPECT_EQ(Errors, std::vector<std::string>{});
}

// Each hero in the middle of its first ability against three enemies in the marsh, through the battle camera: a
// sheet of the eight for a person to look at.
TEST_F(PlayPresentationTest, DrawsEveryHeroInTheMiddleOfAnAbility) {
    auto targets = StandEnemies();
    const std::vector<std::string> heroes(StarterCharacters().begin(), StarterCharacters().begin() + 8);
    Engine::Image sheet(2560, 720);
    for (std::size_t index = 0; index < heroes.size(); ++index) {
        auto& hero = Stand(heroes[index], *Settings->PlayerSpawnPoints.SpawnPoints[0]);
        Run(0.3);
        auto timeline = hero.Components().TimelineChooser->AbilityTimelines().front();
        ASSERT_TRUE(timeline) << heroes[index];
        hero.SetAbilityResult(std::make_shared<StagedResult>(&hero, targets));
        bool done = false;
        hero.PlayAbilityTimelineAsync(1, [&done] { done = true; });
        Run(timeline->Duration() / 2.0);
        Engine::Image picture = Picture();
        picture.SavePng(Engine::Testing::PictureFolder() / ("hero-" + heroes[index] + "-mid-ability-1280x720.png"));
        int left = static_cast<int>(index % 4) * 640;
        int top = static_cast<int>(index / 4) * 360;
        for (int y = 0; y < 360; ++y) {
            for (int x = 0; x < 640; ++x) {
                sheet.Set(left + x, top + y, picture.At(x * 2, y * 2));
            }
        }
        Run(timeline->Duration());
        EXPECT_TRUE(done) << heroes[index];
        GameWorld->Destroy(hero.GetGameObject());
        Run(0.1);
    }
    sheet.SavePng(Engine::Testing::PictureFolder() / "heroes-mid-ability-sheet-2560x720.png");
    EXPECT_EQ(Errors, std::vector<std::string>{});
}

}  // namespace
}  // namespace Zentor::Tidereach::Game::Testing
