// Morphs between two layouts of the same controls as a scroll view moves: each element eases its original control
// from the look of a target control (at 0) back to its own (at 1).
#pragma once

#include "engine/core/Fields.h"
#include "engine/scene/Component.h"
#include "engine/tween/AnimationCurve.h"
#include "engine/ui/Button.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollView.h"

#include <glm/vec2.hpp>

#include <limits>
#include <vector>

namespace Zentor::Tidereach::Game {

class TweenElement : public Engine::Component {
public:
    /// percentage: 0 shows the target's look, 1 the original's own.
    virtual void Refresh(float percentage) = 0;

protected:
    /// A layout's "_animationCurve" keys; linear when none are set.
    Engine::AnimationCurve _animationCurve = Engine::AnimationCurve::Linear();
};

/// A button's rectangle as it was when the morph was set up.
struct ElementContext {
    Engine::Handle<Engine::RectTransform> Rect;
    glm::vec2 Size{0.0f};
    glm::vec2 Position{0.0f};
};

/// Moves and sizes the original button between the target's rectangle and its own.
class TweenButton : public TweenElement {
public:
    /// "_original", "_target", "_animationCurve" (a list of (time, value) keys).
    static void Describe(Engine::Fields<TweenButton>& fields);

    void Refresh(float percentage) override;

protected:
    void OnCreated() override;

private:
    Engine::Handle<Engine::Button> _original;
    Engine::Handle<Engine::Button> _target;
    ElementContext _originalContext;
    ElementContext _targetContext;
    bool _shouldUpdateSize = false;
    bool _shouldTranslate = false;
};

/// Sizes the original label's text between the target's font size and its own.
class TweenLabel : public TweenElement {
public:
    /// "_original", "_target", "_animationCurve".
    static void Describe(Engine::Fields<TweenLabel>& fields);

    void Refresh(float percentage) override;

protected:
    void OnCreated() override;

private:
    Engine::Handle<Engine::Label> _original;
    Engine::Handle<Engine::Label> _target;
    float _originalSize = 0.0f;
    float _targetSize = 0.0f;
};

/// Watches where its own object stands on screen between two x coordinates while the scroll view moves, and
/// refreshes its elements with that share: 0 at or left of the left bound, 1 at or right of the right one. The
/// bounds count in the canvas's units from the window's left edge (0 to 1920 across a 1920-wide layout), so that
/// they hold at every window size.
class ScrollViewTweenController : public Engine::Component {
public:
    /// "_scrollRect", "_leftPositionX", "_rightPositionX" (canvas units from the window's left edge), "_elements".
    static void Describe(Engine::Fields<ScrollViewTweenController>& fields);

    /// The share for an x in canvas units; public for the layouts' preview.
    float PercentageAt(float screenX) const;
    /// Refreshes the elements for where the object stands now, unless the share is the one last applied.
    void OnScrolled();

protected:
    /// ArgumentException when the right bound is not right of the left one.
    void OnCreated() override;

private:
    Engine::Handle<Engine::ScrollView> _scrollRect;
    float _leftPositionX = 0.0f;
    float _rightPositionX = 0.0f;
    std::vector<Engine::Handle<TweenElement>> _elements;
    float _tweenWidth = 0.0f;
    float _previousPercentage = std::numeric_limits<float>::lowest();
};

}  // namespace Zentor::Tidereach::Game
