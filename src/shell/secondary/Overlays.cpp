/*
 * Lock looks an overlay up by id, shows it and remembers it as current, which Unlock later hides.
 * Both reach overlays through weak entries, so a current overlay that has been destroyed is just
 * forgotten.
 */
#include "shell/secondary/Overlays.h"

namespace Zentor::Tidereach::Game::UISystem {

void DefaultOverlay::Describe(Engine::Fields<DefaultOverlay>& fields) {
    fields.Add("Id", &DefaultOverlay::_id).Add("_canvasGroup", &DefaultOverlay::_canvasGroup);
}

void DefaultOverlay::Show() {
    // An earlier fade still running would write the same alpha as the new one. Locking the current
    // id again comes through here too and restarts the fade from 0.
    _fade.Kill();
    Engine::Handle<Engine::CanvasGroup> group = _canvasGroup;
    // Alpha drops to 0 before the object is switched on, so it does not appear at its old opacity
    // first. Without a canvas group the overlay simply appears.
    if (group) {
        group->Alpha = 0.0f;
    }
    GetGameObject().SetActive(true);
    if (!group) {
        return;
    }
    // The lambdas hold a handle, not a pointer, because the group can be destroyed during the
    // fade.
    _fade = Engine::Tweens::To([group] { return group ? group->Alpha : 1.0f; },
                               [group](float alpha) {
                                   if (auto* alive = group.Get()) {
                                       alive->Alpha = alpha;
                                   }
                               },
                               1.0f, FadeSeconds)
                .SetLink(*this);
}

void DefaultOverlay::Hide() {
    _fade.Kill();
    GetGameObject().SetActive(false);
}

void Overlays::Add(IOverlay& overlay) {
    _overlays.push_back(Registered<IOverlay>::Of(overlay));
}

void Overlays::RemoveAll() {
    _overlays.clear();
    _current = {};
}

IOverlay& Overlays::GetById(std::string_view id) const {
    // Add accepts duplicate ids; searching from the back makes the latest live one win.
    for (auto entry = _overlays.rbegin(); entry != _overlays.rend(); ++entry) {
        if (auto* overlay = entry->Get(); overlay && overlay->Id() == id) {
            return *overlay;
        }
    }
    throw Commons::ItemNotFoundException("Failed to find overlay with id " + std::string(id));
}

void Overlays::Lock(std::string_view id) {
    if (auto* current = _current.Get(); current && current->Id() != id) {
        current->Hide();
    }
    IOverlay& overlay = GetById(id);
    overlay.Show();
    _current = Registered<IOverlay>::Of(overlay);
}

void Overlays::Unlock() {
    if (auto* current = _current.Get()) {
        current->Hide();
    }
    _current = {};
}

}  // namespace Zentor::Tidereach::Game::UISystem
