// One level card of the level select screen: the level's picture, name, minimum team power, its colour, race and role
// demands, its cost, its stars, its possible rewards, a lock while it is closed, and a play button that, with the
// auto-complete switch on (only for a level won with three stars), resolves the level at once.
//
// The card's state is stored the moment it is given; a running unlock animation only delays the lock's visuals to
// the end of the frame.
#pragma once

#include "domain/campaigns/Dungeon.h"
#include "domain/resources/Resource.h"
#include "engine/animation/PlayableDirector.h"
#include "engine/assets/AssetRef.h"
#include "engine/core/Fields.h"
#include "engine/render/Color.h"
#include "engine/routines/Routine.h"
#include "engine/scene/Component.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Button.h"
#include "engine/ui/Label.h"
#include "engine/ui/UiImage.h"
#include "foundation/data/repositories/Repository.h"
#include "foundation/events/Event.h"
#include "foundation/tasks/Task.h"
#include "screens/levelselect/LevelSelectEventMessage.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace Zentor::Tidereach::Game {

class AutoCompleteToggle;
class BannerStar;
class DungeonModel;
class ExpandableResources;
class IResourceService;
class MaterialProperties;
class MessengerService;
class UiMaterialSplit;

/// The picture and the demands line of a card.
struct LevelSelectCommonItem {
    Engine::Handle<Engine::UiImage> LevelImage;
    Engine::Handle<Engine::Label> Requirements;
};

class LevelSelectItem : public Engine::Component {
public:
    using State = LevelSelectItemState;

    /// "_levelName", "_power", "_powerObject" (shown only for a level with a minimum team power), "_infoButton",
    /// "_activeLevelObject", "_levelImage" and "_requirements" (the common item), "_stars", "_autoCompleteToggle",
    /// "_autoBattleButton", "_autoBattleImage", "_autoBattleSprite",
    /// "_activeBattleSprite", "_autoBattleButtonText", "_autoText", "_activeText", "_costIcon", "_cost",
    /// "_costAvailableColor", "_costDisableColor", "_levelScreenRewards", "_lockedLevelObject",
    /// "_unlockTimelineDirector", "_unlockTimeline" (a name in the animation library), "_materialProperties" (the
    /// lock's material value: 0 at rest, driven to 1 while the lock goes) and "_uiMaterialSplit" (gives the lock's
    /// pictures a material of this card's own, split when the card is initialised).
    static void Describe(Engine::Fields<LevelSelectItem>& fields);

    void Initialize();
    void SetLevel(State state, std::shared_ptr<DungeonModel> dungeon, std::shared_ptr<Engine::Sprite> levelSprite,
                  std::shared_ptr<Engine::Sprite> resourceCostSprite,
                  const std::vector<Commons::ItemPtr<Resource>>& rewards, std::int32_t stars, bool newStar,
                  bool wasLocked);
    /// The cost in its available or short colour; the play button usable exactly when hasResources.
    void SetAutoButton(bool hasResources);
    void ResetRewards();
    void CheckAndPlayAnimation();
    /// Lets go of the level: no more wallet calls, rewards back to their pool.
    void Terminate();

    State CurrentState() const { return _currentState; }
    const std::shared_ptr<DungeonModel>& Dungeon() const { return _dungeon; }
    bool IsPlayable() const;
    /// The lock is still being taken away.
    bool IsUnlockPlaying() const;
    /// The lock's material value now: 0 at rest, towards 1 as the lock goes.
    float UnlockProgress() const;

    static constexpr double UnlockSeconds = 0.35;

private:
    Commons::Task<> SetState(State state);
    void ApplyStateVisuals(State state);
    void SetCommonInfo(const Tidereach::Dungeon& blueprint, const std::shared_ptr<Engine::Sprite>& levelSprite);
    void SetActive(const Tidereach::Dungeon& blueprint, const std::shared_ptr<Engine::Sprite>& resourceCostSprite,
                   const std::vector<Commons::ItemPtr<Resource>>& rewards, std::int32_t stars, bool newStar,
                   bool wasLocked);
    void SetAutoButtonVisual(bool autoComplete);
    void SetStars(std::int32_t stars);
    void SetCost(const DungeonResourceCost& cost, const std::shared_ptr<Engine::Sprite>& resourceCostSprite);
    Commons::Task<> PlayUnlock();
    void StopUnlock();
    void SetUnlockProgress(float value);
    void OnAutoHandler();
    void OnInfoHandler() {}

    Engine::Handle<Engine::Label> _levelName;
    Engine::Handle<Engine::Label> _power;
    Engine::Handle<Engine::GameObject> _powerObject;
    Engine::Handle<Engine::Button> _infoButton;
    Engine::Handle<Engine::GameObject> _activeLevelObject;
    LevelSelectCommonItem _activeCommonItem;
    std::vector<Engine::Handle<BannerStar>> _stars;
    Engine::Handle<AutoCompleteToggle> _autoCompleteToggle;
    Engine::Handle<Engine::Button> _autoBattleButton;
    Engine::Handle<Engine::UiImage> _autoBattleImage;
    Engine::AssetRef<Engine::Sprite> _autoBattleSprite;
    Engine::AssetRef<Engine::Sprite> _activeBattleSprite;
    Engine::Handle<Engine::Label> _autoBattleButtonText;
    std::string _autoText = "Auto";
    std::string _activeText = "Play";
    Engine::Handle<Engine::UiImage> _costIcon;
    Engine::Handle<Engine::Label> _cost;
    Engine::Color _costAvailableColor{1.0f};
    Engine::Color _costDisableColor{1.0f, 0.0f, 0.0f, 1.0f};
    Engine::Handle<ExpandableResources> _levelScreenRewards;
    Engine::Handle<Engine::GameObject> _lockedLevelObject;
    Engine::Handle<Engine::PlayableDirector> _unlockTimelineDirector;
    std::string _unlockTimeline;
    Engine::Handle<MaterialProperties> _materialProperties;
    Engine::Handle<UiMaterialSplit> _uiMaterialSplit;

    LevelSelectCommonItem* _currentCommonItem = &_activeCommonItem;
    State _currentState = State::Locked;
    std::shared_ptr<DungeonModel> _dungeon;
    IResourceService* _resourceService = nullptr;
    MessengerService* _messengerService = nullptr;
    bool _wasLocked = false;
    bool _newStar = false;
    std::int32_t _newNumberOfStar = 0;
    std::vector<std::string> _filterRequirements;
    Engine::RoutineHandle _unlockRoutine;
    Engine::Tween _unlockTween;
    Engine::Tween _unlockMaterialTween;
    Commons::Subscription _costSubscription;
    Commons::Subscription _playClicked;
    Commons::Subscription _infoClicked;
    Commons::Subscription _toggleChanged;
};

}  // namespace Zentor::Tidereach::Game
