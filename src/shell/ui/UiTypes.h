// What the stack UI knows of each screen, dialog and overlay before it exists: its id, its kind, how it stacks and
// animates (the blueprint), and the state record it starts with.
#pragma once

#include <boost/describe/class.hpp>
#include <boost/describe/enum.hpp>

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Zentor::Tidereach::Game {

/// The key of every element's blueprint.
enum class UiId : std::uint8_t {
    DefaultUi = 0,
    MainScreen = 1,
    InitialLoadingOverlay = 2,
    MerchantDialog = 3,
    PurchaseConfirmationDialog = 4,
    LevelSelectScreen = 5,
    GenericDialog = 6,
    PlayerProfileDialog = 7,
    LoadingOverlay = 8,
    Combat = 9,
    VictoryScreen = 10,
    DefeatScreen = 11,
    RoomIndicator = 12,
    DetailsDialog = 13,
    WaveTransitionOverlay = 14,
    LandingSkillOverlay = 15,
    SpinnerOverlay = 16,
    HeroScreen = 17,
    HeroCollectionScreen = 18,
    HeroScreenInfoDialog = 19,
    PlayerLevelUp = 20,
    BattlePreparation = 21,
    AbilityUpgradeDialog = 22,
    HelpDialog = 23,
    SettingsDialog = 24,
    ResourceRefillDialog = 25,
    GachasMainScreen = 26,
    NormalGachaScreen = 27,
    FancyGachaScreen = 28,
    EventLevelSelectionScreen = 29,
    EventCampaignSelectScreen = 30,
    IntroStory = 31,
};
BOOST_DESCRIBE_ENUM(UiId, DefaultUi, MainScreen, InitialLoadingOverlay, MerchantDialog, PurchaseConfirmationDialog,
                    LevelSelectScreen, GenericDialog, PlayerProfileDialog, LoadingOverlay, Combat, VictoryScreen,
                    DefeatScreen, RoomIndicator, DetailsDialog, WaveTransitionOverlay, LandingSkillOverlay,
                    SpinnerOverlay, HeroScreen, HeroCollectionScreen, HeroScreenInfoDialog, PlayerLevelUp,
                    BattlePreparation, AbilityUpgradeDialog, HelpDialog, SettingsDialog, ResourceRefillDialog,
                    GachasMainScreen, NormalGachaScreen, FancyGachaScreen, EventLevelSelectionScreen,
                    EventCampaignSelectScreen, IntroStory)

enum class UiType : std::uint8_t { Overlay = 0, Screen = 1, Dialog = 2 };
BOOST_DESCRIBE_ENUM(UiType, Overlay, Screen, Dialog)

enum class UiTransitionMode : std::uint8_t { Animate = 0, Skip = 1 };
BOOST_DESCRIBE_ENUM(UiTransitionMode, Animate, Skip)

/// How one element is made and stacked.
struct UiBlueprint {
    std::string Name;
    UiId Id = UiId::DefaultUi;
    /// The built-in resource path of the element's template.
    std::string TemplatePath;
    UiType Type = UiType::Screen;
    /// Never popped; where closing down to the root stops.
    bool IsRoot = false;
    bool ShouldHaveBackground = false;
    bool ShouldHidePreviousSiblings = false;
    bool ShouldSkipHideAnimation = false;
    bool ShouldSkipShowAnimation = false;
    /// The name of the state factory registered with the service; empty: the plain state.
    std::string StateFactory;
    /// The fields of the state the factory starts every element with, by name, for factories that read them (the
    /// merchant's "ResourceId": which merchant the dialog opens on).
    std::map<std::string, std::string, std::less<>> DefaultState;
};
BOOST_DESCRIBE_STRUCT(UiBlueprint, (),
                      (Name, Id, TemplatePath, Type, IsRoot, ShouldHaveBackground, ShouldHidePreviousSiblings,
                       ShouldSkipHideAnimation, ShouldSkipShowAnimation, StateFactory, DefaultState))

/// Every element's blueprint, as content ships it at "UI/UISettings".
struct UiRepository {
    static constexpr std::string_view RecordType = "UiRepository";
    static constexpr std::string_view ResourcePath = "UI/UISettings";

    std::vector<UiBlueprint> Uis;

    /// The first blueprint of that id, or null.
    const UiBlueprint* Get(UiId id) const {
        for (const auto& blueprint : Uis) {
            if (blueprint.Id == id) {
                return &blueprint;
            }
        }
        return nullptr;
    }
};
BOOST_DESCRIBE_STRUCT(UiRepository, (), (Uis))

/// The state an element starts with; elements derive their own.
struct UiState {
    virtual ~UiState() = default;
    UiState() = default;
    UiState(const UiState&) = default;
    UiState& operator=(const UiState&) = default;

    /// The default modes of the element's show and hide.
    UiTransitionMode InTransition = UiTransitionMode::Animate;
    UiTransitionMode OutTransition = UiTransitionMode::Animate;
};

/// Makes an element's first state. The plain factory makes a plain UiState.
class UiStateFactory {
public:
    virtual ~UiStateFactory() = default;
    UiStateFactory() = default;
    UiStateFactory(const UiStateFactory&) = delete;
    UiStateFactory& operator=(const UiStateFactory&) = delete;

    virtual std::shared_ptr<UiState> Create() const { return std::make_shared<UiState>(); }
};

/// A factory of one state type; each concrete factory says how the state is made.
template <class TState>
class UiStateFactoryOf : public UiStateFactory {
public:
    std::shared_ptr<UiState> Create() const final { return CreateState(); }

protected:
    virtual std::shared_ptr<TState> CreateState() const = 0;
};

}  // namespace Zentor::Tidereach::Game
