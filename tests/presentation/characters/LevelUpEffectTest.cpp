/*
 * Follows the star-up stage of a level-up effect from activation through two kinds of level-up.
 * The director is wired into the effect by field name while the stage is inactive, so the
 * reference is in place before activation, which is expected to hide the star-up object.
 */
#include "presentation/characters/LevelUpEffect.h"

#include <gtest/gtest.h>

#include "engine/core/World.h"

namespace Zentor::Tidereach::Game {
namespace {

TEST(LevelUpEffectTest, TheStarUpStageStaysHiddenUntilAStarIsGained) {
    Engine::World world;
    auto& stage = world.CreateObject("Stage");
    stage.SetActive(false);
    auto& effect = stage.AddComponent<LevelUpEffect>();
    auto& starUp = world.CreateObject("StarUp", &stage).AddComponent<Engine::PlayableDirector>();
    starUp.PlayOnAwake = false;
    Engine::Fields<LevelUpEffect> fields;
    LevelUpEffect::Describe(fields);
    for (auto& field : fields.All()) {
        if (field.Name == "_starUpDirector") {
            Engine::ObjectReference reference;
            reference.Object = starUp.GetGameObject();
            field.Set(effect, Engine::FieldValue(reference));
        }
    }
    stage.SetActive(true);
    EXPECT_FALSE(starUp.GetGameObject().IsActiveSelf());
    // An ascension must leave the star-up object hidden; without this step the test would also
    // pass if each level-up showed it.
    effect.LevelUp(LevelUpEffect::Type::Ascend);
    EXPECT_FALSE(starUp.GetGameObject().IsActiveSelf());
    effect.LevelUp(LevelUpEffect::Type::StarUp);
    EXPECT_TRUE(starUp.GetGameObject().IsActiveSelf());
}

}  // namespace
}  // namespace Zentor::Tidereach::Game
