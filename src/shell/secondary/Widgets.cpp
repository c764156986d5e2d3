/*
 * Each widget is held in one list from Add, which shows it, until it is closed, forgotten and
 * destroyed, in that order.
 */
#include "shell/secondary/Widgets.h"

namespace Zentor::Tidereach::Game::UISystem {

void DefaultWidget::Describe(Engine::Fields<DefaultWidget>& fields) {
    fields.Add("Id", &DefaultWidget::_id);
}

void Widgets::Add(IWidget& widget) {
    _widgets.push_back(Registered<IWidget>::Of(widget));
    widget.Show();
}

void Widgets::Remove(IWidget& widget) {
    // The search runs from the back, so a widget added twice loses its latest entry first.
    for (auto entry = _widgets.rbegin(); entry != _widgets.rend(); ++entry) {
        if (entry->Member != &widget) {
            continue;
        }
        // The entry leaves the list before Close runs, so a Close that changes the list cannot
        // invalidate the iterator.
        Registered<IWidget> removed = std::move(*entry);
        _widgets.erase(std::next(entry).base());
        if (auto* alive = removed.Get()) {
            alive->Close();
        }
        removed.DestroyObject();
        return;
    }
}

void Widgets::RemoveAll() {
    while (!_widgets.empty()) {
        Registered<IWidget> last = _widgets.back();
        _widgets.pop_back();
        if (auto* alive = last.Get()) {
            alive->Close();
        }
        last.DestroyObject();
    }
}

}  // namespace Zentor::Tidereach::Game::UISystem
