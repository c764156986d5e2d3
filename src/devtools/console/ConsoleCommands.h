// The commands of the developer console: a plain command is a button; the three dropdown kinds pick a value from a
// list that is read anew at every use, so that an index always means the option at that index now.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "foundation/errors/Exceptions.h"

namespace Zentor::Tidereach::Game {

class IConsoleCommand {
public:
    virtual ~IConsoleCommand() = default;
    virtual std::string Name() const = 0;
    /// optionIndex is the option chosen in the command's dropdown; a plain command ignores it.
    virtual void Execute(int optionIndex) = 0;

protected:
    IConsoleCommand() = default;
    IConsoleCommand(const IConsoleCommand&) = default;
    IConsoleCommand& operator=(const IConsoleCommand&) = default;
};

class IDropdownOptionsProvider {
public:
    virtual ~IDropdownOptionsProvider() = default;
    /// The options' texts, read from the provider at every call.
    virtual std::vector<std::string> Options() const = 0;

protected:
    IDropdownOptionsProvider() = default;
    IDropdownOptionsProvider(const IDropdownOptionsProvider&) = default;
    IDropdownOptionsProvider& operator=(const IDropdownOptionsProvider&) = default;
};

/// A button of a command; a press runs the callback when there is one.
struct ButtonData {
    std::string Name;
    std::function<void()> Callback;
};

class ConsoleCommand final : public IConsoleCommand {
public:
    ConsoleCommand(std::string name, std::function<void()> action);
    std::string Name() const override { return _name; }
    void Execute(int optionIndex) override;

private:
    std::string _name;
    std::function<void()> _action;
};

namespace ConsoleCommandsDetail {

/// Provider, stringifier and action of the generic commands.
template <class T>
class OptionSource {
public:
    OptionSource(std::function<std::vector<T>()> optionsProvider, std::function<std::string(const T&)> stringifier,
                 std::function<void(const T&)> action)
        : _optionsProvider(std::move(optionsProvider)),
          _stringifier(std::move(stringifier)),
          _action(std::move(action)) {
        if (!_optionsProvider) {
            throw Commons::ArgumentNullException("optionsProvider");
        }
        if (!_stringifier) {
            throw Commons::ArgumentNullException("optionStringifier");
        }
        if (!_action) {
            throw Commons::ArgumentNullException("action");
        }
    }

    std::vector<std::string> Texts() const {
        std::vector<std::string> texts;
        for (const auto& option : _optionsProvider()) {
            texts.push_back(_stringifier(option));
        }
        return texts;
    }

    /// IndexOutOfRangeException when the provider now holds fewer options than the dropdown showed.
    void Run(int optionIndex) const {
        auto options = _optionsProvider();
        if (optionIndex < 0 || static_cast<std::size_t>(optionIndex) >= options.size()) {
            throw Commons::IndexOutOfRangeException("Option " + std::to_string(optionIndex) +
                                                    " is not among the command's " + std::to_string(options.size()) +
                                                    " options.");
        }
        _action(options[static_cast<std::size_t>(optionIndex)]);
    }

private:
    std::function<std::vector<T>()> _optionsProvider;
    std::function<std::string(const T&)> _stringifier;
    std::function<void(const T&)> _action;
};

}  // namespace ConsoleCommandsDetail

/// A dropdown whose choice runs the action at once, or only when its button is pressed (UseButton).
class ConsoleDropdownCommand : public IConsoleCommand, public IDropdownOptionsProvider {
public:
    virtual bool UseButton() const = 0;
};

template <class T>
class ConsoleDropdownCommandOf final : public ConsoleDropdownCommand {
public:
    ConsoleDropdownCommandOf(std::string name, std::function<std::vector<T>()> optionsProvider,
                             std::function<std::string(const T&)> optionStringifier,
                             std::function<void(const T&)> action, bool useButton)
        : _name(std::move(name)),
          _source(std::move(optionsProvider), std::move(optionStringifier), std::move(action)),
          _useButton(useButton) {}

    std::string Name() const override { return _name; }
    bool UseButton() const override { return _useButton; }
    void Execute(int optionIndex) override { _source.Run(optionIndex); }
    std::vector<std::string> Options() const override { return _source.Texts(); }

private:
    std::string _name;
    ConsoleCommandsDetail::OptionSource<T> _source;
    bool _useButton;
};

/// A dropdown whose every change runs the action, followed by buttons of their own.
class ConsoleDropdownMultipleButtonsCommand : public IConsoleCommand, public IDropdownOptionsProvider {
public:
    virtual std::vector<ButtonData> ButtonDatas() const = 0;
};

template <class T>
class ConsoleDropdownMultipleButtonsCommandOf final : public ConsoleDropdownMultipleButtonsCommand {
public:
    ConsoleDropdownMultipleButtonsCommandOf(std::string name, std::function<std::vector<T>()> optionsProvider,
                                            std::function<std::string(const T&)> optionStringifier,
                                            std::function<void(const T&)> action, std::vector<ButtonData> buttonDatas)
        : _name(std::move(name)),
          _source(std::move(optionsProvider), std::move(optionStringifier), std::move(action)),
          _buttonDatas(std::move(buttonDatas)) {}

    std::string Name() const override { return _name; }
    void Execute(int optionIndex) override { _source.Run(optionIndex); }
    std::vector<std::string> Options() const override { return _source.Texts(); }
    std::vector<ButtonData> ButtonDatas() const override { return _buttonDatas; }

private:
    std::string _name;
    ConsoleCommandsDetail::OptionSource<T> _source;
    std::vector<ButtonData> _buttonDatas;
};

/// A dropdown whose choice is reported with its group and command names.
class ConsoleMultipleOptionsCommand : public IConsoleCommand, public IDropdownOptionsProvider {};

template <class T>
class ConsoleMultipleOptionsCommandOf final : public ConsoleMultipleOptionsCommand {
public:
    ConsoleMultipleOptionsCommandOf(std::string name, std::function<std::vector<T>()> optionsProvider,
                                    std::function<std::string(const T&)> optionStringifier,
                                    std::function<void(const T&)> action)
        : _name(std::move(name)),
          _source(std::move(optionsProvider), std::move(optionStringifier), std::move(action)) {}

    std::string Name() const override { return _name; }
    void Execute(int optionIndex) override { _source.Run(optionIndex); }
    std::vector<std::string> Options() const override { return _source.Texts(); }

private:
    std::string _name;
    ConsoleCommandsDetail::OptionSource<T> _source;
};

/// The commands shown as one block, in display order.
struct ConsoleCommandGroup {
    std::string Name;
    std::vector<std::shared_ptr<IConsoleCommand>> Commands;
};

}  // namespace Zentor::Tidereach::Game
