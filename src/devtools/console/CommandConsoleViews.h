// The developer console on screen: one tab and one container a context, one block a command group, each block rows
// of buttons and dropdowns built from its commands. CommandConsole is the host that builds it all from contexts and
// runs a plain command when its button is pressed.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "devtools/console/ConsoleCommands.h"
#include "engine/core/Fields.h"
#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"
#include "engine/ui/Button.h"
#include "engine/ui/Dropdown.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectTransform.h"
#include "foundation/events/Event.h"

namespace Zentor::Tidereach::Game {

/// Told when the button of a plain command is pressed; the host finds the command and runs it.
class IConsoleCommandButtonListener {
public:
    virtual ~IConsoleCommandButtonListener() = default;
    virtual void ButtonClicked(Engine::Button& sender, const std::string& contextName, const std::string& groupName,
                               const std::string& commandName) = 0;

protected:
    IConsoleCommandButtonListener() = default;
    IConsoleCommandButtonListener(const IConsoleCommandButtonListener&) = default;
    IConsoleCommandButtonListener& operator=(const IConsoleCommandButtonListener&) = default;
};

struct CommandButtonClickedEventArgs {
    Engine::Button* Source = nullptr;
    std::string ContextName;
    std::string GroupName;
    std::string CommandName;
};

class CommandConsoleTabView : public Engine::Component {
public:
    /// "_button", "_text", "_contextName".
    static void Describe(Engine::Fields<CommandConsoleTabView>& fields);

    void Initialize(const std::string& text, const std::string& context);
    const std::string& ContextName() const { return _contextName; }

    /// Called with the context's name when the tab is pressed.
    std::function<void(const std::string&)> OnClickCallback;

protected:
    void OnCreated() override;

private:
    Engine::Handle<Engine::Button> _button;
    Engine::Handle<Engine::Label> _text;
    std::string _contextName;
};

class CommandConsoleContainerView : public Engine::Component {
public:
    /// "_contentAnchor".
    static void Describe(Engine::Fields<CommandConsoleContainerView>& fields);

    /// Where the blocks of the context go; null when the layout set none.
    Engine::RectTransform* ContentAnchor() const { return _contentAnchor.Get(); }

private:
    Engine::Handle<Engine::RectTransform> _contentAnchor;
};

/// One row of a block. Controls appear in the order they are added.
class CommandConsoleViewItemRow : public Engine::Component {
public:
    using IndexCallback = std::function<void(int)>;
    using OptionCallback = std::function<void(const std::string& groupName, const std::string& commandName, int index,
                                              const std::string& option)>;

    /// "m_buttonTemplate" (a button whose child label shows its text), "m_dropdownTemplate".
    static void Describe(Engine::Fields<CommandConsoleViewItemRow>& fields);

    void AddButtonCommand(const std::string& contextName, const std::string& groupName, const std::string& commandName,
                          IConsoleCommandButtonListener& listener);
    /// With useButton the choice runs only when the button labelled commandName is pressed; otherwise every change.
    void AddDropdownCommand(const std::string& commandName, const std::vector<std::string>& options,
                            IndexCallback callback, bool useButton);
    /// Every change runs callback; then one button a ButtonData. The command's name is not shown.
    void AddDropdownMultiButtonsCommand(const std::string& commandName, const std::vector<std::string>& options,
                                        IndexCallback callback, const std::vector<ButtonData>& buttonsDatas);
    void AddMultilineOptionsCommand(const std::string& groupName, const std::string& commandName,
                                    const std::vector<std::string>& options, OptionCallback callback);

private:
    Engine::Button& AddButton(const std::string& text);
    Engine::Dropdown& AddDropdown(const std::vector<std::string>& options);

    Engine::Handle<Engine::Button> m_buttonTemplate;
    Engine::Handle<Engine::Dropdown> m_dropdownTemplate;
};

/// One command group as a titled block.
class CommandConsoleViewItem : public Engine::Component {
public:
    /// "m_itemRowTemplate", "m_commandsPerRow", "m_nameLabel".
    static void Describe(Engine::Fields<CommandConsoleViewItem>& fields);

    std::string Name() const;
    void SetName(const std::string& name);

    /// Builds the block. m_commandsPerRow 0 puts every command on one row, -1 each on its own, any other n starts a
    /// row every |n| commands.
    void Initialize(const std::string& contextName, const ConsoleCommandGroup& group,
                    IConsoleCommandButtonListener& listener);

    void SetCommandsPerRow(int commandsPerRow) { m_commandsPerRow = commandsPerRow; }

private:
    bool StartsRow(int index) const;
    void AddControls(CommandConsoleViewItemRow& row, const std::string& contextName, const std::string& groupName,
                     const std::shared_ptr<IConsoleCommand>& command, IConsoleCommandButtonListener& listener);

    Engine::Handle<CommandConsoleViewItemRow> m_itemRowTemplate;
    int m_commandsPerRow = 5;
    Engine::Handle<Engine::Label> m_nameLabel;
};

/// Everything shown for one context.
struct CommandContextView {
    Engine::Handle<CommandConsoleTabView> TabView;
    Engine::Handle<CommandConsoleContainerView> ContainerView;
    std::vector<ConsoleCommandGroup> Groups;
};

/// Builds tabs, containers and blocks from contexts and shows one context at a time; runs a plain command when its
/// button is pressed, and tells CommandButtonClicked.
class CommandConsole : public Engine::Component, public IConsoleCommandButtonListener {
public:
    /// "_tabTemplate", "_tabParent", "_containerTemplate", "_containerParent", "_viewItemTemplate".
    static void Describe(Engine::Fields<CommandConsole>& fields);

    /// Adds a tab and a container for the context; the first context added is the one shown.
    void AddContext(const std::string& contextName, std::vector<ConsoleCommandGroup> groups);
    void ShowContext(const std::string& contextName);
    const std::vector<CommandContextView>& Contexts() const { return _contexts; }

    void ButtonClicked(Engine::Button& sender, const std::string& contextName, const std::string& groupName,
                       const std::string& commandName) override;

    Commons::Event<const CommandButtonClickedEventArgs&> CommandButtonClicked;

private:
    Engine::Handle<CommandConsoleTabView> _tabTemplate;
    Engine::Handle<Engine::GameObject> _tabParent;
    Engine::Handle<CommandConsoleContainerView> _containerTemplate;
    Engine::Handle<Engine::GameObject> _containerParent;
    Engine::Handle<CommandConsoleViewItem> _viewItemTemplate;
    std::vector<CommandContextView> _contexts;
};

}  // namespace Zentor::Tidereach::Game
