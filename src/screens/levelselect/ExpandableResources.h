// The strip of a level's possible rewards: the first few icons in a row, and a "more" button that slides the strip
// open into a scrollable panel with all of them. The icons are pooled items, lent for as long as they are shown.
#pragma once

#include "domain/resources/Resource.h"
#include "engine/core/Fields.h"
#include "engine/scene/Component.h"
#include "engine/tween/AnimationCurve.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/UiImage.h"
#include "foundation/data/repositories/Repository.h"
#include "foundation/events/Event.h"

#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace Zentor::Tidereach::Game {

class IGameResourcesIconLoader;
class ResourceItem;
class SceneObjectPoolService;

class ExpandableResources : public Engine::Component {
public:
    static constexpr std::size_t MAX_REWARDS = 5;

    /// "_anchor", "_anchorPositionY", "_viewport", "_viewportBackground", "_useAlphaAnimation",
    /// "_viewportBackgroundAlpha", "_animationDuration", "_animationCurve", "_rewardsScrollRect", "_rewardContainer",
    /// "_resourceItemTemplate" (an inactive ResourceItem placed in the layout), "_moreButton".
    static void Describe(Engine::Fields<ExpandableResources>& fields);

    /// Takes the pool service and the icon loader from the service locator, makes the strip's own pool of icons
    /// (removed with the strip) and measures the closed strip; onExpandCallback hears of every open (true) and
    /// close (false).
    void Initialize(std::function<void(bool)> onExpandCallback = {});
    void SetResources(const std::vector<Commons::ItemPtr<Resource>>& resources);
    void AddRewards(const std::string& iconPath, const std::optional<std::string>& info);
    void OnShowMoreRewards();
    void ExpandResourceContainer();
    void ShrinkResourceContainer();
    void KillRewardTweens();
    void ResetScrollRect();
    /// Every item back to its pool, and the strip closed.
    void ResetResources();
    void ResetResourcesState();

    bool IsExpanded() const { return _expanded; }
    const std::vector<Engine::Handle<ResourceItem>>& Items() const { return _resources; }

protected:
    void OnDestroyed() override;

private:
    float AnchorY() const;
    float ViewportHeight() const;
    void FadeBackground(float alpha);

    Engine::Handle<Engine::RectTransform> _anchor;
    float _anchorPositionY = 0.0f;
    Engine::Handle<Engine::RectTransform> _viewport;
    Engine::Handle<Engine::UiImage> _viewportBackground;
    bool _useAlphaAnimation = true;
    float _viewportBackgroundAlpha = 0.75f;
    float _animationDuration = 0.4f;
    Engine::AnimationCurve _animationCurve;
    Engine::Handle<Engine::ScrollView> _rewardsScrollRect;
    Engine::Handle<Engine::RectTransform> _rewardContainer;
    Engine::Handle<ResourceItem> _resourceItemTemplate;
    Engine::Handle<Engine::Button> _moreButton;

    SceneObjectPoolService* _sceneObjectPoolService = nullptr;
    std::string _poolIdentifier;
    const IGameResourcesIconLoader* _iconLoader = nullptr;
    float _initialRewardContainerPositionY = 0.0f;
    float _initialRewardContainerHeight = 0.0f;
    bool _expanded = false;
    std::vector<Engine::Handle<ResourceItem>> _resources;
    std::function<void(bool)> _onExpandCallback;
    Engine::Tween _anchorTween;
    Engine::Tween _viewportTween;
    Engine::Tween _backgroundTween;
    Engine::Tween _scrollTween;
    Commons::Subscription _moreClicked;
};

}  // namespace Zentor::Tidereach::Game
