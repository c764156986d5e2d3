// What one gacha pull gave: the hero whose tokens came, how many, and how far the hero's tokens now go towards its
// unlock or next star. Taken from its pool (the hub registers it) by the banner screen and shown when the opening's
// cue says so.
#pragma once

#include "engine/core/Fields.h"
#include "engine/scene/Component.h"
#include "engine/ui/Label.h"
#include "engine/ui/UiImage.h"
#include "foundation/tasks/Task.h"
#include "screens/herocollection/HeroCollectionListItemAssets.h"
#include "services/gachas/GachaService.h"
#include "shell/pools/SceneObjectPool.h"

#include <memory>
#include <string>

namespace Zentor::Tidereach::Game {

class DefaultProgressBar;

class GachaResultLootPresenter final : public Engine::Component, public IPoolable {
public:
    /// "_characterTokenName", "_rewardTokens", "_currentTokensBar", "_background", "_photo".
    static void Describe(Engine::Fields<GachaResultLootPresenter>& fields);

    /// Keeps what the backgrounds are painted with; the pool calls it once, when it makes the presenter.
    void Initialize(HeroCollectionListItemAssetsPointer itemAssets);
    /// Shows the reward's hero. No hero for the token: logged, and the presenter is left empty (not showing the hero
    /// of an earlier pull).
    void Initialize(const GachaReward& gachaReward);

    /// The hero's name once shown; empty while none is.
    const std::string& CharacterName() const { return _characterName; }
    Engine::Label* RewardTokens() const { return _rewardTokens.Get(); }
    Engine::Label* CharacterTokenName() const { return _characterTokenName.Get(); }

    void OnReturnedToPool() override;

private:
    void Clear();
    Commons::Task<> LoadPhoto(std::string assetId);

    Engine::Handle<Engine::Label> _characterTokenName;
    Engine::Handle<Engine::Label> _rewardTokens;
    Engine::Handle<DefaultProgressBar> _currentTokensBar;
    Engine::Handle<Engine::UiImage> _background;
    Engine::Handle<Engine::UiImage> _photo;
    HeroCollectionListItemAssetsPointer _itemAssets;
    std::string _characterName;
    Engine::RoutineHandle _photoRoutine;
};

}  // namespace Zentor::Tidereach::Game
