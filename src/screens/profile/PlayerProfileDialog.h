// The player's own page, opened from the hub's profile button: the avatar, name, level and experience, the power of
// the whole hero collection and of the first team, how many heroes are unlocked, and the heroes of the first team.
//
// Every show reads the player's teams from the backend, blocking for the request, so that the row shows the team as
// the backend has it now. When that request fails the row falls back on the teams read at start-up. The row's heroes
// are the hub's pooled hero items, with their portraits, borrowed while the dialog lives; the avatar is the first
// team's leader's icon, as in the hub's header.
#pragma once

#include "engine/ui/Button.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiImage.h"
#include "foundation/math/FixedPoint.h"
#include "screens/herocollection/HeroCollectionListItem.h"
#include "screens/main/XpBar.h"
#include "services/characters/CharacterModel.h"
#include "shell/ui/UiBase.h"

#include <string>
#include <vector>

namespace Zentor::Tidereach {
class PlayerTeamClient;
struct PlayerProfile;
}  // namespace Zentor::Tidereach

namespace Zentor::Tidereach::Game {

class CharacterService;
class ICharacterIconLoader;
class IPlayerProfileService;
class IResourceService;
class SceneObjectPoolService;
class TeamService;
class UiService;

class PlayerProfileDialog final : public UiBaseOf<UiState> {
public:
    static constexpr const char* LevelFormat = "Lv. {0}";
    static constexpr const char* MaxLevelText = "Highest level";

    /// Those of every element and "_avatarImage" (keeps the layout's picture when the first team has no hero),
    /// "_playerName", "_playerLevelText", "_experienceText", "_xpBar", "_collectionPowerText", "_teamPowerText",
    /// "_collectionCountText" (its text in the layout is the format: "{0}" the unlocked heroes, "{1}" all of them)
    /// and "_heroTeamContainer".
    static void Describe(Engine::Fields<PlayerProfileDialog>& fields);

    void Show(std::optional<UiTransitionMode> mode = std::nullopt, Done onDone = {}) override;
    void Terminate() override;
    void OnCloseButtonClicked() override;

    /// The first team's heroes, in team order; combatant ids that belong to none of heroes are left out.
    CharacterModelList GetPlayerTeamCharacters(const CharacterModelList& heroes);
    void SetPlayerProfileInfo(const PlayerProfile& profile);
    void SetCollectionPower(Commons::FixedPoint power);
    void SetTeamPower(Commons::FixedPoint power);
    void SetPlayerTeam(const CharacterModelList& heroes);
    void SetCollectionCountText(const CharacterModelList& heroes);
    void UpdateAvatar();
    /// Lays out every layout group under the dialog now, so that nothing is measured a frame late.
    void RebuildAutoLayouts();
    void ClearTeam();

    /// The team's hero items shown now, in team order.
    const std::vector<Engine::Handle<HeroCollectionListItem>>& TeamIcons() const { return _playerTeamListItem; }

protected:
    void InitializeInternal(UiState& state) override;

private:
    void SetExperience(const PlayerProfile& profile);

    Engine::Handle<Engine::UiImage> _avatarImage;
    Engine::Handle<Engine::Label> _playerName;
    Engine::Handle<Engine::Label> _playerLevelText;
    Engine::Handle<Engine::Label> _experienceText;
    Engine::Handle<XpBar> _xpBar;
    Engine::Handle<Engine::Label> _collectionPowerText;
    Engine::Handle<Engine::Label> _teamPowerText;
    Engine::Handle<Engine::Label> _collectionCountText;
    Engine::Handle<Engine::RectTransform> _heroTeamContainer;
    std::shared_ptr<Engine::Sprite> _layoutAvatar;

    SceneObjectPoolService* _sceneObjectPoolService = nullptr;
    CharacterService* _characterService = nullptr;
    UiService* _uiService = nullptr;
    IPlayerProfileService* _playerProfileService = nullptr;
    IResourceService* _resourceService = nullptr;
    std::shared_ptr<PlayerTeamClient> _playerTeamClient;
    TeamService* _teamService = nullptr;
    ICharacterIconLoader* _characterIconLoader = nullptr;
    std::vector<Engine::Handle<HeroCollectionListItem>> _playerTeamListItem;
    std::string _collectionFormatting;
};

}  // namespace Zentor::Tidereach::Game
