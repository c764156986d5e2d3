/*
 * The toggle's change event drives the tab: coming on calls the stored callback with the tab's
 * index, and either change redraws the sprite and text colour from the toggle's state. The
 * subscription is made in Start, while the index and callback arrive separately through Set.
 */
#include "presentation/widgets/LevelTab.h"

#include <utility>

namespace Zentor::Tidereach::Game {

void LevelTab::Describe(Engine::Fields<LevelTab>& fields) {
    fields.Add("_text", &LevelTab::_text)
        .Add("_selected", &LevelTab::_selected)
        .Add("_regular", &LevelTab::_regular)
        .Add("_selectedColor", &LevelTab::_selectedColor)
        .Add("_regularColor", &LevelTab::_regularColor)
        .Add("_target", &LevelTab::_target)
        .Add("_toggle", &LevelTab::_toggle);
}

void LevelTab::Start() {
    if (auto* toggle = _toggle.Get()) {
        _valueChanged = toggle->ValueChanged.Subscribe(*this, [this](bool selected) { OnChapterSelected(selected); });
    }
    UpdateGraphic();
}

void LevelTab::Set(int index, std::function<void(int)> callback) {
    _index = index;
    _callback = std::move(callback);
}

void LevelTab::SetDefault() {
    if (auto* toggle = _toggle.Get()) {
        // Quietly: the screen that asks for the default has already shown the chapter.
        toggle->SetIsOnWithoutNotify(true);
    }
    // The quiet change above raises no event, so the look has to be refreshed here.
    UpdateGraphic();
}

void LevelTab::UpdateGraphic() {
    const bool on = _toggle && _toggle->IsOn();
    if (auto* target = _target.Get()) {
        const auto& sprite = on ? _selected : _regular;
        // Without a sprite for this state the image keeps its picture; the text colour still
        // changes.
        if (sprite) {
            target->Picture = sprite.Shared();
        }
    }
    if (auto* text = _text.Get()) {
        text->Tint = on ? _selectedColor : _regularColor;
    }
}

void LevelTab::OnChapterSelected(bool selected) {
    // Turning off arrives here too and only refreshes the look.
    if (selected && _callback) {
        auto callback = _callback;  // the callback may end the screen, and this tab with it
        callback(_index);
    }
    UpdateGraphic();
}

void LevelTab::Terminate() {
    _callback = nullptr;
}

}  // namespace Zentor::Tidereach::Game
