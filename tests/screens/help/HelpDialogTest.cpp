/*
 * Builds the help dialog from a hand-made template and checks that either of its two buttons
 * leaves just the main screen open. The fixture registers the dialog's blueprint, stores a
 * template under the path that blueprint names and opens the main screen beneath. The test then
 * opens the dialog, taps and compares the open elements, once per button.
 */
#include "screens/help/HelpDialog.h"

#include <gtest/gtest.h>

#include "screens/HubFixture.h"

namespace Zentor::Tidereach::Game {
namespace {

class HelpDialogTest : public Testing::HubFixture {
protected:
    void SetUp() override {
        HubFixture::SetUp();
        UiBlueprint root;
        root.IsRoot = true;
        Describe(UiId::MainScreen, UiType::Screen, "MainScreen", Engine::Color(0.05f, 0.2f, 0.3f, 1.0f), root);
        UiBlueprint blueprint;
        blueprint.Id = UiId::HelpDialog;
        blueprint.Type = UiType::Dialog;
        blueprint.Name = "HelpDialog";
        blueprint.TemplatePath = "UI/HelpDialog";
        Repository.Uis.push_back(blueprint);
        Service->Initialize(Repository);

        std::vector<Engine::TemplateNode> nodes(1);
        nodes[0].Name = "HelpDialog Element";
        nodes[0].Components.push_back({"RectTransform", true, {{"SizeDelta", glm::vec4(1200, 800, 0, 0)}}});
        nodes[0].Components.push_back({"UiImage", true, {{"Color", "#e8dab4"}}});
        for (const auto& [name, x] : {std::pair{"Exit", 520.0f}, std::pair{"OK", 0.0f}}) {
            Engine::TemplateNode button;
            button.Name = name;
            // Parent is an index into the node list, so 0 hangs the button under the dialog's own
            // element.
            button.Parent = 0;
            button.Components.push_back(
                {"RectTransform",
                 true,
                 {{"AnchoredPosition", glm::vec4(x, -300, 0, 0)}, {"SizeDelta", glm::vec4(120, 96, 0, 0)}}});
            button.Components.push_back({"UiImage", true, {{"Color", "#d9a53f"}}});
            button.Components.push_back({"Button", true, {}});
            nodes.push_back(button);
        }
        // The references name nodes by index: the loop pushed Exit as 1 and OK as 2, so reordering
        // its pairs would swap the two fields.
        nodes[0].Components.push_back(
            {"HelpDialog",
             true,
             {{"_exitButton", Engine::ObjectReference{{}, 1}}, {"_okButton", Engine::ObjectReference{{}, 2}}}});
        Templates["UI/HelpDialog"] = std::make_shared<const Engine::Template>("HelpDialog", nodes, Types);
        Service->CreateAndShow(UiId::MainScreen);
    }
};

TEST_F(HelpDialogTest, BothTheCrossAndTheOkButtonCloseIt) {
    for (const char* button : {"Exit", "OK"}) {
        // Opened anew on each pass, because the previous tap has closed it.
        Service->CreateAndShow(UiId::HelpDialog);
        Settle();
        Driver->Tap(button);
        Settle();
        EXPECT_EQ(OpenElements(), std::vector<std::string>{"MainScreen"}) << button;
    }
}

}  // namespace
}  // namespace Zentor::Tidereach::Game
