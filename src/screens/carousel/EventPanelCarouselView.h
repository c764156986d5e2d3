// Fills the hub's carousel with a banner for every event open now and for the next one to open, follows the
// campaigns' availability, slides on by itself after a pause without touches, and opens the event screens on a tap.
#pragma once

#include "engine/core/Fields.h"
#include "engine/routines/Routine.h"
#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"
#include "foundation/events/Event.h"
#include "foundation/tasks/Task.h"
#include "screens/carousel/CampaignPanelItemView.h"
#include "screens/carousel/CarouselPanelView.h"

#include <string>
#include <vector>

namespace Zentor::Tidereach::Game {

class CampaignModel;

class EventPanelCarouselView : public Engine::Component {
public:
    /// Seconds between the automatic slides' checks, and the pause without touches that a slide needs.
    static constexpr double AUTOMATIC_GO_TO_NEXT_PANEL_TIMER = 5.0;

    /// "_carouselItemTemplate" (an inactive banner of the layout), "_carousel", "_noPanelImage".
    static void Describe(Engine::Fields<EventPanelCarouselView>& fields);

    /// Adds a banner for each event campaign now available that has none, and removes those no longer available.
    void UpdatePanels();
    /// Works out afresh, for every campaign, whether its event is open now.
    void SetCampaignsAvailability();
    /// One banner opens that event's levels; with several, the tap lets the player choose among them.
    void OnPanelClick(const std::string& identifier);

protected:
    void OnCreated() override;
    void OnEnabled() override;
    void OnDisabled() override;

private:
    void CreateNewPanel(const CampaignModel& model);
    Commons::Task<> MovePanels();
    Commons::Task<> UpdatePanelsNextFrame();

    Engine::Handle<CampaignPanelItemView> _carouselItemTemplate;
    Engine::Handle<CarouselPanelView> _carousel;
    Engine::Handle<Engine::GameObject> _noPanelImage;
    Engine::RoutineHandle _movePanelRoutine;
    Commons::Subscription _panelClicked;
    std::vector<Commons::Subscription> _availabilityChanged;
};

}  // namespace Zentor::Tidereach::Game
