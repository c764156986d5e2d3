#include "play/HubPlayFixture.h"

#include "app/startup/CloudPagePresenter.h"
#include "combat/scene/CombatScene.h"
#include "foundation/modules/ServiceLocator.h"
#include "services/resources/ResourceService.h"
#include "shell/scenes/SceneService.h"
#include "shell/ui/UiService.h"

namespace Zentor::Tidereach::Game::Testing {

void HubPlayFixture::StartOnHub(PlayOptions options) {
    Start(std::move(options));
    RunUntilStarted();
    AcceptTermsIfAsked();
    RunUntilHub();
}

void HubPlayFixture::RestartOnHub(PlayOptions options) {
    Restart(std::move(options));
    RunUntilHub();
}

void HubPlayFixture::RunUntilHub() {
    auto& driver = Driver();
    driver.RunUntil(
        [this, &driver] {
            auto* ui = Commons::ServiceLocator<UiService>::TryService();
            auto* scenes = Commons::ServiceLocator<ISceneService>::TryService();
            const bool inBattle = scenes && dynamic_cast<CombatScene*>(scenes->CurrentScene()) != nullptr;
            return driver.TryFind(FirstCampaign) != nullptr && ui && !ui->GetById("LoadingOverlay") &&
                   !ui->GetById("InitialLoadingOverlay") && !IsLoadingOverlayShown() && !inBattle;
        },
        600.0, "the hub");
    // The header's bar fills after a pause; the screen's show has played by then too.
    driver.RunFor(2.0);
}

std::int64_t Balance(const std::string& resourceId) {
    return Commons::ServiceLocator<IResourceService>::Service().CreateOrGet(resourceId)->Amount();
}

StoredPlayer::StoredPlayer(const std::filesystem::path& dataFolder)
    : _database((dataFolder / "gateway" / "gateway.sqlite").string()), _balances(_database) {
    auto statement = _database.Prepare("SELECT id FROM records WHERE kind = 'PlayerProfile'");
    if (statement.Step()) {
        _playerId = Commons::Guid::Parse(statement.Text(0));
    }
}

void StoredPlayer::SetBalance(const std::string& resourceId, std::int64_t amount) {
    ASSERT_FALSE(_playerId.IsEmpty()) << "the data folder holds no player";
    auto found = _balances.GetByCriteria(PlayerResourceCriteria{{_playerId}, resourceId});
    if (found.empty()) {
        PlayerResource record;
        record.PlayerId = _playerId;
        record.ResourceId = resourceId;
        record.Amount = amount;
        _balances.Create(record);
        return;
    }
    auto record = *found.front();
    record.Amount = amount;
    _balances.Update(record);
}

void StoredPlayer::FinishDungeon(const std::string& dungeonId) {
    Gateway::DungeonFinishedStore finished(_database);
    DungeonFinished record;
    record.PlayerId = _playerId;
    record.DungeonId = dungeonId;
    record.Rating = DungeonFinished::MaxRating;
    finished.Create(record);
}

}  // namespace Zentor::Tidereach::Game::Testing
