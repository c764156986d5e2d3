// The secondary UI's dialogs: a stack, the last pushed on top, with one shared dim background kept just beneath the
// top dialog.
#pragma once

#include "engine/core/Fields.h"
#include "engine/core/World.h"
#include "engine/scene/Component.h"
#include "shell/secondary/Registered.h"
#include "shell/secondary/TemplateCopy.h"

#include <string>
#include <string_view>
#include <vector>

namespace Zentor::Tidereach::Game::UISystem {

class IDialog {
public:
    virtual ~IDialog() = default;
    virtual std::string Id() const = 0;
    /// child: the dialog that was on top before this one, or null.
    virtual void Show(IDialog* child) = 0;
    virtual void Focused() = 0;
    /// parent: the dialog pushed over this one.
    virtual void Unfocused(IDialog* parent) = 0;
    virtual void Hide() = 0;

protected:
    IDialog() = default;
    IDialog(const IDialog&) = default;
    IDialog& operator=(const IDialog&) = default;
};

/// A dialog that only switches its object on and off; its id is its object's name.
class DefaultDialog : public Engine::Component, public IDialog {
public:
    std::string Id() const override { return _id; }
    void Show(IDialog* child) override;
    void Focused() override {}
    void Unfocused(IDialog* parent) override;
    void Hide() override;

protected:
    void OnCreated() override;

private:
    std::string _id;
};

/// Marks the object that serves as the dialogs' shared background.
class DefaultDialogBackground : public Engine::Component {};

/// Makes dialogs from the built-in resources under one container.
class DialogFactory {
public:
    explicit DialogFactory(Engine::Handle<Engine::GameObject> container) : _container(std::move(container)) {}

    /// A copy of the template at resourcePath under the container, as its T. ItemNotFoundException when the path
    /// holds no template, InvalidCastException (and nothing left behind) when the copy has no T.
    template <class T>
    T& Create(std::string_view resourcePath) const {
        return CopyTemplateAs<T>(resourcePath, _container.Get(), "dialog");
    }

private:
    Engine::Handle<Engine::GameObject> _container;
};

class Dialogs {
public:
    IDialog* CurrentDialog() const;
    /// Null until Initialize.
    const DialogFactory* Factory() const { return _factory ? &*_factory : nullptr; }

    void Initialize(Engine::GameObject& dialogContainer);
    void SetDialogBackgroundElement(Engine::GameObject* background);
    /// Puts dialog on top and shows it; the one below is told it lost the focus.
    void Push(IDialog& dialog);
    /// Hides the top dialog and destroys its object; the new top gets the focus. Nothing on an empty stack.
    void Pop();
    void PopAll();

    std::size_t Count() const { return _dialogs.size(); }

private:
    void UpdateBackground();
    void DropDestroyed();

    std::vector<Registered<IDialog>> _dialogs;
    Engine::Handle<Engine::GameObject> _background;
    std::optional<DialogFactory> _factory;
};

}  // namespace Zentor::Tidereach::Game::UISystem
