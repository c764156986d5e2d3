// The secondary UI's overlays: at most one is shown at a time, the one locked last.
#pragma once

#include "engine/core/Fields.h"
#include "engine/scene/Component.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Canvas.h"
#include "shell/secondary/Registered.h"

#include <string>
#include <string_view>
#include <vector>

namespace Zentor::Tidereach::Game::UISystem {

class IOverlay {
public:
    virtual ~IOverlay() = default;
    virtual std::string Id() const = 0;
    virtual void Initialize(const std::string& id) = 0;
    virtual void Show() = 0;
    virtual void Hide() = 0;

protected:
    IOverlay() = default;
    IOverlay(const IOverlay&) = default;
    IOverlay& operator=(const IOverlay&) = default;
};

/// An overlay that fades in over two seconds when shown.
class DefaultOverlay : public Engine::Component, public IOverlay {
public:
    static constexpr double FadeSeconds = 2.0;

    /// "Id", "_canvasGroup".
    static void Describe(Engine::Fields<DefaultOverlay>& fields);

    std::string Id() const override { return _id; }
    void Initialize(const std::string& id) override { _id = id; }
    void Show() override;
    void Hide() override;

private:
    std::string _id;
    Engine::Handle<Engine::CanvasGroup> _canvasGroup;
    Engine::Tween _fade;
};

class Overlays {
public:
    IOverlay* CurrentOverlay() const { return _current.Get(); }

    void Add(IOverlay& overlay);
    /// Forgets every overlay and the current one; hides nothing and leaves their objects in the scene.
    void RemoveAll();
    /// Hides the current overlay unless it has this id, then shows the overlay of this id and makes it current.
    void Lock(std::string_view id);
    /// Hides the current overlay, if any, and forgets it.
    void Unlock();
    /// The last overlay of that id; ItemNotFoundException without one.
    IOverlay& GetById(std::string_view id) const;
    /// As GetById, as a T; InvalidCastException when it is another kind.
    template <class T>
    T& GetById(std::string_view id) const {
        auto* typed = dynamic_cast<T*>(&GetById(id));
        if (!typed) {
            throw Commons::InvalidCastException("The overlay '" + std::string(id) + "' is not of the type asked for.");
        }
        return *typed;
    }

private:
    std::vector<Registered<IOverlay>> _overlays;
    Registered<IOverlay> _current;
};

}  // namespace Zentor::Tidereach::Game::UISystem
