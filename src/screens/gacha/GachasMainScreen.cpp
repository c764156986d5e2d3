/*
 * Fills two fixed cards, normal and fancy, from the gachas the service lists, and opens the
 * matching banner screen when a card's button is clicked. TypeOf sorts each gacha onto a card by
 * the currency of its price, and the card's title, cost and lock are then written from that gacha.
 * Widgets missing from the layout are skipped. The click subscriptions are kept so that Terminate
 * can end them.
 */
#include "screens/gacha/GachasMainScreen.h"

#include "foundation/modules/ServiceLocator.h"
#include "screens/gacha/GachaLockView.h"
#include "shell/formatting/ValuePresentation.h"
#include "shell/ui/UiService.h"

namespace Zentor::Tidereach::Game {

void GachasMainScreen::Describe(Engine::Fields<GachasMainScreen>& fields) {
    DescribeBase(fields);
    fields.Add("_backButton", &GachasMainScreen::_backButton)
        .Add("_normalGachaButton", &GachasMainScreen::_normalGachaButton)
        .Add("_fancyGachaButton", &GachasMainScreen::_fancyGachaButton)
        .Add("_normalGachaTitle", &GachasMainScreen::_normalGachaTitle)
        .Add("_normalGachaCost", &GachasMainScreen::_normalGachaCost)
        .Add("_fancyGachaTitle", &GachasMainScreen::_fancyGachaTitle)
        .Add("_fancyGachaCost", &GachasMainScreen::_fancyGachaCost)
        .Add("_normalGachaLock", &GachasMainScreen::_normalGachaLock)
        .Add("_fancyGachaLock", &GachasMainScreen::_fancyGachaLock);
}

// A price in "currency_soft" gives normal; a price in another resource, or no price at all, gives
// fancy.
GachaTypes GachasMainScreen::TypeOf(const Gacha& gacha) {
    return gacha.Cost && gacha.Cost->ResourceId == CURRENCY_SOFT_ID ? GachaTypes::normal : GachaTypes::fancy;
}

void GachasMainScreen::InitializeInternal(UiState& /*state*/) {
    _gachaService = &Commons::ServiceLocator<GachaService>::Service();
    _uiService = &Commons::ServiceLocator<UiService>::Service();
    if (auto* back = _backButton.Get()) {
        _buttonSubscriptions.push_back(back->Clicked.Subscribe(*this, [this] { _uiService->Close(this); }));
    }
    if (auto* home = _homeButton.Get()) {
        RegisterHomeButton(*home);
    }
    if (auto* normal = _normalGachaButton.Get()) {
        _buttonSubscriptions.push_back(
            normal->Clicked.Subscribe(*this, [this] { _uiService->CreateAndShow(UiId::NormalGachaScreen, this); }));
    }
    if (auto* fancy = _fancyGachaButton.Get()) {
        _buttonSubscriptions.push_back(
            fancy->Clicked.Subscribe(*this, [this] { _uiService->CreateAndShow(UiId::FancyGachaScreen, this); }));
    }
    // Emptied first so that a second initialization does not list the gachas twice. The copied
    // pointers keep the models alive with the screen.
    _gachas.clear();
    for (const auto& model : _gachaService->GetGachas()) {
        _gachas.push_back(model);
    }
    // Two gachas of the same kind would write to the same card, and the later one in the list
    // would stay.
    for (const auto& model : _gachas) {
        const auto& gacha = model->RequireBlueprint();
        const bool normal = TypeOf(gacha) == GachaTypes::normal;
        // A gacha without a price shows an amount of 0, on the fancy card.
        const auto amount = gacha.Cost ? gacha.Cost->Amount : 0;
        if (auto* title = (normal ? _normalGachaTitle : _fancyGachaTitle).Get()) {
            title->Text = gacha.Name;
        }
        if (auto* cost = (normal ? _normalGachaCost : _fancyGachaCost).Get()) {
            cost->Text = ValuePresentationExtensions::ToPresentation(amount);
        }
        if (auto* lock = (normal ? _normalGachaLock : _fancyGachaLock).Get()) {
            lock->Show(*_gachaService, *model);
        }
    }
}

// The handlers use this screen and its _uiService, so they are detached before the base class
// shuts the screen down.
void GachasMainScreen::Terminate() {
    for (auto& subscription : _buttonSubscriptions) {
        subscription.Unsubscribe();
    }
    _buttonSubscriptions.clear();
    UiBaseOf::Terminate();
}

}  // namespace Zentor::Tidereach::Game
