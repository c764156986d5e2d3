// A combatant's figure and bar on the packed combat screen, loaded from a written figure bundle.
#include "combat/presentation/CharacterPresentation.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "combat/ui/CombatUiFixture.h"
#include "combat/ui/DetailsDialog.h"
#include "engine/animation/AnimationClip.h"
#include "presentation/characters/CharacterAssetLoaders.h"
#include "presentation/characters/FigureFixture.h"
#include "presentation/characters/WrittenBundles.h"

namespace Zentor::Tidereach::Game::Testing {
namespace {

// Runs a CharacterPresentation on the real combat screen with a small figure bundle written by the
// test. SetUp puts the animator controller, the bundle and the two loader services in place before
// the screen opens; Hero() then loads a figure from them. Tests call the presentation and read the
// outcome from the animator's state, the health bar and the floating texts, mostly after Driver
// has stepped a frame. The loaders sit in global service locators, so TearDown has to take them
// out again.
class CharacterPresentationTest : public CombatUiFixture {
protected:
    void SetUp() override {
        CombatUiFixture::SetUp();
        Bundles = std::make_unique<WrittenBundles>();
        Engine::AnimationLibrary::Shared().Add(std::make_shared<Engine::AnimatorController>(FigureController()));
        // Hero() loads "Hero_A" from this bundle: the bundle's name is the id in small letters
        // with 3d behind it.
        Bundles->Add("hero_a3d", [](auto& writer) {
            writer.AddTemplate("ID_Character_Visual", FigureNodes("CharacterView", "TestFigure"));
        });
        Loader = std::make_shared<CharacterViewLoader>();
        Commons::ServiceLocator<CharacterViewLoader>::SetService(Loader);
        Icons = std::make_shared<StatusEffectsIconLoader>();
        Commons::ServiceLocator<IStatusEffectsIconLoader>::SetService(Icons);
        Screen = &OpenScreen();
    }
    void TearDown() override {
        // The locators outlive the test. Cleared first, they cannot hand the next test a loader
        // whose bundles are already gone.
        Commons::ServiceLocator<IStatusEffectsIconLoader>::SetService(nullptr);
        Commons::ServiceLocator<CharacterViewLoader>::SetService(nullptr);
        Bundles.reset();
        CombatUiFixture::TearDown();
    }

    /// A hero on the screen at full health.
    std::unique_ptr<CharacterPresentation> Hero() {
        auto hero = std::make_unique<CharacterPresentation>();
        hero->Load("Hero_A");
        // Only the maximum is given, and the bar must read full from that alone; the first test
        // expects a current health of 100.
        hero->SetMaxHealth(100.0, false);
        return hero;
    }

    // Not a plain read: a frame passes first, so that a trigger set just before has been taken up
    // by the animator.
    std::string State(CharacterPresentation& hero) {
        Driver->Step();
        return std::string(hero.View()->GetAnimator()->CurrentState(0).Name);
    }

    /// The texts floating over the figures now.
    std::vector<std::string> Texts() {
        // Collects from the whole world, not from one hero, so texts of an earlier hero must be
        // gone before the next is checked.
        std::vector<std::string> shown;
        for (auto* text : GameWorld->FindObjectsOfType<CombatText>()) {
            shown.push_back(text->Text()->Text);
        }
        return shown;
    }

    std::unique_ptr<WrittenBundles> Bundles;
    std::shared_ptr<CharacterViewLoader> Loader;
    std::shared_ptr<StatusEffectsIconLoader> Icons;
    // Borrowed from the fixture's world and not to be used once the base TearDown has run.
    CombatScreen* Screen = nullptr;
};

TEST_F(CharacterPresentationTest, AFigureComesWithItsBarUnderTheScreensAnchor) {
    auto hero = Hero();
    hero->Load("Hero_A");  // a second load changes nothing
    ASSERT_NE(hero->View(), nullptr);
    ASSERT_NE(hero->HealthBar(), nullptr);
    EXPECT_EQ(hero->HealthBar()->GetGameObject().Parent(), &Screen->HealthBarsAnchor()->GetGameObject());
    EXPECT_FLOAT_EQ(hero->HealthBar()->CurrentHealth(), 100.0f);
    // One view after two loads: the second call has not put another figure on the screen.
    EXPECT_EQ(GameWorld->FindObjectsOfType<CharacterView>().size(), 1U);

    int selected = 0;
    hero->Selected.Subscribe(*hero, [&](CharacterPresentation&) { ++selected; });
    // Raised on the view as a tap would be; the presentation must pass it on once under its own
    // event.
    hero->View()->Selected.Raise(*hero->View());
    EXPECT_EQ(selected, 1);

    // Kept because the bar has to be looked at after Terminate, when it must no longer show.
    auto* bar = hero->HealthBar();
    hero->Terminate();
    // A second call must do nothing. The step after it lets the removal of the figure take effect
    // before the world is searched.
    hero->Terminate();
    Driver->Step();
    EXPECT_TRUE(GameWorld->FindObjectsOfType<CharacterView>().empty());
    EXPECT_FALSE(bar->GetGameObject().IsActiveInHierarchy());
    // Everything else is harmless on a figure that is gone.
    hero->PlayHurtAnimation();
    hero->ShowBuff("burn", 2);
    int completed = 0;
    // The callback must still come, exactly once, even with no figure to play on; a caller waiting
    // for the ability to end would otherwise wait for ever.
    hero->PlayAbility(1, [&] { ++completed; });
    EXPECT_EQ(completed, 1);
}

TEST_F(CharacterPresentationTest, DamageAndHealingPlayTheirTriggersAndShowTheirNumbers) {
    struct Case {
        double Value;
        bool Alive;
        double HealthBefore;
        const char* State;
        std::vector<std::string> Texts;
    };
    // Negative values are damage, positive ones healing, and the text shows the amount without its
    // sign. What a heal plays depends on the health before it: 30 on top of 40 stays in Idle and
    // shows "30", while 30 on top of 0 is a revival and shows no number.
    const Case cases[] = {
        {-12.0, true, 100.0, "Hurt", {"12"}},
        {-12.0, false, 100.0, "Death", {"12"}},
        {30.0, true, 40.0, "Idle", {"30"}},
        {30.0, true, 0.0, "Revive", {}},
    };
    for (const auto& row : cases) {
        auto hero = Hero();
        // Set before the blow, because the presentation tells a heal from a revival by the health
        // it already shows.
        hero->SetHealth(row.HealthBefore, false);
        hero->TakeDamage(row.Value, row.Alive, "");
        EXPECT_EQ(State(*hero), row.State) << row.Value << " " << row.HealthBefore;
        EXPECT_EQ(Texts(), row.Texts) << row.Value << " " << row.HealthBefore;
        hero->Terminate();
        // Without these frames the next row would find this row's number among its own.
        Driver->Step(40);  // the texts float away and go back to their pool
    }
}

TEST_F(CharacterPresentationTest, AHeroRevivedAfterAWaveChangeGetsItsFigureAndBarBack) {
    auto hero = Hero();
    hero->SetHealth(0.0, false);
    hero->DisableCharacter();
    // Asking for the bar while the figure is switched off must not bring it up, or it would hang
    // over an empty place.
    hero->ShowHealthBar();
    EXPECT_FALSE(hero->IsVisible());
    EXPECT_FALSE(hero->HealthBar()->GetGameObject().IsActiveSelf());

    // A heal from zero is the revival, and it has to undo DisableCharacter by itself: figure
    // visible, bar alive, maximum still 100.
    hero->TakeDamage(45.0, true, "");
    EXPECT_TRUE(hero->IsVisible());
    // Fetched anew, since the bar from before the revival need not be the same object.
    ASSERT_NE(hero->HealthBar(), nullptr);
    EXPECT_TRUE(hero->HealthBar()->IsAlive());
    EXPECT_FLOAT_EQ(hero->HealthBar()->MaxBarSize(), 100.0f);
    hero->SetHealth(45.0, false);
    hero->ShowHealthBar();
    EXPECT_TRUE(hero->HealthBar()->GetGameObject().IsActiveSelf());
    EXPECT_FLOAT_EQ(hero->HealthBar()->CurrentHealth(), 45.0f);
    EXPECT_EQ(State(*hero), "Revive");
}

TEST_F(CharacterPresentationTest, BuffsShowTheirIconsAndTheFiguresLook) {
    auto hero = Hero();
    auto& bar = *hero->HealthBar();
    // None of these three may put an icon on the bar, and removing one that was never shown must
    // pass quietly.
    hero->ShowBuff("", 2);
    hero->ShowBuff("None", 2);
    hero->ShowBuff("taunt", 2);
    EXPECT_TRUE(bar.Buffs().empty());
    hero->RemoveBuff("taunt");

    hero->ShowBuff("burn", 3);
    ASSERT_TRUE(bar.Buffs().contains("burn"));
    EXPECT_NE(bar.Buffs().at("burn")->Icon()->Picture, nullptr);

    // Stun comes and goes while burn is still on: it has a look as well as an icon, and removing
    // it must end both.
    hero->ShowBuff("stun", 1);
    EXPECT_TRUE(hero->View()->GetAnimator()->GetBool("KeepIncapacitatedBool"));
    hero->RemoveBuff("stun");
    EXPECT_FALSE(hero->View()->GetAnimator()->GetBool("KeepIncapacitatedBool"));
    EXPECT_FALSE(bar.Buffs().contains("stun"));
    hero->RemoveBuff("burn");
    EXPECT_TRUE(bar.Buffs().empty());
}

TEST_F(CharacterPresentationTest, TheDesignDatasOwnNamesForSleepTakeItsLook) {
    auto hero = Hero();
    auto* animator = hero->View()->GetAnimator();
    // Each name goes through on its own and is removed before the next, so the bool is seen to
    // rise and fall three times. A name missing from the mapping would still get its icon but
    // leave the figure standing in Idle.
    for (const char* sleep : {"sleep", "lullaby", "drowse"}) {
        SCOPED_TRACE(sleep);
        hero->ShowBuff(sleep, 2);
        EXPECT_TRUE(animator->GetBool("KeepIncapacitatedBool"));
        // The icon is filed under the name that was passed in, not under a common one for sleep,
        // so removal has to use that same name.
        EXPECT_TRUE(hero->HealthBar()->Buffs().contains(sleep));
        hero->RemoveBuff(sleep);
        EXPECT_FALSE(animator->GetBool("KeepIncapacitatedBool"));
    }
    // A hide step's effect is "veil": an icon like any other (the real figures' look is in the presentation suite).
    hero->ShowBuff("veil", 2);
    EXPECT_TRUE(hero->HealthBar()->Buffs().contains("veil"));
    hero->RemoveBuff("veil");
    EXPECT_FALSE(hero->HealthBar()->Buffs().contains("veil"));
}

TEST_F(CharacterPresentationTest, DetailsOpenOnlyWhileThePlayerPlaysByHand) {
    auto hero = Hero();
    GlobalState->AutoCombatModel = std::make_shared<AutoCombatModel>(PlayerInputMode::Auto, AiBehaviour::Normal);
    hero->ShowDetails(People.Add("A", CombatantType::Player));
    EXPECT_EQ(Service->GetById("DetailsDialog"), nullptr);
    // Changed on the same model with the hero left as it is: the mode has to be looked up at each
    // call, not remembered from loading.
    GlobalState->AutoCombatModel->SetInputMode(PlayerInputMode::Manual);
    hero->ShowDetails(People["A"]);
    // The cast gives null both for no dialog and for one of another type, so the check below
    // covers the two.
    auto* dialog = dynamic_cast<DetailsDialog*>(Service->GetById("DetailsDialog"));
    ASSERT_NE(dialog, nullptr);
    // Compares addresses: the dialog must follow the combatant itself, not a copy.
    EXPECT_EQ(dialog->Combatant(), &People["A"]);
}

}  // namespace
}  // namespace Zentor::Tidereach::Game::Testing
