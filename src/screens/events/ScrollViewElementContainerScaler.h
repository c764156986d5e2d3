// Keeps a container as wide as its child plus the right-hand margin it was laid out with, whenever its scroll view
// moves, and lays the scroll's content out again around it: a row whose last element grows stays reachable.
#pragma once

#include "engine/core/Fields.h"
#include "engine/scene/Component.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollView.h"

#include <glm/vec2.hpp>

namespace Zentor::Tidereach::Game {

class ScrollViewElementContainerScaler : public Engine::Component {
public:
    /// "_scrollRect", "_scrollRectContent", "_parent" (the container resized), "_child" (the element it follows).
    static void Describe(Engine::Fields<ScrollViewElementContainerScaler>& fields);

    /// The scroll position is not used: any movement is a moment to catch up with the child.
    void OnScrolling(glm::vec2 scrollPercentage);
    float RightEdgeSpacing() const { return _rightEdgeSpacing; }

protected:
    void OnCreated() override;

private:
    Engine::Handle<Engine::ScrollView> _scrollRect;
    Engine::Handle<Engine::RectTransform> _scrollRectContent;
    Engine::Handle<Engine::RectTransform> _parent;
    Engine::Handle<Engine::RectTransform> _child;
    float _rightEdgeSpacing = 0.0f;
};

}  // namespace Zentor::Tidereach::Game
