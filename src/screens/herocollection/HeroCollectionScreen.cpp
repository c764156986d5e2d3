/*
 * Builds the hero grid and answers its buttons. One HeroCollectionSorter holds the heroes in their
 * current order, and both the list and the "unlocked/total" text are filled from it, so it has to
 * exist before either is drawn. The sort button arrives as a broadcast message, while back, home
 * and hero taps come through callbacks. Set-up that fails and a normal Terminate both go through
 * ReleaseAll.
 */
#include "screens/herocollection/HeroCollectionScreen.h"

#include "foundation/modules/ServiceLocator.h"
#include "screens/herocollection/HeroCollectionList.h"
#include "screens/herocollection/HeroCollectionSorter.h"
#include "services/characters/CharacterService.h"
#include "services/globalstate/GlobalStateService.h"
#include "services/resources/ResourceService.h"
#include "shell/ui/UiService.h"

#include <fmt/format.h>

#include <algorithm>

namespace Zentor::Tidereach::Game {

std::shared_ptr<HeroCollectionScreenState> HeroCollectionScreenStateFactory::CreateState() const {
    return std::make_shared<HeroCollectionScreenState>();
}

// Defined here and not in the header: deleting the unique_ptr needs the full HeroCollectionSorter,
// which the header only forward-declares.
HeroCollectionScreen::HeroCollectionScreen() = default;
HeroCollectionScreen::~HeroCollectionScreen() = default;

void HeroCollectionScreen::Describe(Engine::Fields<HeroCollectionScreen>& fields) {
    DescribeBase(fields);
    fields.Add("_backButton", &HeroCollectionScreen::_backButton)
        .Add("_buttonSortText", &HeroCollectionScreen::_buttonSortText)
        .Add("_collectionAmountText", &HeroCollectionScreen::_collectionAmountText)
        .Add("_collectionList", &HeroCollectionScreen::_collectionList);
}

void HeroCollectionScreen::InitializeInternal(HeroCollectionScreenState& /*state*/) {
    try {
        Build();
    } catch (...) {
        // The service destroys a screen whose set-up failed: the items it took go back to their pool first.
        ReleaseAll();
        // Rethrown so that the caller still learns that set-up failed.
        throw;
    }
}

void HeroCollectionScreen::Build() {
    _characterService = &Commons::ServiceLocator<CharacterService>::Service();
    _messengerService = &Commons::ServiceLocator<MessengerService>::Service();
    _globalStateService = &Commons::ServiceLocator<GlobalStateService>::Service();
    _uiService = &Commons::ServiceLocator<UiService>::Service();
    if (auto* back = _backButton.Get()) {
        back->Clicked.Subscribe(*this, [this] { OnBackHandler(); });
    }
    if (auto* home = _homeButton.Get()) {
        home->Clicked.Subscribe(*this, [this] { OnHomeHandler(); });
    }
    _buttonToken = _messengerService->Subscribe<ButtonEventMessage>(
        *this, [this](const ButtonEventMessage& message) { OnButtonEvent(message); });
    // A list of this method's own, so the filter below does not remove anything from the service's
    // collection.
    auto heroes = _characterService->GetHeroes();
    // With null entries gone, the subscription loop and the count can dereference each hero
    // unchecked.
    std::erase_if(heroes, [](const CharacterModelPointer& hero) { return !hero || !hero->IsHero(); });
    // Passed as a copy, not moved, because the loop below still walks heroes.
    _collectionSorter =
        std::make_unique<HeroCollectionSorter>(heroes, Commons::ServiceLocator<IResourceService>::Service());
    // An unlock anywhere (an item of this screen, or any other way) changes the count.
    for (const auto& hero : heroes) {
        hero->PlayerCombatantChanged.Subscribe(
            *this, [this](const auto& /*previous*/, const auto& /*current*/) { UpdateCollectionText(); });
    }
    auto* list = _collectionList.Get();
    if (list) {
        // The tap callback goes in before Set hands over the heroes.
        list->Initialize([this](const CharacterModelPointer& hero) { OnHeroClicked(hero); });
    }
    UpdateCollectionText();
    if (list) {
        list->Set(_collectionSorter->PlayerCharacters());
    }
    if (auto* sortText = _buttonSortText.Get()) {
        sortText->Text = std::string(_collectionSorter->SortingText());
    }
}

// Recounts from the sorter's list on each call and keeps no running total. With 12 of 40 heroes
// unlocked the text is "12<color=#fff>/40".
void HeroCollectionScreen::UpdateCollectionText() {
    auto* label = _collectionAmountText.Get();
    if (!label || !_collectionSorter) {
        return;
    }
    const auto& heroes = _collectionSorter->PlayerCharacters();
    const auto unlocked = std::count_if(heroes.begin(), heroes.end(),
                                        [](const CharacterModelPointer& hero) { return hero->IsUnlocked(); });
    label->Text = fmt::format(fmt::runtime(COLLECTION_TEXT), unlocked, heroes.size());
}

void HeroCollectionScreen::OnButtonEvent(const ButtonEventMessage& message) {
    // Other buttons' messages reach this handler too; the id picks out the sort button.
    if (message.Id != SortButtonId || !_collectionSorter) {
        return;
    }
    _collectionSorter->ToggleSorting();
    if (auto* list = _collectionList.Get()) {
        // Same heroes in a new order, so the count text needs no refresh.
        list->Sort(_collectionSorter->PlayerCharacters());
    }
    if (auto* sortText = _buttonSortText.Get()) {
        sortText->Text = std::string(_collectionSorter->SortingText());
    }
}

void HeroCollectionScreen::OnHeroClicked(const CharacterModelPointer& hero) {
    // Without a blueprint there is no id to select, so the tap does nothing.
    if (!hero || !hero->Blueprint()) {
        return;
    }
    // Stored before the hero screen is created, since CreateAndShow is not told which hero was
    // tapped.
    _globalStateService->SelectedCharacterId = hero->Blueprint()->Id;
    // A hero screen that cannot be built is an error the click's caller logs: the tap shows nothing then.
    _uiService->CreateAndShow(UiId::HeroScreen);
}

void HeroCollectionScreen::OnBackHandler() {
    _uiService->Close(this);
}

void HeroCollectionScreen::OnHomeHandler() {
    _uiService->CloseUntilRoot();
}

// Can run after Build stopped part way, so the list and the messenger are each checked before use.
void HeroCollectionScreen::ReleaseAll() {
    if (auto* list = _collectionList.Get()) {
        list->Terminate();
    }
    if (_messengerService) {
        _messengerService->Unsubscribe(_buttonToken);
    }
}

void HeroCollectionScreen::Terminate() {
    // The screen's own list and subscription are released before the base class tears down its
    // part.
    ReleaseAll();
    UiBaseOf::Terminate();
}

}  // namespace Zentor::Tidereach::Game
