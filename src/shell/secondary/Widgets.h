// The secondary UI's widgets: small elements made from the built-in resources under one container.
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

class IWidget {
public:
    virtual ~IWidget() = default;
    virtual std::string Id() const = 0;
    virtual void Initialize(const std::string& id) = 0;
    virtual void Show() = 0;
    virtual void Hide() = 0;
    virtual void Close() = 0;

protected:
    IWidget() = default;
    IWidget(const IWidget&) = default;
    IWidget& operator=(const IWidget&) = default;
};

/// The base of widgets that give Show, Hide and Close their content; by itself it only keeps its id.
class DefaultWidget : public Engine::Component, public IWidget {
public:
    /// "Id".
    static void Describe(Engine::Fields<DefaultWidget>& fields);

    std::string Id() const override { return _id; }
    void Initialize(const std::string& id) override { _id = id; }
    void Show() override {}
    void Hide() override {}
    void Close() override {}

private:
    std::string _id;
};

class Widgets {
public:
    Engine::GameObject* Container() const { return _container.Get(); }

    void Initialize(Engine::GameObject& widgetContainer) { _container = widgetContainer; }
    /// The first widget that is a T, or null.
    template <class T>
    T* Get() const {
        for (const auto& entry : _widgets) {
            if (auto* typed = dynamic_cast<T*>(entry.Get())) {
                return typed;
            }
        }
        return nullptr;
    }
    /// A copy of the template at resourcePath under the container, as its T; it is not added. ItemNotFoundException
    /// when the path holds no template, InvalidCastException (and nothing left behind) when the copy has no T.
    template <class T>
    T& Create(std::string_view resourcePath) const {
        return CopyTemplateAs<T>(resourcePath, _container.Get(), "widget");
    }
    /// Appends and shows.
    void Add(IWidget& widget);
    /// Closes this very widget, forgets it and destroys its object; nothing for a widget not in the list.
    void Remove(IWidget& widget);
    /// Remove of every widget, the last first.
    void RemoveAll();

    std::size_t Count() const { return _widgets.size(); }

private:
    std::vector<Registered<IWidget>> _widgets;
    Engine::Handle<Engine::GameObject> _container;
};

}  // namespace Zentor::Tidereach::Game::UISystem
