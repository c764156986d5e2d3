// Changes rooms when a wave starts: a later wave first runs the heroes out and covers the scene; then the previous
// enemies go, the wave's room is set up, its enemies spawn, the heroes wait out of sight for the landing ability,
// the cover lifts and the room counter (2 of 3, say) shows. Its waits are real time, whatever the combat speed.
#pragma once

#include "combat/directors/ICombatDirector.h"
#include "combat/waves/CombatPresentationTeamsLoader.h"
#include "combat/waves/WaveStartRecord.h"
#include "foundation/lifetime/Lifetime.h"

#include <functional>
#include <memory>
#include <string>

namespace Zentor::Tidereach::Game {

class CombatPresentationContext;

/// What a wave start asks of the scene's environment and markers; the combat scene fills it from its environment
/// presentation and markers sub-director. An empty entry does nothing.
struct WaveScene {
    std::function<void(const std::string& environmentId)> SetRoom;
    std::function<void()> RunPlayerSpawnPoints;
    std::function<void()> HideAllMarkers;
};

class WaveStartedDirector final : public ICombatDirector {
public:
    static constexpr double DELAY_TO_SHOW_TRANSITION = 0.5;
    static constexpr double WAIT_TRANSITION_TIME = 1.0;
    static constexpr double WAIT_TRANSITION_OUT_TIME = 2.0;

    WaveStartedDirector(WaveStartRecord record, WaveScene scene,
                        std::shared_ptr<CombatPresentationTeamsLoaderBase> teamsLoader,
                        std::shared_ptr<CombatPresentationContext> presentationContext);

    Commons::Task<> ExecuteAsync() override;
    void Terminate() override {}

    Commons::Lifetime& GetLifetime() { return _lifetime; }

private:
    Commons::Task<> WaitRunAsync();
    Commons::Task<> WaitTransitionOverlayAsync();
    void SwitchRoom();
    Commons::Task<> WaitHideTransitionOverlayAsync();
    Commons::Task<> ShowRoomIndicatorAsync();

    WaveStartRecord _record;
    WaveScene _scene;
    std::shared_ptr<CombatPresentationTeamsLoaderBase> _teamsLoader;
    std::shared_ptr<CombatPresentationContext> _presentationContext;
    Commons::Lifetime _lifetime;
};

class WaveStartedDirectorFactory final : public CombatDirectorFactoryBase {
public:
    WaveStartedDirectorFactory(CombatManager& combatManager,
                               std::shared_ptr<CombatPresentationContext> presentationContext,
                               std::shared_ptr<CombatPresentationTeamsLoaderBase> teamsLoader, WaveScene scene);
    ~WaveStartedDirectorFactory() override;

    std::unique_ptr<WaveStartedDirector> Create(const CombatState& state) const;
    void Terminate() override;

    Commons::Lifetime& GetLifetime() { return _lifetime; }

private:
    std::shared_ptr<CombatPresentationContext> _presentationContext;
    std::shared_ptr<CombatPresentationTeamsLoaderBase> _teamsLoader;
    WaveScene _scene;
    Commons::Lifetime _lifetime;
};

}  // namespace Zentor::Tidereach::Game
