/*
 * Checks the colours of a row of stars and the pop of the newest one, reading tints and scales
 * back from the scene. SetUp builds the row from a template, links the burst effect and then hands
 * over the colours through Initialize. Each test sets the progress first, because PlayEffect picks
 * its star from it, and then runs the clock to look at the pop in the middle and after its end.
 */
#include <gtest/gtest.h>

#include "engine/particles/ParticleSystem.h"
#include "engine/scene/Template.h"
#include "engine/ui/UiComponents.h"
#include "engine/ui/UiFixture.h"
#include "screens/ScreensComponents.h"
#include "screens/toolkit/StarsProgressBar.h"

#include <memory>
#include <string>
#include <vector>

namespace Zentor::Tidereach::Game {
namespace StarsProgressBarTestFile {

using Engine::ObjectReference;

/// Five stars in a row with a burst effect beside them; a star swells by half at the middle of a 0.4 s pop.
class StarsProgressBarTest : public Engine::Testing::UiFixture {
protected:
    void SetUp() override {
        UiFixture::SetUp();
        Engine::RegisterUiComponents(Types);
        RegisterScreensComponents(Types);
        auto& root = MakeCanvas().GetGameObject();
        // Node 0 is the row and nodes 1 to 5 are the stars, so a node's index equals its star's
        // number.
        std::vector<Engine::TemplateNode> nodes(6);
        Engine::FieldList stars;
        nodes[0].Name = "Stars";
        nodes[0].Components.push_back({"RectTransform", true, {{"SizeDelta", glm::vec4(600, 100, 0, 0)}}});
        for (int index = 1; index <= 5; ++index) {
            nodes[index].Name = "Star " + std::to_string(index);
            nodes[index].Parent = 0;
            nodes[index].Components.push_back({"RectTransform",
                                               true,
                                               {{"AnchoredPosition", glm::vec4(index * 110.0f - 330.0f, 0, 0, 0)},
                                                {"SizeDelta", glm::vec4(96, 96, 0, 0)}}});
            nodes[index].Components.push_back({"UiImage", true, {}});
            // The order in this list is the order in which stars are reached.
            stars.emplace_back(ObjectReference{{}, index});
        }
        nodes[0].Components.push_back(
            {"StarsProgressBar",
             true,
             {{"_stars", stars},
              {"_scaleDuration", 0.4},
              {"_scaleEffect",
               Engine::FieldList{glm::vec4(0, 0, 0, 0), glm::vec4(0.5f, 0.5f, 0, 0), glm::vec4(1, 0, 0, 0)}}}});
        Row = std::make_shared<const Engine::Template>("Stars", std::move(nodes), Types);
        Bar = Row->Instantiate(*GameWorld, &root).GetComponent<StarsProgressBar>();
        auto& burst = GameWorld->CreateObject("Burst", &root);
        Effect = &burst.AddComponent<Engine::ParticleSystem>();
        // The burst is created after the row, so the template can't refer to it and the field is
        // set on the live component.
        Types.Get("StarsProgressBar")
            .SetField(*Bar, "_effect", ObjectReference{Engine::Handle<Engine::GameObject>(burst)});
        auto colors = std::make_shared<ColorSettings>();
        colors->Star.Active = Gold;
        colors->Star.Disabled = Grey;
        Bar->Initialize(colors);
    }

    Engine::GameObject& Star(int number) { return *Bar->GetGameObject().FindChild("Star " + std::to_string(number)); }
    float ScaleOf(int number) { return Star(number).GetTransform().LocalScale.x; }

    std::vector<Engine::Color> Tints() {
        std::vector<Engine::Color> tints;
        for (int number = 1; number <= 5; ++number) {
            tints.push_back(Star(number).GetComponent<Engine::UiImage>()->Tint);
        }
        return tints;
    }

    const Engine::Color Gold{0.91f, 0.72f, 0.29f, 1.0f};
    const Engine::Color Grey{0.36f, 0.42f, 0.45f, 1.0f};
    Engine::ComponentTypes Types;
    std::shared_ptr<const Engine::Template> Row;
    StarsProgressBar* Bar = nullptr;
    Engine::ParticleSystem* Effect = nullptr;
};

TEST_F(StarsProgressBarTest, ReachedStarsTakeTheActiveColourAndTheRestTheDisabledOne) {
    struct Case {
        std::int32_t Stars;
        int Reached;
        bool Max;
    };
    // Counts outside the row are held to it: 7 colours five stars and counts as the maximum, -1
    // colours none. All cases use the same bar, so going from 7 to -1 must also turn gold stars
    // grey again.
    for (const Case& test :
         {Case{0, 0, false}, Case{2, 2, false}, Case{5, 5, true}, Case{7, 5, true}, Case{-1, 0, false}}) {
        Bar->SetProgress(test.Stars);
        std::vector<Engine::Color> expected(5, Grey);
        std::fill_n(expected.begin(), test.Reached, Gold);
        EXPECT_EQ(Tints(), expected) << test.Stars;
        EXPECT_EQ(Bar->IsMaxStars(), test.Max) << test.Stars;
    }
}

TEST_F(StarsProgressBarTest, ThePopSwellsTheNewestStarAlongTheCurveAndLeavesItAsItWas) {
    Bar->SetProgress(3);
    Bar->PlayEffect();
    EXPECT_TRUE(Effect->IsPlaying());
    // The effect is moved to the popped star, not left where it was created.
    EXPECT_EQ(Effect->GetGameObject().GetTransform().Position(), Star(3).GetTransform().Position());
    Driver->RunFor(0.2);
    // The tolerance allows for frames that don't land exactly on the peak at 0.2 s.
    EXPECT_NEAR(ScaleOf(3), 1.5f, 0.08f);
    EXPECT_FLOAT_EQ(ScaleOf(2), 1.0f);
    // Now 0.5 s have passed, more than the 0.4 s of the pop, so the scale must be exactly 1 again
    // and not merely near it.
    Driver->RunFor(0.3);
    EXPECT_FLOAT_EQ(ScaleOf(3), 1.0f);
}

// SetProgress alone accepts 0 and shows no star reached, but a pop needs a star. PlayEffect
// therefore moves the progress into 1 to 5 and keeps it there: 0 and -4 become 1, and 9 becomes 5.
TEST_F(StarsProgressBarTest, AProgressOutsideTheRowPopsTheFirstOrTheLastStarAndStaysThere) {
    struct Case {
        std::int32_t Stars;
        int Popped;
    };
    for (const Case& test : {Case{0, 1}, Case{-4, 1}, Case{9, 5}}) {
        Bar->SetProgress(test.Stars);
        Bar->PlayEffect();
        EXPECT_EQ(Bar->Progress(), test.Popped) << test.Stars;
        Driver->RunFor(0.2);
        EXPECT_GT(ScaleOf(test.Popped), 1.3f) << test.Stars;
        // Lets the pop end before the next case, so that a scale above 1.3 there comes from its
        // own pop.
        Driver->RunFor(0.3);
    }
}

}  // namespace StarsProgressBarTestFile
}  // namespace Zentor::Tidereach::Game
