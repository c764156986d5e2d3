// The dialog the hub shows once the player has gained a level: the new level, the energy it brings and one view per
// reward of that level. Opening it also reports the level to analytics and moves the tutorial on when the tutorial
// is waiting for a level-up.
#pragma once

#include "domain/resources/Resource.h"
#include "engine/ui/Button.h"
#include "engine/ui/Label.h"
#include "screens/profile/RewardView.h"
#include "shell/ui/UiBase.h"

#include <cstdint>
#include <memory>
#include <string_view>
#include <vector>

namespace Zentor::Tidereach::Game {

class FtueService;
class IAnalyticsAdapter;
class PlayerProfileModel;

class PlayerLevelUpDialog final : public UiBaseOf<UiState> {
public:
    /// Every level raises the energy cap by one; the dialog says so in these words.
    static constexpr std::string_view EnergyText = "Max + 1";

    /// Those of every element and "_energyText", "_levelText", "_rewardView" (the first reward, copied for the
    /// others), "_closeButton".
    static void Describe(Engine::Fields<PlayerLevelUpDialog>& fields);

    void SetLevel(std::int32_t level);
    void SetEnergy(std::int64_t energy);
    /// The layout's reward view shows the first reward and copies of it beside it the others, in list order. With
    /// no reward the view is hidden.
    void SetRewards(const std::vector<ResourceQuantity>& rewards);
    /// Moves the tutorial on when its current behaviour waits for a level-up.
    void LogTutorialStepAnalytics();

    /// The views showing rewards now, in reward order.
    const std::vector<Engine::Handle<RewardView>>& RewardViews() const { return _rewardViews; }

protected:
    void InitializeInternal(UiState& state) override;

private:
    Engine::Handle<Engine::Label> _energyText;
    Engine::Handle<Engine::Label> _levelText;
    Engine::Handle<RewardView> _rewardView;
    std::vector<Engine::Handle<RewardView>> _rewardViews;
    FtueService* _ftueService = nullptr;
    IAnalyticsAdapter* _analyticsAdapter = nullptr;
    std::shared_ptr<PlayerProfileModel> _playerProfileModel;
};

}  // namespace Zentor::Tidereach::Game
