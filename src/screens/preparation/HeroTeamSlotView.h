// One place of the team in battle preparation: the hero's portrait on gradients in its colour, its colour's symbol,
// stars and power. An empty place is drawn faded. While a place is selected the others show what a tap on them
// would do (swap with it, or fill it).
//
// The portrait is the hero's figure drawn by a portrait photo studio that the slot borrows for its lifetime, in the
// colour of the hero's combatant. Where no studio can be had (no studio or bundle service) the slot shows the hero's
// icon instead. Portraits load asynchronously, one after another. The view tells its owner when a load starts and when
// it ends, also when it fails, so that Ready is held exactly while a portrait is on its way.
#pragma once

#include "domain/characters/Character.h"
#include "engine/core/Fields.h"
#include "engine/scene/Component.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Label.h"
#include "engine/ui/UiImage.h"
#include "foundation/math/FixedPoint.h"
#include "foundation/tasks/Task.h"
#include "services/characters/CharacterModel.h"
#include "shell/colors/ColorSettings.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace Zentor::Tidereach::Game {

class PhotoStudioCharacterViewPresenter;
class StarsProgressBar;

enum class BattleSelectionType : std::int32_t { Swap = 0, Empty = 1 };
BOOST_DESCRIBE_ENUM(BattleSelectionType, Swap, Empty)

enum class CharacterLoadingState : std::int32_t { NotStarted = 0, Loading = 1, Completed = 2 };

class HeroTeamSlotView : public Engine::Component {
public:
    using Loading = std::function<void(CharacterLoadingState)>;

    /// "_backgroundGradient", "_foregroundGradient", "_characterViewPresenter" (the studio portrait), "_portrait" (the
    /// icon shown without a studio), "_button", "_colorIcon", "_swapOverlays" and
    /// "_swapOverlayTypes" (the overlay for each selection type, in pairs), "_stars", "_powerContainer", "_powerText",
    /// "_canvasGroup", "_unavailableOverlay".
    static void Describe(Engine::Fields<HeroTeamSlotView>& fields);

    void Initialize(std::shared_ptr<ColorSettings> colorSettings, std::function<void()> clicked, Loading loading);
    /// Shows hero; null only remembers that the place is empty.
    void Set(CharacterModelPointer hero);
    void SetSwapVisuals(std::optional<BattleSelectionType> type);
    void SetStars(std::int32_t stars);
    void SetPower(Commons::FixedPoint power);
    void SetGradientColors(Tidereach::CharacterColor color);
    void SetColorIcon(Tidereach::CharacterColor color);
    void SetUnavailable(bool unavailable);
    /// Drops the callbacks and gives the studio back; a portrait that arrives later changes nothing.
    void Terminate();

    const CharacterModelPointer& Character() const { return _character; }
    bool IsLoading() const { return _loadingTask.has_value(); }
    /// The studio portrait; null when the slot shows icons.
    PhotoStudioCharacterViewPresenter* Studio() const;

private:
    Commons::Task<> SetViewModel(std::string assetId, Tidereach::CharacterColor color);
    /// The portrait of assetId, by the studio or as an icon; errors reach the caller.
    Commons::Task<> LoadPortrait(std::string assetId, Tidereach::CharacterColor color);
    Commons::Task<> LoadIcon(std::string assetId);
    void InitializeStudio();
    void Report(CharacterLoadingState state);

    Engine::Handle<Engine::UiImage> _backgroundGradient;
    Engine::Handle<Engine::UiImage> _foregroundGradient;
    Engine::Handle<PhotoStudioCharacterViewPresenter> _characterViewPresenter;
    Engine::Handle<Engine::UiImage> _portrait;
    Engine::Handle<Engine::Button> _button;
    Engine::Handle<Engine::UiImage> _colorIcon;
    std::vector<Engine::Handle<Engine::GameObject>> _swapOverlays;
    std::vector<BattleSelectionType> _swapOverlayTypes;
    Engine::Handle<StarsProgressBar> _stars;
    Engine::Handle<Engine::GameObject> _powerContainer;
    Engine::Handle<Engine::Label> _powerText;
    Engine::Handle<Engine::CanvasGroup> _canvasGroup;
    Engine::Handle<Engine::GameObject> _unavailableOverlay;

    CharacterModelPointer _character;
    std::function<void()> _clicked;
    std::shared_ptr<ColorSettings> _colorSettings;
    std::optional<Commons::Task<>> _loadingTask;
    Loading _characterLoadingHandle;
    bool _studioReady = false;
    /// The portrait asked for last; an older load that ends later does not paint over it.
    std::uint64_t _portraitRequest = 0;
};

}  // namespace Zentor::Tidereach::Game
