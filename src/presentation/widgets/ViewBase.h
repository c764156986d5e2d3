// A view that needs setting up before it is filled, and a controller on the same layout that sets it up when it
// starts and then fills it itself.
#pragma once

#include "engine/core/Fields.h"
#include "engine/scene/Component.h"

#include <type_traits>

namespace Zentor::Tidereach::Game {

class ViewBase : public Engine::Component {
public:
    virtual void Initialize() {}
};

template <class TView>
    requires std::is_base_of_v<ViewBase, TView>
class ViewControllerBase : public Engine::Component {
protected:
    /// "_view".
    template <class T>
    static void DescribeBase(Engine::Fields<T>& fields) {
        fields.Add("_view", &T::_view);
    }

    /// Sets the view up; controllers fill it after calling this.
    void Start() override {
        if (_view) {
            _view->Initialize();
        }
    }

    Engine::Handle<TView> _view;
};

}  // namespace Zentor::Tidereach::Game
