// The hub's carousel of event banners: the player swipes between panels, a slide finishes what a swipe started, and
// a row of dots shows which panel is current.
//
// Only three panels are ever active: the current one in the centre and its neighbours one width to either side. The
// holder of all panels moves while the player drags, and a slide tweens it on to a neighbour and then lays the three
// out again around the new index. With two panels the single other one is both neighbours; it is moved to whichever
// side is about to come into view, by a drag and by the automatic slide alike.
#pragma once

#include "engine/core/Fields.h"
#include "engine/scene/Component.h"
#include "engine/tween/Tween.h"
#include "engine/ui/PointerEvents.h"
#include "engine/ui/RectTransform.h"
#include "foundation/events/Event.h"
#include "foundation/time/DateTime.h"

#include <glm/vec2.hpp>

#include <string>
#include <vector>

namespace Zentor::Tidereach::Game {

/// One dot of the row under the carousel.
class CarouselIndicatorView : public Engine::Component {
public:
    static constexpr double ANIMATION_TIME = 0.25;

    /// "_indicator" (the highlight), "_background".
    static void Describe(Engine::Fields<CarouselIndicatorView>& fields);

    /// Grows or shrinks the highlight; nothing when it already shows that way.
    void ShowIndicator(bool show);
    /// Shows or hides the whole dot.
    void ShowGraphics(bool show);

private:
    Engine::Handle<Engine::RectTransform> _indicator;
    Engine::Handle<Engine::RectTransform> _background;
    bool _isShowing = true;
    Engine::Tween _scale;
};

class CarouselPanelView : public Engine::Component,
                          public Engine::BeginDragHandler,
                          public Engine::DragHandler,
                          public Engine::EndDragHandler,
                          public Engine::PointerClickHandler {
public:
    static constexpr double CAROUSEL_ANIMATION_TIME = 0.25;
    static constexpr float INPUT_DELTA_MULTIPLIER = 1.0f;

    struct Panel {
        Engine::Handle<Engine::RectTransform> Rect;
        std::string Identifier;
    };

    /// "_pixelAmountToConsiderSwipe" (canvas units), "_panelsHolder", "_indexIndicatorTemplate".
    static void Describe(Engine::Fields<CarouselPanelView>& fields);

    /// A tap on the centred panel, with that panel's identifier.
    Commons::Event<std::string> OnPanelClickEvent;

    /// Puts a panel, already made under the holder, at the end of the carousel and adds a dot for it.
    void AddPanel(Engine::RectTransform& panel, std::string identifier);
    /// Destroys the first panel of that identifier and one dot, then lays out what is left.
    void RemovePanel(const std::string& identifier);
    /// Lays the current panel and its neighbours out around index (kept within the panels); counts as a touch.
    void SetCurrentPanels(int index);
    /// Slides on to the next panel; nothing with fewer than two.
    void ForceGoToNextPanel();

    int CurrentCarouselIndex() const { return _carouselIndex; }
    const std::vector<Panel>& GetPanels() const { return _panels; }
    Commons::DateTime LastInteractionDateTime() const { return _lastInteractionTimer; }
    Engine::RectTransform* PanelsHolder() const { return _panelsHolder.Get(); }

    void OnBeginDrag(Engine::PointerEventData& event) override;
    void OnDrag(Engine::PointerEventData& event) override;
    void OnEndDrag(Engine::PointerEventData& event) override;
    void OnPointerClick(Engine::PointerEventData& event) override;

    /// What the pointer handlers do, in canvas units; tests and the pointer both come through here.
    void BeginDrag();
    void Drag(glm::vec2 delta);
    void Drop();
    void Click();

protected:
    void Start() override;

private:
    int GetNextIndex() const;
    int GetPreviousIndex() const;
    Engine::RectTransform* PanelAt(int index) const;
    glm::vec2 NextPanelPosition() const;
    glm::vec2 PreviousPanelPosition() const;
    void SetIndicator(int index);
    void AnimatePanel(glm::vec2 target, int indexToGo);
    void StopSlide();
    void CreateIndicator();
    void RemoveIndicator();
    float PixelsToUnits(float pixels) const;

    float _pixelAmountToConsiderSwipe = 120.0f;
    Engine::Handle<Engine::RectTransform> _panelsHolder;
    Engine::Handle<CarouselIndicatorView> _indexIndicatorTemplate;
    int _carouselIndex = 0;
    bool _waitingForAnimation = false;
    std::vector<Panel> _panels;
    std::vector<Engine::Handle<CarouselIndicatorView>> _indicators;
    Engine::Handle<Engine::RectTransform> _currentPanel;
    Engine::Handle<Engine::RectTransform> _nextPanel;
    Engine::Handle<Engine::RectTransform> _previousPanel;
    Commons::DateTime _lastInteractionTimer;
    Engine::Tween _slide;
};

}  // namespace Zentor::Tidereach::Game
