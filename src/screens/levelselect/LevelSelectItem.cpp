/*
 * Fills one level card from a level and turns a press on its play button into a
 * LevelSelectEventMessage. Initialize fetches the services and must run before SetLevel, which
 * needs the resource service for a level with a cost. SetLevel stores the state first and then
 * writes the texts, pictures, stars, price and rewards; CheckAndPlayAnimation comes later and
 * plays the stars and the lock's removal from what SetLevel kept. Meanwhile the card follows the
 * wallet its price is paid from, which opens and closes the play button.
 */
#include "screens/levelselect/LevelSelectItem.h"

#include "engine/animation/AnimationClip.h"
#include "engine/routines/Routine.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/tween/Tween.h"
#include "foundation/modules/ServiceLocator.h"
#include "presentation/effects/MaterialProperties.h"
#include "presentation/widgets/BannerStar.h"
#include "screens/levelselect/AutoCompleteToggle.h"
#include "screens/levelselect/ExpandableResources.h"
#include "services/dungeons/DungeonModel.h"
#include "services/resources/ResourceService.h"
#include "shell/formatting/ValuePresentation.h"
#include "shell/messaging/MessengerService.h"

#include <utility>

namespace Zentor::Tidereach::Game {

void LevelSelectItem::Describe(Engine::Fields<LevelSelectItem>& fields) {
    fields.Add("_levelName", &LevelSelectItem::_levelName)
        .Add("_power", &LevelSelectItem::_power)
        .Add("_powerObject", &LevelSelectItem::_powerObject)
        .Add("_infoButton", &LevelSelectItem::_infoButton)
        .Add("_activeLevelObject", &LevelSelectItem::_activeLevelObject)
        .AddSetter<Engine::Handle<Engine::UiImage>>(
            "_levelImage",
            [](LevelSelectItem& item, const Engine::Handle<Engine::UiImage>& image) {
                // The picture and the demands label sit inside _activeCommonItem, out of reach of
                // a pointer to a member of the card, so these two fields go through setters.
                item._activeCommonItem.LevelImage = image;
            })
        .AddSetter<Engine::Handle<Engine::Label>>(
            "_requirements",
            [](LevelSelectItem& item, const Engine::Handle<Engine::Label>& label) {
                item._activeCommonItem.Requirements = label;
            })
        .Add("_stars", &LevelSelectItem::_stars)
        .Add("_autoCompleteToggle", &LevelSelectItem::_autoCompleteToggle)
        .Add("_autoBattleButton", &LevelSelectItem::_autoBattleButton)
        .Add("_autoBattleImage", &LevelSelectItem::_autoBattleImage)
        .Add("_autoBattleSprite", &LevelSelectItem::_autoBattleSprite)
        .Add("_activeBattleSprite", &LevelSelectItem::_activeBattleSprite)
        .Add("_autoBattleButtonText", &LevelSelectItem::_autoBattleButtonText)
        .Add("_autoText", &LevelSelectItem::_autoText)
        .Add("_activeText", &LevelSelectItem::_activeText)
        .Add("_costIcon", &LevelSelectItem::_costIcon)
        .Add("_cost", &LevelSelectItem::_cost)
        .Add("_costAvailableColor", &LevelSelectItem::_costAvailableColor)
        .Add("_costDisableColor", &LevelSelectItem::_costDisableColor)
        .Add("_levelScreenRewards", &LevelSelectItem::_levelScreenRewards)
        .Add("_lockedLevelObject", &LevelSelectItem::_lockedLevelObject)
        .Add("_unlockTimelineDirector", &LevelSelectItem::_unlockTimelineDirector)
        .Add("_unlockTimeline", &LevelSelectItem::_unlockTimeline)
        .Add("_materialProperties", &LevelSelectItem::_materialProperties)
        .Add("_uiMaterialSplit", &LevelSelectItem::_uiMaterialSplit);
}

// Can run again on the same card: the old click and toggle subscriptions are dropped first, so one
// press does not call its handler twice.
void LevelSelectItem::Initialize() {
    _resourceService = &Commons::ServiceLocator<IResourceService>::Service();
    _messengerService = &Commons::ServiceLocator<MessengerService>::Service();
    _infoClicked.Unsubscribe();
    _playClicked.Unsubscribe();
    _toggleChanged.Unsubscribe();
    if (auto* info = _infoButton.Get()) {
        _infoClicked = info->Clicked.Subscribe(*this, [this] { OnInfoHandler(); });
    }
    if (auto* play = _autoBattleButton.Get()) {
        _playClicked = play->Clicked.Subscribe(*this, [this] { OnAutoHandler(); });
    }
    if (auto* rewards = _levelScreenRewards.Get()) {
        rewards->Initialize();
    }
    if (auto* toggle = _autoCompleteToggle.Get()) {
        _toggleChanged = toggle->OnAutoToggleChanged.Subscribe(*this, [this](bool on) { SetAutoButtonVisual(on); });
    }
    if (auto* split = _uiMaterialSplit.Get()) {
        split->Initialize();
    }
    _filterRequirements = {"Race", "Role", "Color"};
}

// The button starts out usable without a look at the wallet, so the caller follows up with
// SetAutoButton. SetState must come before SetCommonInfo and SetActive, which read
// _currentCommonItem and _currentState. A level without a blueprint ends early: the state is
// stored, but the old texts and pictures stay.
void LevelSelectItem::SetLevel(State state, std::shared_ptr<DungeonModel> dungeon,
                               std::shared_ptr<Engine::Sprite> levelSprite,
                               std::shared_ptr<Engine::Sprite> resourceCostSprite,
                               const std::vector<Commons::ItemPtr<Resource>>& rewards, std::int32_t stars, bool newStar,
                               bool wasLocked) {
    ResetRewards();
    SetAutoButton(true);
    StartRoutine(SetState(state));
    _dungeon = std::move(dungeon);
    const auto* blueprint = _dungeon ? _dungeon->Blueprint().get() : nullptr;
    if (!blueprint) {
        return;
    }
    SetCommonInfo(*blueprint, levelSprite);
    SetActive(*blueprint, resourceCostSprite, rewards, stars, newStar, wasLocked);
    _wasLocked = wasLocked;
}

// A routine, because a running unlock is stopped first and the visuals then wait for the end of
// the frame. With no unlock running there is no wait.
Commons::Task<> LevelSelectItem::SetState(State state) {
    _currentCommonItem = &_activeCommonItem;
    // Stored at once: what the card does next (its switch, its play message) follows the level it shows now.
    _currentState = state;
    if (IsUnlockPlaying()) {
        StopUnlock();
        co_await Engine::EndOfFrame();
    }
    // Reads the field and not the parameter: if another SetLevel comes during the wait, the newer
    // state is the one drawn.
    ApplyStateVisuals(_currentState);
}

void LevelSelectItem::ApplyStateVisuals(State state) {
    SetUnlockProgress(0.0f);
    if (auto* active = _activeLevelObject.Get()) {
        active->SetActive(state != State::Locked);
    }
    if (auto* locked = _lockedLevelObject.Get()) {
        locked->SetActive(state == State::Locked);
    }
}

void LevelSelectItem::SetCommonInfo(const Tidereach::Dungeon& blueprint,
                                    const std::shared_ptr<Engine::Sprite>& levelSprite) {
    if (auto* image = _currentCommonItem->LevelImage.Get(); image && levelSprite) {
        image->Picture = levelSprite;
    }
    if (auto* requirements = _currentCommonItem->Requirements.Get()) {
        std::string text;
        if (auto* model = _dungeon->Requirements()) {
            for (const auto& entry : EntryRequirementsModelExtensions::GetEntries(*model, _filterRequirements)) {
                // The separator goes before each name but the first: entries named A, B and C give
                // "A / B / C".
                text += (text.empty() ? "" : " / ") + entry->Name;
            }
        }
        requirements->Text = text;
    }
    if (auto* name = _levelName.Get()) {
        name->Text = blueprint.Name;
    }
    // A level without requirements counts as a minimum of zero, which hides the power row below.
    const auto minimum = blueprint.Requirements ? blueprint.Requirements->MinimumTeamPower : Commons::FixedPoint();
    if (auto* power = _power.Get()) {
        power->Text = minimum.ToString();  // as the design data writes it: "1250", "0.5"
    }
    if (auto* row = _powerObject.Get()) {
        row->SetActive(minimum > Commons::FixedPoint());
    }
}

// The switch is on and usable for ActiveWithAutoComplete, and off and fixed for the other states.
// The star count and the two flags are kept for CheckAndPlayAnimation.
void LevelSelectItem::SetActive(const Tidereach::Dungeon& blueprint,
                                const std::shared_ptr<Engine::Sprite>& resourceCostSprite,
                                const std::vector<Commons::ItemPtr<Resource>>& rewards, std::int32_t stars,
                                bool newStar, bool wasLocked) {
    const bool autoComplete = _currentState == State::ActiveWithAutoComplete;
    if (auto* toggle = _autoCompleteToggle.Get()) {
        toggle->SetIsOn(autoComplete);
        toggle->SetToggleInteractive(autoComplete);
        toggle->ChangeToggle(autoComplete);
    }
    SetAutoButtonVisual(autoComplete);
    SetStars(stars);
    if (blueprint.Cost) {
        SetCost(*blueprint.Cost, resourceCostSprite);
    } else {
        // A free level: the card no longer follows the wallet of the level it showed before.
        _costSubscription.Unsubscribe();
        if (auto* label = _cost.Get()) {
            label->Text.clear();
        }
        if (auto* icon = _costIcon.Get()) {
            icon->Picture = nullptr;
        }
    }
    if (auto* strip = _levelScreenRewards.Get()) {
        strip->SetResources(rewards);
    }
    if (auto* locked = _lockedLevelObject.Get(); locked && wasLocked) {
        locked->SetActive(true);
    }
    _newNumberOfStar = stars;
    _wasLocked = wasLocked;
    _newStar = newStar;
}

void LevelSelectItem::SetAutoButtonVisual(bool autoComplete) {
    if (auto* text = _autoBattleButtonText.Get()) {
        text->Text = autoComplete ? _autoText : _activeText;
    }
    if (auto* image = _autoBattleImage.Get()) {
        const auto& sprite = autoComplete ? _autoBattleSprite : _activeBattleSprite;
        // A sprite that is not set leaves the present picture in place.
        if (sprite) {
            image->Picture = sprite.Shared();
        }
    }
}

// No stars hide the whole row. Otherwise all of it is shown and the first ones are lit: for 2
// stars in a row of three, indexes 0 and 1 are lit and index 2 is not.
void LevelSelectItem::SetStars(std::int32_t stars) {
    for (std::size_t index = 0; index < _stars.size(); ++index) {
        if (auto* star = _stars[index].Get()) {
            star->GetGameObject().SetActive(stars > 0);
            star->SetLit(static_cast<std::int32_t>(index) < stars);
        }
    }
}

// The present balance is not checked here: the subscription reacts to later changes, and the first
// answer comes from the caller's SetAutoButton. The old subscription has to go first, or it would
// keep comparing with the price of the level shown before.
void LevelSelectItem::SetCost(const DungeonResourceCost& cost,
                              const std::shared_ptr<Engine::Sprite>& resourceCostSprite) {
    if (auto* label = _cost.Get()) {
        label->Text = ValuePresentationExtensions::ToPresentation(cost.ResourceAmount);
    }
    if (auto* icon = _costIcon.Get(); icon && resourceCostSprite) {
        icon->Picture = resourceCostSprite;
    }
    _costSubscription.Unsubscribe();
    auto wallet = _resourceService->CreateOrGet(cost.ResourceId);
    // Copied into the handler, as cost is a reference that need not outlive this call. With a
    // price of 50, a fall from 60 to 40 closes the button and a rise from 40 to 50 opens it, since
    // an equal amount is enough.
    const std::int64_t required = cost.ResourceAmount;
    _costSubscription = wallet->AmountChanged.Subscribe(
        *this,
        [this, required](std::int64_t /*previous*/, std::int64_t current) { SetAutoButton(current >= required); });
}

void LevelSelectItem::SetAutoButton(bool hasResources) {
    if (auto* label = _cost.Get()) {
        label->Tint = hasResources ? _costAvailableColor : _costDisableColor;
    }
    if (auto* button = _autoBattleButton.Get()) {
        button->Interactable = hasResources;
    }
}

// Affordability is read back from the button, where SetAutoButton last wrote it. After Terminate
// there is no level, so the card is not playable.
bool LevelSelectItem::IsPlayable() const {
    return _dungeon && _currentState != State::Locked && _autoBattleButton && _autoBattleButton->Interactable;
}

void LevelSelectItem::ResetRewards() {
    if (auto* strip = _levelScreenRewards.Get()) {
        strip->ResetResources();
    }
}

// The flags are not cleared here, so a second call for the same level plays again. SetLevel with a
// real level replaces them, and Terminate clears them.
void LevelSelectItem::CheckAndPlayAnimation() {
    if (_newStar) {
        for (std::size_t index = 0; index < _stars.size(); ++index) {
            auto* star = _stars[index].Get();
            if (!star) {
                continue;
            }
            if (_newNumberOfStar <= 0) {
                star->GetGameObject().SetActive(false);
                continue;
            }
            star->GetGameObject().SetActive(true);
            // Unlit stars are called too: with 2 stars in a row of three the arguments are (true,
            // 0), (true, 1) and (false, 2).
            star->PlayAnimation(static_cast<std::int32_t>(index) < _newNumberOfStar, static_cast<int>(index));
        }
    }
    if (_wasLocked && _currentState == State::Active) {
        auto* director = _unlockTimelineDirector.Get();
        // A timeline from the library has priority. Without a director, a name or a timeline of
        // that name, PlayUnlock does the removal in code, and its handle is kept so that
        // StopUnlock can end it.
        auto timeline =
            _unlockTimeline.empty() ? nullptr : Engine::AnimationLibrary::Shared().FindTimeline(_unlockTimeline);
        if (director && timeline) {
            director->Play(timeline);
        } else {
            _unlockRoutine = StartRoutine(PlayUnlock());
        }
    }
}

// The two tweens and the wait run side by side for UnlockSeconds. InBack swells the lock slightly
// before it shrinks to nothing.
Commons::Task<> LevelSelectItem::PlayUnlock() {
    auto* locked = _lockedLevelObject.Get();
    if (!locked) {
        co_return;
    }
    auto& transform = locked->GetTransform();
    _unlockTween = Engine::Tweens::Scale(transform, glm::vec3(0.0f), UnlockSeconds).SetEase(Engine::Ease::InBack);
    // The lock's own material closes it into its middle meanwhile.
    _unlockMaterialTween = Engine::Tweens::Value(0.0f, 1.0f, UnlockSeconds, [this](float value) {
                               SetUnlockProgress(value);
                           }).SetLink(*this);
    co_await Engine::Seconds(UnlockSeconds);
    // Hidden before its scale returns to 1, so the lock does not show up again at full size.
    locked->SetActive(false);
    transform.LocalScale = glm::vec3(1.0f);
    // Back at rest for the next lock this card shows, whichever of the tween and this wait ends first.
    if (_unlockMaterialTween.CoreOf()) {
        _unlockMaterialTween.Kill();
    }
    _unlockMaterialTween = {};
    SetUnlockProgress(0.0f);
}

void LevelSelectItem::SetUnlockProgress(float value) {
    if (auto* properties = _materialProperties.Get()) {
        properties->SetValue(value);
    }
}

float LevelSelectItem::UnlockProgress() const {
    const auto* properties = _materialProperties.Get();
    return properties ? properties->Value() : 0.0f;
}

// The unlock runs either as the routine or as the director's timeline, so both are asked. A
// director that still reports playing at the end of its timeline counts as finished.
bool LevelSelectItem::IsUnlockPlaying() const {
    if (_unlockRoutine.IsRunning()) {
        return true;
    }
    const auto* director = _unlockTimelineDirector.Get();
    return director && director->IsPlaying() && director->Timeline() && director->Time() < director->Duration();
}

// Ends either kind of unlock. The routine goes first, so its remaining steps do not run once the
// tweens are gone. Apart from what a timeline's last frame sets, the lock's visibility is left to
// ApplyStateVisuals.
void LevelSelectItem::StopUnlock() {
    _unlockRoutine.Stop();
    _unlockTween.Kill();
    if (_unlockMaterialTween.CoreOf()) {
        _unlockMaterialTween.Kill();
    }
    _unlockMaterialTween = {};
    SetUnlockProgress(0.0f);
    if (auto* director = _unlockTimelineDirector.Get()) {
        // A show cut short leaves the card as its last frame does, at rest, whatever it animates.
        if (director->IsPlaying() && director->Timeline()) {
            director->SetTime(director->Duration());
            director->Evaluate();
        }
        director->Stop();
    }
    if (auto* locked = _lockedLevelObject.Get()) {
        locked->GetTransform().LocalScale = glm::vec3(1.0f);
    }
}

// The state travels with the switch because the receiver needs both to choose between quick loot
// and a battle. A card without a level sends nothing.
void LevelSelectItem::OnAutoHandler() {
    if (!_dungeon || !_dungeon->Blueprint() || !_messengerService) {
        return;
    }
    const bool autoComplete = _autoCompleteToggle && _autoCompleteToggle->IsOn();
    _messengerService->Publish(LevelSelectEventMessage(_dungeon->Blueprint(), _currentState, autoComplete));
}

// The click and toggle subscriptions stay, so a later SetLevel needs no new Initialize; the screen
// relies on this for its spare cards. _currentState keeps its last value.
void LevelSelectItem::Terminate() {
    _costSubscription.Unsubscribe();
    StopUnlock();
    ResetRewards();
    _dungeon = nullptr;
    _newStar = false;
    _wasLocked = false;
}

}  // namespace Zentor::Tidereach::Game
