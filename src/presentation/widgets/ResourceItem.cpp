/*
 * A pooled icon-and-text entry that is filled by Set and blanked when it goes back to the pool.
 */
#include "presentation/widgets/ResourceItem.h"

namespace Zentor::Tidereach::Game {

void ResourceItem::Describe(Engine::Fields<ResourceItem>& fields) {
    fields.Add("_icon", &ResourceItem::_icon).Add("_text", &ResourceItem::_text);
}

void ResourceItem::Set(std::shared_ptr<Engine::Sprite> iconSprite, const std::optional<std::string>& info) {
    if (_icon) {
        // Returning to the pool switched the image off, so a reused item must switch it on again.
        _icon->SetEnabled(true);
        _icon->Picture = std::move(iconSprite);
    }
    if (info && _text) {
        _text->Text = *info;
    }
}

void ResourceItem::OnReturnedToPool() {
    if (_icon) {
        _icon->SetEnabled(false);
    }
    if (_text) {
        _text->Text.clear();
    }
}

}  // namespace Zentor::Tidereach::Game
