/*
 * Shows a strip of resource icons that a "more" button opens and closes. Initialize measures the
 * resting position and height, makes the icon pool and wires the button; SetResources then fills
 * the strip with pooled icons. Opening moves the anchor and grows the viewport by the same
 * distance, and closing reverses both. ResetResources returns the icons and snaps the strip back
 * to the measured rest state, so Initialize has to come before it.
 */
#include "screens/levelselect/ExpandableResources.h"

#include "engine/scene/GameObject.h"
#include "foundation/modules/ServiceLocator.h"
#include "presentation/bundles/GameResourcesLoaders.h"
#include "presentation/widgets/ResourceItem.h"
#include "screens/toolkit/CurveField.h"
#include "shell/pools/SceneObjectPoolService.h"

#include <cmath>
#include <cstdint>
#include <utility>

namespace Zentor::Tidereach::Game {

void ExpandableResources::Describe(Engine::Fields<ExpandableResources>& fields) {
    fields.Add("_anchor", &ExpandableResources::_anchor)
        .Add("_anchorPositionY", &ExpandableResources::_anchorPositionY)
        .Add("_viewport", &ExpandableResources::_viewport)
        .Add("_viewportBackground", &ExpandableResources::_viewportBackground)
        .Add("_useAlphaAnimation", &ExpandableResources::_useAlphaAnimation)
        .Add("_viewportBackgroundAlpha", &ExpandableResources::_viewportBackgroundAlpha)
        .Add("_animationDuration", &ExpandableResources::_animationDuration)
        .AddSetter<std::vector<glm::vec2>>("_animationCurve",
                                           [](ExpandableResources& strip, const std::vector<glm::vec2>& keys) {
                                               // The field is described as a list of points and
                                               // turned into a curve on the way in. Without keys,
                                               // Eased falls back to a built-in ease.
                                               strip._animationCurve = CurveFromKeys(keys);
                                           })
        .Add("_rewardsScrollRect", &ExpandableResources::_rewardsScrollRect)
        .Add("_rewardContainer", &ExpandableResources::_rewardContainer)
        .Add("_resourceItemTemplate", &ExpandableResources::_resourceItemTemplate)
        .Add("_moreButton", &ExpandableResources::_moreButton);
}

namespace ExpandableResourcesFile {

// Counts from 1 across all strips, so two strips whose template is named "Item" get the pools
// "Item#1" and "Item#2".
std::uint64_t NextStripNumber() {
    static std::uint64_t number = 0;
    return ++number;
}

}  // namespace ExpandableResourcesFile

// Can be called again: the pool is added only while _poolIdentifier is empty, and the click
// subscription is replaced. A second live subscription would open and close the strip on one
// click.
void ExpandableResources::Initialize(std::function<void(bool)> onExpandCallback) {
    _resources.clear();
    _sceneObjectPoolService = Commons::ServiceLocator<SceneObjectPoolService>::TryService();
    _iconLoader = Commons::ServiceLocator<IGameResourcesIconLoader>::TryService();
    if (_sceneObjectPoolService && _resourceItemTemplate && _poolIdentifier.empty()) {
        // The model icon lives in this strip's screen, so the pool is the strip's own and goes with it: a pool
        // shared by name would go on copying an icon whose screen has closed.
        _poolIdentifier = _resourceItemTemplate->GetGameObject().Name + "#" +
                          std::to_string(ExpandableResourcesFile::NextStripNumber());
        _sceneObjectPoolService->AddPool<ResourceItem>(*_resourceItemTemplate, _poolIdentifier);
    }
    _moreClicked.Unsubscribe();
    if (auto* more = _moreButton.Get()) {
        _moreClicked = more->Clicked.Subscribe(*this, [this] { OnShowMoreRewards(); });
    }
    if (auto* scroll = _rewardsScrollRect.Get()) {
        // The closed strip does not scroll; opening it enables this.
        scroll->SetEnabled(false);
    }
    // These become the rest state that closing and resetting return to, so the strip must be
    // closed when they are read.
    _initialRewardContainerPositionY = AnchorY();
    _initialRewardContainerHeight = ViewportHeight();
    _onExpandCallback = std::move(onExpandCallback);
}

float ExpandableResources::AnchorY() const {
    return _anchor ? _anchor->AnchoredPosition.y : 0.0f;
}

float ExpandableResources::ViewportHeight() const {
    return _viewport ? _viewport->Size().y : 0.0f;
}

// Adds to the icons already shown and clears nothing; ResetResources empties the strip. Null
// entries get no icon but still count towards the "more" button, which appears only above
// MAX_REWARDS, not at it.
void ExpandableResources::SetResources(const std::vector<Commons::ItemPtr<Resource>>& resources) {
    for (const auto& resource : resources) {
        if (resource) {
            AddRewards(resource->IconAssetPath, std::nullopt);
        }
    }
    if (auto* more = _moreButton.Get()) {
        more->GetGameObject().SetActive(resources.size() > MAX_REWARDS);
    }
}

void ExpandableResources::AddRewards(const std::string& iconPath, const std::optional<std::string>& info) {
    if (!_sceneObjectPoolService) {
        return;
    }
    // Without a container the icons go directly under the strip's own object.
    auto* parent = _rewardContainer ? &_rewardContainer->GetGameObject() : &GetGameObject();
    auto* item = _sceneObjectPoolService->GetObject<ResourceItem>(_poolIdentifier, parent);
    if (!item) {
        return;
    }
    item->GetGameObject().SetActive(true);
    // A missing icon loader gives an item with no picture rather than no item.
    item->Set(_iconLoader ? _iconLoader->Load(iconPath) : nullptr, info);
    // Remembered by handle, so that an icon destroyed meanwhile is skipped when the strip is
    // reset.
    _resources.emplace_back(*item);
}

// _expanded flips last, so the expand callback runs while it still holds the old value.
void ExpandableResources::OnShowMoreRewards() {
    if (_expanded) {
        ShrinkResourceContainer();
    } else {
        ExpandResourceContainer();
    }
    _expanded = !_expanded;
}

namespace ExpandableResourcesFile {

// An empty curve means none was set up; OutQuad is used then.
Engine::Tween Eased(Engine::Tween tween, const Engine::AnimationCurve& curve) {
    if (curve.Keys().empty()) {
        tween.SetEase(Engine::Ease::OutQuad);
    } else {
        tween.SetEase(curve);
    }
    return tween;
}

// Reads and writes through the handle on each step: once the anchor is gone, the getter gives 0
// and the setter does nothing.
Engine::Tween TweenAnchorY(const Engine::Handle<Engine::RectTransform>& anchor, float target, double seconds) {
    return Engine::Tweens::To([anchor]() -> float { return anchor ? anchor->AnchoredPosition.y : 0.0f; },
                              [anchor](float y) {
                                  if (auto* live = anchor.Get()) {
                                      live->AnchoredPosition.y = y;
                                  }
                              },
                              target, seconds);
}

Engine::Tween TweenHeight(const Engine::Handle<Engine::RectTransform>& viewport, float target, double seconds) {
    return Engine::Tweens::To([viewport]() -> float { return viewport ? viewport->Size().y : 0.0f; },
                              [viewport](float height) {
                                  if (auto* live = viewport.Get()) {
                                      // Only the height is animated; the width is read afresh, so
                                      // a change of width during the tween survives.
                                      live->SetSize({live->Size().x, height});
                                  }
                              },
                              target, seconds);
}

}  // namespace ExpandableResourcesFile

void ExpandableResources::ExpandResourceContainer() {
    using namespace ExpandableResourcesFile;
    // Stopped before measuring, because the target height below is worked out from where the
    // anchor and viewport stand now.
    KillRewardTweens();
    const float current = AnchorY();
    if (_anchor) {
        _anchorTween =
            Eased(TweenAnchorY(_anchor, _anchorPositionY, _animationDuration), _animationCurve).SetLink(*this);
    }
    if (_viewport) {
        // The viewport grows by the distance the anchor still has to travel. From y -40 to 60 with
        // height 100, the target is 100 + 100 = 200. Interrupted halfway, at y 10 and height 150,
        // it is 150 + 50 = 200 again. This holds because both tweens share duration and curve.
        const float target = ViewportHeight() + std::abs(current - _anchorPositionY);
        _viewportTween = Eased(TweenHeight(_viewport, target, _animationDuration), _animationCurve).SetLink(*this);
    }
    if (_useAlphaAnimation) {
        FadeBackground(_viewportBackgroundAlpha);
    }
    if (_onExpandCallback) {
        // Told as the movement starts, not when it ends.
        _onExpandCallback(true);
    }
    if (auto* scroll = _rewardsScrollRect.Get()) {
        scroll->SetEnabled(true);
    }
}

void ExpandableResources::ShrinkResourceContainer() {
    using namespace ExpandableResourcesFile;
    KillRewardTweens();
    const float current = AnchorY();
    if (_anchor) {
        _anchorTween =
            Eased(TweenAnchorY(_anchor, _initialRewardContainerPositionY, _animationDuration), _animationCurve)
                .SetLink(*this);
    }
    if (_viewport) {
        // The reverse of opening: from y 60 and height 200 back to y -40 gives 200 - 100 = 100.
        // Halfway, at y 10 and height 150, it gives 150 - 50 = 100.
        const float target = ViewportHeight() - std::abs(_initialRewardContainerPositionY - current);
        _viewportTween = Eased(TweenHeight(_viewport, target, _animationDuration), _animationCurve).SetLink(*this);
    }
    if (auto* scroll = _rewardsScrollRect.Get()) {
        Engine::Handle<Engine::ScrollView> handle(*scroll);
        // The content slides back to position 1 while the strip closes, and only then is scrolling
        // switched off. A lost scroll view reads as 1, which is already the target.
        _scrollTween =
            Engine::Tweens::To([handle]() -> float { return handle ? handle->VerticalNormalizedPosition() : 1.0f; },
                               [handle](float position) {
                                   if (auto* live = handle.Get()) {
                                       live->SetVerticalNormalizedPosition(position);
                                   }
                               },
                               1.0f, _animationDuration)
                .SetLink(*this)
                .OnComplete([this] { ResetScrollRect(); });
    }
    if (_useAlphaAnimation) {
        FadeBackground(0.0f);
    }
    if (_onExpandCallback) {
        _onExpandCallback(false);
    }
}

// Serves both directions. The fade before it is stopped, so two tweens do not write the same tint,
// and the new one starts from the tint shown at that moment.
void ExpandableResources::FadeBackground(float alpha) {
    _backgroundTween.Kill();
    if (auto* background = _viewportBackground.Get()) {
        Engine::Handle<Engine::UiImage> handle(*background);
        _backgroundTween = Engine::Tweens::Fade([handle]() { return handle ? handle->Tint : Engine::Color(1.0f); },
                                                [handle](const Engine::Color& color) {
                                                    if (auto* live = handle.Get()) {
                                                        live->Tint = color;
                                                    }
                                                },
                                                alpha, _animationDuration)
                               .SetLink(*this);
    }
}

// Covers the two tweens that the height calculation depends on; FadeBackground stops its own.
void ExpandableResources::KillRewardTweens() {
    _anchorTween.Kill();
    _viewportTween.Kill();
}

// The closed state of the scroll view: locked and at position 1. Used at the end of the closing
// slide and by a reset.
void ExpandableResources::ResetScrollRect() {
    if (auto* scroll = _rewardsScrollRect.Get()) {
        scroll->SetEnabled(false);
        scroll->SetVerticalNormalizedPosition(1.0f);
    }
}

// Lent icons go back to the pool before their handles are cleared, since the handles are the
// strip's only record of them.
void ExpandableResources::ResetResources() {
    for (const auto& item : _resources) {
        if (auto* live = item.Get()) {
            if (_sceneObjectPoolService) {
                _sceneObjectPoolService->ReturnObject(*live, _poolIdentifier);
            }
        }
    }
    _resources.clear();
    ResetResourcesState();
}

// Snaps to the closed state without animation and without calling the expand callback. The tweens
// are stopped first, or their next step would overwrite the values set here.
void ExpandableResources::ResetResourcesState() {
    KillRewardTweens();
    _scrollTween.Kill();
    _backgroundTween.Kill();
    _expanded = false;
    if (auto* background = _viewportBackground.Get()) {
        // Cleared whether or not _useAlphaAnimation is set.
        background->Tint.a = 0.0f;
    }
    if (auto* anchor = _anchor.Get()) {
        anchor->AnchoredPosition.y = _initialRewardContainerPositionY;
    }
    if (auto* viewport = _viewport.Get()) {
        // Puts back the measured height itself, so nothing depends on how far an interrupted tween
        // had got.
        viewport->SetSize({viewport->Size().x, _initialRewardContainerHeight});
    }
    ResetScrollRect();
}

void ExpandableResources::OnDestroyed() {
    // Dropped first, so the owner is not called by a strip that is going away.
    _onExpandCallback = nullptr;
    // Icons still lent go with the strip; the idle ones with the pool. Looked up afresh: the pools may have gone
    // before the screen.
    _resources.clear();
    // An empty identifier means that this strip never added a pool, so there is none to remove.
    if (auto* pools = Commons::ServiceLocator<SceneObjectPoolService>::TryService(); pools && !_poolIdentifier.empty()) {
        pools->RemovePool<ResourceItem>(_poolIdentifier);
    }
}

}  // namespace Zentor::Tidereach::Game
