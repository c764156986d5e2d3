// The combat details (UiId DetailsDialog): holding a figure shows its name, health with shield, the status effects it
// carries with their turns left, and its abilities on tabs. Holding an effect or an ability shows its tooltip. While
// it shows a combatant, the dialog reads it again at every CombatantStateUpdateMessage.
#pragma once

#include "combat/presentation/CharacterPresentation.h"
#include "combat/ui/CharacterBar.h"
#include "combat/ui/Tooltips.h"
#include "domain/characters/Ability.h"
#include "engine/core/Fields.h"
#include "engine/render/Color.h"
#include "engine/scene/Component.h"
#include "engine/ui/Button.h"
#include "engine/ui/Label.h"
#include "engine/ui/UiImage.h"
#include "foundation/events/Event.h"
#include "presentation/characters/StatusEffectsSettings.h"
#include "presentation/widgets/HeroAbilityContainers.h"
#include "presentation/widgets/HoverableButton.h"
#include "presentation/widgets/LevelTab.h"
#include "shell/pools/SceneObjectPool.h"
#include "shell/ui/UiBase.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace Zentor::Tidereach {
class CombatantState;
struct Character;
}  // namespace Zentor::Tidereach

namespace Zentor::Tidereach::Game {

class MessengerService;
class SceneObjectPoolService;

/// One status effect in the details: its icon, name in the buff or debuff colour, and turns left. Pooled.
class StatusEffectDetail : public Engine::Component, public IPoolable {
public:
    using HoverStartDelegate = std::function<void(const glm::vec3& position, const std::string& title,
                                                  const std::string& description, Engine::Color titleColor)>;

    /// "_statusEffectName", "_statusEffectDuration", "_icon", "_colorArrowAndNameBuff", "_colorArrowAndNameDebuff",
    /// "_arrowBuffObject", "_arrowDebuffObject", "_buffBackground", "_debuffBackground", "_background", "_button".
    static void Describe(Engine::Fields<StatusEffectDetail>& fields);

    void SetStatusEffect(const StatusEffectInfo& info, int duration);
    /// The top centre of the row, where its tooltip points.
    glm::vec3 TopCentre();

    /// Raised by a hold with the tooltip's place and text; the owner that listens is dropped when the row goes
    /// back to its pool.
    Commons::Event<const glm::vec3&, const std::string&, const std::string&, Engine::Color> HoverStarted;
    Commons::Event<> HoverEnded;
    /// Called by a tap with the same values; the dialog sets none.
    HoverStartDelegate OnClickCallback;

    void OnReturnedToPool() override;

    const StatusEffectInfo* Info() const { return _statusEffectInfo.get(); }
    Engine::Label* NameText() const { return _statusEffectName.Get(); }
    Engine::Label* DurationText() const { return _statusEffectDuration.Get(); }
    HoverableButton* Button() const { return _button.Get(); }

protected:
    void OnCreated() override;

private:
    void OnHoverStarted();
    void OnClick();
    Engine::Color TitleColor() const;

    Engine::Handle<Engine::Label> _statusEffectName;
    Engine::Handle<Engine::Label> _statusEffectDuration;
    Engine::Handle<Engine::UiImage> _icon;
    Engine::Color _colorArrowAndNameBuff{0.55f, 0.85f, 0.55f, 1.0f};
    Engine::Color _colorArrowAndNameDebuff{0.95f, 0.45f, 0.4f, 1.0f};
    Engine::Handle<Engine::GameObject> _arrowBuffObject;
    Engine::Handle<Engine::GameObject> _arrowDebuffObject;
    Engine::AssetRef<Engine::Sprite> _buffBackground;
    Engine::AssetRef<Engine::Sprite> _debuffBackground;
    Engine::Handle<Engine::UiImage> _background;
    Engine::Handle<HoverableButton> _button;
    std::shared_ptr<const StatusEffectInfo> _statusEffectInfo;
};

class DetailsDialog final : public UiBaseOf<UiState>, public IDetailsDialog {
public:
    /// The icons of a character's abilities of one kind, in the order of its ability list.
    using AbilityIconLoader =
        std::function<std::vector<std::shared_ptr<Engine::Sprite>>(const Character&, AbilityType)>;

    /// Those of every element and "_characterName", "_characterHealth", "_characterBar", "_tabs",
    /// "_contentContainers", "_inputBlockerButton", "_statusEffectDetailTemplate" (an inactive model row),
    /// "_statusEffectsAnchor", "_noBuffDebuffText", "_abilityContainers", "_tooltipPresenter".
    static void Describe(Engine::Fields<DetailsDialog>& fields);

    /// The first call sets the dialog up; every call shows that combatant. The combatant must outlive the dialog's
    /// showing it, as a battle's combatants do.
    void SetCombatant(const CombatantState& combatantState);
    void ShowCombatant(const CombatantState& combatant) override { SetCombatant(combatant); }
    void SetTab(int index);
    /// Forgets the combatant, gives the rows back and closes the dialog.
    void OnClose();
    void Terminate() override;

    void ShowTooltip(const glm::vec3& position, const std::string& title, const std::string& description,
                     std::optional<Engine::Color> titleColor);
    void HideTooltip();

    const CombatantState* Combatant() const { return _combatantState; }
    const std::vector<Engine::Handle<StatusEffectDetail>>& StatusEffectDetails() const {
        return _listStatusEffectsDetails;
    }
    Engine::Label* CharacterName() const { return _characterName.Get(); }
    Engine::Label* CharacterHealth() const { return _characterHealth.Get(); }
    CharacterBar* Bar() const { return _characterBar.Get(); }
    Engine::GameObject* NoBuffDebuffText() const { return _noBuffDebuffText.Get(); }
    TooltipPresenter* Tooltip() const { return _tooltipPresenter.Get(); }
    const std::vector<Engine::Handle<HeroScreenAbilitiesContainerBase>>& AbilityContainers() const {
        return _abilityContainers;
    }
    const std::vector<Engine::Handle<Engine::GameObject>>& ContentContainers() const { return _contentContainers; }
    const std::vector<Engine::Handle<LevelTab>>& Tabs() const { return _tabs; }

    /// By default the character's bundle icons, or the built-in stand-ins.
    AbilityIconLoader LoadAbilityIcons;

protected:
    void InitializeInternal(UiState& state) override;

private:
    void InitializeOnce();
    void SetHeader();
    void SetStatusEffects();
    void SetAbilityIcons();
    StatusEffectDetail* TakeDetail();
    void ReturnDetails();

    Engine::Handle<Engine::Label> _characterName;
    Engine::Handle<Engine::Label> _characterHealth;
    Engine::Handle<CharacterBar> _characterBar;
    std::vector<Engine::Handle<LevelTab>> _tabs;
    std::vector<Engine::Handle<Engine::GameObject>> _contentContainers;
    Engine::Handle<Engine::Button> _inputBlockerButton;
    Engine::Handle<StatusEffectDetail> _statusEffectDetailTemplate;
    Engine::Handle<Engine::GameObject> _statusEffectsAnchor;
    Engine::Handle<Engine::GameObject> _noBuffDebuffText;
    std::vector<Engine::Handle<HeroScreenAbilitiesContainerBase>> _abilityContainers;
    Engine::Handle<TooltipPresenter> _tooltipPresenter;

    SceneObjectPoolService* _sceneObjectPoolService = nullptr;
    std::vector<Engine::Handle<StatusEffectDetail>> _listStatusEffectsDetails;
    std::shared_ptr<const StatusEffectsSettings> _statusEffectsSettings;
    const CombatantState* _combatantState = nullptr;
    MessengerService* _messengerService = nullptr;
    std::string _detailPoolId;
    bool _isInitialized = false;
};

}  // namespace Zentor::Tidereach::Game
