// The bases of item widgets: a widget shows one data item at a time, and lists refill the same widget with other
// items as they scroll.
#pragma once

#include "engine/scene/Component.h"

namespace Zentor::Tidereach::Game {

class WidgetBase : public Engine::Component {};

/// A widget filled with items of type TContext.
template <class TContext>
class WidgetBaseOf : public WidgetBase {
public:
    using Context = TContext;

    /// Shows context; a widget may be filled many times over its life.
    virtual void SetContext(const TContext& context) = 0;
};

}  // namespace Zentor::Tidereach::Game
