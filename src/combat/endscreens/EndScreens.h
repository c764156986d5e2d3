// The two end screens of a battle. Both play a scripted entrance of tweens and waits, and open their Continue only
// when it is over; Continue publishes "GoToMain" (wired in the layout), on which the battle is left for the hub.
// The victory screen also poses the team in a group picture, pops in one to three stars and turns the rewards over.
#pragma once

#include "combat/scene/CombatEndedDirector.h"
#include "domain/resources/Resource.h"
#include "engine/core/Fields.h"
#include "engine/render/Color.h"
#include "engine/scene/Component.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Button.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiImage.h"
#include "foundation/tasks/Task.h"
#include "presentation/widgets/BannerStar.h"
#include "shell/ui/UiBase.h"

#include <memory>
#include <optional>
#include <vector>

namespace Zentor::Tidereach::Game {

class CharacterView;
class PhotoStudioCharacterViewPresenter;

/// The group picture of the victory screen: the team's figures rendered by a photo studio. The studio hands out the
/// picture; until one is given the screen poses the figures where they stand.
class IVictoryTeamPicture {
public:
    virtual ~IVictoryTeamPicture() = default;
    virtual void Show(bool visible) = 0;
    /// The studio takes the views for its picture and is the one that lets them go.
    virtual void SetTeam(const std::vector<CharacterView*>& views) = 0;
    virtual void Terminate() = 0;

protected:
    IVictoryTeamPicture() = default;
    IVictoryTeamPicture(const IVictoryTeamPicture&) = default;
    IVictoryTeamPicture& operator=(const IVictoryTeamPicture&) = default;
};

/// The group picture drawn by the player-team photo studio that the layout's presenter borrows. The studio takes the
/// figures out of the room into its own anchors (as many as it has, in team order, a smaller team on the middle ones
/// and moved to the middle of the picture) and destroys them when it is given back, so the picture is only for the end
/// of a battle.
class StudioVictoryTeamPicture final : public IVictoryTeamPicture {
public:
    /// Borrows the player-team studio; errors of the studio service reach the caller.
    explicit StudioVictoryTeamPicture(PhotoStudioCharacterViewPresenter& presenter);

    void Show(bool visible) override;
    void SetTeam(const std::vector<CharacterView*>& views) override;
    void Terminate() override;

private:
    Engine::Handle<PhotoStudioCharacterViewPresenter> _presenter;
};

/// One reward of the victory banner: a card that turns from its back to show the icon and "+amount".
class BannerRewardItem : public Engine::Component {
public:
    /// "_item" (the card), "_resource" (icon), "_text" (amount), "_effect".
    static void Describe(Engine::Fields<BannerRewardItem>& fields);

    void SetReward(const ResourceQuantity& reward);
    void PlayAppearance(float delay);
    void Hide();
    /// Tweens stopped, the card on its back, icon and amount clear, the effect off.
    void ResetAnimation();

    Engine::UiImage* Resource() const { return _resource.Get(); }
    Engine::Label* Text() const { return _text.Get(); }

protected:
    void OnCreated() override;

private:
    void SetFaceAlpha(float alpha);

    Engine::Handle<Engine::RectTransform> _item;
    Engine::Handle<Engine::UiImage> _resource;
    Engine::Handle<Engine::Label> _text;
    Engine::Handle<Engine::GameObject> _effect;
};

class VictoryScreen final : public UiBaseOf<UiState>, public IVictoryScreen {
public:
    /// Those of every element and "_background", "_text", "_stars", "_rewardsText", "_rewards", "_continueButton",
    /// "_continueText", "_teamPicture" (the object that shows the group picture), "_photoStudioCharacterViewPresenter"
    /// (the presenter on it that borrows the player-team studio when the screen is made).
    static void Describe(Engine::Fields<VictoryScreen>& fields);

    void Show(std::optional<UiTransitionMode> mode = std::nullopt, Done onDone = {}) override;
    void Terminate() override;
    /// ArgumentException "Invalid amount of stars: n" outside 1 to 3, before anything changes. No rewards (a
    /// validation given up) shows none, and no "Rewards" heading either; more rewards than the banner has cards shows
    /// the first that fit.
    void PlayAnimation(int stars, const std::optional<std::vector<ResourceQuantity>>& rewards) override;

    /// The group picture in place of the layout's studio (which is given back); null shows none.
    void SetTeamPicture(std::shared_ptr<IVictoryTeamPicture> picture);

    Engine::Button* ContinueButton() const { return _continueButton.Get(); }
    IVictoryTeamPicture* TeamPicture() const { return _photoStudioCharacterViewPresenter.get(); }
    const std::vector<Engine::Handle<BannerStar>>& Stars() const { return _stars; }
    const std::vector<Engine::Handle<BannerRewardItem>>& Rewards() const { return _rewards; }
    Engine::Label* RewardsHeading() const { return _rewardsText.Get(); }
    /// The rewards the last entrance shows.
    int RewardsShown() const { return _rewardsShown; }

protected:
    void InitializeInternal(UiState& state) override;

private:
    Commons::Task<> PlayEntrance(int stars, int rewardCount);
    Commons::Task<> PlayHeroesVictory();
    void RevealRewards(int rewardCount);
    void TweenBand();

    Engine::Handle<Engine::RectTransform> _background;
    Engine::Handle<Engine::Label> _text;
    std::vector<Engine::Handle<BannerStar>> _stars;
    Engine::Handle<Engine::Label> _rewardsText;
    std::vector<Engine::Handle<BannerRewardItem>> _rewards;
    Engine::Handle<Engine::Button> _continueButton;
    Engine::Handle<Engine::Label> _continueText;
    Engine::Handle<Engine::GameObject> _teamPicture;
    Engine::Handle<PhotoStudioCharacterViewPresenter> _teamPicturePresenter;
    std::shared_ptr<IVictoryTeamPicture> _photoStudioCharacterViewPresenter;
    Engine::Tween _backgroundTweenMin;
    Engine::Tween _backgroundTweenMax;
    int _rewardsShown = 0;
};

class DefeatScreen final : public UiBaseOf<UiState> {
public:
    /// Those of every element and "_background", "_text", "_swords", "_continueButton", "_continueText".
    static void Describe(Engine::Fields<DefeatScreen>& fields);

    void Show(std::optional<UiTransitionMode> mode = std::nullopt, Done onDone = {}) override;

    Engine::Button* ContinueButton() const { return _continueButton.Get(); }

protected:
    void InitializeInternal(UiState& state) override;

private:
    void Reset();
    void PlayEntrance();

    Engine::Handle<Engine::RectTransform> _background;
    Engine::Handle<Engine::Label> _text;
    Engine::Handle<Engine::RectTransform> _swords;
    Engine::Handle<Engine::Button> _continueButton;
    Engine::Handle<Engine::Label> _continueText;
    Engine::Handle<Engine::GameObject> _container;
    Engine::Tween _backgroundTweenMin;
    Engine::Tween _backgroundTweenMax;
};

}  // namespace Zentor::Tidereach::Game
