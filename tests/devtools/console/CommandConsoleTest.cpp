/*
 * Builds the developer console from its packed template and checks its commands, first as plain
 * objects and then through the layout and taps on the screen. Commands are put in groups and
 * groups in contexts; adding a context makes the controls, and a tap runs the command and raises
 * the console's click event. The console tests record what ran in local lists that the commands
 * hold by reference, so these lists must outlive the console's use.
 */
#include "devtools/console/CommandConsoleViews.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "devtools/DevtoolsComponents.h"
#include "engine/assets/EngineComponents.h"
#include "engine/ui/Canvas.h"
#include "presentation/widgets/PresentationComponents.h"
#include "shell/PackedUiFixture.h"
#include "shell/ShellComponents.h"

namespace Zentor::Tidereach::Game {
namespace CommandConsoleTestFile {

using Testing::PackedUiFixture;

TEST(ConsoleCommandsTest, DropdownCommandsReadTheirOptionsAnewAndRefuseAnIndexTheyNoLongerHave) {
    std::vector<int> values{10, 20, 30};
    std::vector<int> ran;
    // The options are read through a reference to the local list, so changing that list changes
    // what the command offers.
    ConsoleDropdownCommandOf<int> command(
        "Level", [&values] { return values; }, [](const int& value) { return "Level " + std::to_string(value); },
        [&ran](const int& value) { ran.push_back(value); }, false);
    EXPECT_EQ(command.Options(), (std::vector<std::string>{"Level 10", "Level 20", "Level 30"}));
    // An index into the current options: 2 runs 30 here, and after the change below 0 runs 5.
    command.Execute(2);
    values = {5};
    EXPECT_EQ(command.Options(), (std::vector<std::string>{"Level 5"}));
    command.Execute(0);
    // Only one option is left, so index 2 is refused before the action runs, and the list of runs
    // stays at 30 and 5.
    EXPECT_THROW(command.Execute(2), Commons::IndexOutOfRangeException);
    EXPECT_EQ(ran, (std::vector<int>{30, 5}));
    EXPECT_THROW(ConsoleCommand("Nothing", nullptr), Commons::ArgumentNullException);
}

class CommandConsoleTest : public PackedUiFixture {
protected:
    void RegisterComponents(Engine::ComponentTypes& types) override {
        Engine::RegisterEngineComponents(types);
        RegisterShellComponents(types);
        // The built-in timelines are read as the resources are mounted: their clip types come with these.
        RegisterPresentationComponents(types);
        RegisterDevtoolsComponents(types);
    }

    // Makes a new console on a canvas of its own; the world owns it, so the reference holds until
    // its object is destroyed.
    CommandConsole& MakeConsole() {
        auto& canvasObject = GameWorld->CreateObject("ConsoleCanvas");
        auto& canvas = canvasObject.AddComponent<Engine::Canvas>();
        canvas.ScaleMode = Engine::CanvasScaleMode::Expand;
        auto source = Engine::Resources::Load<Engine::Template>("UI/Devtools/CommandConsole");
        EXPECT_TRUE(source);
        auto& made = GameWorld->Instantiate(*source, &canvasObject);
        return *made.GetComponent<CommandConsole>();
    }

    static std::shared_ptr<IConsoleCommand> Plain(const std::string& name, std::vector<std::string>& log) {
        // The name is copied into the action but the log is held by reference.
        return std::make_shared<ConsoleCommand>(name, [&log, name] { log.push_back(name); });
    }

    /// The rows of the first block of the shown context, and how many controls each holds.
    static std::vector<int> RowSizes(const CommandConsole& console, std::size_t context = 0) {
        std::vector<int> sizes;
        auto* anchor = console.Contexts().at(context).ContainerView->ContentAnchor();
        for (auto* block : anchor->GetGameObject().Children()) {
            // Inactive blocks are not on show and must not be taken for the first one.
            if (!block->IsActiveSelf()) {
                continue;
            }
            for (auto* row : block->Children()) {
                // Counts only active rows that carry the row component, and in them only active
                // controls, so hidden objects do not distort the sizes.
                if (row->IsActiveSelf() && row->GetComponent<CommandConsoleViewItemRow>() != nullptr) {
                    int controls = 0;
                    for (auto* control : row->Children()) {
                        controls += control->IsActiveSelf() ? 1 : 0;
                    }
                    sizes.push_back(controls);
                }
            }
            // Only the first active block is measured.
            break;
        }
        return sizes;
    }
};

TEST_F(CommandConsoleTest, CommandsFillRowsByTheBlocksRowLength) {
    struct Case {
        int PerRow;
        int Commands;
        std::vector<int> Rows;
    };
    // A positive length is the number of commands in a row: 12 by 5 gives 5, 5 and 2. Zero puts
    // all of them in one row. A negative length counts by its size, so -3 splits 7 into 3, 3 and
    // 1.
    const Case cases[] = {{5, 12, {5, 5, 2}}, {0, 7, {7}}, {-1, 3, {1, 1, 1}}, {-3, 7, {3, 3, 1}}};
    std::vector<std::string> log;
    for (const auto& test : cases) {
        auto& console = MakeConsole();
        ConsoleCommandGroup group{"Group", {}};
        for (int index = 0; index < test.Commands; ++index) {
            group.Commands.push_back(Plain("C" + std::to_string(index), log));
        }
        // The row length is authored on the block: the test makes the block as the console does and sets it.
        console.AddContext("Rows", {});
        auto* anchor = console.Contexts().front().ContainerView->ContentAnchor();
        // The search includes inactive children, so it also finds a block that is not on show.
        auto* source = console.GetGameObject().GetComponentInChildren<CommandConsoleViewItem>(true);
        ASSERT_NE(source, nullptr);
        // The context was added without groups, so this copy is the block that RowSizes measures.
        auto& block = GameWorld->Clone(source->GetGameObject(), &anchor->GetGameObject());
        block.SetActive(true);
        auto& item = *block.GetComponent<CommandConsoleViewItem>();
        // Must be set before Initialize, which lays the commands out in rows.
        item.SetCommandsPerRow(test.PerRow);
        item.Initialize("Rows", group, console);
        EXPECT_EQ(RowSizes(console), test.Rows) << test.PerRow;
        GameWorld->Destroy(console.GetGameObject());
        // A frame passes so that the destroyed console is gone before the next case builds its
        // own.
        Driver->Step();
    }
}

TEST_F(CommandConsoleTest, EveryKindOfCommandWorksByTaps) {
    auto& console = MakeConsole();
    std::vector<std::string> log;
    std::vector<std::string> chosen;
    auto options = [] { return std::vector<std::string>{"Calm", "Storm"}; };
    auto same = [](const std::string& text) { return text; };
    ConsoleCommandGroup weather{"Weather", {}};
    weather.Commands.push_back(Plain("Refill", log));
    weather.Commands.push_back(std::make_shared<ConsoleDropdownCommandOf<std::string>>(
        "Apply Sea", options, same, [&chosen](const std::string& sea) { chosen.push_back("sea " + sea); }, true));
    weather.Commands.push_back(std::make_shared<ConsoleDropdownMultipleButtonsCommandOf<std::string>>(
        "Sky", options, same, [&chosen](const std::string& sky) { chosen.push_back("sky " + sky); },
        std::vector<ButtonData>{{"Thunder", [&log] { log.emplace_back("thunder"); }}, {"Silent", nullptr}}));
    ConsoleCommandGroup other{"Other", {}};
    // Each option gets a button of its own, labelled by the text function, which is why the taps
    // below look for "1 fathoms".
    other.Commands.push_back(std::make_shared<ConsoleMultipleOptionsCommandOf<int>>(
        "Depth", [] { return std::vector<int>{1, 2, 3}; },
        [](const int& depth) { return std::to_string(depth) + " fathoms"; },
        [&chosen](const int& depth) { chosen.push_back("depth " + std::to_string(depth)); }));
    std::vector<std::string> clicked;
    console.CommandButtonClicked.Subscribe(console, [&clicked](const CommandButtonClickedEventArgs& args) {
        clicked.push_back(args.ContextName + "/" + args.GroupName + "/" + args.CommandName);
    });
    console.AddContext("Sea", {weather});
    console.AddContext("Deep", {other});
    Driver->Step();

    Driver->Tap("Refill");
    EXPECT_EQ(log, (std::vector<std::string>{"Refill"}));
    // The event names the whole path: context, group and command.
    EXPECT_EQ(clicked, (std::vector<std::string>{"Sea/Weather/Refill"}));

    // The first dropdown waits for its button; the second acts on every change.
    auto dropdowns = GameWorld->FindObjectsOfType<Engine::Dropdown>();
    ASSERT_GE(dropdowns.size(), 2U);
    // Index 1 is "Storm".
    dropdowns[0]->SetValue(1);
    EXPECT_TRUE(chosen.empty()) << "a dropdown with a button acts only on the button";
    Driver->Tap("Apply Sea");
    // This command has no button for its choice, so the change itself runs the action; its two
    // extra buttons do not touch the choice.
    dropdowns[1]->SetValue(1);
    Driver->Tap("Thunder");
    Driver->Tap("Silent");
    // Neither extra button chose anything, and "Silent", which has no action, can be tapped
    // without effect.
    EXPECT_EQ(chosen, (std::vector<std::string>{"sea Storm", "sky Storm"}));
    EXPECT_EQ(log, (std::vector<std::string>{"Refill", "thunder"}));
    Pictures("devtools-command-console");

    // Tapping a context's name shows its container and hides the other one, so only one context is
    // on show.
    Driver->Tap("Deep");
    EXPECT_TRUE(console.Contexts()[1].ContainerView->GetGameObject().IsActiveSelf());
    EXPECT_FALSE(console.Contexts()[0].ContainerView->GetGameObject().IsActiveSelf());
    Driver->Tap("1 fathoms");
    Driver->Tap("3 fathoms");
    // The last tap decides: the third option passes its value 3 to the action, not its index 2.
    EXPECT_EQ(chosen.back(), "depth 3");
}

}  // namespace CommandConsoleTestFile
}  // namespace Zentor::Tidereach::Game
