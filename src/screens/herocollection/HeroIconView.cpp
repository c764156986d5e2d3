/*
 * Draws one hero's icon and redraws it when that hero's combatant changes. Show starts a new
 * showing number, and UpdateItem then sets the background, starts the portrait load and applies
 * the locked look. The load finishes later, so it carries the number it started with and is
 * compared with _showing before it touches the images. Burn and tint go to material drivers where
 * present, else straight into the image tints.
 */
#include "screens/herocollection/HeroIconView.h"

#include "foundation/modules/ServiceLocator.h"
#include "presentation/characters/CharacterAssetLoaders.h"
#include "presentation/effects/MaterialProperties.h"
#include "shell/logging/Log.h"

#include <exception>
#include <utility>

namespace Zentor::Tidereach::Game {

void HeroIconView::Initialize(HeroCollectionListItemAssetsPointer assets) {
    _assets = std::move(assets);
    if (auto* split = _uiMaterialSplit.Get()) {
        split->Initialize();
    }
    // May be null; UpdatePhoto then skips loading and the frame keeps the picture it has.
    _characterIconLoader = Commons::ServiceLocator<ICharacterIconLoader>::TryService();
}

// The old subscription goes first, so the former hero can no longer redraw this icon. The number
// rises before UpdateItem because the portrait load started there takes it along. A null hero
// leaves the images' pictures alone but still switches the icon on.
void HeroIconView::Show(CharacterModelPointer hero) {
    Detach();
    _characterModel = std::move(hero);
    ++_showing;
    UpdateItem();
    if (_characterModel) {
        _combatantChanged = _characterModel->PlayerCombatantChanged.Subscribe(
            *this, [this](const auto& /*previous*/, const auto& /*current*/) { UpdateItem(); });
    }
    GetGameObject().SetActive(true);
}

void HeroIconView::Hide() {
    GetGameObject().SetActive(false);
}

void HeroIconView::UpdateItem() {
    UpdateBackground();
    UpdatePhoto();
    // The qualified name bypasses virtual dispatch: a subclass's override is not run from here. It
    // follows UpdateBackground, which overwrites the tint whose alpha SetBurn may set.
    HeroIconView::UpdateUnlockableState(false, true);
}

void HeroIconView::UpdateBackground() {
    if (!_assets || !_characterModel || !_characterModel->Blueprint()) {
        return;
    }
    const auto& combatant = _characterModel->PlayerCombatant();
    // A locked hero has no combatant and so gets the None background; the unlock layer below uses
    // the blueprint's base colour instead.
    const auto own = combatant ? combatant->Color : Tidereach::CharacterColor::None;
    if (auto* background = _background.Get()) {
        const auto& entry = _assets->GetItemBackground(own);
        background->Picture = entry.Background;
        background->Tint = entry.Tint;
    }
    if (auto* unlockBackground = _unlockBackground.Get()) {
        const auto& entry = _assets->GetItemBackground(_characterModel->Blueprint()->BaseColor);
        unlockBackground->Picture = entry.Background;
        unlockBackground->Tint = entry.Tint;
    }
}

void HeroIconView::UpdatePhoto() {
    if (!_characterModel || !_characterModel->Blueprint() || !_characterIconLoader) {
        return;
    }
    StartRoutine(LoadPhoto(_characterModel, _showing));
}

// Both arguments are taken by value, so the hero stays alive across the await even if the icon has
// moved on.
Commons::Task<> HeroIconView::LoadPhoto(CharacterModelPointer hero, std::uint64_t showing) {
    _photoLoading = true;
    std::shared_ptr<Engine::Sprite> picture;
    try {
        picture = co_await _characterIconLoader->LoadAsync(hero->Blueprint()->AssetId);
    } catch (const std::exception& failure) {
        // A hero whose pictures are not on the device (no such bundle, nothing in it) keeps an empty frame.
        if (showing == _showing) {
            _photoLoading = false;
        }
        Log::Instance().Warning(failure.what(), "HeroIconView");
        co_return;
    }
    if (showing != _showing) {
        co_return;  // the icon shows another hero by now, or is back in its pool
    }
    _photoLoading = false;
    if (auto* photo = _photo.Get()) {
        photo->Picture = picture;
    }
    if (auto* unlockPhoto = _unlockPhoto.Get()) {
        unlockPhoto->Picture = picture;
    }
}

// Starts from the plain look each time, so nothing is left from an earlier state. Unlockable wins
// over locked: (true, true) gives burn 0.8 and tint 1.
void HeroIconView::UpdateUnlockableState(bool isUnlockable, bool isLocked) {
    ShowUnlockLayer(false);
    SetBurn(1.0f);
    SetTint(0.0f);
    if (isUnlockable) {
        SetBurn(0.8f);
        SetTint(1.0f);
    } else if (isLocked) {
        SetTint(1.0f);
    }
}

void HeroIconView::ShowUnlockLayer(bool shown) {
    if (auto* unlockBackground = _unlockBackground.Get()) {
        unlockBackground->GetGameObject().SetActive(shown);
    }
    if (auto* unlockPhoto = _unlockPhoto.Get()) {
        unlockPhoto->GetGameObject().SetActive(shown);
    }
}

void HeroIconView::SetBurn(float value) {
    // Kept whichever path draws it, so Burn() reports the value in both cases.
    _burn = value;
    if (auto* burn = _burnMaterialProperties.Get()) {
        burn->SetValue(value);
        return;
    }
    // Without a burn material the locked face fades away over the hero's own colours instead.
    if (auto* photo = _photo.Get()) {
        photo->Tint.a = value;
    }
    if (auto* background = _background.Get()) {
        background->Tint.a = value;
    }
}

void HeroIconView::SetTint(float value) {
    _tint = value;
    if (auto* tint = _tintMaterialProperties.Get()) {
        tint->SetValue(value);
        return;
    }
    // Without a tint material the portrait's own colour is drawn towards the locked tint.
    if (auto* photo = _photo.Get()) {
        // Alpha carries the burn value when there is no burn material, so recolouring must not
        // overwrite it. A value of 0 gives Color(1.0f), 1 gives _lockedTint.
        const float alpha = photo->Tint.a;
        photo->Tint = Engine::Color(1.0f) + (_lockedTint - Engine::Color(1.0f)) * value;
        photo->Tint.a = alpha;
    }
}

void HeroIconView::Detach() {
    _combatantChanged.Unsubscribe();
}

// Raising the number here makes a pending load drop its picture even before the icon is shown
// again.
void HeroIconView::OnReturnedToPool() {
    Detach();
    ++_showing;  // a portrait still on its way belongs to the hero shown before
    _photoLoading = false;
}

void HeroIconView::OnDestroyed() {
    Detach();
}

}  // namespace Zentor::Tidereach::Game
