// A hero's icon: its portrait on a background in its colour, drawn tinted while the hero is locked. The plain icon of
// requirement views; the collection's items build on it. Icons come from a pool and go back to it, so a portrait that
// arrives after the icon has moved on to another hero (or back to its pool) is dropped.
#pragma once

#include "engine/core/Fields.h"
#include "engine/render/Color.h"
#include "engine/scene/Component.h"
#include "engine/ui/UiImage.h"
#include "foundation/events/Event.h"
#include "foundation/tasks/Task.h"
#include "presentation/effects/MaterialProperties.h"
#include "screens/herocollection/HeroCollectionListItemAssets.h"
#include "services/characters/CharacterModel.h"
#include "shell/pools/SceneObjectPool.h"

#include <cstdint>

namespace Zentor::Tidereach::Game {

class ICharacterIconLoader;

class HeroIconView : public Engine::Component, public IPoolable {
public:
    /// "_background", "_photo", "_unlockBackground", "_unlockPhoto" (images), "_burnMaterialProperties",
    /// "_tintMaterialProperties", "_uiMaterialSplit" (each may be left out: without a burn driver the face fades,
    /// without a tint driver the photo is coloured towards "_lockedTint").
    static void Describe(Engine::Fields<HeroIconView>& fields) { DescribeIcon(fields); }

    /// Once per instance, when the pool makes it.
    virtual void Initialize(HeroCollectionListItemAssetsPointer assets);
    /// Shows hero (following its changes from now on) and switches the icon on.
    void Show(CharacterModelPointer hero);
    void Hide();
    /// Background, portrait, then the plain locked look.
    virtual void UpdateItem();
    /// Burn 1 and tint 0; burn 0.8 and tint 1 when unlockable, else tint 1 when locked.
    virtual void UpdateUnlockableState(bool isUnlockable, bool isLocked);
    void OnReturnedToPool() override;

    const CharacterModelPointer& CharacterModel() const { return _characterModel; }
    const HeroCollectionListItemAssetsPointer& Assets() const { return _assets; }
    float Burn() const { return _burn; }
    float Tint() const { return _tint; }

protected:
    template <class T>
    static void DescribeIcon(Engine::Fields<T>& fields);

    void OnDestroyed() override;

    void UpdateBackground();
    void UpdatePhoto();
    void SetBurn(float value);
    void SetTint(float value);
    void ShowUnlockLayer(bool shown);
    bool IsUnlocked() const { return _characterModel && _characterModel->IsUnlocked(); }

    Engine::Handle<Engine::UiImage> _background;
    Engine::Handle<Engine::UiImage> _photo;
    Engine::Handle<Engine::UiImage> _unlockBackground;
    Engine::Handle<Engine::UiImage> _unlockPhoto;
    Engine::Handle<MaterialProperties> _burnMaterialProperties;
    Engine::Handle<MaterialProperties> _tintMaterialProperties;
    Engine::Handle<UiMaterialSplit> _uiMaterialSplit;
    Engine::Color _lockedTint{0.35f, 0.38f, 0.45f, 1.0f};

private:
    Commons::Task<> LoadPhoto(CharacterModelPointer hero, std::uint64_t showing);
    void Detach();

    HeroCollectionListItemAssetsPointer _assets;
    ICharacterIconLoader* _characterIconLoader = nullptr;
    CharacterModelPointer _characterModel;
    Commons::Subscription _combatantChanged;
    /// Counts what the icon has been asked to show, so that a late portrait can tell it is stale.
    std::uint64_t _showing = 0;
    bool _photoLoading = false;
    float _burn = 1.0f;
    float _tint = 0.0f;
};

template <class T>
void HeroIconView::DescribeIcon(Engine::Fields<T>& fields) {
    fields.Add("_background", &T::_background)
        .Add("_photo", &T::_photo)
        .Add("_unlockBackground", &T::_unlockBackground)
        .Add("_unlockPhoto", &T::_unlockPhoto)
        .Add("_burnMaterialProperties", &T::_burnMaterialProperties)
        .Add("_tintMaterialProperties", &T::_tintMaterialProperties)
        .Add("_uiMaterialSplit", &T::_uiMaterialSplit)
        .Add("_lockedTint", &T::_lockedTint);
}

}  // namespace Zentor::Tidereach::Game
