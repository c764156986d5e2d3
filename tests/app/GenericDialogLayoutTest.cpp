// The generic dialog as the game packs it: however many answers it is given, their row stays centred in the panel.
#include <gtest/gtest.h>

#include "shell/PackedUiFixture.h"

#include <string>
#include <vector>

#include "app/GameComponents.h"
#include "engine/ui/RectTransform.h"
#include "shell/dialogs/GenericDialog.h"

namespace Zentor::Tidereach::Game {
namespace GenericDialogLayoutTestFile {

// Runs the dialog from the packed interface with the game's own components registered, and
// measures where its parts end up on screen.
class GenericDialogLayoutTest : public Testing::PackedUiFixture {
protected:
    void RegisterComponents(Engine::ComponentTypes& types) override { RegisterGameComponents(types); }

    /// The horizontal middle of an object's rectangle on screen.
    static float MiddleOf(Engine::GameObject& object) {
        auto corners = Engine::RectOf(object).WorldCorners();
        // Corners 0 and 3 have to lie on opposite vertical sides for this to be the middle: x
        // values of 100 and 300 give 200.
        return (corners[0].x + corners[3].x) * 0.5f;
    }
};

TEST_F(GenericDialogLayoutTest, TheAnswersRowIsCentredForOneTwoAndThreeAnswers) {
    // Buttons are later found and tapped by their text, so the texts within one set must differ.
    const std::vector<std::vector<GenericDialogButton>> answers{
        {{"OK", "ok"}},
        {{"Yes", "yes"}, {"No", "no"}},
        {{"Stay", "stay"}, {"Sail", "sail"}, {"Ask later", "later"}},
    };
    for (const auto& buttons : answers) {
        GenericDialogAwaiter question("Do you really want to leave the coast?", buttons.front().Value, buttons);
        Driver->RunFor(1.0);
        auto* dialog = GameWorld->FindObjectOfType<GenericDialog>();
        ASSERT_NE(dialog, nullptr);
        auto* panel = dialog->GetGameObject().FindChild("Panel");
        ASSERT_NE(panel, nullptr);
        float first = MiddleOf(Driver->Find(buttons.front().Text));
        float last = MiddleOf(Driver->Find(buttons.back().Text));
        // With one answer, first and last are the same button. Otherwise the point midway between
        // the outer buttons is compared: middles at 300 and 500 give 400, which passes for a panel
        // centred within one unit of that.
        EXPECT_NEAR((first + last) * 0.5f, MiddleOf(*panel), 1.0f) << buttons.size() << " answers";
        if (buttons.size() == 2) {
            Pictures("generic-dialog-two-answers");
        }
        // The dialog is looked up by type alone, so this one is answered and given time to go
        // before the next pass asks its question.
        Driver->Tap(buttons.front().Text);
        Driver->RunFor(1.0);
    }
}

}  // namespace GenericDialogLayoutTestFile
}  // namespace Zentor::Tidereach::Game
