/*
 * Plays the victory and defeat entrances with tweens and timed waits, reaching the layout's parts
 * through handles that may be empty. Both screens begin in a hidden pose with Continue closed; it
 * opens when its text has faded in, or without a fade when there is no text. Victory needs
 * InitializeInternal first, then PlayAnimation, which fixes the reward count and starts the
 * coroutines for band, heroes, title, stars and cards. Defeat needs no result, so its Show starts
 * the entrance. The group picture takes the team's figures into a photo studio until Terminate
 * gives it back.
 */
#include "combat/endscreens/EndScreens.h"

#include "battle/state/CombatantState.h"
#include "combat/presentation/CharacterPresentation.h"
#include "combat/ui/CombatScreen.h"
#include "engine/core/World.h"
#include "engine/routines/Routine.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/Transform.h"
#include "foundation/errors/Exceptions.h"
#include "foundation/modules/ServiceLocator.h"
#include "presentation/bundles/GameResourcesLoaders.h"
#include "presentation/characters/CharacterView.h"
#include "presentation/photostudio/PhotoStudio.h"
#include "presentation/photostudio/PhotoStudioView.h"
#include "services/globalstate/GlobalStateService.h"
#include "services/resources/ResourceService.h"
#include "shell/audio/MiddlewareAudioWrapper.h"
#include "shell/logging/Log.h"
#include "shell/ui/UiService.h"

#include <fmt/format.h>
#include <glm/geometric.hpp>
#include <glm/gtc/quaternion.hpp>

#include <algorithm>
#include <cmath>
#include <exception>
#include <string>
#include <utility>

namespace Zentor::Tidereach::Game {

namespace EndScreensDetail {

constexpr float ContinueBreathScale = 1.1f;
constexpr double ContinueBreathSeconds = 0.5;
constexpr double BandSeconds = 0.75;
constexpr double TitleSeconds = 0.25;

void SetAlpha(Engine::Graphic* graphic, float alpha) {
    if (graphic != nullptr) {
        graphic->Tint.a = alpha;
    }
}

/// Fades a graphic to alpha; the tween ends with the graphic.
Engine::Tween Fade(Engine::Graphic& graphic, float alpha, double seconds) {
    // The start alpha is read here, at the call, not when a delay added by the caller has run out.
    // Set the graphic's alpha before calling Fade; a change made during the delay is overwritten
    // by the first step.
    Engine::Handle<Engine::Graphic> faded(&graphic);
    return Engine::Tweens::Value(graphic.Tint.a, alpha, seconds,
                                 [faded](float value) {
                                     if (auto* alive = faded.Get()) {
                                         alive->Tint.a = value;
                                     }
                                 })
        .SetLink(graphic);
}

/// The continue text breathes for as long as the screen lives.
void Breathe(Engine::Label* text) {
    if (text == nullptr) {
        return;
    }
    // Half a second up to 1.1 and half a second back make one breath. It starts when the screen is
    // initialised, while the text is still clear, so the text is already moving when it fades in.
    Engine::Tweens::Scale(text->GetTransform(), glm::vec3(ContinueBreathScale), ContinueBreathSeconds)
        .SetEase(Engine::Ease::InOutSine)
        .SetLoops(-1, Engine::LoopType::Yoyo);
}

void SetInteractable(Engine::Button* button, bool interactable) {
    if (button != nullptr) {
        button->Interactable = interactable;
    }
}

/// The band's left and right edges, as offsets from its anchors.
void SetBandOffsets(Engine::RectTransform& band, float left, float right) {
    // Both screens first pass (width, -width), which puts each edge a full screen width past its
    // own anchor towards the other side. On a 1920 wide screen that is left 1920 and right -1920.
    // The heights are read back and kept.
    auto min = band.OffsetMin();
    auto max = band.OffsetMax();
    band.SetOffsetMin({left, min.y});
    band.SetOffsetMax({right, max.y});
}

/// Slides one edge of the band to an offset, leaving the other as it is.
Engine::Tween TweenBandEdge(Engine::RectTransform& band, bool leftEdge, float to, double seconds) {
    Engine::Handle<Engine::RectTransform> moved(&band);
    // The tween starts from where the edge is now, so SetBandOffsets has to run first. Each step
    // writes one edge only, which lets the left and right tweens run side by side without undoing
    // each other.
    const float from = leftEdge ? band.OffsetMin().x : band.OffsetMax().x;
    return Engine::Tweens::Value(from, to, seconds,
                                 [moved, leftEdge](float value) {
                                     auto* rect = moved.Get();
                                     if (rect == nullptr) {
                                         return;
                                     }
                                     if (leftEdge) {
                                         rect->SetOffsetMin({value, rect->OffsetMin().y});
                                     } else {
                                         rect->SetOffsetMax({value, rect->OffsetMax().y});
                                     }
                                 })
        .SetEase(Engine::Ease::OutElastic)
        .SetLink(band);
}

/// The width of the window the screen covers.
float ScreenWidth(Engine::GameObject& screen) {
    return Engine::RectOf(screen).Size().x;
}

/// An end screen shows over the room alone: the battle's strip and controls go.
void HideCombatControls() {
    auto* ui = Commons::ServiceLocator<UiService>::TryService();
    // With no UI service, no "Combat" element or one of another type, there is nothing to hide and
    // the end screen shows all the same.
    if (auto* combat = ui ? dynamic_cast<CombatScreen*>(ui->GetById("Combat")) : nullptr) {
        combat->HideBattleControls();
    }
}

void PopTitle(Engine::Label* title, double delay) {
    if (title == nullptr) {
        return;
    }
    // Grows from whatever scale the title has, so the pop shows only if the scale was set to zero
    // before: InitializeInternal does that for victory, Reset for defeat.
    Engine::Tweens::Scale(title->GetTransform(), glm::vec3(1.0f), TitleSeconds)
        .SetEase(Engine::Ease::OutElastic)
        .SetDelay(delay);
}

/// Moves the heroes on anchors first to first + count - 1 sideways together, so that the middle of where they stand
/// lies on the studio camera's line of sight: a team that leaves some anchors empty, an odd one on an even row above
/// all, would otherwise stand to one side of the picture. Only the heroes move, and they go with the studio when it is
/// given back.
void CentreTeam(PhotoStudio& studio, int first, int count) {
    // Runs after the presenter has placed the team, because it works on the models already
    // attached to the anchors. Anchors without a model count neither towards the middle nor in the
    // move.
    auto* camera = studio.Camera();
    if (count <= 0 || camera == nullptr) {
        return;
    }
    const auto& root = studio.GetGameObject().GetTransform();
    std::vector<Engine::Transform*> heroes;
    glm::vec3 middle(0.0f);
    for (int index = first; index < first + count; ++index) {
        if (auto* model = studio.Anchor(index).AttachedModel()) {
            heroes.push_back(&model->GetGameObject().GetTransform());
            middle += heroes.back()->Position();
        }
    }
    if (heroes.empty()) {
        return;
    }
    middle /= static_cast<float>(heroes.size());
    // The row runs along the studio's x; the shift along it that puts the middle on the camera's vertical mid-plane.
    const auto& cameraTransform = camera->GetGameObject().GetTransform();
    const glm::vec3 side = cameraTransform.Right();
    const glm::vec3 row = root.TransformDirection(glm::vec3(1.0f, 0.0f, 0.0f));
    // How far one unit along the row carries a hero sideways in the picture. It is 1 when the row
    // runs along the camera's right and negative when it runs the other way, so the division below
    // also gets the direction right.
    const float across = glm::dot(row, side);
    if (std::abs(across) < 0.1f) {
        return;  // a camera that looks along the row: moving along it would not centre anything
    }
    // With the camera at x 0, across 1 and heroes at x 1 and 3, the middle is 2 and the shift -2,
    // so they end at -1 and 1. With across 0.5 the same offset needs a shift of -4 along the row.
    const float shift = -glm::dot(middle - cameraTransform.Position(), side) / across;
    for (auto* hero : heroes) {
        hero->SetPosition(hero->Position() + row * shift);
    }
}

}  // namespace EndScreensDetail

StudioVictoryTeamPicture::StudioVictoryTeamPicture(PhotoStudioCharacterViewPresenter& presenter)
    : _presenter(&presenter) {
    presenter.Initialize(PhotoStudioType::PlayerTeam);
}

void StudioVictoryTeamPicture::Show(bool visible) {
    if (auto* presenter = _presenter.Get()) {
        presenter->Show(visible);
    }
}

void StudioVictoryTeamPicture::SetTeam(const std::vector<CharacterView*>& views) {
    // The presenter, its view and its studio are looked up on each call; if one of them is missing
    // the team is left where it stands.
    auto* presenter = _presenter.Get();
    auto* view = presenter ? presenter->View() : nullptr;
    auto* studio = view ? view->PhotoStudio() : nullptr;
    if (studio == nullptr) {
        return;
    }
    // A team larger than the studio's anchors shows the heroes that fit.
    const int anchorCount = std::max(studio->AnchorCount(), 0);
    // The anchor count was clamped at zero above, since a negative one would turn into a huge
    // unsigned number here and the insert below would run past the end of the views.
    const int shown = static_cast<int>(std::min(views.size(), static_cast<std::size_t>(anchorCount)));
    // A smaller team stands on the middle anchors, in team order; the anchors before it are left empty.
    const int first = (anchorCount - shown) / 2;
    // Five anchors and two heroes give first 1, so the list is one null and then the two views, on
    // anchors 1 and 2. Four anchors and three heroes give first 0, half a place off the middle,
    // which CentreTeam then makes up for.
    std::vector<CharacterView*> placed(static_cast<std::size_t>(first), nullptr);
    placed.insert(placed.end(), views.begin(), views.begin() + shown);
    presenter->SetTeam(placed);
    EndScreensDetail::CentreTeam(*studio, first, shown);
}

void StudioVictoryTeamPicture::Terminate() {
    if (auto* presenter = _presenter.Get()) {
        presenter->Terminate();
    }
}

void BannerRewardItem::Describe(Engine::Fields<BannerRewardItem>& fields) {
    fields.Add("_item", &BannerRewardItem::_item)
        .Add("_resource", &BannerRewardItem::_resource)
        .Add("_text", &BannerRewardItem::_text)
        .Add("_effect", &BannerRewardItem::_effect);
}

void BannerRewardItem::OnCreated() {
    ResetAnimation();
}

void BannerRewardItem::SetFaceAlpha(float alpha) {
    EndScreensDetail::SetAlpha(_resource.Get(), alpha);
    EndScreensDetail::SetAlpha(_text.Get(), alpha);
}

void BannerRewardItem::ResetAnimation() {
    if (auto* card = _item.Get()) {
        // Tweens are stopped before the pose is written, or a turn still running would overwrite
        // it at its next step. Half a turn about the vertical axis puts the card on its back;
        // PlayAppearance turns it to no rotation.
        Engine::Tweens::Kill(&card->GetTransform());
        card->GetTransform().LocalRotation = glm::angleAxis(glm::radians(180.0f), glm::vec3(0.0f, 1.0f, 0.0f));
    }
    for (Engine::Graphic* face :
         {static_cast<Engine::Graphic*>(_resource.Get()), static_cast<Engine::Graphic*>(_text.Get())}) {
        if (face != nullptr) {
            // This finds the fades because PlayAppearance names the face as their target; a fade
            // without that target would not be found by it.
            Engine::Tweens::Kill(face);
        }
    }
    SetFaceAlpha(0.0f);
    if (auto* effect = _effect.Get()) {
        effect->SetActive(false);
    }
}

void BannerRewardItem::SetReward(const ResourceQuantity& reward) {
    if (auto* icon = _resource.Get()) {
        // The sprite stays null when the service, the model or its blueprint is missing, and it is
        // assigned even then, so a card used again does not keep the icon of an earlier reward.
        std::shared_ptr<Engine::Sprite> sprite;
        if (auto* resources = Commons::ServiceLocator<IResourceService>::TryService()) {
            auto model = resources->CreateOrGet(reward.ResourceId);
            if (model && model->Blueprint()) {
                sprite = GameResourcesIconLoader().Load(model->Blueprint()->IconAssetPath);
            }
        }
        icon->Picture = std::move(sprite);
    }
    if (auto* text = _text.Get()) {
        text->Text = fmt::format("+{0}", reward.Quantity);
    }
}

// With a delay of 0.5 the item grows from 0.5 to 0.75 seconds, then the card turns until 1.0 while
// icon and amount fade in from 0.85 to 1.0. The item is active during the delay but has zero
// scale, so nothing shows early.
void BannerRewardItem::PlayAppearance(float delay) {
    ResetAnimation();
    auto& transform = GetTransform();
    transform.LocalScale = glm::vec3(0.0f);
    GetGameObject().SetActive(true);
    // The completion may come after the item has been destroyed, so the callback holds a handle
    // and not this.
    Engine::Handle<BannerRewardItem> self(this);
    Engine::Tweens::Scale(transform, glm::vec3(0.8f), 0.25)
        .SetEase(Engine::Ease::OutElastic)
        .SetDelay(delay)
        .OnComplete([self] {
            auto* item = self.Get();
            if (item == nullptr) {
                return;
            }
            if (auto* card = item->_item.Get()) {
                Engine::Tweens::RotateLocal(card->GetTransform(), glm::quat(1.0f, 0.0f, 0.0f, 0.0f), 0.25);
            }
            for (Engine::Graphic* face : {static_cast<Engine::Graphic*>(item->_resource.Get()),
                                          static_cast<Engine::Graphic*>(item->_text.Get())}) {
                if (face != nullptr) {
                    EndScreensDetail::Fade(*face, 1.0f, 0.15).SetDelay(0.1).SetTarget(face);
                }
            }
            if (auto* effect = item->_effect.Get()) {
                effect->SetActive(true);
            }
        });
}

void BannerRewardItem::Hide() {
    GetGameObject().SetActive(false);
}

void VictoryScreen::Describe(Engine::Fields<VictoryScreen>& fields) {
    DescribeBase(fields);
    // The layout name "_photoStudioCharacterViewPresenter" fills the field _teamPicturePresenter.
    // The member that bears that name is not read from the layout: it holds the picture which
    // InitializeInternal builds from the presenter.
    fields.Add("_background", &VictoryScreen::_background)
        .Add("_text", &VictoryScreen::_text)
        .Add("_stars", &VictoryScreen::_stars)
        .Add("_rewardsText", &VictoryScreen::_rewardsText)
        .Add("_rewards", &VictoryScreen::_rewards)
        .Add("_continueButton", &VictoryScreen::_continueButton)
        .Add("_continueText", &VictoryScreen::_continueText)
        .Add("_teamPicture", &VictoryScreen::_teamPicture)
        .Add("_photoStudioCharacterViewPresenter", &VictoryScreen::_teamPicturePresenter);
}

void VictoryScreen::InitializeInternal(UiState& /*state*/) {
    if (auto* title = _text.Get()) {
        title->GetTransform().LocalScale = glm::vec3(0.0f);
    }
    EndScreensDetail::SetAlpha(_continueText.Get(), 0.0f);
    EndScreensDetail::Breathe(_continueText.Get());
    EndScreensDetail::SetInteractable(_continueButton.Get(), false);
    EndScreensDetail::SetAlpha(_rewardsText.Get(), 0.0f);
    for (const auto& reward : _rewards) {
        if (auto* item = reward.Get()) {
            item->Hide();
        }
    }
    if (auto* picture = _teamPicture.Get()) {
        picture->SetActive(false);
    }
    // What the entrance makes from here on belongs to the battle's scene and goes with it.
    auto& scenes = GetGameObject().GetWorld().Scenes();
    // Whichever of the two scenes is loaded becomes the active one; if both are, "FtueCombat"
    // comes last and wins.
    for (const char* battleScene : {"Combat", "FtueCombat"}) {
        if (auto* loaded = scenes.Find(battleScene)) {
            scenes.SetActiveScene(*loaded);
        }
    }
    if (auto* presenter = _teamPicturePresenter.Get()) {
        try {
            // If the constructor throws, the assignment never happens and the pointer stays null.
            // The other methods take null to mean that there is no group picture.
            _photoStudioCharacterViewPresenter = std::make_shared<StudioVictoryTeamPicture>(*presenter);
        } catch (const std::exception& error) {
            // Without a studio the team cheers in the room, where it stands.
            Log::Instance().Warning(std::string("The victory screen shows no group picture: ") + error.what(),
                                    "VictoryScreen");
        }
    }
}

void VictoryScreen::SetTeamPicture(std::shared_ptr<IVictoryTeamPicture> picture) {
    // The old picture is terminated before it is dropped, so that its studio is given back.
    // Passing the picture already in use leaves it running.
    if (_photoStudioCharacterViewPresenter && _photoStudioCharacterViewPresenter != picture) {
        _photoStudioCharacterViewPresenter->Terminate();
    }
    _photoStudioCharacterViewPresenter = std::move(picture);
}

void VictoryScreen::Show(std::optional<UiTransitionMode> mode, Done onDone) {
    if (auto* audio = AudioWrapper::Instance()) {
        audio->PostEvent("UI_WinScreen");
    }
    // This only brings the screen up. The entrance waits for PlayAnimation, which has the stars
    // and rewards.
    EndScreensDetail::HideCombatControls();
    UiBaseOf::Show(mode, std::move(onDone));
}

void VictoryScreen::Terminate() {
    // The picture goes before the base class ends the element, and the reset keeps a second call
    // from terminating it twice.
    if (_photoStudioCharacterViewPresenter) {
        _photoStudioCharacterViewPresenter->Terminate();
        _photoStudioCharacterViewPresenter.reset();
    }
    UiBaseOf::Terminate();
}

void VictoryScreen::PlayAnimation(int stars, const std::optional<std::vector<ResourceQuantity>>& rewards) {
    if (stars < 1 || stars > 3) {
        throw Commons::ArgumentException(fmt::format("Invalid amount of stars: {0}", stars), "stars");
    }
    const std::size_t given = rewards ? rewards->size() : 0;
    // Five rewards on three cards show the first three; cards beyond the count stay hidden as
    // InitializeInternal left them. The cards are filled here, before the routine starts, so the
    // coroutine carries only numbers and the caller's list need not outlive this call.
    const auto shown = std::min(given, _rewards.size());
    for (std::size_t index = 0; index < shown; ++index) {
        if (auto* item = _rewards[index].Get()) {
            item->SetReward((*rewards)[index]);
        }
    }
    _rewardsShown = static_cast<int>(shown);
    if (_photoStudioCharacterViewPresenter) {
        _photoStudioCharacterViewPresenter->Show(true);
    }
    if (auto* picture = _teamPicture.Get()) {
        picture->SetActive(_photoStudioCharacterViewPresenter != nullptr);
    }
    StartRoutine(PlayEntrance(stars, _rewardsShown));
}

void VictoryScreen::TweenBand() {
    auto* band = _background.Get();
    if (band == nullptr) {
        return;
    }
    // The old tweens have to stop before the edges are put back, or they would go on pulling them.
    // Both edges then slide to offset 0, where the band spans exactly its anchors.
    _backgroundTweenMin.Kill();
    _backgroundTweenMax.Kill();
    const float width = EndScreensDetail::ScreenWidth(GetGameObject());
    EndScreensDetail::SetBandOffsets(*band, width, -width);
    _backgroundTweenMin = EndScreensDetail::TweenBandEdge(*band, true, 0.0f, EndScreensDetail::BandSeconds);
    _backgroundTweenMax = EndScreensDetail::TweenBandEdge(*band, false, 0.0f, EndScreensDetail::BandSeconds);
}

Commons::Task<> VictoryScreen::PlayEntrance(int stars, int rewardCount) {
    TweenBand();
    co_await Engine::Seconds(0.15);
    // Started as a routine of its own and not awaited, so its wait of 0.65 seconds runs beside
    // this one and does not hold up the title.
    StartRoutine(PlayHeroesVictory());
    co_await Engine::Seconds(0.25);
    EndScreensDetail::PopTitle(_text.Get(), 0.0);
    co_await Engine::Seconds(1.0);
    for (std::size_t index = 0; index < _stars.size(); ++index) {
        if (auto* star = _stars[index].Get()) {
            // Every star plays, earned or not: with two stars, indices 0 and 1 get true and index
            // 2 gets false.
            star->PlayAnimation(static_cast<int>(index) < stars, static_cast<int>(index));
        }
    }
    co_await Engine::Seconds(0.2 * stars);
    RevealRewards(rewardCount);
}

// The count must not exceed the number of cards, because it indexes _rewards directly;
// PlayAnimation has cut it down to that.
void VictoryScreen::RevealRewards(int rewardCount) {
    // A heading over nothing would promise rewards that never come (the tutorial's battle grants none).
    if (auto* caption = _rewardsText.Get(); caption != nullptr && rewardCount > 0) {
        EndScreensDetail::Fade(*caption, 1.0f, 0.15);
    }
    for (int index = 0; index < rewardCount; ++index) {
        if (auto* item = _rewards[static_cast<std::size_t>(index)].Get()) {
            item->PlayAppearance(static_cast<float>(index) * 0.5f);
        }
    }
    auto* text = _continueText.Get();
    if (text == nullptr) {
        EndScreensDetail::SetInteractable(_continueButton.Get(), true);
        return;
    }
    Engine::Handle<Engine::Button> button(_continueButton.Get());
    // Cards start half a second apart and take half a second each, so with three the last is done
    // at 1.5 seconds, just when this fade begins, and Continue opens at 2.0. With no rewards it
    // opens after half a second.
    EndScreensDetail::Fade(*text, 1.0f, 0.5).SetDelay(rewardCount * 0.5).OnComplete([button] {
        EndScreensDetail::SetInteractable(button.Get(), true);
    });
}

namespace EndScreensDetail {

/// The figures of the player's team, fallen heroes too, as the global state holds them now.
std::vector<CharacterPresentation*> TeamFigures() {
    std::vector<CharacterPresentation*> figures;
    if (auto* globalState = Commons::ServiceLocator<GlobalStateService>::TryService()) {
        for (const auto& combatant : globalState->PlayerCombatants) {
            // Empty entries and combatants without a figure are passed over, so callers get no
            // null pointers, and simply an empty list when there is no global state.
            if (auto* figure = combatant ? combatant->Metadata.Get<CharacterPresentation>() : nullptr) {
                figures.push_back(figure);
            }
        }
    }
    return figures;
}

}  // namespace EndScreensDetail

// The figures are looked up again after the wait: the battle may have been left meanwhile.
Commons::Task<> VictoryScreen::PlayHeroesVictory() {
    // The team is handed to the studio before the wait, so the figures already stand in the
    // picture when they cheer, about 0.8 seconds into the entrance. A figure without a view is
    // left out of the picture but still cheers.
    if (_photoStudioCharacterViewPresenter) {
        std::vector<CharacterView*> views;
        for (auto* figure : EndScreensDetail::TeamFigures()) {
            if (auto* view = figure->View()) {
                views.push_back(view);
            }
            // A bar would follow its figure into the far-away studio.
            figure->HideHealthBar();
        }
        _photoStudioCharacterViewPresenter->SetTeam(views);
    }
    co_await Engine::Seconds(0.65);
    for (auto* figure : EndScreensDetail::TeamFigures()) {
        // Without a group picture the block above is skipped, and this is the call that takes the
        // bars away.
        figure->HideHealthBar();
        figure->PlayVictoryAnimation();
    }
}

void DefeatScreen::Describe(Engine::Fields<DefeatScreen>& fields) {
    DescribeBase(fields);
    fields.Add("_background", &DefeatScreen::_background)
        .Add("_text", &DefeatScreen::_text)
        .Add("_swords", &DefeatScreen::_swords)
        .Add("_continueButton", &DefeatScreen::_continueButton)
        .Add("_continueText", &DefeatScreen::_continueText);
}

void DefeatScreen::InitializeInternal(UiState& /*state*/) {
    if (auto* band = _background.Get()) {
        // The band's parent is what the entrance tilts. It has to be found before Reset, which
        // sets its rotation straight.
        _container = Engine::Handle<Engine::GameObject>(band->GetGameObject().Parent());
    }
    EndScreensDetail::SetAlpha(_continueText.Get(), 0.0f);
    EndScreensDetail::Breathe(_continueText.Get());
    EndScreensDetail::SetInteractable(_continueButton.Get(), false);
    Reset();
}

// Puts the screen into its start pose: band edges crossed over, title at zero scale, swords high
// up, tilted and at zero scale. It runs at initialisation and again at the start of PlayEntrance,
// whose tweens take these values as their start.
void DefeatScreen::Reset() {
    if (auto* container = _container.Get()) {
        Engine::Tweens::Kill(&container->GetTransform());
        container->GetTransform().LocalRotation = glm::quat(1.0f, 0.0f, 0.0f, 0.0f);
    }
    _backgroundTweenMin.Kill();
    _backgroundTweenMax.Kill();
    if (auto* band = _background.Get()) {
        const float width = EndScreensDetail::ScreenWidth(GetGameObject());
        EndScreensDetail::SetBandOffsets(*band, width, -width);
    }
    if (auto* title = _text.Get()) {
        title->GetTransform().LocalScale = glm::vec3(0.0f);
    }
    if (auto* swords = _swords.Get()) {
        auto& transform = swords->GetTransform();
        // Stops both the growth and the fall of the swords, since the fall names this transform as
        // its target.
        Engine::Tweens::Kill(&transform);
        swords->AnchoredPosition.y = 600.0f;
        transform.LocalScale = glm::vec3(0.0f);
        transform.LocalRotation = glm::angleAxis(glm::radians(-15.0f), glm::vec3(0.0f, 0.0f, 1.0f));
    }
}

void DefeatScreen::Show(std::optional<UiTransitionMode> mode, Done onDone) {
    EndScreensDetail::HideCombatControls();
    UiBaseOf::Show(mode, std::move(onDone));
    // There are no waits in this entrance: the call sets up every tween and returns, and delays
    // and completions do the timing.
    PlayEntrance();
    if (auto* audio = AudioWrapper::Instance()) {
        audio->PostEvent("UI_LoseScreen");
    }
}

void DefeatScreen::PlayEntrance() {
    Reset();
    if (auto* swords = _swords.Get()) {
        auto& transform = swords->GetTransform();
        Engine::Tweens::Scale(transform, glm::vec3(0.8f), 0.15);
        Engine::Handle<Engine::RectTransform> moved(swords);
        // The callback below uses copies of the handles, so it does not depend on the screen still
        // being there when the swords land.
        Engine::Handle<Engine::GameObject> container(_container);
        // The swords fall from 600 to 140 in half a second, faster towards the end. Then they hop
        // and straighten in 0.3 seconds, and 0.15 seconds after the landing the container begins
        // to tilt to 4 degrees, bouncing for a second.
        Engine::Tweens::Value(swords->AnchoredPosition.y, 140.0f, 0.5,
                              [moved](float value) {
                                  if (auto* rect = moved.Get()) {
                                      rect->AnchoredPosition.y = value;
                                  }
                              })
            .SetEase(Engine::Ease::InCirc)
            .SetTarget(&transform)
            .SetLink(*swords)
            .OnComplete([moved, container] {
                auto* rect = moved.Get();
                if (rect == nullptr) {
                    return;
                }
                // One hop of height 80 that lands at local height 0.
                Engine::Tweens::Value(0.0f, 1.0f, 0.3, [moved](float progress) {
                    if (auto* alive = moved.Get()) {
                        // The first term sinks evenly from 140 to 0 and the second adds an arc
                        // that peaks at 80 halfway. Progress 0 gives 140, 0.25 gives 105 + 60 =
                        // 165, 0.5 gives 70 + 80 = 150, and 1 gives 0.
                        alive->AnchoredPosition.y = 140.0f * (1.0f - progress) + 320.0f * progress * (1.0f - progress);
                    }
                }).SetLink(*rect);
                Engine::Tweens::RotateLocal(rect->GetTransform(), glm::quat(1.0f, 0.0f, 0.0f, 0.0f), 0.3);
                if (auto* tilted = container.Get()) {
                    Engine::Tweens::RotateLocal(tilted->GetTransform(),
                                                glm::angleAxis(glm::radians(4.0f), glm::vec3(0.0f, 0.0f, 1.0f)), 1.0)
                        .SetEase(Engine::Ease::OutBounce)
                        .SetDelay(0.15);
                }
            });
    }
    if (auto* band = _background.Get()) {
        // The edges stop 32 beyond the anchors on either side, so here the band ends 64 wider than
        // the span of its anchors.
        _backgroundTweenMin = EndScreensDetail::TweenBandEdge(*band, true, -32.0f, EndScreensDetail::BandSeconds);
        _backgroundTweenMax = EndScreensDetail::TweenBandEdge(*band, false, 32.0f, EndScreensDetail::BandSeconds);
    }
    EndScreensDetail::PopTitle(_text.Get(), 0.25);
    if (auto* text = _continueText.Get()) {
        Engine::Handle<Engine::Button> button(_continueButton.Get());
        // The fade runs from 1.5 to 2.0 seconds, after the swords have landed and the tilt has
        // settled at about 1.65, and only its end opens Continue.
        EndScreensDetail::Fade(*text, 1.0f, 0.5).SetDelay(1.5).OnComplete([button] {
            EndScreensDetail::SetInteractable(button.Get(), true);
        });
    } else {
        // With no text there is no fade whose end could open the button, so it opens straight away
        // and the screen can still be left.
        EndScreensDetail::SetInteractable(_continueButton.Get(), true);
    }
}

}  // namespace Zentor::Tidereach::Game
