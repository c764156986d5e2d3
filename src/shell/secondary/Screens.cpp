/*
 * Keeps a list of screens by id, of which Show switches one on and the others off. The list holds
 * weak entries, so destroyed screens are skipped. Remove destroys the screen's object, while
 * RemoveAll only calls Terminate.
 */
#include "shell/secondary/Screens.h"

namespace Zentor::Tidereach::Game::UISystem {

void DefaultScreen::Describe(Engine::Fields<DefaultScreen>& fields) {
    fields.Add("Id", &DefaultScreen::_id);
}

void DefaultScreen::Show() {
    GetGameObject().SetActive(true);
}

void DefaultScreen::Hide() {
    GetGameObject().SetActive(false);
}

IScreen* Screens::CurrentScreen() const {
    return _current.Get();
}

void Screens::Add(IScreen& screen) {
    _screens.push_back(Registered<IScreen>::Of(screen));
}

void Screens::Remove(std::string_view id) {
    for (auto entry = _screens.rbegin(); entry != _screens.rend(); ++entry) {
        auto* screen = entry->Get();
        if (!screen || screen->Id() != id) {
            continue;
        }
        // Must be compared while the entry is still live, before its object is destroyed.
        if (_current.Get() == screen) {
            _current = {};
        }
        Registered<IScreen> removed = std::move(*entry);
        // A reverse iterator's base is one past its element: for the last of three, base() is
        // index 3 and next(entry).base() is index 2. Erasing invalidates entry, so the loop must
        // not continue.
        _screens.erase(std::next(entry).base());
        removed.DestroyObject();
        return;
    }
}

void Screens::Show(std::string_view id) {
    // A screen's Show or Hide may add or remove screens: walk a copy.
    auto screens = _screens;
    for (const auto& entry : screens) {
        auto* screen = entry.Get();
        if (!screen) {
            continue;
        }
        if (screen->Id() == id) {
            screen->Show();
            _current = entry;
        } else {
            screen->Hide();
        }
    }
}

void Screens::RemoveAll() {
    // The list is emptied before Terminate runs, so a screen added from inside Terminate lands in
    // the fresh list and is kept.
    auto screens = std::move(_screens);
    _screens.clear();
    _current = {};
    for (const auto& entry : screens) {
        if (auto* screen = entry.Get()) {
            screen->Terminate();
        }
    }
}

}  // namespace Zentor::Tidereach::Game::UISystem
