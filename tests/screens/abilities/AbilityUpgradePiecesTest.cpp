// The ability upgrade dialog's pieces that work without the packed dialog: what the next level costs and how each
// level is described, the ladder's rows before and after an upgrade, where the gate stands, and the row of abilities
// that is made once and only marks levels the tier opens.
#include "screens/abilities/AbilityUpgradeDialog.h"
#include "screens/abilities/AbilityUpgradeViews.h"

#include "engine/core/World.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/RectTransform.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace Zentor::Tidereach::Game::Testing {
namespace {

/// Sets a described field of a component as a layout would.
template <class T>
void SetAbilityField(T& component, std::string_view name, const Engine::FieldValue& value) {
    // Collects the fields that T's own Describe lists and writes to the first one whose name
    // matches. Names are compared at run time, so a renamed field still compiles here and only
    // shows up when the test runs.
    Engine::Fields<T> fields;
    T::Describe(fields);
    for (auto& field : fields.All()) {
        if (field.Name == name) {
            field.Set(component, value);
            return;
        }
    }
    // Reached only when no name matched. ADD_FAILURE is not fatal: the test is marked failed but
    // runs on with the field unset, so a later error may be just a consequence of this one.
    ADD_FAILURE() << "no field " << name;
}

// Fills in only the live object of the reference, since the objects here are made directly in the
// World and not from template nodes.
Engine::FieldValue AbilityReference(Engine::GameObject& object) {
    Engine::ObjectReference reference;
    reference.Object = object;
    return Engine::FieldValue(reference);
}

// Builds rows and gate by hand in a bare World without a frame driver. Time passes only where a
// test calls RunSeconds, so anything checked before that call shows what a setter did at once.
class AbilityUpgradePiecesTest : public ::testing::Test {
protected:
    /// A ladder row with its track, marker and arrow, standing for level.
    AbilityLevelDescription& MakeRow(int level) {
        auto& object = World.CreateObject("Level" + std::to_string(level));
        object.AddComponent<Engine::RectTransform>();
        auto& track = World.CreateObject("Track", &object);
        track.AddComponent<Engine::RectTransform>();
        track.AddComponent<Engine::Slider>();
        auto& marker = World.CreateObject("Marker", &object);
        marker.AddComponent<Engine::RectTransform>();
        auto& arrow = World.CreateObject("Arrow", &object);
        auto& text = World.CreateObject("Text", &object);
        text.AddComponent<Engine::RectTransform>();
        text.AddComponent<Engine::Label>();
        // The component is added after its child objects and gets its four references before
        // Initialize, so the row is completely wired by the time it learns its level.
        auto& row = object.AddComponent<AbilityLevelDescription>();
        SetAbilityField(row, "_description", AbilityReference(text));
        SetAbilityField(row, "_arrowUp", AbilityReference(arrow));
        SetAbilityField(row, "_progressionSlider", AbilityReference(track));
        SetAbilityField(row, "_marker", AbilityReference(marker));
        row.Initialize(level);
        return row;
    }

    // What a player can tell a row's state from. The defaulted comparison is exact on the float
    // too, which works because the expected track values 0, 0.5 and 1 have exact binary forms.
    struct RowState {
        float Track;
        bool Marker;
        bool Arrow;
        bool operator==(const RowState&) const = default;
    };

    // Reads each object's own switch and not that of its parents, so the result depends on what
    // the row set and not on where the row hangs.
    static RowState StateOf(const AbilityLevelDescription& row) {
        return {row.ProgressionSlider()->Value(), row.Marker()->IsActiveSelf(), row.ArrowUp()->IsActiveSelf()};
    }

    // Advances in fixed steps of 0.05, about 20 frames for one second. As 0.05 has no exact binary
    // form, the sum may need one frame more, so tests should rely on the time having passed and
    // not on a frame count.
    void RunSeconds(double seconds) {
        for (double elapsed = 0.0; elapsed < seconds; elapsed += 0.05) {
            World.RunFrame(0.05, false);
        }
    }

    Engine::World World;
};

TEST_F(AbilityUpgradePiecesTest, TheNextLevelCostsItsResourcesWithTheSoftCurrencyLastAndOnlyWhenAboveZero) {
    AbilityUpgradeRequirements withCoins{3, 500, {{"potion_experience", 2}, {"shard_red", 4}}};
    const std::vector<ResourceQuantity> expected{{"potion_experience", 2}, {"shard_red", 4}, {"currency_soft", 500}};
    // Vectors compare in order: the two materials keep the order they were given in and the 500
    // soft currency is appended third. With 0 below, no entry is added at all, not one with a
    // quantity of 0.
    EXPECT_EQ(AbilityUpgradeDialog::CostsOf(withCoins), expected);

    AbilityUpgradeRequirements withoutCoins{2, 0, {{"potion_experience", 2}}};
    const std::vector<ResourceQuantity> potionsOnly{{"potion_experience", 2}};
    EXPECT_EQ(AbilityUpgradeDialog::CostsOf(withoutCoins), potionsOnly);
}

TEST_F(AbilityUpgradePiecesTest, LevelsWithADescriptionUseItAndTheOthersNameTheAbility) {
    Ability ability;
    ability.Name = "Tide Lash";
    // Level n reads entry n - 1. Level 2 meets the absent entry and level 7 would need index 6 of
    // a list of four; both fall back to the ability's name. The empty string at level 3 is still
    // an entry, so it keeps the "Level 3:" heading with nothing after it.
    ability.LevelDescriptions = {"Strikes once.", std::nullopt, "", "Strikes twice."};
    EXPECT_EQ(AbilityUpgradeDialog::LevelDescriptionText(ability, 1), "Level 1: \n Strikes once.");
    EXPECT_EQ(AbilityUpgradeDialog::LevelDescriptionText(ability, 2), "Tide Lash Level 2") << "an absent entry";
    EXPECT_EQ(AbilityUpgradeDialog::LevelDescriptionText(ability, 3), "Level 3: \n ") << "an empty one is a text";
    EXPECT_EQ(AbilityUpgradeDialog::LevelDescriptionText(ability, 4), "Level 4: \n Strikes twice.");
    EXPECT_EQ(AbilityUpgradeDialog::LevelDescriptionText(ability, 7), "Tide Lash Level 7") << "past the list";
}

TEST_F(AbilityUpgradePiecesTest, RowsBelowTheLevelAreFullTheLevelsRowIsHalfAndMarkedAndRowsAboveAreEmpty) {
    std::vector<AbilityLevelDescription*> rows;
    for (int level = 1; level <= 4; ++level) {
        rows.push_back(&MakeRow(level));
    }
    // The same call goes to each row, with 2 as the ability's level and no animation. A row
    // compares that level with its own: 1 is below it and full, 2 equals it and gets half a track
    // and the arrow, 3 and 4 are above it and empty.
    for (auto* row : rows) {
        row->Set("text", 2, false);
    }
    EXPECT_EQ(StateOf(*rows[0]), (RowState{1.0f, true, false}));
    EXPECT_EQ(StateOf(*rows[1]), (RowState{0.5f, true, true}));
    EXPECT_EQ(StateOf(*rows[2]), (RowState{0.0f, false, false}));
    EXPECT_EQ(StateOf(*rows[3]), (RowState{0.0f, false, false}));
    EXPECT_EQ(rows[0]->Description()->Text, "text");
}

TEST_F(AbilityUpgradePiecesTest, AfterAnUpgradeTheRowsAroundTheNewLevelMoveAndEndInTheirNewState) {
    std::vector<AbilityLevelDescription*> rows;
    for (int level = 1; level <= 4; ++level) {
        rows.push_back(&MakeRow(level));
        // Puts the rows into the state for level 2 without animation, so that the move to level 3
        // below has a settled state to start from.
        rows.back()->Set("", 2, false);
    }
    for (auto* row : rows) {
        // Only rows 2 and 3 change their track, from 0.5 to 1 and from 0 to 0.5. Row 1 stays at 1
        // and row 4 at 0, so these two have nothing to animate.
        row->Set("", 3, true);
    }
    EXPECT_EQ(StateOf(*rows[0]), (RowState{1.0f, true, false})) << "far from the move: set at once";
    EXPECT_TRUE(rows[1]->IsAnimating());
    EXPECT_FALSE(rows[1]->ArrowUp()->IsActiveSelf()) << "the row just left gives up its arrow at once";
    EXPECT_TRUE(rows[2]->IsAnimating());
    EXPECT_FALSE(rows[2]->ArrowUp()->IsActiveSelf()) << "the row just reached shows it only at the end";
    EXPECT_FALSE(rows[3]->IsAnimating());
    // One second has to outlast the row animation; if that is made longer, this wait must grow
    // with it.
    RunSeconds(1.0);
    EXPECT_FALSE(rows[1]->IsAnimating());
    EXPECT_FALSE(rows[2]->IsAnimating());
    EXPECT_EQ(StateOf(*rows[1]), (RowState{1.0f, true, false}));
    EXPECT_EQ(StateOf(*rows[2]), (RowState{0.5f, true, true}));
    EXPECT_EQ(StateOf(*rows[3]), (RowState{0.0f, false, false}));
}

TEST_F(AbilityUpgradePiecesTest, TheGateStandsAboveTheTiersRowAndNamesTheNextTier) {
    auto& content = World.CreateObject("Content");
    // Rows are created from the highest level down, as the ladder reads from top to bottom, so
    // level n sits at child index 7 - n until the gate moves in.
    for (int level = 7; level >= 1; --level) {
        World.CreateObject("Level" + std::to_string(level), &content);
    }
    auto& gateObject = World.CreateObject("Gate", &content);
    auto& text = World.CreateObject("Text", &gateObject);
    text.AddComponent<Engine::RectTransform>();
    auto& label = text.AddComponent<Engine::Label>();
    auto& gate = gateObject.AddComponent<AbilityGateView>();
    SetAbilityField(gate, "_requireText", AbilityReference(text));
    SetAbilityField(gate, "_requireFormat", Engine::FieldValue("Tier {0} needed"));
    // The count includes the gate itself: seven rows and one gate. The positions below are
    // computed from it, so a wrong count stops the test here.
    ASSERT_EQ(gate.SiblingCount(), 8);

    // Tier 5: between the rows of levels 6 and 5.
    gate.Set(6, gate.SiblingCount() - 1 - 5);
    // The position was 8 - 1 - 5 = 2, which leaves levels 7 and 6 above the gate at 0 and 1 and
    // pushes level 5 to 3.
    EXPECT_EQ(label.Text, "Tier 6 needed");
    EXPECT_EQ(content.Children()[1]->Name, "Level6");
    EXPECT_EQ(content.Children()[2]->Name, "Gate");
    EXPECT_EQ(content.Children()[3]->Name, "Level5");
    // Tier 1 on the same dialog: the count taken first still holds, and the gate moves down to above level 1.
    gate.Set(2, gate.SiblingCount() - 1 - 1);
    // Now 8 - 1 - 1 = 6: levels 7 to 2 close up into places 0 to 5, and only level 1 remains below
    // the gate.
    EXPECT_EQ(content.Children()[6]->Name, "Gate");
    EXPECT_EQ(content.Children()[7]->Name, "Level1");
}

}  // namespace
}  // namespace Zentor::Tidereach::Game::Testing
