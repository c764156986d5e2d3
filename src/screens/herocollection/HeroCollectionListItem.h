// One hero of the collection grid: the icon with the hero's stars, power and tokens towards the next step. A locked
// hero whose tokens suffice is unlocked in place by a tap, with a burn that reveals the hero's own colours; any other
// tap is handed to whoever listens on Clicked.
//
// The unlock belongs to the hero that was tapped: if the item is given back to its pool (or shows another hero)
// before the burn has ended, that hero is unlocked at once, and exactly once.
#pragma once

#include "engine/core/Fields.h"
#include "engine/scene/Component.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Button.h"
#include "engine/ui/Label.h"
#include "foundation/events/Event.h"
#include "screens/herocollection/HeroIconView.h"

#include <functional>

namespace Zentor::Tidereach::Game {

class CharacterService;
class DefaultProgressBar;
class IResourceService;
class ResourceModel;
class StarsProgressBar;

class HeroCollectionListItem : public HeroIconView {
public:
    static constexpr float TEXT_COLOR_MULTIPLIER = 2.5f;
    static constexpr double UnlockLabelFadeSeconds = 0.5;
    static constexpr double UnlockTintSeconds = 0.15;
    static constexpr double UnlockBurnSeconds = 1.0;

    /// Those of the icon and "_powerContainer", "_textPower", "_textUnlock", "_progressBar", "_itemButton",
    /// "_starsBar".
    static void Describe(Engine::Fields<HeroCollectionListItem>& fields);

    /// Heard with the hero on a tap that does not unlock; cleared when the item goes back to its pool.
    std::function<void(const CharacterModelPointer&)> Clicked;

    void Initialize(HeroCollectionListItemAssetsPointer assets) override;
    void UpdateItem() override;
    void UpdateUnlockableState(bool isUnlockable, bool isLocked) override;
    void OnReturnedToPool() override;

    void OnButtonClicked();
    bool IsUnlockable() const { return _isUnlockable; }

protected:
    void OnDestroyed() override;

private:
    void TakeServices();
    void UpdateTokens();
    void UnlockCharacter();
    /// Ends the burn and unlocks the tapped hero now, showing it afresh when asked and still shown; nothing when no
    /// unlock is pending.
    void FinishPendingUnlock(bool refresh);
    void KillUnlockTweens();

    Engine::Handle<Engine::GameObject> _powerContainer;
    Engine::Handle<Engine::Label> _textPower;
    Engine::Handle<Engine::Label> _textUnlock;
    Engine::Handle<DefaultProgressBar> _progressBar;
    Engine::Handle<Engine::Button> _itemButton;
    Engine::Handle<StarsProgressBar> _starsBar;

    CharacterService* _characterService = nullptr;
    IResourceService* _resourceService = nullptr;
    std::shared_ptr<ResourceModel> _playerResource;
    bool _isUnlockable = false;
    /// The hero a running burn will unlock; null when none runs.
    CharacterModelPointer _unlockingHero;
    Engine::Tween _labelFade;
    Engine::Tween _tintTween;
    Engine::Tween _burnTween;
};

}  // namespace Zentor::Tidereach::Game
