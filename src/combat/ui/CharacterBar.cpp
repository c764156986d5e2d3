/*
 * Draws a figure's health, shield and buffs as a bar that follows an anchor in the scene and can
 * be reused through a pool. The widths share one scale, _maxBarSize, to which SetShield adds the
 * shield; a change of scale is stored first and the parts are then sized with WidthOf. Lost health
 * leaves the front part at once while the slider trails it in a tween. Tweens are keyed by the
 * address of a field or widget, so a newer change can stop an older one.
 */
#include "combat/ui/CharacterBar.h"

#include "engine/assets/AssetLoader.h"
#include "engine/render/Texture.h"
#include "engine/scene/SceneCamera.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Canvas.h"
#include "foundation/modules/ServiceLocator.h"
#include "shell/cameras/MainCamera.h"
#include "shell/pools/SceneObjectPoolService.h"

#include <glm/common.hpp>

#include <algorithm>
#include <cmath>

namespace Zentor::Tidereach::Game {

namespace CharacterBarDetail {

/// The separators as the strip shows them over the bar: dark lines where the generator marked a column.
Engine::Image SeparatorPicture(const Engine::Image& strip) {
    Engine::Image picture(strip.Width(), strip.Height());
    for (int column = 0; column < strip.Width(); ++column) {
        // A mark is any red above zero. Unmarked columns get alpha 0, so the bar shows through;
        // marked ones get 220 of 255, about 86 percent opaque.
        const bool separator = strip.At(column, 0).r > 0;
        picture.Set(column, 0, separator ? glm::u8vec4(5, 11, 18, 220) : glm::u8vec4(0, 0, 0, 0));
    }
    return picture;
}

void SetWidth(Engine::RectTransform& part, float width) {
    part.SetSize({std::max(width, 0.0f), part.Size().y});
}

}  // namespace CharacterBarDetail

void BuffView::Describe(Engine::Fields<BuffView>& fields) {
    fields.Add("m_icon", &BuffView::m_icon).Add("m_cooldownText", &BuffView::m_cooldownText);
}

void BuffView::SetBuff(std::shared_ptr<Engine::Sprite> icon, int cooldown) {
    if (auto* image = m_icon.Get()) {
        image->Picture = std::move(icon);
    }
    if (auto* text = m_cooldownText.Get()) {
        // Zero or less clears the label, so a reused view does not keep the number of its last
        // buff.
        text->Text = cooldown > 0 ? std::to_string(cooldown) : std::string();
    }
}

void BuffView::SetBuff(std::shared_ptr<Engine::Sprite> icon, const std::string& buffName) {
    if (auto* image = m_icon.Get()) {
        image->Picture = std::move(icon);
    }
    if (auto* text = m_cooldownText.Get()) {
        text->Text = buffName;
    }
}

void BuffView::Show() {
    GetGameObject().SetActive(true);
}

void BuffView::Hide() {
    GetGameObject().SetActive(false);
}

void BuffView::OnPulledFromPool() {
    Show();
}

void CharacterBar::Describe(Engine::Fields<CharacterBar>& fields) {
    fields.Add("_maxNumberOfBuffs", &CharacterBar::_maxNumberOfBuffs)
        .Add("_healthContainerWidth", &CharacterBar::_healthContainerWidth)
        .Add("_tweenSpeed", &CharacterBar::_tweenSpeed)
        .Add("_healthPerSegment", &CharacterBar::_healthPerSegment)
        .Add("_stripWidth", &CharacterBar::_stripWidth)
        .Add("_stripHeight", &CharacterBar::_stripHeight)
        .Add("_buffAnchor", &CharacterBar::_buffAnchor)
        .Add("_buffFooter", &CharacterBar::_buffFooter)
        .Add("_fillHealthBar", &CharacterBar::_fillHealthBar)
        .Add("_backgroundBar", &CharacterBar::_backgroundBar)
        .Add("_currentHealthBar", &CharacterBar::_currentHealthBar)
        .Add("_shieldBar", &CharacterBar::_shieldBar)
        .Add("_missingBar", &CharacterBar::_missingBar)
        .Add("_healthBarGradient", &CharacterBar::_healthBarGradient)
        .Add("_arrowAnchor", &CharacterBar::_arrowAnchor)
        .Add("_healthSegments", &CharacterBar::_healthSegments);
}

void CharacterBar::Initialize(Engine::GameObject& characterBarAnchor) {
    // Must run first because it clears _worldAnchor; the other way round the new anchor would be
    // lost and Place would do nothing.
    Initialize();
    _worldAnchor = characterBarAnchor;
    _camera = FindMainCamera(GetGameObject().GetWorld());
    Place();
}

void CharacterBar::Initialize() {
    _sceneObjectPoolService = Commons::ServiceLocator<SceneObjectPoolService>::TryService();
    // Only the handles are forgotten here; ReturnBuffs is what hands the views back, when the bar
    // itself returns to the pool.
    _buffsViews.clear();
    _worldAnchor = {};
    _isAlive = true;
    _segmentStrip = Engine::Image(std::max(_stripWidth, 1), std::max(_stripHeight, 1));
    _segmentTexture.reset();
    ResetShield();
    _currentHealth = _maxBarSize;
}

// A bar taken from the pool again shows no shield of the figure it served before.
void CharacterBar::ResetShield() {
    // Without the kill, a running shield tween would widen the part again after this reset.
    Engine::Tweens::Kill(&_shieldAmount);
    _shieldAmount = 0.0f;
    if (auto* shield = _shieldBar.Get()) {
        CharacterBarDetail::SetWidth(*shield, 0.0f);
        shield->GetGameObject().SetActive(false);
    }
}

void CharacterBar::AfterAnimation() {
    Place();
}

// The combat screen keeps the canvas a screen overlay, where a UI position is a screen pixel.
void CharacterBar::Place() {
    auto* anchor = _worldAnchor.Get();
    if (anchor == nullptr) {
        return;
    }
    auto& rect = Engine::RectOf(GetGameObject());
    auto* canvas = rect.GetCanvas();
    // Looked up again whenever the handle is empty, so a bar set up before there is a camera
    // starts to follow once one is found.
    if (!_camera) {
        _camera = FindMainCamera(GetGameObject().GetWorld());
    }
    auto* camera = _camera.Get();
    if (canvas == nullptr || camera == nullptr || canvas->ScreenSize().x <= 0) {
        return;
    }
    auto screen = camera->Current().WorldToScreenPoint(anchor->GetTransform().Position(), canvas->ScreenSize());
    // Only x and y follow the anchor; z keeps the bar's own depth.
    rect.SetWorldPosition({screen.x, screen.y, rect.WorldPosition().z});
}

// A positive maxHealth sets a new scale and redraws the separators; zero or less keeps the old
// scale. In an animated drop from 100 to 60 on a scale of 100, the health part goes to 60 at once
// and the slider runs from 100 to 60 after it. Only the animated form hides the bar at zero.
void CharacterBar::SetHealth(float amount, float maxHealth, bool animate) {
    if (maxHealth > 0.0f) {
        _maxBarSize = maxHealth;
        if (auto* slider = _backgroundBar.Get()) {
            slider->MaxValue = maxHealth;
        }
        GenerateSegments();
        SetHealthParts(amount, false);
    }
    if (animate) {
        // The health part is tweened only when the amount reaches the full scale; a smaller amount
        // is set at once.
        SetHealthParts(amount, amount >= _maxBarSize);
        if (auto* slider = _backgroundBar.Get()) {
            slider->MaxValue = _maxBarSize;
            // An older tween would keep writing its own values against the new one. The new tween
            // starts from the slider's value at this moment, so a second hit carries on without a
            // jump.
            Engine::Tweens::Kill(slider);
            Engine::Handle<Engine::Slider> trailing(slider);
            Engine::Handle<CharacterBar> self(this);
            auto tween = Engine::Tweens::Value(slider->Value(), amount, _tweenSpeed,
                                               [trailing](float value) {
                                                   if (auto* alive = trailing.Get()) {
                                                       alive->SetValueWithoutNotify(value);
                                                   }
                                               })
                             .SetTarget(slider)
                             .SetLink(*this);
            // Hiding waits until the slider has run down; without a slider there is nothing to
            // wait for and the bar hides at once.
            if (amount <= 0.0f) {
                tween.OnComplete([self] {
                    if (auto* bar = self.Get()) {
                        bar->HideHealthBar();
                    }
                });
            }
        } else if (amount <= 0.0f) {
            HideHealthBar();
        }
    } else {
        SetHealthParts(amount, false);
        if (auto* slider = _backgroundBar.Get()) {
            Engine::Tweens::Kill(slider);
            slider->SetValueWithoutNotify(amount);
        }
    }
    _currentHealth = amount;
    SetFillColor(amount);
}

void CharacterBar::SetHealthParts(float amount, bool animate) {
    auto* current = _currentHealthBar.Get();
    // Needed for direct changes too, or a running fill would overwrite the new widths on its next
    // step.
    Engine::Tweens::Kill(&_currentHealth);
    if (current == nullptr || !animate) {
        SetMissingPart(_maxBarSize - amount);
        if (current != nullptr) {
            CharacterBarDetail::SetWidth(*current, WidthOf(amount));
        }
        return;
    }
    Engine::Handle<CharacterBar> self(this);
    Engine::Tweens::Value(_currentHealth, amount, _tweenSpeed,
                          [self](float health) {
                              if (auto* bar = self.Get()) {
                                  bar->_currentHealth = health;
                                  if (auto* part = bar->_currentHealthBar.Get()) {
                                      CharacterBarDetail::SetWidth(*part, bar->WidthOf(health));
                                  }
                                  // The missing part and the tint follow the moving value, so they
                                  // stay in step with the health part during the fill.
                                  bar->SetMissingPart(bar->_maxBarSize - health);
                                  bar->SetFillColor(health);
                              }
                          })
        .SetTarget(&_currentHealth)
        .SetLink(*this);
}

void CharacterBar::SetMissingPart(float missing) {
    if (auto* part = _missingBar.Get()) {
        CharacterBarDetail::SetWidth(*part, WidthOf(missing));
    }
}

// Swaps the old shield for the new one in the scale, so health and shield together fit the bar.
// From a scale of 100, a shield of 30 gives 100 - 0 + 30 = 130; lowering it to 10 gives 130 - 30 +
// 10 = 110, and removing it gives 100 again.
void CharacterBar::SetShield(float amount) {
    float previousShield = _shieldAmount;
    if (previousShield <= 0.0f && amount > 0.0f) {
        previousShield = 0.0f;
    }
    const float scale = _maxBarSize - previousShield + amount;
    // Must come before the shield is sized, because it stores the new scale that hasRoom and
    // WidthOf read below.
    SetHealth(_currentHealth, scale, true);
    if (auto* shield = _shieldBar.Get()) {
        const bool wasShown = shield->GetGameObject().IsActiveSelf() && _shieldAmount > 0.0f;
        // With health 100 and a first shield of 30, 130 - 100 - 30 leaves 0, so the width is set
        // at once; with health 60, 40 remain and the part grows in a tween.
        const bool hasRoom = _maxBarSize - _currentHealth - amount > 0.0f;
        // The address of _shieldAmount serves only as the tween's key; the tween's steps write the
        // width, not the field.
        Engine::Tweens::Kill(&_shieldAmount);
        const float width = WidthOf(amount);
        if (hasRoom || wasShown) {
            Engine::Handle<Engine::RectTransform> part(shield);
            const float from = shield->Size().x;
            Engine::Tweens::Value(from, width, _tweenSpeed,
                                  [part](float value) {
                                      if (auto* alive = part.Get()) {
                                          CharacterBarDetail::SetWidth(*alive, value);
                                      }
                                  })
                .SetTarget(&_shieldAmount)
                .SetLink(*this);
        } else {
            CharacterBarDetail::SetWidth(*shield, width);
        }
        shield->GetGameObject().SetActive(amount > 0.0f);
    }
    // Assigned last, since the scale and wasShown above need the old amount.
    _shieldAmount = amount;
}

void CharacterBar::SetHealthbarRawValues(float currentHealth, float maxHealth, float missingHealth, float shield) {
    _maxBarSize = maxHealth;
    if (auto* slider = _backgroundBar.Get()) {
        slider->MaxValue = maxHealth;
        slider->SetValueWithoutNotify(currentHealth);
    }
    GenerateSegments();
    SetHealthParts(currentHealth, false);
    // Replaces the width SetHealthParts has just derived as maxHealth minus currentHealth. With
    // 130 and 70 that would stand for 60, whereas a caller with a shield of 30 can pass 30.
    SetMissingPart(missingHealth);
    if (auto* part = _shieldBar.Get()) {
        CharacterBarDetail::SetWidth(*part, WidthOf(shield));
        part->GetGameObject().SetActive(shield > 0.0f);
    }
    _shieldAmount = shield;
    _currentHealth = currentHealth;
    SetFillColor(currentHealth);
}

void CharacterBar::GenerateSegments() {
    if (_segmentStrip.Empty()) {
        _segmentStrip = Engine::Image(std::max(_stripWidth, 1), std::max(_stripHeight, 1));
    }
    _segmentGenerator.GenerateTexture(_maxBarSize, _segmentStrip, _healthPerSegment);
    auto* target = _healthSegments.Get();
    // The strip is filled before this check, so it is up to date even without a graphics context;
    // only the texture is left out.
    if (target == nullptr || !Engine::HasGraphicsContext()) {
        return;
    }
    auto picture = CharacterBarDetail::SeparatorPicture(_segmentStrip);
    // A new texture is made only for the first picture or a changed width; otherwise the pixels
    // are updated in place.
    if (!_segmentTexture || _segmentTexture->Width() != picture.Width()) {
        _segmentTexture = Engine::Texture::FromImage(picture, Engine::TextureFilter::Nearest);
    } else {
        _segmentTexture->Update(picture);
    }
    target->Picture = _segmentTexture;
}

float CharacterBar::WidthOf(float amount) const {
    // The negated test also catches NaN, which would pass a plain "less than or equal to zero".
    if (!(_maxBarSize > 0.0f)) {
        return 0.0f;
    }
    // The clamp keeps each part within the container: with a container of 200 and a scale of 100,
    // an amount of 25 gives 50 and an amount of 140 gives 200.
    return _healthContainerWidth * std::clamp(amount, 0.0f, _maxBarSize) / _maxBarSize;
}

void CharacterBar::SetFillColor(float health) {
    if (auto* fill = _fillHealthBar.Get()) {
        // The share is taken of the whole scale, so health 100 on a scale of 130 is tinted for
        // about 0.77.
        fill->Tint = EvaluateGradient(_maxBarSize > 0.0f ? health / _maxBarSize : 0.0f);
    }
}

Engine::Color CharacterBar::EvaluateGradient(float fraction) const {
    if (_healthBarGradient.empty()) {
        return Engine::Color(1.0f);
    }
    if (_healthBarGradient.size() == 1 || !(fraction > 0.0f)) {
        return _healthBarGradient.front();
    }
    // The colours are spread evenly: with three of them, 0.75 gives position 1.5, half way between
    // the second and the third. A fraction of 1 gives position 2, which has no upper neighbour, so
    // the last colour is returned.
    const float position = std::min(fraction, 1.0f) * static_cast<float>(_healthBarGradient.size() - 1);
    const auto lower = static_cast<std::size_t>(std::floor(position));
    if (lower + 1 >= _healthBarGradient.size()) {
        return _healthBarGradient.back();
    }
    return glm::mix(_healthBarGradient[lower], _healthBarGradient[lower + 1], position - static_cast<float>(lower));
}

void CharacterBar::AddBuff(const std::string& statusEffectId, std::shared_ptr<Engine::Sprite> icon, int cooldown) {
    if (auto found = _buffsViews.find(statusEffectId); found != _buffsViews.end()) {
        if (auto* view = found->second.Get()) {
            view->SetBuff(std::move(icon), cooldown);
            return;
        }
        // The view behind this id is gone. Erasing the entry frees its place in the count below
        // and lets emplace store a new view, as emplace leaves an existing key unchanged.
        _buffsViews.erase(found);
    }
    // Buffs over the limit are dropped, not queued, so a later RemoveBuff does not bring them up.
    if (static_cast<int>(_buffsViews.size()) >= _maxNumberOfBuffs || _sceneObjectPoolService == nullptr) {
        return;
    }
    auto* view = _sceneObjectPoolService->GetObject<BuffView>(BuffView::PoolId, _buffAnchor.Get());
    if (view == nullptr) {
        return;
    }
    view->SetBuff(std::move(icon), cooldown);
    _buffsViews.emplace(statusEffectId, Engine::Handle<BuffView>(view));
}

void CharacterBar::RemoveBuff(const std::string& statusEffectId) {
    auto found = _buffsViews.find(statusEffectId);
    if (found == _buffsViews.end()) {
        return;
    }
    // Copied before the erase, which destroys the entry that found points to.
    auto view = found->second;
    _buffsViews.erase(found);
    if (auto* alive = view.Get(); alive != nullptr && _sceneObjectPoolService != nullptr) {
        _sceneObjectPoolService->ReturnObject(*alive, BuffView::PoolId);
    }
}

void CharacterBar::ShowBuffFooter() {
    if (auto* footer = _buffFooter.Get()) {
        footer->Show();
    }
}

void CharacterBar::ShowBuffFooter(std::shared_ptr<Engine::Sprite> icon, const std::string& buffName) {
    if (auto* footer = _buffFooter.Get()) {
        footer->SetBuff(std::move(icon), buffName);
        footer->Show();
    }
}

void CharacterBar::HideBuffFooter() {
    if (auto* footer = _buffFooter.Get()) {
        footer->Hide();
    }
}

void CharacterBar::ShowHealthBar() {
    // After DisableCharacterBar this does nothing until Initialize or a pool hook sets the flag
    // again; a plain HideHealthBar can be undone here.
    if (_isAlive) {
        GetGameObject().SetActive(true);
    }
}

void CharacterBar::HideHealthBar() {
    GetGameObject().SetActive(false);
}

void CharacterBar::DisableCharacterBar() {
    _isAlive = false;
    HideHealthBar();
}

void CharacterBar::OnPulledFromPool() {
    _isAlive = true;
    GetGameObject().SetActive(true);
}

void CharacterBar::OnReturnedToPool() {
    _isAlive = true;
    ResetShield();
    ReturnBuffs();
    HideBuffFooter();
}

void CharacterBar::ReturnBuffs() {
    // The map is emptied first, so the handles are forgotten even when no pool service is found.
    auto views = std::exchange(_buffsViews, {});
    if (_sceneObjectPoolService == nullptr) {
        _sceneObjectPoolService = Commons::ServiceLocator<SceneObjectPoolService>::TryService();
    }
    for (auto& [id, view] : views) {
        if (auto* alive = view.Get(); alive != nullptr && _sceneObjectPoolService != nullptr) {
            _sceneObjectPoolService->ReturnObject(*alive, BuffView::PoolId);
        }
    }
}

// Given in health units, unlike the width getters below, which return layout sizes.
float CharacterBar::TrailingValue() const {
    auto* slider = _backgroundBar.Get();
    return slider != nullptr ? slider->Value() : 0.0f;
}

float CharacterBar::CurrentHealthWidth() const {
    auto* part = _currentHealthBar.Get();
    return part != nullptr ? part->Size().x : 0.0f;
}

float CharacterBar::MissingWidth() const {
    auto* part = _missingBar.Get();
    return part != nullptr ? part->Size().x : 0.0f;
}

float CharacterBar::ShieldWidth() const {
    auto* part = _shieldBar.Get();
    return part != nullptr ? part->Size().x : 0.0f;
}

bool CharacterBar::ShowsShield() const {
    auto* part = _shieldBar.Get();
    return part != nullptr && part->GetGameObject().IsActiveSelf();
}

}  // namespace Zentor::Tidereach::Game
