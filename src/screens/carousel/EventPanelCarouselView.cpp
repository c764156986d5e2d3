/*
 * Keeps the carousel's panels equal to the set of event campaigns the campaign service calls
 * available. OnCreated refreshes that availability and fills the carousel; from then on each
 * change raised by a campaign leads, one frame later, to another UpdatePanels. The work that needs
 * a live view, meaning the sliding routine, the tap handler and the availability handlers, is
 * started in OnEnabled and dropped in OnDisabled. A tap passes its campaign on through the global
 * state, which is written before the next screen is created.
 */
#include "screens/carousel/EventPanelCarouselView.h"

#include "engine/core/World.h"
#include "foundation/modules/ServiceLocator.h"
#include "foundation/time/DateTimeProvider.h"
#include "services/campaigns/CampaignService.h"
#include "services/globalstate/GlobalStateService.h"
#include "shell/ui/UiService.h"

#include <algorithm>

namespace Zentor::Tidereach::Game {

namespace EventPanelCarouselViewFile {

// A campaign without a blueprint has no id to compare, so it matches nothing.
bool HasCampaign(const std::vector<CampaignModelPointer>& campaigns, const std::string& id) {
    return std::ranges::any_of(campaigns, [&](const CampaignModelPointer& model) {
        return model->Blueprint() && model->Blueprint()->Id == id;
    });
}

}  // namespace EventPanelCarouselViewFile

void EventPanelCarouselView::Describe(Engine::Fields<EventPanelCarouselView>& fields) {
    fields.Add("_carouselItemTemplate", &EventPanelCarouselView::_carouselItemTemplate)
        .Add("_carousel", &EventPanelCarouselView::_carousel)
        .Add("_noPanelImage", &EventPanelCarouselView::_noPanelImage);
}

// Availability comes first: UpdatePanels asks the service for the available campaigns and should
// see the refreshed answer.
void EventPanelCarouselView::OnCreated() {
    SetCampaignsAvailability();
    UpdatePanels();
}

// Stops or unsubscribes each thing before starting it again, so enabling twice in a row leaves one
// routine and one handler per event instead of two.
void EventPanelCarouselView::OnEnabled() {
    _movePanelRoutine.Stop();
    _movePanelRoutine = StartRoutine(MovePanels());
    _panelClicked.Unsubscribe();
    if (auto* carousel = _carousel.Get()) {
        _panelClicked = carousel->OnPanelClickEvent.Subscribe(
            *this, [this](const std::string& identifier) { OnPanelClick(identifier); });
    }
    for (auto& subscription : _availabilityChanged) {
        subscription.Unsubscribe();
    }
    _availabilityChanged.clear();
    auto* campaigns = Commons::ServiceLocator<CampaignService>::TryService();
    if (!campaigns) {
        return;
    }
    // Follows the campaigns the service holds at this moment. Several may change in the same frame
    // and each then starts its own update; the later ones find the panels already matching and
    // change nothing.
    for (const auto& model : campaigns->GetAll()) {
        // The model raises its change before it stores the new value: the panels follow once it has.
        _availabilityChanged.push_back(model->OnEventCampaignAvailabilityChange.Subscribe(
            *this, [this](bool /*previous*/, bool /*current*/) { StartRoutine(UpdatePanelsNextFrame()); }));
    }
}

void EventPanelCarouselView::OnDisabled() {
    _movePanelRoutine.Stop();
    _panelClicked.Unsubscribe();
    for (auto& subscription : _availabilityChanged) {
        subscription.Unsubscribe();
    }
    _availabilityChanged.clear();
}

void EventPanelCarouselView::SetCampaignsAvailability() {
    auto* campaigns = Commons::ServiceLocator<CampaignService>::TryService();
    if (!campaigns) {
        return;
    }
    for (const auto& model : campaigns->GetAll()) {
        campaigns->VerifyCampaignEventAvailability(*model);
    }
}

// Adds first, then removes, and can be repeated without effect once the two sides match. With
// panels A and B and campaigns B and C available, C is added, A is found to be gone, and B and C
// remain. Without the service or the carousel it leaves everything as it is, the empty image
// included.
void EventPanelCarouselView::UpdatePanels() {
    auto* campaigns = Commons::ServiceLocator<CampaignService>::TryService();
    auto* carousel = _carousel.Get();
    if (!campaigns || !carousel) {
        return;
    }
    for (const auto& model : campaigns->GetAvailableEventsCampaign()) {
        if (!model->Blueprint()) {
            continue;
        }
        const auto& id = model->Blueprint()->Id;
        const bool shown = std::ranges::any_of(
            carousel->GetPanels(), [&](const CarouselPanelView::Panel& panel) { return panel.Identifier == id; });
        if (!shown) {
            CreateNewPanel(*model);
        }
    }
    const auto available = campaigns->GetAvailableEventsCampaign();
    // The identifiers are copied out before anything is removed, because GetPanels returns a
    // reference to the carousel's own vector and RemovePanel changes it; removing inside the loop
    // would break the iteration.
    std::vector<std::string> gone;
    for (const auto& panel : carousel->GetPanels()) {
        if (!EventPanelCarouselViewFile::HasCampaign(available, panel.Identifier)) {
            gone.push_back(panel.Identifier);
        }
    }
    for (const auto& identifier : gone) {
        carousel->RemovePanel(identifier);
    }
    if (auto* none = _noPanelImage.Get()) {
        none->SetActive(carousel->GetPanels().empty());
    }
}

Commons::Task<> EventPanelCarouselView::UpdatePanelsNextFrame() {
    co_await Engine::NextFrame();
    UpdatePanels();
}

void EventPanelCarouselView::CreateNewPanel(const CampaignModel& model) {
    auto* original = _carouselItemTemplate.Get();
    auto* carousel = _carousel.Get();
    auto* holder = carousel ? carousel->PanelsHolder() : nullptr;
    if (!original || !holder) {
        return;
    }
    // The template is switched on just for the cloning, so that the copy is taken from an active
    // object, and is hidden again straight after.
    auto& source = original->GetGameObject();
    source.SetActive(true);
    auto& copy = GetGameObject().GetWorld().Clone(source, &holder->GetGameObject());
    source.SetActive(false);
    auto* panel = copy.GetComponent<CampaignPanelItemView>();
    if (!panel) {
        // A copy without the banner component would stay under the holder as a stray object that
        // the carousel knows nothing of.
        GetGameObject().GetWorld().Destroy(copy);
        return;
    }
    panel->Setup(model, false);
    // The identifier given here has to equal the blueprint's id. UpdatePanels compares the two,
    // and a panel that differed would be removed as gone and made again.
    carousel->AddPanel(panel->GetRectTransform(), panel->Identifier());
}

void EventPanelCarouselView::OnPanelClick(const std::string& identifier) {
    // Stored before the screen is created, since the campaign list reads it while it is being set
    // up to find its starting banner.
    Commons::ServiceLocator<GlobalStateService>::Service().CurrentCampaignId = identifier;
    auto* carousel = _carousel.Get();
    // A missing carousel or an empty one counts as single, so two panels is the smallest number
    // that leads to the choice.
    const bool single = !carousel || carousel->GetPanels().size() < 2;
    Commons::ServiceLocator<UiService>::Service().CreateAndShow(single ? UiId::EventLevelSelectionScreen
                                                                       : UiId::EventCampaignSelectScreen);
}

// Runs until OnDisabled stops it. A touch 3 seconds into a wait leaves a gap of 2 at the check, so
// nothing slides; at the following check the gap is 7 and the carousel moves on.
Commons::Task<> EventPanelCarouselView::MovePanels() {
    const auto pause = Commons::TimeSpan::FromSeconds(AUTOMATIC_GO_TO_NEXT_PANEL_TIMER);
    while (true) {
        co_await Engine::Seconds(AUTOMATIC_GO_TO_NEXT_PANEL_TIMER);
        // Fetched again after each wait, as the carousel may have been destroyed in the meantime.
        auto* carousel = _carousel.Get();
        if (carousel && Commons::DateTimeProvider::UtcNow() - carousel->LastInteractionDateTime() >= pause) {
            carousel->ForceGoToNextPanel();
        }
    }
}

}  // namespace Zentor::Tidereach::Game
