/*
 * Builds the row of event banners by cloning a template for each available campaign, then scrolls
 * the row to the campaign named in the global state. InitializeInternal drives it in a fixed
 * order: services, banners, scroll position, each step using what the one before left in the
 * members. The position itself is worked out by a static function that needs no scene.
 */
#include "screens/events/EventCampaignSelectView.h"

#include "engine/core/World.h"
#include "engine/ui/UiSystem.h"
#include "foundation/modules/ServiceLocator.h"
#include "screens/carousel/CampaignPanelItemView.h"
#include "services/campaigns/CampaignService.h"
#include "services/globalstate/GlobalStateService.h"
#include "shell/ui/UiService.h"

#include <algorithm>
#include <glm/common.hpp>

namespace Zentor::Tidereach::Game {

std::shared_ptr<EventCampaignSelectScreenState> EventCampaignSelectScreenStateFactory::CreateState() const {
    auto state = std::make_shared<EventCampaignSelectScreenState>();
    // Without the global state service the state is still created, with its campaign id left
    // empty.
    if (auto* global = Commons::ServiceLocator<GlobalStateService>::TryService()) {
        state->CampaignId = global->CurrentCampaignId;
    }
    return state;
}

void RegisterEventStateFactories(UiService& service) {
    service.RegisterStateFactory(std::string(EventCampaignSelectScreenStateFactory::Name),
                                 std::make_shared<EventCampaignSelectScreenStateFactory>());
}

void EventCampaignSelectView::Describe(Engine::Fields<EventCampaignSelectView>& fields) {
    // The home button is inherited, so its field is described by the base and is missing from the
    // list below.
    DescribeBase(fields);
    fields.Add("_backButton", &EventCampaignSelectView::_backButton)
        .Add("campaignItemTemplate", &EventCampaignSelectView::_campaignItemTemplate)
        .Add("_eventCampaignItemParent", &EventCampaignSelectView::_eventCampaignItemParent)
        .Add("_scrollRect", &EventCampaignSelectView::_scrollRect);
}

// Turns x into a fraction of the travel, shifts x by between minus and plus half a banner
// according to that fraction, and divides by the content width. For w 200 and content 1000 the
// travel is 800: x 500 gives 0.625, a shift of 25 and a result of 0.525; x 900 is clamped to 1,
// shifts by 100 and gives 1.
float EventCampaignSelectView::ScrollPositionFor(float x, float w, float contentWidth) {
    if (contentWidth <= 0.0f) {
        return 0.0f;
    }
    const float travel = contentWidth - w;
    // Content no wider than one banner has no travel; the fraction is then 0, which also avoids
    // dividing by zero.
    const float fraction = travel > 0.0f ? std::clamp(x / travel, 0.0f, 1.0f) : 0.0f;
    const float offset = glm::mix(-w / 2.0f, w / 2.0f, fraction);
    return (x + offset) / contentWidth;
}

void EventCampaignSelectView::InitializeInternal(EventCampaignSelectScreenState& /*state*/) {
    if (auto* back = _backButton.Get()) {
        back->Clicked.Subscribe(*this, [this] { OnBackHandler(); });
    }
    if (auto* home = _homeButton.Get()) {
        home->Clicked.Subscribe(*this, [this] { OnHomeHandler(); });
    }
    // The services must be stored before the two calls below, which use these pointers without
    // checking them.
    _uiService = &Commons::ServiceLocator<UiService>::Service();
    _campaignService = &Commons::ServiceLocator<CampaignService>::Service();
    _globalStateService = &Commons::ServiceLocator<GlobalStateService>::Service();
    InstantiatePanels();
    SetScrollToSelectedItem();
}

void EventCampaignSelectView::InstantiatePanels() {
    auto* original = _campaignItemTemplate.Get();
    auto* parent = _eventCampaignItemParent.Get();
    if (!original || !parent) {
        return;
    }
    auto& world = GetGameObject().GetWorld();
    auto& source = original->GetGameObject();
    for (const auto& model : _campaignService->GetAvailableEventsCampaign()) {
        // The template is active just while it is cloned, then hidden again so that it does not
        // show up as a banner itself.
        source.SetActive(true);
        auto& copy = world.Clone(source, &parent->GetGameObject());
        source.SetActive(false);
        auto* panel = copy.GetComponent<CampaignPanelItemView>();
        if (!panel) {
            world.Destroy(copy);
            continue;
        }
        // The second argument is true here, where the carousel passes false: in this list each
        // banner answers through its own button.
        panel->Setup(*model, true);
        // Puts the banner at its natural size under the new parent, whatever scale the copy came
        // with.
        copy.GetTransform().LocalScale = glm::vec3(1.0f);
        _items.emplace_back(*panel);
    }
}

void EventCampaignSelectView::SetScrollToSelectedItem() {
    // The banners were added a moment ago. Updating the canvases now lets the layout place them,
    // so the position and the content width read below are current.
    if (auto* ui = Engine::UiSystem::TryCurrent()) {
        ui->ForceUpdateCanvases();
    }
    auto* scroll = _scrollRect.Get();
    auto* content = scroll ? scroll->Content.Get() : nullptr;
    if (!content) {
        return;
    }
    const auto& current = _globalStateService->CurrentCampaignId;
    auto found = std::ranges::find_if(_items, [&](const Engine::Handle<CampaignPanelItemView>& item) {
        // The handle is tested first, because a banner may have been destroyed since it was
        // listed.
        return item && item->Identifier() == current;
    });
    if (found == _items.end()) {
        return;
    }
    auto& rect = (*found)->GetRectTransform();
    const float x = rect.GetGameObject().GetTransform().LocalPosition.x;
    scroll->SetHorizontalNormalizedPosition(ScrollPositionFor(x, rect.SizeDelta.x, content->SizeDelta.x));
}

// Needs InitializeInternal to have run, as the service pointer is null until then; the same holds
// for the home handler.
void EventCampaignSelectView::OnBackHandler() {
    _uiService->Close(this);
}

void EventCampaignSelectView::OnHomeHandler() {
    _uiService->CloseUntilRoot();
}

}  // namespace Zentor::Tidereach::Game
