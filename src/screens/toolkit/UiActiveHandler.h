// Show a control as usable or not without switching it off: greyed out, or under an overlay, while it still takes
// taps (a locked feature's button says why it is locked when tapped).
#pragma once

#include "engine/core/Fields.h"
#include "engine/render/Color.h"
#include "engine/scene/Component.h"
#include "engine/ui/Graphic.h"

#include <map>
#include <vector>

namespace Zentor::Tidereach::Game {

class UiActiveHandler : public Engine::Component {
public:
    virtual void SetActive(bool value) = 0;
};

/// Shows "_inactiveOverlay" exactly while inactive.
class OverlayUiActiveHandler : public UiActiveHandler {
public:
    /// "_inactiveOverlay".
    static void Describe(Engine::Fields<OverlayUiActiveHandler>& fields);

    void SetActive(bool value) override;

private:
    Engine::Handle<Engine::GameObject> _inactiveOverlay;
};

/// Tints "_graphics" with "_inactiveColor" while inactive. The colours they have at the first SetActive, whichever
/// way it goes, are the ones they get back when active.
class TintingUiActiveHandler : public UiActiveHandler {
public:
    /// "_graphics", "_inactiveColor".
    static void Describe(Engine::Fields<TintingUiActiveHandler>& fields);

    /// InvalidOperationException at the first call when a graphic is listed twice.
    void SetActive(bool value) override;

private:
    void RememberColors();

    std::vector<Engine::Handle<Engine::Graphic>> _graphics;
    Engine::Color _inactiveColor{0.5f, 0.5f, 0.5f, 1.0f};
    std::map<const Engine::Graphic*, Engine::Color> _defaultColorMap;
    bool _remembered = false;
};

}  // namespace Zentor::Tidereach::Game
