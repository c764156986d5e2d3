// The list of event campaigns that the hub's carousel opens when it holds more than one: the same banners, each with
// its own button on, in a row that scrolls sideways and starts at the event last opened. An open event's banner
// leads on to its levels (or straight into battle preparation, as the banner decides); one that has not started
// yet shows when it opens and leads nowhere.
#pragma once

#include "engine/core/Fields.h"
#include "engine/scene/Template.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollView.h"
#include "shell/ui/UiBase.h"

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace Zentor::Tidereach::Game {

class CampaignPanelItemView;
class CampaignService;
class UiService;
struct GlobalStateService;

struct EventCampaignSelectScreenState : UiState {
    std::string CampaignId;
};

/// The screen's first state: the campaign the global state names as current.
class EventCampaignSelectScreenStateFactory final : public UiStateFactoryOf<EventCampaignSelectScreenState> {
public:
    static constexpr std::string_view Name = "EventCampaignSelectScreenStateFactory";

protected:
    std::shared_ptr<EventCampaignSelectScreenState> CreateState() const override;
};

class EventCampaignSelectView final : public UiBaseOf<EventCampaignSelectScreenState> {
public:
    /// Those of every element and "_backButton", "_homeButton", "campaignItemTemplate" (an inactive banner of the
    /// layout), "_eventCampaignItemParent", "_scrollRect".
    static void Describe(Engine::Fields<EventCampaignSelectView>& fields);

    /// The horizontal normalised position that brings a banner at local x, w wide, into view in content C wide:
    /// the first banner to the left edge, the last to the right, those between in proportion.
    static float ScrollPositionFor(float x, float w, float contentWidth);

    void OnBackHandler();
    void OnHomeHandler();
    /// Moves the row to the current campaign's banner; leaves it alone when no banner shows that campaign.
    void SetScrollToSelectedItem();

    const std::vector<Engine::Handle<CampaignPanelItemView>>& Items() const { return _items; }

protected:
    void InitializeInternal(EventCampaignSelectScreenState& state) override;

private:
    void InstantiatePanels();

    Engine::Handle<Engine::Button> _backButton;
    Engine::Handle<CampaignPanelItemView> _campaignItemTemplate;
    Engine::Handle<Engine::RectTransform> _eventCampaignItemParent;
    Engine::Handle<Engine::ScrollView> _scrollRect;

    UiService* _uiService = nullptr;
    CampaignService* _campaignService = nullptr;
    GlobalStateService* _globalStateService = nullptr;
    std::vector<Engine::Handle<CampaignPanelItemView>> _items;
};

/// Registers (or replaces) the event screens' state factories with the service.
void RegisterEventStateFactories(UiService& service);

}  // namespace Zentor::Tidereach::Game
