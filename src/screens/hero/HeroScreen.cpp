/*
 * Shows the selected hero on a photo studio stage with texts, tags and upgrade panels, and runs
 * level-up, promotion and ascension. InitializeScreen wires the parts; each Show then starts
 * UpdateAndShowHero, which reads the selection afresh, fills the panels, loads the figure and
 * reveals the stage. Level-up and ascension clicks check that the step is possible, run it, and
 * compare the hero's progress before and after to decide whether to celebrate. The panels share
 * _characterModel, which InitializeHeroContext sets, so the refresh methods must run after it.
 */
#include "screens/hero/HeroScreen.h"

#include "engine/animation/AnimationClip.h"
#include "engine/core/World.h"
#include "engine/routines/Routine.h"
#include "engine/scene/GameObject.h"
#include "foundation/errors/Exceptions.h"
#include "foundation/modules/ServiceLocator.h"
#include "presentation/characters/CharacterView.h"
#include "presentation/photostudio/PhotoStudio.h"
#include "presentation/photostudio/PhotoStudioView.h"
#include "screens/abilities/AbilityUpgradeDialog.h"
#include "screens/hero/HeroScreenAbilitiesPresenter.h"
#include "screens/hero/HeroScreenInformationDialog.h"
#include "screens/hero/HeroScreenUpgradePanels.h"
#include "screens/shop/PurchaseFailure.h"
#include "services/characters/CharacterService.h"
#include "services/globalstate/GlobalStateService.h"
#include "services/resources/ResourceService.h"
#include "shell/formatting/ValuePresentation.h"
#include "shell/logging/Log.h"
#include "shell/ui/UiBaseExtensions.h"
#include "shell/ui/UiService.h"

#include <boost/describe/enum_to_string.hpp>

#include <algorithm>
#include <cctype>
#include <exception>

namespace Zentor::Tidereach::Game {

namespace HeroScreenDetail {

// Needs an enum described to Boost.Describe. A value without a described name comes out as its
// number, so an unnamed 7 gives "7" and not an empty text.
template <class E>
std::string NameOf(E value) {
    const char* name = boost::describe::enum_to_string(value, nullptr);
    return name != nullptr ? std::string(name) : std::to_string(static_cast<int>(value));
}

}  // namespace HeroScreenDetail

// Each call builds a new state and copies just the hero id, so a screen that changes its state
// does not alter DefaultState.
std::shared_ptr<HeroScreenState> HeroScreenStateFactory::CreateState() const {
    auto state = std::make_shared<HeroScreenState>();
    if (DefaultState) {
        state->HeroId = DefaultState->HeroId;
    }
    return state;
}

void RegisterHeroScreenStateFactories(UiService& service) {
    service.RegisterStateFactory(std::string(HeroScreenStateFactory::Name), std::make_shared<HeroScreenStateFactory>());
}

HeroScreen::HeroScreen() = default;
HeroScreen::~HeroScreen() = default;

void HeroScreen::Describe(Engine::Fields<HeroScreen>& fields) {
    DescribeBase(fields);
    fields.Add("_characterViewPresenter", &HeroScreen::_characterViewPresenter)
        .Add("_tagPower", &HeroScreen::_tagPower)
        .Add("_tagRace", &HeroScreen::_tagRace)
        .Add("_tagRole", &HeroScreen::_tagRole)
        .Add("_heroName", &HeroScreen::_heroName)
        .Add("_heroRarity", &HeroScreen::_heroRarity)
        .Add("_buttonWeaponUpgrade", &HeroScreen::_buttonWeaponUpgrade)
        .Add("_buttonInfo", &HeroScreen::_buttonInfo)
        .Add("_heroScreenUpgrade", &HeroScreen::_heroScreenUpgrade)
        .Add("_abilitiesPresenter", &HeroScreen::_abilitiesPresenter)
        .Add("_promotePresenter", &HeroScreen::_promotePresenter)
        .Add("_heroScreenAscension", &HeroScreen::_heroScreenAscension)
        .Add("_ascensionTimeline", &HeroScreen::_ascensionTimeline)
        .Add("_backButton", &HeroScreen::_backButton);
}

// The state is not read here: the hero comes from GlobalStateService::SelectedCharacterId when the
// screen is shown.
void HeroScreen::InitializeInternal(HeroScreenState& /*state*/) {
    InitializeScreen();
}

// Wires services, presenters and buttons, without touching a hero yet. Parts the layout lacks are
// skipped, and the later methods check their handles again for the same reason.
void HeroScreen::InitializeScreen() {
    _globalStateService = &Commons::ServiceLocator<GlobalStateService>::Service();
    _characterService = &Commons::ServiceLocator<CharacterService>::Service();
    _uiService = &Commons::ServiceLocator<UiService>::Service();
    _resourceService = &Commons::ServiceLocator<IResourceService>::Service();
    if (auto* presenter = _characterViewPresenter.Get()) {
        presenter->Initialize(PhotoStudioType::Hero);
        // The level-up effect sits under the studio's own object, so it is looked up after the
        // presenter has been initialized. If there is none, _levelUpEffect stays empty and
        // upgrades play without it.
        auto* view = presenter->View();
        if (auto* studio = view ? view->PhotoStudio() : nullptr) {
            if (auto* effect = studio->GetGameObject().GetComponentInChildren<LevelUpEffect>(true)) {
                _levelUpEffect = Engine::Handle<LevelUpEffect>(*effect);
            }
        }
    }
    _tags = std::make_unique<HeroScreenTags>();
    _tags->Initialize({_tagPower.Get(), _tagRace.Get(), _tagRole.Get()});
    if (auto* info = _buttonInfo.Get()) {
        info->Clicked.Subscribe(*this, [this] { OnButtonInfoClicked(); });
    }
    if (auto* ascension = _heroScreenAscension.Get()) {
        ascension->Initialize([this] { OnButtonAscendClicked(); });
    }
    if (auto* upgrade = _heroScreenUpgrade.Get()) {
        upgrade->OnUpgrade.Subscribe(*this, [this] { OnButtonUpgradeClicked(); });
        upgrade->Initialize();
    }
    if (auto* abilities = _abilitiesPresenter.Get()) {
        abilities->Initialize([this](HeroScreenAbilityViewBase& view, const AbilityState& state) {
            OnActiveAbilityClicked(view, state);
        });
    }
    if (auto* promote = _promotePresenter.Get()) {
        promote->Initialize(
            [this](CharacterModel& model, HeroScreenPromotePresenter::Outcome outcome) { OnPromoted(model, outcome); });
    }
    if (auto* back = _backButton.Get()) {
        back->Clicked.Subscribe(*this, [this] { _uiService->Close(this); });
    }
    if (auto* home = _homeButton.Get()) {
        home->Clicked.Subscribe(*this, [this] { _uiService->CloseUntilRoot(); });
    }
}

// The tags are hidden until the figure's radius is known, since that places them. A routine left
// from an earlier Show is stopped first, so that two of them do not fill and reveal the same
// stage.
void HeroScreen::Show(std::optional<UiTransitionMode> mode, Done onDone) {
    if (_tags) {
        _tags->Hide();
    }
    _showRoutine.Stop();
    _showRoutine = StartRoutine(UpdateAndShowHero());
    UiBaseOf::Show(mode, std::move(onDone));
}

// The tags exist from InitializeScreen on; an update before that has nothing to move.
void HeroScreen::Update() {
    if (_tags) {
        _tags->UpdateAnimations(static_cast<float>(GetGameObject().GetWorld().Time().DeltaTime));
    }
}

// Hides the stage, fills the panels, waits for the figure, then places the tags and reveals the
// stage, so the previous hero's figure is not seen beside the new hero's texts. _heroShown is true
// only once that is done. The presenter is fetched again after the wait because the pointer taken
// before it may no longer be valid.
Commons::Task<> HeroScreen::UpdateAndShowHero() {
    _heroShown = false;
    auto* presenter = _characterViewPresenter.Get();
    if (presenter != nullptr) {
        presenter->Show(false);
    }
    InitializeHeroContext();
    // Set before the load, so a failed load leaves the tags a usable radius.
    float radius = DEFAULT_VIEW_RADIUS;
    try {
        co_await SetCharacterViewPresenterAsync();
        radius = LoadedViewRadius();
    } catch (const std::exception&) {
        // Without its figure the hero is still shown: the tags stand where an average figure would put them.
        Log::Instance().Error("#HeroScreen# The hero's figure could not be loaded.", std::current_exception());
    }
    // The screen may have been terminated while the figure was loading; tags and stage must then
    // stay as Terminate left them.
    if (_terminated) {
        co_return;
    }
    _tags->Show(radius);
    // A locked hero has no power to show: SetTagsInfo writes that tag for unlocked heroes only. It
    // is hidden after Show has brought the tags up.
    if (auto* power = _tagPower.Get(); power && _characterModel && !_characterModel->IsUnlocked()) {
        power->Hide();
    }
    // The stage comes back also without a figure: its pedestal and tags, rather than a hole in the screen.
    presenter = _characterViewPresenter.Get();
    if (presenter != nullptr) {
        presenter->Show(true);
    }
    _heroShown = true;
}

// Falls back to the default radius when there is no presenter or it holds no figure, which also
// covers a load that ended without throwing.
float HeroScreen::LoadedViewRadius() const {
    auto* presenter = _characterViewPresenter.Get();
    auto* view = presenter ? presenter->CharacterView() : nullptr;
    return view ? view->Data().Radius : DEFAULT_VIEW_RADIUS;
}

// An unlocked hero takes its colour from the player's combatant, a locked one from the blueprint.
// The effect is coloured before the wait, so it has the hero's colour even if the figure fails to
// load. A load error passes to UpdateAndShowHero, which handles it.
Commons::Task<> HeroScreen::SetCharacterViewPresenterAsync() {
    auto* presenter = _characterViewPresenter.Get();
    if (presenter == nullptr || !_characterModel) {
        co_return;
    }
    const auto& blueprint = _characterModel->RequireBlueprint();
    const auto color = _characterModel->IsUnlocked() ? _characterModel->PlayerCombatant()->Color : blueprint.BaseColor;
    if (auto* effect = _levelUpEffect.Get()) {
        effect->SetColor(color);
    }
    co_await presenter->SetAsync(blueprint.AssetId, color);
}

// The model is replaced first because the calls below read it, some without a null check. Taking
// the id here, and not at initialization, lets the screen follow a selection that changed between
// two shows.
void HeroScreen::InitializeHeroContext() {
    _characterModel = _characterService->CreateOrGet(_globalStateService->SelectedCharacterId);
    UpdateHeroInfoText();
    UpdateUpgradeInfo();
    if (auto* ascension = _heroScreenAscension.Get()) {
        ascension->SetCharacterModel(_characterModel);
        ascension->UpdateAscensionTier();
    }
    SetTagsInfo(*_characterModel);
    UpdateButtonsState();
    if (auto* abilities = _abilitiesPresenter.Get()) {
        abilities->Set(_characterModel);
    }
    if (auto* promote = _promotePresenter.Get()) {
        promote->Set(_characterModel);
    }
}

// A rarity named Rare would read "RARE"; a blueprint without hero attributes gives an empty text.
// The letters pass through unsigned char because std::toupper is undefined for negative values
// other than EOF.
std::string HeroScreen::GetHeroRarity(const Character& blueprint) {
    if (!blueprint.HeroAttributes) {
        return {};
    }
    auto text = HeroScreenDetail::NameOf(blueprint.HeroAttributes->Rarity);
    std::transform(text.begin(), text.end(), text.begin(),
                   [](unsigned char letter) { return static_cast<char>(std::toupper(letter)); });
    return text;
}

std::string HeroScreen::GetHeroRole(const Character& blueprint) {
    return blueprint.HeroAttributes ? HeroScreenDetail::NameOf(blueprint.HeroAttributes->Role) : std::string();
}

void HeroScreen::UpdateHeroInfoText() {
    const auto& blueprint = _characterModel->RequireBlueprint();
    if (auto* name = _heroName.Get()) {
        name->Text = blueprint.Name;
    }
    if (auto* rarity = _heroRarity.Get()) {
        rarity->Text = GetHeroRarity(blueprint);
    }
}

// Shows the current level and the price of the next one: at level 4 the requirements of level 5
// are read. At the maximum there is no next level to look up, so the costs are hidden and the
// method returns before asking for them.
void HeroScreen::UpdateUpgradeInfo() {
    auto* upgrade = _heroScreenUpgrade.Get();
    if (upgrade == nullptr) {
        return;
    }
    const auto level = HeroProgressOf::Level(*_characterModel);
    upgrade->UpdateInfo(level);
    auto& leveling = _characterService->LevelingUp();
    const bool atMax = leveling.IsAtMaxLevel(level);
    upgrade->SetResourceCostVisibility(!atMax);
    if (atMax) {
        return;
    }
    const auto& requirements = leveling.GetLevelUpRequirements(level + 1);
    upgrade->SoftCurrencyCost(_resourceService->SoftCurrencyResource(), requirements.SoftCurrency);
    upgrade->PotionCost(_resourceService->XpPotionResource(), requirements.Potions);
}

// The power is read only for an unlocked hero, since it comes from the player's combatant. For a
// locked one the tag keeps its old text, and UpdateAndShowHero hides it.
void HeroScreen::SetTagsInfo(const CharacterModel& model) {
    const auto& blueprint = model.RequireBlueprint();
    if (auto* power = _tagPower.Get(); power && model.IsUnlocked()) {
        power->SetText(ValuePresentationExtensions::ToPresentation(model.PlayerCombatant()->Power));
    }
    if (auto* race = _tagRace.Get()) {
        race->SetText(CharacterRaceExtensions::ToPresentation(blueprint.Race));
    }
    if (auto* role = _tagRole.Get()) {
        role->SetText(GetHeroRole(blueprint));
    }
}

// A locked hero loses the whole upgrade panel, while the weapon, info, ascension and promotion
// controls are told that it is locked. Call this after each step that changes the hero or the
// wallet, as the highlights depend on both.
void HeroScreen::UpdateButtonsState() {
    const bool unlocked = _characterModel && _characterModel->IsUnlocked();
    for (auto* button : {_buttonWeaponUpgrade.Get(), _buttonInfo.Get()}) {
        if (button != nullptr) {
            button->Interactable = unlocked;
        }
    }
    if (auto* ascension = _heroScreenAscension.Get()) {
        // The second argument is whether the ascension can be done now; a locked hero is not
        // checked for it.
        ascension->SetInteractability(unlocked, unlocked && CheckCanAscend());
    }
    if (auto* upgrade = _heroScreenUpgrade.Get()) {
        upgrade->GetGameObject().SetActive(unlocked);
        // The highlight on the button marks a level the wallet can pay for.
        upgrade->SetInteractability(true, unlocked && CheckCanUpgrade());
    }
    if (auto* promote = _promotePresenter.Get()) {
        promote->SetInteractability(unlocked);
    }
}

bool HeroScreen::CheckCanUpgrade() const {
    return _characterModel && _characterService->LevelingUp().CanLevelUp(HeroProgressOf::Level(*_characterModel));
}

bool HeroScreen::CheckCanAscend() const {
    return _characterModel && _characterService->Ascension().CanAscend(*_characterModel);
}

// Runs one upgrade action and turns an exception into a report to the player, with the step's name
// placed after "The ", as in "The level-up". False means that the action threw. True does not
// prove that the hero advanced, so the click handlers compare its progress themselves.
bool HeroScreen::RunBackendStep(std::string_view step, const std::function<void()>& action) {
    try {
        action();
        return true;
    } catch (const std::exception&) {
        // Nothing was applied: the screen goes on showing the hero and the wallet as they stand.
        PurchaseFailure::Report(*this, "#HeroScreen#", "The " + std::string(step), PurchaseFailure::UPGRADE_FAILED,
                                std::current_exception());
        return false;
    }
}

// The button stays usable when the wallet is short, so the click is answered with a message here
// instead of being ignored.
void HeroScreen::OnButtonUpgradeClicked() {
    if (!_characterModel || !_characterModel->IsUnlocked()) {
        return;
    }
    if (!CheckCanUpgrade()) {
        UiBaseExtensions::ShowNotEnoughResouces(*this);
        return;
    }
    // A pointer of its own keeps the comparison on the same hero, and the hero alive, even if
    // _characterModel is replaced during the step.
    auto model = _characterModel;
    const auto before = HeroProgressOf::Level(*model);
    RunBackendStep("level-up", [&] { _characterService->LevelingUp().LevelUp(*model); });
    // Success is judged by the level itself: 4 before and 4 after means the step failed or was
    // refused, so the buttons are refreshed and no effect plays. From 4 to 5 the costs, tags and
    // buttons are renewed first.
    if (HeroProgressOf::Level(*model) <= before) {
        UpdateButtonsState();
        return;
    }
    UpdateUpgradeInfo();
    UpdateButtonsState();
    SetTagsInfo(*model);
    PlayUpgradeAnimation(LevelUpEffect::Type::LevelUp);
}

// The panel, tags and buttons are refreshed for every outcome, and only then does the outcome
// choose between the star effect and the failure text. Other outcomes get no message here.
void HeroScreen::OnPromoted(CharacterModel& model, HeroScreenPromotePresenter::Outcome outcome) {
    if (auto* promote = _promotePresenter.Get()) {
        promote->Set(_characterModel);
    }
    SetTagsInfo(model);
    UpdateButtonsState();
    // A refused or failed promotion changes no star: nothing is celebrated.
    if (outcome == HeroScreenPromotePresenter::Outcome::Promoted) {
        PlayUpgradeAnimation(LevelUpEffect::Type::StarUp);
    } else if (outcome == HeroScreenPromotePresenter::Outcome::Failed) {
        UiBaseExtensions::ShowTextMessage(*this, std::string(PurchaseFailure::UPGRADE_FAILED));
    }
}

void HeroScreen::OnButtonAscendClicked() {
    if (!_characterModel) {
        return;
    }
    if (!CheckCanAscend()) {
        UiBaseExtensions::ShowNotEnoughResouces(*this);
        return;
    }
    auto model = _characterModel;
    const auto before = HeroProgressOf::Tier(*model);
    RunBackendStep("ascension", [&] { _characterService->Ascension().Ascend(*model); });
    // As with the level-up, an unchanged tier ends the method without an effect.
    if (HeroProgressOf::Tier(*model) <= before) {
        UpdateButtonsState();
        return;
    }
    // The animation also brings the tier display up to date, either through its timeline or
    // directly, which is why this method does not call UpdateAscensionTier itself.
    PlayUpgradeAnimation(LevelUpEffect::Type::Ascend);
    SetTagsInfo(*model);
    UpdateButtonsState();
    if (auto* abilities = _abilitiesPresenter.Get()) {
        abilities->Set(model);
    }
}

// Each type plays its own set. A level-up plays the studio effect alone; a star-up adds the
// figure's motion and the promotion panel's effect; an ascension adds the figure's motion and the
// timeline. What the layout or the studio lacks is left out.
void HeroScreen::PlayUpgradeAnimation(LevelUpEffect::Type type) {
    auto* presenter = _characterViewPresenter.Get();
    // The figure may still be loading: the panels' effects play without it.
    auto* figure = presenter ? presenter->CharacterView() : nullptr;
    auto* upgrade = _heroScreenUpgrade.Get();
    // True when a figure is loaded and the upgrade panel names a motion for it. The star-up ring
    // below depends on this too, since that motion's cue is what closes it.
    const bool figureCues = figure != nullptr && upgrade != nullptr && !upgrade->UpdateAnimation().empty();
    if (type != LevelUpEffect::Type::LevelUp && figureCues) {
        figure->TriggerAnimation(upgrade->UpdateAnimation());
    }
    if (type == LevelUpEffect::Type::Ascend) {
        auto timeline =
            _ascensionTimeline.empty() ? nullptr : Engine::AnimationLibrary::Shared().FindTimeline(_ascensionTimeline);
        // Without a timeline or a director no cue would arrive, so the else branch updates the
        // tier and the requirements at once.
        if (timeline && _transitionDirector) {
            // Its cue "UpdateTier" brings the tier and the next costs up to date.
            StartRoutine(PlayAscensionTimeline(std::move(timeline)));
        } else if (auto* ascension = _heroScreenAscension.Get()) {
            ascension->UpdateAscensionTier();
            ascension->UpdateAscensionRequirements();
        }
    }
    if (type == LevelUpEffect::Type::StarUp) {
        if (auto* promote = _promotePresenter.Get()) {
            promote->PlayEffect();
        }
    }
    if (auto* effect = _levelUpEffect.Get()) {
        effect->LevelUp(type);
        if (type == LevelUpEffect::Type::StarUp && !figureCues) {
            // No figure plays the motion whose end cue closes the ring: it closes after a while of its own.
            StartRoutine(CloseStarUpRing());
        }
    }
}

// The handle is read after the wait because the effect may have gone in the meantime.
Commons::Task<> HeroScreen::CloseStarUpRing() {
    co_await Engine::Seconds(STAR_UP_RING_SECONDS);
    if (auto* effect = _levelUpEffect.Get()) {
        effect->PlayLevelUpComplete();
    }
}

// The timeline is held by value, so it stays alive through the frames spent waiting.
Commons::Task<> HeroScreen::PlayAscensionTimeline(std::shared_ptr<const Engine::TimelineAsset> timeline) {
    // It plays on the director of the screen's own fade-in: taking it over mid-fade would leave the screen as faint
    // as the fade had got, so a fade still under way plays out first.
    while (IsShowing()) {
        co_await Engine::NextFrame();
    }
    co_await PlayTimeline(std::move(timeline), {});
}

void HeroScreen::OnButtonInfoClicked() {
    if (!_characterModel || !_characterModel->IsUnlocked()) {
        return;
    }
    auto& element = _uiService->CreateAndShow(UiId::HeroScreenInfoDialog, this);
    // The dialog gets its hero only after it has been created; an element of another type stays
    // open without one.
    if (auto* dialog = dynamic_cast<HeroScreenInformationDialog*>(&element)) {
        dialog->Set(*_characterModel);
    }
}

// Opens the upgrade dialog for the clicked ability; a view whose state carries no ability does
// nothing. A KeyNotFoundException from opening or filling the dialog is logged as information, and
// the hero screen stays usable.
void HeroScreen::OnActiveAbilityClicked(HeroScreenAbilityViewBase& /*view*/, const AbilityState& state) {
    if (!_characterModel || !state.Ability) {
        return;
    }
    try {
        auto& element = _uiService->CreateAndShow(UiId::AbilityUpgradeDialog, this);
        if (auto* dialog = dynamic_cast<AbilityUpgradeDialog*>(&element)) {
            dialog->SetAbility(_characterModel, state.Ability->Id, false);
        }
    } catch (const Commons::KeyNotFoundException&) {
        Log::Instance().Info("#HeroScreen# ", "No ability upgrade dialog to open for " + state.Ability->Name + ".");
    }
}

// The flag is raised and the show routine stopped before anything is taken down, so a figure that
// arrives late does not bring tags and stage back. The presenters are then terminated while the
// screen still stands, and the base class comes last.
void HeroScreen::Terminate() {
    _terminated = true;
    _showRoutine.Stop();
    if (_tags) {
        _tags->Hide();
    }
    for (auto* label : {_heroName.Get(), _heroRarity.Get()}) {
        if (label != nullptr) {
            label->Text.clear();
        }
    }
    if (auto* presenter = _characterViewPresenter.Get()) {
        presenter->Terminate();
    }
    if (auto* abilities = _abilitiesPresenter.Get()) {
        abilities->Terminate();
    }
    if (auto* ascension = _heroScreenAscension.Get()) {
        ascension->Terminate();
    }
    UiBaseOf::Terminate();
}

}  // namespace Zentor::Tidereach::Game
