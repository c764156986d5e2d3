// The secondary UI's screens: found by a text id; showing one hides every other.
#pragma once

#include "engine/core/Fields.h"
#include "engine/scene/Component.h"
#include "shell/secondary/Registered.h"

#include <string>
#include <string_view>
#include <vector>

namespace Zentor::Tidereach::Game::UISystem {

class IScreen {
public:
    virtual ~IScreen() = default;
    virtual std::string Id() const = 0;
    virtual void Initialize(const std::string& id) = 0;
    virtual void Show() = 0;
    virtual void Hide() = 0;
    virtual void Terminate() = 0;

protected:
    IScreen() = default;
    IScreen(const IScreen&) = default;
    IScreen& operator=(const IScreen&) = default;
};

/// A screen that only switches its object on and off.
class DefaultScreen : public Engine::Component, public IScreen {
public:
    /// "Id".
    static void Describe(Engine::Fields<DefaultScreen>& fields);

    std::string Id() const override { return _id; }
    void Initialize(const std::string& id) override { _id = id; }
    void Show() override;
    void Hide() override;
    void Terminate() override {}

private:
    std::string _id;
};

class Screens {
public:
    IScreen* CurrentScreen() const;

    void Add(IScreen& screen);
    /// Removes the last screen of that id and destroys its object; nothing without one.
    void Remove(std::string_view id);
    /// Shows every screen of that id (the last becomes current) and hides all others. An unknown id hides them all
    /// and leaves the current screen as it was.
    void Show(std::string_view id);
    /// The first screen of that id as a T, or null (also when it is not a T).
    template <class T>
    T* Get(std::string_view id) const {
        for (const auto& entry : _screens) {
            if (auto* screen = entry.Get(); screen && screen->Id() == id) {
                return dynamic_cast<T*>(screen);
            }
        }
        return nullptr;
    }
    /// Terminates every screen in order, then forgets them all.
    void RemoveAll();

    std::size_t Count() const { return _screens.size(); }

private:
    std::vector<Registered<IScreen>> _screens;
    Registered<IScreen> _current;
};

}  // namespace Zentor::Tidereach::Game::UISystem
