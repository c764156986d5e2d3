// The hero collection: every hero of the game as a grid, unlocked ones first, with how many are unlocked and a
// button that switches between the orders by power and by stars. Locked heroes whose tokens suffice unlock in place.
#pragma once

#include "engine/core/Fields.h"
#include "engine/ui/Button.h"
#include "engine/ui/Label.h"
#include "services/characters/CharacterModel.h"
#include "shell/messaging/MessengerService.h"
#include "shell/ui/UiBase.h"
#include "shell/ui/UiMessages.h"

#include <memory>
#include <string_view>

namespace Zentor::Tidereach::Game {

class CharacterService;
class HeroCollectionList;
class HeroCollectionSorter;
class UiService;
struct GlobalStateService;

struct HeroCollectionScreenState : UiState {};

class HeroCollectionScreenStateFactory final : public UiStateFactoryOf<HeroCollectionScreenState> {
public:
    static constexpr std::string_view Name = "HeroCollectionScreenStateFactory";

protected:
    std::shared_ptr<HeroCollectionScreenState> CreateState() const override;
};

class HeroCollectionScreen final : public UiBaseOf<HeroCollectionScreenState> {
public:
    /// The unlocked count, then the total in white.
    static constexpr std::string_view COLLECTION_TEXT = "{0}<color=#fff>/{1}";
    static constexpr std::string_view SortButtonId = "Sort";

    HeroCollectionScreen();
    ~HeroCollectionScreen() override;
    HeroCollectionScreen(const HeroCollectionScreen&) = delete;
    HeroCollectionScreen& operator=(const HeroCollectionScreen&) = delete;

    /// Those of every element and "_backButton", "_buttonSortText", "_collectionAmountText", "_collectionList".
    static void Describe(Engine::Fields<HeroCollectionScreen>& fields);

    void Terminate() override;
    void OnButtonEvent(const ButtonEventMessage& message);
    void OnHeroClicked(const CharacterModelPointer& hero);
    void OnBackHandler();
    void OnHomeHandler();

    HeroCollectionList* CollectionList() const { return _collectionList.Get(); }

protected:
    void InitializeInternal(HeroCollectionScreenState& state) override;

private:
    void Build();
    void UpdateCollectionText();
    void ReleaseAll();

    Engine::Handle<Engine::Button> _backButton;
    Engine::Handle<Engine::Label> _buttonSortText;
    Engine::Handle<Engine::Label> _collectionAmountText;
    Engine::Handle<HeroCollectionList> _collectionList;

    MessengerService* _messengerService = nullptr;
    CharacterService* _characterService = nullptr;
    GlobalStateService* _globalStateService = nullptr;
    UiService* _uiService = nullptr;
    std::unique_ptr<HeroCollectionSorter> _collectionSorter;
    MessageSubscriptionToken _buttonToken;
};

}  // namespace Zentor::Tidereach::Game
