/*
 * Shows one combatant's name, health, active effects and abilities, and redraws them when a
 * CombatantStateUpdateMessage arrives. SetCombatant is the way in: its first call wires buttons,
 * tabs, pools and messages, and each call then refreshes header, effect rows and ability icons
 * from the pointer in _combatantState. Effect rows are borrowed from a pool and raise hover
 * events, which the dialog answers with its shared tooltip. The combatant is not owned and must
 * stay alive while it is shown; OnClose and Terminate both drop it, return the rows and remove the
 * row pool.
 */
#include "combat/ui/DetailsDialog.h"

#include "battle/state/CombatantState.h"
#include "combat/ui/CombatMessages.h"
#include "combat/ui/CombatPortraits.h"
#include "domain/characters/Character.h"
#include "engine/scene/GameObject.h"
#include "foundation/modules/ServiceLocator.h"
#include "shell/logging/Log.h"
#include "shell/messaging/MessengerService.h"
#include "shell/pools/SceneObjectPoolService.h"
#include "shell/ui/UiService.h"

#include <utility>

namespace Zentor::Tidereach::Game {

namespace DetailsDialogDetail {

// Needs CurrentStats to be set; the value is cut down to a whole int for display.
int WholeStat(const CombatantState& combatant, Stat stat) {
    return static_cast<int>(combatant.CurrentStats->Get(stat).ToInt64());
}

// The pointers are borrowed from the combatant, so the list should be used at once and not kept. A
// missing landing ability gives an empty list, not a null entry.
std::vector<const AbilityState*> AbilitiesOf(const CombatantState& combatant, AbilityType type) {
    std::vector<const AbilityState*> states;
    switch (type) {
        case AbilityType::Landing:
            if (combatant.LandingAbility) {
                states.push_back(combatant.LandingAbility.get());
            }
            break;
        case AbilityType::Passive:
            for (const auto& state : combatant.PassiveAbilities) {
                states.push_back(state.get());
            }
            break;
        case AbilityType::Active:
            for (const auto& state : combatant.ActiveAbilities) {
                states.push_back(state.get());
            }
            break;
    }
    return states;
}

}  // namespace DetailsDialogDetail

void StatusEffectDetail::Describe(Engine::Fields<StatusEffectDetail>& fields) {
    fields.Add("_statusEffectName", &StatusEffectDetail::_statusEffectName)
        .Add("_statusEffectDuration", &StatusEffectDetail::_statusEffectDuration)
        .Add("_icon", &StatusEffectDetail::_icon)
        .Add("_colorArrowAndNameBuff", &StatusEffectDetail::_colorArrowAndNameBuff)
        .Add("_colorArrowAndNameDebuff", &StatusEffectDetail::_colorArrowAndNameDebuff)
        .Add("_arrowBuffObject", &StatusEffectDetail::_arrowBuffObject)
        .Add("_arrowDebuffObject", &StatusEffectDetail::_arrowDebuffObject)
        .Add("_buffBackground", &StatusEffectDetail::_buffBackground)
        .Add("_debuffBackground", &StatusEffectDetail::_debuffBackground)
        .Add("_background", &StatusEffectDetail::_background)
        .Add("_button", &StatusEffectDetail::_button);
}

// The button is wired once for the row's whole life, while the row's own outgoing events are
// subscribed anew each time it is taken from the pool.
void StatusEffectDetail::OnCreated() {
    if (auto* button = _button.Get()) {
        button->Clicked.Subscribe(*this, [this] { OnClick(); });
        button->HoverStarted.Subscribe(*this, [this] { OnHoverStarted(); });
        button->HoverEnded.Subscribe(*this, [this] { HoverEnded.Raise(); });
    }
}

void StatusEffectDetail::SetStatusEffect(const StatusEffectInfo& info, int duration) {
    // The row keeps its own copy, so later hovers and clicks do not depend on the caller's object.
    // It is stored first because TitleColor reads it a few lines below.
    _statusEffectInfo = std::make_shared<StatusEffectInfo>(info);
    const bool buff = info.IsBuff;
    if (auto* name = _statusEffectName.Get()) {
        name->Text = info.Name;
        name->Tint = TitleColor();
    }
    if (auto* background = _background.Get()) {
        const auto& sprite = buff ? _buffBackground : _debuffBackground;
        if (sprite) {
            background->Picture = sprite.Shared();
        }
    }
    if (auto* arrow = _arrowBuffObject.Get()) {
        arrow->SetActive(buff);
    }
    if (auto* arrow = _arrowDebuffObject.Get()) {
        arrow->SetActive(!buff);
    }
    if (auto* text = _statusEffectDuration.Get()) {
        text->Text = std::to_string(duration);
    }
    if (auto* icon = _icon.Get()) {
        icon->Picture = info.LoadIcon();
    }
}

// A row that has been given no effect yet takes the debuff colour.
Engine::Color StatusEffectDetail::TitleColor() const {
    return _statusEffectInfo && _statusEffectInfo->IsBuff ? _colorArrowAndNameBuff : _colorArrowAndNameDebuff;
}

glm::vec3 StatusEffectDetail::TopCentre() {
    const auto corners = Engine::RectOf(GetGameObject()).WorldCorners();
    // The midpoint of the two upper corners: (10, 50) and (30, 50) give (20, 50), the point at
    // which the tooltip is asked to appear.
    return (corners[1] + corners[2]) * 0.5f;
}

void StatusEffectDetail::OnHoverStarted() {
    if (!_statusEffectInfo) {
        return;
    }
    HoverStarted.Raise(TopCentre(), _statusEffectInfo->Name, _statusEffectInfo->Description, TitleColor());
}

void StatusEffectDetail::OnClick() {
    if (OnClickCallback && _statusEffectInfo) {
        OnClickCallback(TopCentre(), _statusEffectInfo->Name, _statusEffectInfo->Description, TitleColor());
    }
}

// TakeDetail subscribes again at every pull, so without this clearing a reused row would report
// each hover twice.
void StatusEffectDetail::OnReturnedToPool() {
    HoverStarted.Clear();
    HoverEnded.Clear();
    OnClickCallback = nullptr;
}

void DetailsDialog::Describe(Engine::Fields<DetailsDialog>& fields) {
    DescribeBase(fields);
    fields.Add("_characterName", &DetailsDialog::_characterName)
        .Add("_characterHealth", &DetailsDialog::_characterHealth)
        .Add("_characterBar", &DetailsDialog::_characterBar)
        .Add("_tabs", &DetailsDialog::_tabs)
        .Add("_contentContainers", &DetailsDialog::_contentContainers)
        .Add("_inputBlockerButton", &DetailsDialog::_inputBlockerButton)
        .Add("_statusEffectDetailTemplate", &DetailsDialog::_statusEffectDetailTemplate)
        .Add("_statusEffectsAnchor", &DetailsDialog::_statusEffectsAnchor)
        .Add("_noBuffDebuffText", &DetailsDialog::_noBuffDebuffText)
        .Add("_abilityContainers", &DetailsDialog::_abilityContainers)
        .Add("_tooltipPresenter", &DetailsDialog::_tooltipPresenter);
}

void DetailsDialog::InitializeInternal(UiState& /*state*/) {
    // A loader set beforehand is kept; the default only fills an empty one.
    if (!LoadAbilityIcons) {
        LoadAbilityIcons = &CombatPortraits::LoadAbilityIcons;
    }
}

void DetailsDialog::SetCombatant(const CombatantState& combatantState) {
    // Update messages come back through this method too, so the flag keeps them from wiring
    // buttons and pools a second time.
    if (!_isInitialized) {
        InitializeOnce();
    }
    _combatantState = &combatantState;
    SetHeader();
    SetStatusEffects();
    SetAbilityIcons();
}

void DetailsDialog::InitializeOnce() {
    _isInitialized = true;
    for (auto* button : {_closeButton.Get(), _inputBlockerButton.Get()}) {
        if (button != nullptr) {
            button->Clicked.Subscribe(*this, [this] { OnClose(); });
        }
    }
    _statusEffectsSettings = StatusEffectsSettingsLoader::Load();
    _sceneObjectPoolService = Commons::ServiceLocator<SceneObjectPoolService>::TryService();
    _messengerService = Commons::ServiceLocator<MessengerService>::TryService();
    if (_messengerService != nullptr) {
        _messengerService->Subscribe<CombatantStateUpdateMessage>(*this, [this](const CombatantStateUpdateMessage&) {
            // The pointer is null between OnClose and Terminate, when messages can still arrive.
            // The message's content is not looked at: whichever combatant it concerns, the one on
            // show is redrawn.
            if (_combatantState != nullptr) {
                SetCombatant(*_combatantState);
            }
        });
    }
    if (auto* model = _statusEffectDetailTemplate.Get(); model != nullptr && _sceneObjectPoolService != nullptr) {
        // The template object's name becomes the pool's id. The id is kept because TakeDetail and
        // the closing code need it, and an empty id means that there is no pool.
        _detailPoolId = model->GetGameObject().Name;
        _sceneObjectPoolService->AddPool<StatusEffectDetail>(*model, _detailPoolId);
    }
    if (_sceneObjectPoolService != nullptr) {
        // A battle the game started straight into never saw the hub, which registers these too.
        RegisterHeroAbilityViewPools(*_sceneObjectPoolService);
    }
    if (auto* bar = _characterBar.Get()) {
        bar->Initialize();
    }
    for (std::size_t index = 0; index < _tabs.size(); ++index) {
        if (auto* tab = _tabs[index].Get()) {
            tab->Set(static_cast<int>(index), [this](int selected) { SetTab(selected); });
        }
    }
    // Chosen only after the loop above has given the tabs their index and callback.
    SetTab(0);
    for (const auto& container : _abilityContainers) {
        if (auto* alive = container.Get()) {
            alive->Initialize();
        }
    }
    if (auto* tooltip = _tooltipPresenter.Get()) {
        tooltip->Initialize();
    }
}

void DetailsDialog::SetTab(int index) {
    // With three containers, index 1 leaves only the second active; an index outside the list
    // hides them all.
    for (std::size_t position = 0; position < _contentContainers.size(); ++position) {
        if (auto* content = _contentContainers[position].Get()) {
            content->SetActive(static_cast<int>(position) == index);
        }
    }
    // The chosen tab first: a group that keeps one tab on refuses to turn off the only one that is on.
    if (index >= 0 && index < static_cast<int>(_tabs.size())) {
        if (auto* chosen = _tabs[static_cast<std::size_t>(index)].Get()) {
            chosen->SetDefault();
        }
    }
    for (std::size_t position = 0; position < _tabs.size(); ++position) {
        auto* tab = _tabs[position].Get();
        if (tab == nullptr || static_cast<int>(position) == index) {
            continue;
        }
        if (auto* toggle = tab->Toggle()) {
            // Turned off silently, so that the tab's callback does not call SetTab again. As
            // nobody is notified, the tab's graphic has to be refreshed by hand just after.
            toggle->SetIsOnWithoutNotify(false);
        }
        tab->UpdateGraphic();
    }
    // An open tooltip may belong to something on the tab that was just left.
    HideTooltip();
}

void DetailsDialog::SetHeader() {
    const auto& combatant = *_combatantState;
    if (auto* name = _characterName.Get()) {
        name->Text = combatant.Character ? combatant.Character->Name : std::string();
    }
    // With health 80, shield 20 and initial health 100, the text reads "80 / 120", and the bar
    // receives 80, 120, 20 for the health lost and 20 for the shield.
    const int current = DetailsDialogDetail::WholeStat(combatant, Stat::Health);
    const int shield = DetailsDialogDetail::WholeStat(combatant, Stat::Shield);
    const int initial = static_cast<int>(combatant.CurrentStats->InitialStats.Health.ToInt64());
    if (auto* health = _characterHealth.Get()) {
        health->Text = std::to_string(current) + " / " + std::to_string(initial + shield);
    }
    if (auto* bar = _characterBar.Get()) {
        bar->SetHealthbarRawValues(static_cast<float>(current), static_cast<float>(initial + shield),
                                   static_cast<float>(initial - current), static_cast<float>(shield));
    }
}

void DetailsDialog::SetStatusEffects() {
    std::vector<const StatusEffectState*> active;
    bool anyActive = false;
    for (const auto& effect : _combatantState->StatusEffects()) {
        if (!effect || !effect->IsActive()) {
            continue;
        }
        // Set before the settings are consulted, so an active effect without a description still
        // counts for the "no effect" text.
        anyActive = true;
        // An effect the settings do not describe has nothing to show.
        if (_statusEffectsSettings && _statusEffectsSettings->Find(effect->AssetsId) != nullptr) {
            active.push_back(effect.get());
        }
    }
    // Five rows for three effects give two back. Taking them from the front does no harm, because
    // the loop below refills every row that stays.
    while (_listStatusEffectsDetails.size() > active.size()) {
        if (auto* surplus = _listStatusEffectsDetails.front().Get()) {
            ReturnToPool(*surplus);
        }
        _listStatusEffectsDetails.erase(_listStatusEffectsDetails.begin());
    }
    for (std::size_t index = 0; index < active.size(); ++index) {
        // TakeDetail appends the new row to the list, so the list grows in step with the index:
        // two rows and four effects take new rows at 2 and 3, and the next redraw reuses all four.
        StatusEffectDetail* detail =
            index < _listStatusEffectsDetails.size() ? _listStatusEffectsDetails[index].Get() : TakeDetail();
        // Without a pool, or with a row that has been destroyed, filling stops here and the
        // remaining effects are not drawn in this pass.
        if (detail == nullptr) {
            break;
        }
        const auto& effect = *active[index];
        // Find cannot return null here, as only effects it had found were put into the list. The
        // number shown is what remains: a duration of 3 with 1 already passed shows 2.
        detail->SetStatusEffect(*_statusEffectsSettings->Find(effect.AssetsId),
                                effect.Duration - effect.CurrentDuration);
    }
    if (auto* none = _noBuffDebuffText.Get()) {
        // "No effect" is said only of a combatant that carries none, not of one whose effects have no row.
        none->SetActive(!anyActive);
    }
}

// Records the row in _listStatusEffectsDetails itself, so a caller must not add it again. Returns
// null, with nothing recorded, when there is no pool or the pool yields no row.
StatusEffectDetail* DetailsDialog::TakeDetail() {
    if (_sceneObjectPoolService == nullptr || _detailPoolId.empty()) {
        return nullptr;
    }
    auto* detail = _sceneObjectPoolService->GetObject<StatusEffectDetail>(_detailPoolId, _statusEffectsAnchor.Get());
    if (detail == nullptr) {
        return nullptr;
    }
    detail->GetGameObject().SetActive(true);
    detail->HoverStarted.Subscribe(
        *this, [this](const glm::vec3& position, const std::string& title, const std::string& description,
                      Engine::Color color) { ShowTooltip(position, title, description, color); });
    detail->HoverEnded.Subscribe(*this, [this] { HideTooltip(); });
    _listStatusEffectsDetails.emplace_back(detail);
    return detail;
}

void DetailsDialog::SetAbilityIcons() {
    const auto& combatant = *_combatantState;
    // Ability views share the effect rows' tooltip, placed at the middle of their upper edge. A
    // state without an ability gives empty texts, and the title is white because abilities have no
    // buff or debuff colour.
    auto onHoverStarted = [this](HeroScreenAbilityViewBase& view, const AbilityState& state) {
        const auto corners = Engine::RectOf(view.GetGameObject()).WorldCorners();
        const auto& ability = state.Ability;
        ShowTooltip((corners[1] + corners[2]) * 0.5f, ability ? ability->Name : std::string(),
                    ability ? ability->Description : std::string(), Engine::Color(1.0f));
    };
    auto onHoverEnded = [this] { HideTooltip(); };
    for (const auto& handle : _abilityContainers) {
        auto* container = handle.Get();
        if (container == nullptr) {
            continue;
        }
        const auto type = container->GetAbilityType();
        const auto states = DetailsDialogDetail::AbilitiesOf(combatant, type);
        // Stays empty without a Character or a loader; the container still receives its states.
        std::vector<std::shared_ptr<Engine::Sprite>> icons;
        if (combatant.Character && LoadAbilityIcons) {
            icons = LoadAbilityIcons(*combatant.Character, type);
        }
        container->Set(states, icons, onHoverStarted, onHoverEnded, {});
        // The cast picks out the one container type whose levels are hidden here. It follows Set,
        // so it acts on the abilities just handed over.
        if (auto* active = dynamic_cast<HeroScreenActiveAbilitiesContainer*>(container)) {
            active->HideAbilityLevels();
        }
    }
}

void DetailsDialog::ShowTooltip(const glm::vec3& position, const std::string& title, const std::string& description,
                                std::optional<Engine::Color> titleColor) {
    if (auto* tooltip = _tooltipPresenter.Get()) {
        tooltip->ShowTooltip(position, title, description, titleColor);
    }
}

void DetailsDialog::HideTooltip() {
    if (auto* tooltip = _tooltipPresenter.Get()) {
        tooltip->Hide();
    }
}

void DetailsDialog::ReturnDetails() {
    ReturnAllPoolables(_listStatusEffectsDetails);
    // Emptied so that Terminate, when it follows OnClose, finds no rows to return a second time.
    _listStatusEffectsDetails.clear();
}

void DetailsDialog::OnClose() {
    // Dropped first, so an update arriving while the dialog closes has nothing to redraw.
    _combatantState = nullptr;
    // The rows go back while their pool still exists; the pool is removed only afterwards.
    ReturnDetails();
    // The pool copies a row of this dialog, which goes with it: the next dialog registers its own.
    if (_sceneObjectPoolService != nullptr && !_detailPoolId.empty()) {
        _sceneObjectPoolService->RemovePool<StatusEffectDetail>(_detailPoolId);
        // An empty id tells Terminate that the pool is already gone, and makes TakeDetail return
        // null from now on.
        _detailPoolId.clear();
    }
    if (auto* service = Commons::ServiceLocator<UiService>::TryService()) {
        // Comes last, once the dialog has let go of its combatant, rows and pool.
        service->Close(this);
    }
}

void DetailsDialog::Terminate() {
    // Listening ends before anything is taken apart. The steps below repeat those of OnClose
    // because a dialog can also end without its close button, and after OnClose they find nothing
    // left to do.
    if (_messengerService != nullptr) {
        _messengerService->Unsubscribe<CombatantStateUpdateMessage>(*this);
    }
    _combatantState = nullptr;
    ReturnDetails();
    // The pool copies a row of this dialog, which goes with it: the next dialog registers its own.
    if (_sceneObjectPoolService != nullptr && !_detailPoolId.empty()) {
        _sceneObjectPoolService->RemovePool<StatusEffectDetail>(_detailPoolId);
        _detailPoolId.clear();
    }
    for (const auto& container : _abilityContainers) {
        if (auto* alive = container.Get()) {
            // The ability views are cleared while their containers are still alive, before the
            // base class ends the dialog.
            alive->ClearAbilityViews();
        }
    }
    UiBaseOf::Terminate();
}

}  // namespace Zentor::Tidereach::Game
