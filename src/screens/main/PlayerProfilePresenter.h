// The player's portrait, name, level and experience in the hub's header. The level label follows the profile, the
// bar follows the experience; both are read afresh whenever the main screen shows again.
#pragma once

#include "engine/core/Fields.h"
#include "engine/scene/Component.h"
#include "engine/ui/Label.h"
#include "engine/ui/UiImage.h"
#include "foundation/events/Event.h"
#include "screens/main/XpBar.h"

#include <memory>

namespace Zentor::Tidereach::Game {

class IPlayerProfileService;
class PlayerProfileModel;
class ResourceModel;

class PlayerProfilePresenter : public Engine::Component {
public:
    /// "Lv. " and the level, as the header shows it.
    static constexpr const char* LEVEL_PREFIX = "Lv. ";

    /// "_avatarImage", "_nameText", "_levelText", "_xpBar".
    static void Describe(Engine::Fields<PlayerProfilePresenter>& fields);

    /// Takes the profile and the experience from the services, follows their changes and shows them.
    void Initialize();
    void UpdateVisuals();
    /// Stops following the profile and the experience.
    void Terminate();

private:
    void UpdateAvatar();
    void UpdateName();
    void UpdateLevel();
    void UpdatePlayerExperience();

    Engine::Handle<Engine::UiImage> _avatarImage;
    Engine::Handle<Engine::Label> _nameText;
    Engine::Handle<Engine::Label> _levelText;
    Engine::Handle<XpBar> _xpBar;
    IPlayerProfileService* _playerProfileService = nullptr;
    std::shared_ptr<PlayerProfileModel> _playerProfile;
    std::shared_ptr<ResourceModel> _xpResource;
    Commons::Subscription _profileChanged;
    Commons::Subscription _experienceChanged;
};

}  // namespace Zentor::Tidereach::Game
