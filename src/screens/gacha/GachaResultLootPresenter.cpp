/*
 * Fills a pooled card with the outcome of one gacha pull: hero name, token amount, background
 * colour, portrait and progress bar. The pool hands over the background assets first; each reward
 * then clears the card, looks up the hero by its token and fills in what the layout has. The
 * portrait is loaded by a routine held in _photoRoutine, which Clear stops, so a load begun for
 * one pull does not end on the card of the next.
 */
#include "screens/gacha/GachaResultLootPresenter.h"

#include "foundation/modules/ServiceLocator.h"
#include "presentation/characters/CharacterAssetLoaders.h"
#include "screens/toolkit/DefaultProgressBar.h"
#include "services/characters/CharacterService.h"
#include "services/resources/ResourceService.h"
#include "shell/logging/Log.h"

#include <exception>

namespace Zentor::Tidereach::Game {

void GachaResultLootPresenter::Describe(Engine::Fields<GachaResultLootPresenter>& fields) {
    fields.Add("_characterTokenName", &GachaResultLootPresenter::_characterTokenName)
        .Add("_rewardTokens", &GachaResultLootPresenter::_rewardTokens)
        .Add("_currentTokensBar", &GachaResultLootPresenter::_currentTokensBar)
        .Add("_background", &GachaResultLootPresenter::_background)
        .Add("_photo", &GachaResultLootPresenter::_photo);
}

// Has to come before a reward is shown: without these assets the background keeps whatever picture
// and tint it had.
void GachaResultLootPresenter::Initialize(HeroCollectionListItemAssetsPointer itemAssets) {
    _itemAssets = std::move(itemAssets);
}

// The load is stopped before the photo is emptied, so it cannot fill it again afterwards. The
// background goes back to the CharacterColor::None look, while photo and bar are hidden until a
// reward turns them on.
void GachaResultLootPresenter::Clear() {
    _photoRoutine.Stop();
    _characterName.clear();
    for (auto* label : {_characterTokenName.Get(), _rewardTokens.Get()}) {
        if (label != nullptr) {
            label->Text.clear();
        }
    }
    if (auto* photo = _photo.Get()) {
        photo->Picture = nullptr;
        photo->GetGameObject().SetActive(false);
    }
    if (auto* bar = _currentTokensBar.Get()) {
        bar->GetGameObject().SetActive(false);
    }
    if (auto* background = _background.Get(); background && _itemAssets) {
        const auto& item = _itemAssets->GetItemBackground(CharacterColor::None);
        background->Picture = item.Background;
        background->Tint = item.Tint;
    }
}

void GachaResultLootPresenter::Initialize(const GachaReward& gachaReward) {
    // A presenter from the pool still shows its last pull until this one is known.
    Clear();
    auto& characters = Commons::ServiceLocator<CharacterService>::Service();
    auto& resources = Commons::ServiceLocator<IResourceService>::Service();
    auto hero = characters.GetByHeroToken(gachaReward.TokenName);
    if (!hero || !hero->HasBlueprint()) {
        Log::Instance().Error("CHARACTER MODEL IS NULL");
        return;
    }
    const auto& blueprint = hero->RequireBlueprint();
    _characterName = blueprint.Name;
    if (auto* name = _characterTokenName.Get()) {
        name->Text = blueprint.Name;
    }
    if (auto* reward = _rewardTokens.Get()) {
        reward->Text = "+" + std::to_string(gachaReward.AmountRewardedTokens);
    }
    if (auto* background = _background.Get(); background && _itemAssets) {
        const auto& item = _itemAssets->GetItemBackground(blueprint.BaseColor);
        background->Picture = item.Background;
        background->Tint = item.Tint;
    }
    // The portrait shows once it has come; until then the card shows its colour alone.
    _photoRoutine = StartRoutine(LoadPhoto(blueprint.AssetId));
    // A hero without HeroAttributes has no token resource to count, so its bar stays hidden as
    // Clear left it.
    if (auto* bar = _currentTokensBar.Get(); bar && blueprint.HeroAttributes) {
        bar->GetGameObject().SetActive(true);
        // The wallet holds the pull's tokens already.
        const bool atMax = hero->IsUnlocked() && characters.Promotion().IsAtMaxStars(*hero);
        // At maximum stars there is no next step to price, so the need is 0 and atMax tells the
        // bar why. A locked hero never counts as being at maximum.
        const std::int64_t needed = atMax ? 0 : characters.GetTokensNeededToProgress(*hero);
        const std::int64_t held = resources.CreateOrGet(blueprint.HeroAttributes->TokenResourceId)->Amount();
        SetTokensPresentation(*bar, atMax, held, needed);
    }
}

// The id is taken by value because the coroutine can outlive the blueprint it came from. A missing
// loader or a failed load leaves the photo hidden and the rest of the card intact.
Commons::Task<> GachaResultLootPresenter::LoadPhoto(std::string assetId) {
    auto* loader = Commons::ServiceLocator<ICharacterIconLoader>::TryService();
    if (loader == nullptr) {
        co_return;
    }
    std::shared_ptr<Engine::Sprite> photo;
    try {
        photo = co_await loader->LoadAsync(std::move(assetId));
    } catch (const std::exception& error) {
        Log::Instance().Warning(std::string("#GachaResult# No portrait for the hero: ") + error.what());
        co_return;
    }
    if (auto* image = _photo.Get(); image && photo) {
        image->Picture = photo;
        image->GetGameObject().SetActive(true);
    }
}

void GachaResultLootPresenter::OnReturnedToPool() {
    Clear();
}

}  // namespace Zentor::Tidereach::Game
