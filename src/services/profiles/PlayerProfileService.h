// The player's profile and leveling, read once at start-up; the model is the same object for the whole process.
#pragma once

#include "backend/gateway/PlayerClients.h"
#include "foundation/lifetime/Lifetime.h"
#include "foundation/modules/ModuleBase.h"
#include "foundation/tasks/Task.h"
#include "services/profiles/Leveling.h"
#include "services/profiles/PlayerProfileModel.h"

#include <memory>

namespace Zentor::Tidereach::Game {

class IPlayerProfileService {
public:
    virtual ~IPlayerProfileService() = default;

    virtual const std::shared_ptr<PlayerProfileModel>& Model() const = 0;
    /// Null until InitializeAsync.
    virtual Leveling* GetLeveling() const = 0;
    /// Builds the leveling rules and reads the profile (on a worker), assigning it on the awaiting thread.
    virtual Commons::Task<> InitializeAsync(std::shared_ptr<IResourceService> resources,
                                            PlayerLevelingConfig config) = 0;
    /// Levels the player up once when the experience allows it; the main scene calls it on every visit.
    virtual Commons::Task<> CheckPlayerProgress() = 0;
};

class PlayerProfileService final : public IPlayerProfileService {
public:
    explicit PlayerProfileService(std::shared_ptr<PlayerProfileClient> playerProfileClient);
    ~PlayerProfileService() override { _lifetime.End(); }
    PlayerProfileService(const PlayerProfileService&) = delete;
    PlayerProfileService& operator=(const PlayerProfileService&) = delete;

    Commons::Lifetime& GetLifetime() { return _lifetime; }

    const std::shared_ptr<PlayerProfileModel>& Model() const override { return _model; }
    Leveling* GetLeveling() const override { return _leveling.get(); }
    Commons::Task<> InitializeAsync(std::shared_ptr<IResourceService> resources, PlayerLevelingConfig config) override;
    Commons::Task<> CheckPlayerProgress() override;

private:
    std::shared_ptr<PlayerProfileClient> _playerProfileClient;
    std::shared_ptr<PlayerProfileModel> _model = std::make_shared<PlayerProfileModel>();
    std::shared_ptr<Leveling> _leveling;
    Commons::Lifetime _lifetime;
};

/// Start-up of the profile: registers the service, then reads the leveling table and the profile.
class PlayerProfileModule final : public Commons::ModuleBase {
public:
    /// Registers PlayerProfileService, also as IPlayerProfileService, over the gateway's profile client.
    void Initialize() override;
    /// The resource service must be registered already (its module initialises before this one starts).
    Commons::Task<> Start() override;
};

}  // namespace Zentor::Tidereach::Game
