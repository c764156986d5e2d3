/*
 * Builds the developer console's controls by cloning templates from its layout. AddContext makes a
 * tab and a container, then one item for each command group; the item splits its commands into
 * rows, and each row adds the buttons and dropdowns that suit the command's type. Plain buttons
 * report back to the console, which finds the command by its names, runs it and raises an event.
 * The other controls call their command directly. The console keeps the groups of each context, so
 * that this lookup works after building.
 */
#include "devtools/console/CommandConsoleViews.h"

#include <cstdlib>

#include "engine/core/World.h"
#include "foundation/errors/Exceptions.h"

namespace Zentor::Tidereach::Game {

namespace CommandConsoleViewsFile {

/// A live copy of a template object (templates sit inactive in the layout) under parent, at scale 1.
template <class T>
T& CopyOf(const Engine::Handle<T>& original, Engine::GameObject& parent, const char* what) {
    // A template missing from the layout throws here, and what names it in the message.
    auto* source = original.Get();
    if (source == nullptr) {
        throw Commons::InvalidOperationException(std::string("The console's layout sets no ") + what + ".");
    }
    auto& copy = parent.GetWorld().Clone(source->GetGameObject(), &parent);
    copy.GetTransform().LocalScale = glm::vec3(1.0f);
    // The clone starts out inactive like its template, so it has to be switched on.
    copy.SetActive(true);
    return *copy.template GetComponent<T>();
}

}  // namespace CommandConsoleViewsFile

using CommandConsoleViewsFile::CopyOf;

void CommandConsoleTabView::Describe(Engine::Fields<CommandConsoleTabView>& fields) {
    fields.Add("_button", &CommandConsoleTabView::_button)
        .Add("_text", &CommandConsoleTabView::_text)
        .Add("_contextName", &CommandConsoleTabView::_contextName);
}

void CommandConsoleTabView::OnCreated() {
    if (auto* button = _button.Get()) {
        // The handler reads the callback and the context name at the moment of the click, so both
        // may be set after OnCreated, as AddContext does.
        button->Clicked.Subscribe(*this, [this] {
            if (OnClickCallback) {
                OnClickCallback(_contextName);
            }
        });
    }
}

void CommandConsoleTabView::Initialize(const std::string& text, const std::string& context) {
    if (auto* label = _text.Get()) {
        label->Text = text;
    }
    _contextName = context;
}

void CommandConsoleContainerView::Describe(Engine::Fields<CommandConsoleContainerView>& fields) {
    fields.Add("_contentAnchor", &CommandConsoleContainerView::_contentAnchor);
}

void CommandConsoleViewItemRow::Describe(Engine::Fields<CommandConsoleViewItemRow>& fields) {
    // The strings are the field names given to the engine. The rows and items use the m_ prefix,
    // the tab, container and console a bare underscore, so keep each string as it is when renaming
    // a member.
    fields.Add("m_buttonTemplate", &CommandConsoleViewItemRow::m_buttonTemplate)
        .Add("m_dropdownTemplate", &CommandConsoleViewItemRow::m_dropdownTemplate);
}

Engine::Button& CommandConsoleViewItemRow::AddButton(const std::string& text) {
    auto& button = CopyOf(m_buttonTemplate, GetGameObject(), "button template");
    // A button without a label still works; it just keeps the template's look. The object takes
    // the text as its name in either case.
    if (auto* label = button.GetGameObject().GetComponentInChildren<Engine::Label>(true)) {
        label->Text = text;
    }
    button.GetGameObject().Name = text;
    return button;
}

Engine::Dropdown& CommandConsoleViewItemRow::AddDropdown(const std::vector<std::string>& options) {
    auto& dropdown = CopyOf(m_dropdownTemplate, GetGameObject(), "dropdown template");
    // The template's own options go first; otherwise they would stand before the new ones and
    // shift each index passed to the command.
    dropdown.ClearOptions();
    dropdown.AddOptions(options);
    return dropdown;
}

void CommandConsoleViewItemRow::AddButtonCommand(const std::string& contextName, const std::string& groupName,
                                                 const std::string& commandName,
                                                 IConsoleCommandButtonListener& listener) {
    auto& button = AddButton(commandName);
    Engine::Handle<Engine::Button> sender(button);
    // The strings are copied into the handler, but the listener is held by reference and must
    // outlive the button. The button is held through a handle, so the handler does nothing once it
    // is gone.
    button.Clicked.Subscribe(button, [sender, contextName, groupName, commandName, &listener] {
        if (auto* pressed = sender.Get()) {
            listener.ButtonClicked(*pressed, contextName, groupName, commandName);
        }
    });
}

void CommandConsoleViewItemRow::AddDropdownCommand(const std::string& commandName,
                                                   const std::vector<std::string>& options, IndexCallback callback,
                                                   bool useButton) {
    auto& dropdown = AddDropdown(options);
    // Without a button each change of the dropdown runs the callback, and commandName is not
    // shown. With one, changing the selection does nothing until the press, which passes the value
    // selected at that time.
    if (!useButton) {
        dropdown.ValueChanged.Subscribe(dropdown, [callback](int value) { callback(value); });
        return;
    }
    Engine::Handle<Engine::Dropdown> chosen(dropdown);
    auto& button = AddButton(commandName);
    button.Clicked.Subscribe(button, [chosen, callback] {
        if (auto* live = chosen.Get()) {
            callback(live->Value());
        }
    });
}

void CommandConsoleViewItemRow::AddDropdownMultiButtonsCommand(const std::string& /*commandName*/,
                                                               const std::vector<std::string>& options,
                                                               IndexCallback callback,
                                                               const std::vector<ButtonData>& buttonsDatas) {
    auto& dropdown = AddDropdown(options);
    // The dropdown reports its index on each change, while the extra buttons run their own actions
    // and get no index. A button with an empty action can be pressed without effect.
    dropdown.ValueChanged.Subscribe(dropdown, [callback](int value) { callback(value); });
    for (const auto& data : buttonsDatas) {
        auto& button = AddButton(data.Name);
        button.Clicked.Subscribe(button, [action = data.Callback] {
            if (action) {
                action();
            }
        });
    }
}

void CommandConsoleViewItemRow::AddMultilineOptionsCommand(const std::string& groupName, const std::string& commandName,
                                                           const std::vector<std::string>& options,
                                                           OptionCallback callback) {
    auto& dropdown = AddDropdown(options);
    dropdown.ValueChanged.Subscribe(dropdown, [groupName, commandName, options, callback](int index) {
        // An index outside the list still reaches the callback, with an empty text: with three
        // options, -1 or 3 gives "". The options are copied into the handler because the caller's
        // list may be gone by then.
        auto chosen = index >= 0 && static_cast<std::size_t>(index) < options.size()
                          ? options[static_cast<std::size_t>(index)]
                          : std::string();
        callback(groupName, commandName, index, chosen);
    });
}

void CommandConsoleViewItem::Describe(Engine::Fields<CommandConsoleViewItem>& fields) {
    fields.Add("m_itemRowTemplate", &CommandConsoleViewItem::m_itemRowTemplate)
        .Add("m_commandsPerRow", &CommandConsoleViewItem::m_commandsPerRow)
        .Add("m_nameLabel", &CommandConsoleViewItem::m_nameLabel);
}

std::string CommandConsoleViewItem::Name() const {
    const auto* label = m_nameLabel.Get();
    return label != nullptr ? label->Text : std::string();
}

void CommandConsoleViewItem::SetName(const std::string& name) {
    if (auto* label = m_nameLabel.Get()) {
        label->Text = name;
    }
}

bool CommandConsoleViewItem::StartsRow(int index) const {
    // Zero means one row for the whole group, and is handled first because a remainder by zero is
    // undefined. With -1 each command has a row of its own. Otherwise the sign is ignored: 3 and
    // -3 both start rows at indices 0, 3 and 6.
    if (m_commandsPerRow == 0) {
        return index == 0;
    }
    if (m_commandsPerRow == -1) {
        return true;
    }
    return index % std::abs(m_commandsPerRow) == 0;
}

void CommandConsoleViewItem::Initialize(const std::string& contextName, const ConsoleCommandGroup& group,
                                        IConsoleCommandButtonListener& listener) {
    SetName(group.Name);
    CommandConsoleViewItemRow* row = nullptr;
    for (std::size_t index = 0; index < group.Commands.size(); ++index) {
        // Five commands at two a row give rows of 2, 2 and 1. An empty group shows its name and
        // has no rows.
        if (row == nullptr || StartsRow(static_cast<int>(index))) {
            row = &CopyOf(m_itemRowTemplate, GetGameObject(), "row template");
        }
        AddControls(*row, contextName, group.Name, group.Commands[index], listener);
    }
}

void CommandConsoleViewItem::AddControls(CommandConsoleViewItemRow& row, const std::string& contextName,
                                         const std::string& groupName, const std::shared_ptr<IConsoleCommand>& command,
                                         IConsoleCommandButtonListener& listener) {
    // The lambda shares ownership of the command, so the command lives as long as a control that
    // can run it.
    auto run = [command](int index) { command->Execute(index); };
    // The first cast that fits decides the control, so a command type derived from another one
    // tested here has to be tested before it. The names and the chosen text are dropped; the
    // command receives only the index.
    if (auto* options = dynamic_cast<ConsoleMultipleOptionsCommand*>(command.get())) {
        row.AddMultilineOptionsCommand(groupName, command->Name(), options->Options(),
                                       [command](const std::string&, const std::string&, int index,
                                                 const std::string&) { command->Execute(index); });
    } else if (auto* buttons = dynamic_cast<ConsoleDropdownMultipleButtonsCommand*>(command.get())) {
        row.AddDropdownMultiButtonsCommand(command->Name(), buttons->Options(), run, buttons->ButtonDatas());
    } else if (auto* dropdown = dynamic_cast<ConsoleDropdownCommand*>(command.get())) {
        row.AddDropdownCommand(command->Name(), dropdown->Options(), run, dropdown->UseButton());
    } else {
        // A plain command is not run by the row. The press goes to the listener with the three
        // names, and the console's ButtonClicked looks the command up.
        row.AddButtonCommand(contextName, groupName, command->Name(), listener);
    }
}

void CommandConsole::Describe(Engine::Fields<CommandConsole>& fields) {
    fields.Add("_tabTemplate", &CommandConsole::_tabTemplate)
        .Add("_tabParent", &CommandConsole::_tabParent)
        .Add("_containerTemplate", &CommandConsole::_containerTemplate)
        .Add("_containerParent", &CommandConsole::_containerParent)
        .Add("_viewItemTemplate", &CommandConsole::_viewItemTemplate);
}

void CommandConsole::AddContext(const std::string& contextName, std::vector<ConsoleCommandGroup> groups) {
    auto* tabParent = _tabParent.Get();
    auto* containerParent = _containerParent.Get();
    // Checked before anything is cloned, so a layout without these places leaves no half-built tab
    // behind.
    if (tabParent == nullptr || containerParent == nullptr) {
        throw Commons::InvalidOperationException("The console's layout sets no place for its tabs or containers.");
    }
    auto& tab = CopyOf(_tabTemplate, *tabParent, "tab template");
    tab.Initialize(contextName, contextName);
    // The tab calls back into this console, so it must not outlive it.
    tab.OnClickCallback = [this](const std::string& name) { ShowContext(name); };
    auto& container = CopyOf(_containerTemplate, *containerParent, "container template");
    container.GetGameObject().Name = "Context " + contextName;
    auto* anchor = container.ContentAnchor();
    // Without a content anchor the blocks go straight under the container.
    auto& blocks = anchor != nullptr ? anchor->GetGameObject() : container.GetGameObject();
    for (const auto& group : groups) {
        CopyOf(_viewItemTemplate, blocks, "block template").Initialize(contextName, group, *this);
    }
    // The groups are moved only now, after the loop above has read them; ButtonClicked searches
    // this stored copy.
    _contexts.push_back(CommandContextView{tab, container, std::move(groups)});
    // Each added context brings the first one back to the front, whichever tab was open before.
    ShowContext(_contexts.front().TabView->ContextName());
}

void CommandConsole::ShowContext(const std::string& contextName) {
    for (const auto& context : _contexts) {
        auto* container = context.ContainerView.Get();
        const auto* tab = context.TabView.Get();
        if (container != nullptr && tab != nullptr) {
            // Showing one context hides the others by the same comparison. A name that matches no
            // tab hides them all, and contexts that share a name appear together.
            container->GetGameObject().SetActive(tab->ContextName() == contextName);
        }
    }
}

void CommandConsole::ButtonClicked(Engine::Button& sender, const std::string& contextName, const std::string& groupName,
                                   const std::string& commandName) {
    for (const auto& context : _contexts) {
        const auto* tab = context.TabView.Get();
        if (tab == nullptr || tab->ContextName() != contextName) {
            continue;
        }
        for (const auto& group : context.Groups) {
            if (group.Name != groupName) {
                continue;
            }
            for (const auto& command : group.Commands) {
                // The search does not stop at the first match: commands with the same context,
                // group and name all run, each with index 0.
                if (command->Name() == commandName) {
                    command->Execute(0);
                }
            }
        }
    }
    // Raised after the commands have run, and also when no command matched the names.
    CommandButtonClicked.Raise(CommandButtonClickedEventArgs{&sender, contextName, groupName, commandName});
}

}  // namespace Zentor::Tidereach::Game
