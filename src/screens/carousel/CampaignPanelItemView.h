// One event campaign's banner: its picture, name, description and the time until it opens or closes. The hub's
// carousel shows it without a button of its own; the event selection screen turns its button on, and the button then
// leads to the event's level list, or straight into battle preparation for an event of a single level or without
// hero tokens among its rewards.
#pragma once

#include "engine/core/Fields.h"
#include "engine/scene/Component.h"
#include "engine/ui/Button.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiImage.h"
#include "foundation/events/Event.h"

#include <memory>
#include <string>
#include <string_view>

namespace Zentor::Tidereach::Game {

class CampaignModel;

class CampaignPanelItemView : public Engine::Component {
public:
    /// The banner's name inside the bundle each campaign names.
    static constexpr std::string_view PANEL_SPRITE_ASSET_BUNDLE_NAME = "Main_Screen_Banner";

    /// "_eventImage", "_eventNameText", "_eventDescriptionText", "_eventMissingTimeText", "_eventMissingObject",
    /// "_eventButton", "_availableTimerIcon", "_lockedTimerIcon".
    static void Describe(Engine::Fields<CampaignPanelItemView>& fields);

    /// Shows the campaign; with useButton, an open event's button leads on (OnButtonClick). A banner that its bundle
    /// lacks leaves the layout's picture.
    void Setup(const CampaignModel& model, bool useButton);
    void OnButtonClick(const std::string& identifier);
    /// The sprite of that name in a campaign's bundle; null when there is no bundle service or name, or when the
    /// bundle is not on the device (a warning under logSource says which).
    static std::shared_ptr<Engine::Sprite> LoadBanner(const std::string& bundleName, std::string_view spriteName,
                                                      std::string_view logSource);

    const std::string& Identifier() const { return _identifier; }
    Engine::RectTransform& GetRectTransform() const;

private:
    void SetBanner(const std::string& bundleName);

    Engine::Handle<Engine::UiImage> _eventImage;
    Engine::Handle<Engine::Label> _eventNameText;
    Engine::Handle<Engine::Label> _eventDescriptionText;
    Engine::Handle<Engine::Label> _eventMissingTimeText;
    Engine::Handle<Engine::GameObject> _eventMissingObject;
    Engine::Handle<Engine::Button> _eventButton;
    Engine::Handle<Engine::GameObject> _availableTimerIcon;
    Engine::Handle<Engine::GameObject> _lockedTimerIcon;
    std::string _identifier;
    Commons::Subscription _buttonClicked;
};

}  // namespace Zentor::Tidereach::Game
