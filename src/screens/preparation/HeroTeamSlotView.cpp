/*
 * Draws one hero of a team and loads the portrait in the background. Set fills in the stars, power
 * and colours at once and starts SetViewModel, which waits for a running load, then has
 * LoadPortrait use the studio or, without one, LoadIcon. The counter _portraitRequest ties the
 * coroutines together: each notes it before waiting and gives up if it has changed since.
 * _loadingTask marks a load in progress for IsLoading, and SetSwapVisuals decides how a filled or
 * empty place looks. Initialize must come before Set, since it decides between studio and icons.
 */
#include "screens/preparation/HeroTeamSlotView.h"

#include "engine/ui/Layout.h"
#include "engine/ui/RectTransform.h"
#include "foundation/modules/ServiceLocator.h"
#include "presentation/bundles/AssetBundleService.h"
#include "presentation/characters/CharacterAssetLoaders.h"
#include "presentation/characters/CharacterView.h"
#include "presentation/photostudio/PhotoStudioService.h"
#include "presentation/photostudio/PhotoStudioView.h"
#include "screens/toolkit/StarsProgressBar.h"
#include "shell/formatting/ValuePresentation.h"
#include "shell/logging/Log.h"

#include <exception>
#include <string>
#include <utility>

namespace Zentor::Tidereach::Game {

void HeroTeamSlotView::Describe(Engine::Fields<HeroTeamSlotView>& fields) {
    fields.Add("_backgroundGradient", &HeroTeamSlotView::_backgroundGradient)
        .Add("_foregroundGradient", &HeroTeamSlotView::_foregroundGradient)
        .Add("_characterViewPresenter", &HeroTeamSlotView::_characterViewPresenter)
        .Add("_portrait", &HeroTeamSlotView::_portrait)
        .Add("_button", &HeroTeamSlotView::_button)
        .Add("_colorIcon", &HeroTeamSlotView::_colorIcon)
        .Add("_swapOverlays", &HeroTeamSlotView::_swapOverlays)
        .Add("_swapOverlayTypes", &HeroTeamSlotView::_swapOverlayTypes)
        .Add("_stars", &HeroTeamSlotView::_stars)
        .Add("_powerContainer", &HeroTeamSlotView::_powerContainer)
        .Add("_powerText", &HeroTeamSlotView::_powerText)
        .Add("_canvasGroup", &HeroTeamSlotView::_canvasGroup)
        .Add("_unavailableOverlay", &HeroTeamSlotView::_unavailableOverlay);
}

void HeroTeamSlotView::Initialize(std::shared_ptr<ColorSettings> colorSettings, std::function<void()> clicked,
                                  Loading loading) {
    _clicked = std::move(clicked);
    _characterLoadingHandle = std::move(loading);
    _colorSettings = std::move(colorSettings);
    if (auto* button = _button.Get()) {
        button->Clicked.Subscribe(*this, [this] {
            // Terminate empties _clicked but leaves this handler subscribed, so a later tap has to
            // find the test here.
            if (_clicked) {
                _clicked();
            }
        });
    }
    if (auto* stars = _stars.Get()) {
        // Stars, colour symbol and power stay hidden until a hero supplies their values.
        stars->Initialize(_colorSettings);
        stars->GetGameObject().SetActive(false);
    }
    if (auto* icon = _colorIcon.Get()) {
        icon->GetGameObject().SetActive(false);
    }
    if (auto* power = _powerContainer.Get()) {
        power->SetActive(false);
    }
    InitializeStudio();
    SetSwapVisuals(std::nullopt);
}

void HeroTeamSlotView::InitializeStudio() {
    auto* presenter = _characterViewPresenter.Get();
    if (!presenter) {
        return;
    }
    const bool servicesThere = Commons::ServiceLocator<PhotoStudioService>::TryService() != nullptr &&
                               Commons::ServiceLocator<AssetBundleService>::TryService() != nullptr;
    if (servicesThere) {
        try {
            presenter->Initialize(PhotoStudioType::Portrait);
            // Reached only if the presenter's Initialize did not throw. Until then Studio returns
            // null, and the slot works with icons.
            _studioReady = true;
        } catch (const std::exception& error) {
            Log::Instance().Warning(std::string("The team slot shows icons: ") + error.what(), "HeroTeamSlotView");
        }
    }
    presenter->GetGameObject().SetActive(false);  // shown once a figure is in
}

PhotoStudioCharacterViewPresenter* HeroTeamSlotView::Studio() const {
    return _studioReady ? _characterViewPresenter.Get() : nullptr;
}

void HeroTeamSlotView::Set(CharacterModelPointer hero) {
    _character = std::move(hero);
    // For an empty place nothing else is touched here; the faded look comes from the
    // SetSwapVisuals call that follows in the owner.
    if (!_character || !_character->Blueprint()) {
        return;
    }
    if (auto* overlay = _unavailableOverlay.Get()) {
        overlay->SetActive(false);
    }
    const auto& combatant = _character->PlayerCombatant();
    // The combatant's colour wins over the blueprint's. A hero without a combatant is shown in the
    // base colour with zero stars and zero power.
    const auto color = combatant ? combatant->Color : _character->Blueprint()->BaseColor;
    StartRoutine(SetViewModel(_character->Blueprint()->AssetId, color));
    SetStars(combatant ? combatant->Stars : 0);
    SetPower(combatant ? combatant->Power : Commons::FixedPoint());
    SetGradientColors(color);
    SetColorIcon(color);
}

Commons::Task<> HeroTeamSlotView::SetViewModel(std::string assetId, Tidereach::CharacterColor color) {
    // Raising the counter makes older requests stale. If requests 2 and 3 arrive during load 1,
    // both wait for it; afterwards 2 sees that the counter stands at 3 and stops, and only 3
    // loads.
    const auto request = ++_portraitRequest;
    Report(CharacterLoadingState::NotStarted);
    // One load at a time: the studio shows whichever figure arrives last, so an older load must end first.
    if (_loadingTask) {
        // A copy is awaited because Terminate may reset the member, or a newer request replace it,
        // during the wait.
        auto previous = *_loadingTask;
        try {
            co_await previous;
        } catch (const std::exception&) {
            // its own caller has reported it
        }
        if (request != _portraitRequest) {
            co_return;  // a newer portrait was asked for meanwhile, or the slot was terminated
        }
    }
    // The load is recorded before anyone hears of it, so that Ready is held from the first report on.
    auto load = LoadPortrait(std::move(assetId), color);
    _loadingTask = load;
    Report(CharacterLoadingState::Loading);
    // The error is kept as text so that a failed load still runs through the steps below, which
    // end the loading state.
    std::string failure;
    try {
        co_await load;
    } catch (const std::exception& error) {
        failure = error.what();
    }
    // A stale request must leave _loadingTask alone: while a newer one is waiting, the task still
    // set there keeps IsLoading true, with no gap between the two loads.
    if (request != _portraitRequest) {
        co_return;  // a newer portrait was asked for; its own load reports
    }
    // A failed portrait (a hero whose pictures are not on the device) leaves the place without one; it must not
    // hold Ready for good.
    _loadingTask.reset();
    Report(CharacterLoadingState::Completed);
    if (!failure.empty()) {
        Log::Instance().Warning(failure, "HeroTeamSlotView");
    }
}

Commons::Task<> HeroTeamSlotView::LoadPortrait(std::string assetId, Tidereach::CharacterColor color) {
    auto* presenter = Studio();
    if (!presenter) {
        co_await LoadIcon(std::move(assetId));
        co_return;
    }
    const auto request = _portraitRequest;
    co_await presenter->SetAsync(std::move(assetId), std::nullopt);
    // The counter also moves in Terminate, so a figure arriving after that is neither coloured nor
    // shown.
    if (request != _portraitRequest) {
        co_return;
    }
    // The figure comes in its base look; the hero's combatant may wear another colour.
    if (auto* figure = presenter->CharacterView()) {
        figure->SetColor(color);
    }
    // Setting a null hero does not raise the counter, so a load can finish for a place emptied
    // meanwhile; its figure then stays hidden.
    presenter->Show(_character != nullptr);
}

Commons::Task<> HeroTeamSlotView::LoadIcon(std::string assetId) {
    auto* loader = Commons::ServiceLocator<ICharacterIconLoader>::TryService();
    if (!loader) {
        co_return;
    }
    const auto request = _portraitRequest;
    auto picture = co_await loader->LoadAsync(std::move(assetId));
    // An older icon must not replace the one asked for after it.
    if (request != _portraitRequest) {
        co_return;
    }
    if (auto* portrait = _portrait.Get()) {
        portrait->Picture = std::move(picture);
        // White leaves the picture's own colours unchanged, whatever tint the layout had.
        portrait->Tint = Engine::Color(1.0f);
    }
}

void HeroTeamSlotView::Report(CharacterLoadingState state) {
    if (_characterLoadingHandle) {
        _characterLoadingHandle(state);
    }
}

void HeroTeamSlotView::SetSwapVisuals(std::optional<BattleSelectionType> type) {
    const bool showsHero = _character != nullptr;
    for (std::size_t index = 0; index < _swapOverlays.size(); ++index) {
        auto* overlay = _swapOverlays[index].Get();
        if (!overlay) {
            continue;
        }
        // Overlays and types are paired by index. With types Swap and Empty, a request for Swap
        // turns on the first overlay and turns off the second; no type turns off both. An overlay
        // beyond the end of the type list stays off.
        const bool matches = index < _swapOverlayTypes.size() && type && *type == _swapOverlayTypes[index];
        overlay->SetActive(showsHero && matches);
    }
    // Availability follows from the hero alone, so each call also brings the fade up to date, even
    // with no type given.
    SetUnavailable(!showsHero);
}

void HeroTeamSlotView::SetUnavailable(bool unavailable) {
    if (auto* group = _canvasGroup.Get()) {
        group->Alpha = unavailable ? 0.5f : 1.0f;
    }
    if (auto* overlay = _unavailableOverlay.Get()) {
        overlay->SetActive(unavailable);
    }
    for (const auto& gradient : {_backgroundGradient, _foregroundGradient}) {
        if (auto* live = gradient.Get()) {
            live->GetGameObject().SetActive(!unavailable);
        }
    }
    if (auto* portrait = _portrait.Get()) {
        portrait->GetGameObject().SetActive(!unavailable);
    }
    if (auto* presenter = Studio()) {
        // Without a figure the studio view stays hidden here; LoadPortrait shows it once one has
        // arrived.
        presenter->Show(!unavailable && presenter->CharacterView() != nullptr);
    }
}

void HeroTeamSlotView::SetStars(std::int32_t stars) {
    if (auto* bar = _stars.Get()) {
        // The bar is switched on and laid out before the progress is set, since Initialize left it
        // inactive.
        bar->GetGameObject().SetActive(true);
        if (auto* rect = bar->GetComponent<Engine::RectTransform>()) {
            Engine::RebuildLayoutNow(*rect);
        }
        bar->SetProgress(stars);
    }
}

void HeroTeamSlotView::SetPower(Commons::FixedPoint power) {
    if (auto* container = _powerContainer.Get()) {
        container->SetActive(true);
    }
    if (auto* label = _powerText.Get()) {
        label->Text = ValuePresentationExtensions::ToPresentation(power);
    }
}

void HeroTeamSlotView::SetGradientColors(Tidereach::CharacterColor color) {
    const auto* item = _colorSettings ? (*_colorSettings)[color] : nullptr;
    // Without settings or an entry for the colour, the gradients keep the tint they had.
    if (!item) {
        return;
    }
    for (const auto& gradient : {_backgroundGradient, _foregroundGradient}) {
        if (auto* live = gradient.Get()) {
            live->Tint = item->GraphicsColor;
        }
    }
}

void HeroTeamSlotView::SetColorIcon(Tidereach::CharacterColor color) {
    auto* icon = _colorIcon.Get();
    const auto* item = _colorSettings ? (*_colorSettings)[color] : nullptr;
    if (!icon || !item) {
        return;
    }
    icon->Picture = item->LoadIcon();
    // An entry without a picture hides the symbol, so no empty image is drawn.
    icon->GetGameObject().SetActive(icon->Picture != nullptr);
}

void HeroTeamSlotView::Terminate() {
    // Raised first, so that coroutines still waiting find their number out of date and stop when
    // they resume.
    ++_portraitRequest;
    _loadingTask.reset();
    _clicked = nullptr;
    _characterLoadingHandle = nullptr;
    // Studio answers only while _studioReady is true, so the flag is cleared after the presenter
    // has been terminated. From then on the slot counts as one without a studio.
    if (auto* presenter = Studio()) {
        presenter->Terminate();
    }
    _studioReady = false;
}

}  // namespace Zentor::Tidereach::Game
