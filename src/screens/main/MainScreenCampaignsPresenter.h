// The hub's campaign buttons: a fixed set placed in the layout, each naming its campaign. A campaign that asks for a
// level to have been played first shows an inactive button until it has been; a press on an active one opens level
// select on that campaign. Event campaigns are not among them: they have the carousel.
#pragma once

#include "engine/core/Fields.h"
#include "engine/scene/Component.h"
#include "engine/ui/Button.h"
#include "foundation/events/Event.h"

#include <functional>
#include <string>
#include <vector>

namespace Zentor::Tidereach::Game {

class UiActiveHandler;

class MainScreenCampaignView : public Engine::Component {
public:
    /// "CampaignId", "_button", "_activeHandler".
    static void Describe(Engine::Fields<MainScreenCampaignView>& fields);

    /// The campaign's id in the design data.
    std::string CampaignId;

    /// onClicked gets the view's campaign id; a second call replaces the first.
    void Initialize(std::function<void(const std::string&)> onClicked);
    /// An inactive button cannot be pressed, and looks it.
    void SetActive(bool active);

private:
    Engine::Handle<Engine::Button> _button;
    Engine::Handle<UiActiveHandler> _activeHandler;
    Commons::Subscription _clicked;
};

class MainScreenCampaignsPresenter : public Engine::Component {
public:
    /// "_campaigns", in the order the layout shows them.
    static void Describe(Engine::Fields<MainScreenCampaignsPresenter>& fields);

    void Initialize();
    /// Makes each button active exactly when its campaign is open to the player.
    void Refresh();
    void OnCampaignClicked(const std::string& campaignId);
    /// Open unless the campaign asks for a level to have been played first and it has not been. Only that part of a
    /// campaign's requirement counts here: its times are the events'.
    static bool ShouldCampaignBeActive(const std::string& campaignId);

private:
    std::vector<Engine::Handle<MainScreenCampaignView>> _campaigns;
};

}  // namespace Zentor::Tidereach::Game
