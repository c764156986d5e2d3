// A profile service that only holds a profile, for tests of whatever reads the player's level.
#pragma once

#include <cstdint>
#include <memory>
#include <utility>

#include "foundation/tasks/Scheduler.h"
#include "services/profiles/PlayerProfileModel.h"
#include "services/profiles/PlayerProfileService.h"

namespace Zentor::Tidereach::Game::Testing {

class FixedProfileService : public IPlayerProfileService {
public:
    explicit FixedProfileService(std::int32_t level = 1) {
        PlayerProfile profile;
        profile.Id = Commons::Guid::Parse("00000000-0000-0000-0000-0000000000b7");
        profile.Level = level;
        _model->SetPlayerProfile(profile);
    }
    /// Holds a model the test keeps and changes itself.
    explicit FixedProfileService(std::shared_ptr<PlayerProfileModel> model) : _model(std::move(model)) {}

    const std::shared_ptr<PlayerProfileModel>& Model() const override { return _model; }
    Leveling* GetLeveling() const override { return nullptr; }
    Commons::Task<> InitializeAsync(std::shared_ptr<IResourceService> /*resources*/,
                                    PlayerLevelingConfig /*config*/) override {
        return Commons::CompletedTask();
    }
    Commons::Task<> CheckPlayerProgress() override { return Commons::CompletedTask(); }

    void SetLevel(std::int32_t level) {
        auto profile = *_model->GetPlayerProfile();
        profile.Level = level;
        _model->SetPlayerProfile(profile);
    }

private:
    std::shared_ptr<PlayerProfileModel> _model = std::make_shared<PlayerProfileModel>();
};

}  // namespace Zentor::Tidereach::Game::Testing
