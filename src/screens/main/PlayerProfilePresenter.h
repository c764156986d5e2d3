// The player's portrait, name, level and experience in the hub's header. The portrait is the icon of the first team's
// leader. The level label follows the profile, the bar follows the experience; all are read afresh whenever the main
// screen shows again, so a new leader chosen in battle preparation is there on the way back.
#pragma once

#include "engine/assets/AssetLoader.h"
#include "engine/core/Fields.h"
#include "engine/scene/Component.h"
#include "engine/ui/Label.h"
#include "engine/ui/UiImage.h"
#include "foundation/events/Event.h"
#include "screens/main/XpBar.h"

#include <memory>

namespace Zentor::Tidereach::Game {

class ICharacterIconLoader;
class IPlayerProfileService;
class PlayerProfileModel;
class ResourceModel;
class TeamService;

/// The icon of the first team's first hero, which stands for the player in the hub's header and on the profile page.
/// Null when there is no team, no hero in it, or no picture of the hero on the device (that last is logged as a
/// warning): the caller keeps the portrait it has.
std::shared_ptr<Engine::Sprite> LoadLeaderIcon(const TeamService& teams, ICharacterIconLoader& icons);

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
    ICharacterIconLoader* _characterIconLoader = nullptr;
    TeamService* _teamService = nullptr;
    /// What the layout paints, for a player whose first team has no hero.
    std::shared_ptr<Engine::Sprite> _layoutPortrait;
    bool _layoutPortraitKept = false;
    IPlayerProfileService* _playerProfileService = nullptr;
    std::shared_ptr<PlayerProfileModel> _playerProfile;
    std::shared_ptr<ResourceModel> _xpResource;
    Commons::Subscription _profileChanged;
    Commons::Subscription _experienceChanged;
};

}  // namespace Zentor::Tidereach::Game
