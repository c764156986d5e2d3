// The floating bar over each figure: health as a segmented bar whose trailing part catches up after a hit, the
// shield, up to three status-effect icons with their turns left, and a footer for the taunt. Bars, their buff icons
// and the floating combat texts are pooled ("CharacterBar", "Buff", "CombatText") under the combat screen's anchor.
#pragma once

#include "engine/core/Fields.h"
#include "engine/image/Image.h"
#include "engine/render/Color.h"
#include "engine/scene/Component.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "engine/ui/UiImage.h"
#include "presentation/widgets/HealthSegmentGenerator.h"
#include "shell/pools/SceneObjectPool.h"

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace Zentor::Engine {
class SceneCamera;
class Texture;
struct Sprite;
}  // namespace Zentor::Engine

namespace Zentor::Tidereach::Game {

class SceneObjectPoolService;

/// One status-effect icon with its turns left, or the taunt footer with its name.
class BuffView : public Engine::Component, public IPoolable {
public:
    static constexpr const char* PoolId = "Buff";

    /// "m_icon", "m_cooldownText".
    static void Describe(Engine::Fields<BuffView>& fields);

    /// The number shows only when above 0.
    void SetBuff(std::shared_ptr<Engine::Sprite> icon, int cooldown);
    void SetBuff(std::shared_ptr<Engine::Sprite> icon, const std::string& buffName);
    void Show();
    void Hide();
    void OnPulledFromPool() override;

    Engine::Label* CooldownText() const { return m_cooldownText.Get(); }
    Engine::UiImage* Icon() const { return m_icon.Get(); }

private:
    Engine::Handle<Engine::UiImage> m_icon;
    Engine::Handle<Engine::Label> m_cooldownText;
};

class CharacterBar : public Engine::Component, public IPoolable {
public:
    static constexpr const char* PoolId = "CharacterBar";

    /// "_maxNumberOfBuffs", "_healthContainerWidth", "_tweenSpeed", "_healthPerSegment", "_stripWidth",
    /// "_stripHeight", "_buffAnchor", "_buffFooter", "_fillHealthBar", "_backgroundBar" (the trailing part),
    /// "_currentHealthBar", "_shieldBar", "_missingBar", "_healthBarGradient" (colours from empty to full, evenly
    /// spaced), "_arrowAnchor", "_healthSegments".
    static void Describe(Engine::Fields<CharacterBar>& fields);

    /// Follows characterBarAnchor (the figure's bar locator) from now on.
    void Initialize(Engine::GameObject& characterBarAnchor);
    /// Without an anchor the bar stays where its layout puts it (the details dialog's bar at rest).
    void Initialize();
    /// maxHealth above 0 sets a new maximum (the bar stands for it) first; animated, the trailing part runs down
    /// to amount and, at 0, the bar hides when it is there.
    void SetHealth(float amount, float maxHealth, bool animate);
    /// The bar widens by the shield and shows it after the health.
    void SetShield(float amount);
    /// A bar at rest, for the details dialog.
    void SetHealthbarRawValues(float currentHealth, float maxHealth, float missingHealth, float shield);

    /// A shown effect only gets its new number; a new one shows while there is room.
    void AddBuff(const std::string& statusEffectId, std::shared_ptr<Engine::Sprite> icon, int cooldown);
    void RemoveBuff(const std::string& statusEffectId);
    void ShowBuffFooter();
    void ShowBuffFooter(std::shared_ptr<Engine::Sprite> icon, const std::string& buffName);
    void HideBuffFooter();

    void ShowHealthBar();
    void HideHealthBar();
    /// For a dead combatant: hidden, and stays hidden.
    void DisableCharacterBar();

    void OnPulledFromPool() override;
    void OnReturnedToPool() override;

    float CurrentHealth() const { return _currentHealth; }
    float MaxBarSize() const { return _maxBarSize; }
    float ShieldAmount() const { return _shieldAmount; }
    bool IsAlive() const { return _isAlive; }
    Engine::RectTransform* ArrowAnchor() const { return _arrowAnchor.Get(); }
    /// The effects shown, by id.
    const std::map<std::string, Engine::Handle<BuffView>>& Buffs() const { return _buffsViews; }
    const Engine::Image& SegmentStrip() const { return _segmentStrip; }
    float TrailingValue() const;
    float CurrentHealthWidth() const;
    float MissingWidth() const;
    float ShieldWidth() const;
    bool ShowsShield() const;

protected:
    void AfterAnimation() override;

private:
    void Place();
    void GenerateSegments();
    void SetHealthParts(float amount, bool animate);
    void SetMissingPart(float missing);
    void SetFillColor(float health);
    Engine::Color EvaluateGradient(float fraction) const;
    float WidthOf(float amount) const;
    void ReturnBuffs();
    void ResetShield();

    int _maxNumberOfBuffs = 3;
    float _healthContainerWidth = 152.0f;
    float _tweenSpeed = 0.2f;
    int _healthPerSegment = HealthSegmentGenerator::HEALTH_PER_SEGMENT;
    int _stripWidth = 100;
    int _stripHeight = 1;

    Engine::Handle<Engine::GameObject> _buffAnchor;
    Engine::Handle<BuffView> _buffFooter;
    Engine::Handle<Engine::UiImage> _fillHealthBar;
    Engine::Handle<Engine::Slider> _backgroundBar;
    Engine::Handle<Engine::RectTransform> _currentHealthBar;
    Engine::Handle<Engine::RectTransform> _shieldBar;
    Engine::Handle<Engine::RectTransform> _missingBar;
    std::vector<Engine::Color> _healthBarGradient;
    Engine::Handle<Engine::RectTransform> _arrowAnchor;
    Engine::Handle<Engine::TextureImage> _healthSegments;

    Engine::Handle<Engine::GameObject> _worldAnchor;
    Engine::Handle<Engine::SceneCamera> _camera;
    std::map<std::string, Engine::Handle<BuffView>> _buffsViews;
    SceneObjectPoolService* _sceneObjectPoolService = nullptr;
    bool _isAlive = true;
    HealthSegmentGenerator _segmentGenerator;
    Engine::Image _segmentStrip;
    std::shared_ptr<Engine::Texture> _segmentTexture;
    float _maxBarSize = 0.0f;
    float _shieldAmount = 0.0f;
    float _currentHealth = 0.0f;
};

}  // namespace Zentor::Tidereach::Game
