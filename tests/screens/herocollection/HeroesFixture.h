// The hero screens on the packed content, over the offline back-end's four heroes (with level select's pool of hero
// items): a portrait loader whose loads the test finishes (or fails) when it likes, and a team store that keeps what it
// is sent and can be told to refuse.
#pragma once

#include "screens/levelselect/LevelSelectFixture.h"

#include "engine/assets/Resources.h"
#include "foundation/tasks/Task.h"
#include "presentation/characters/CharacterAssetLoaders.h"
#include "screens/herocollection/HeroCollectionListItem.h"
#include "services/teams/TeamService.h"

#include <deque>
#include <memory>
#include <string>
#include <vector>

namespace Zentor::Tidereach::Game::Testing {

/// Every portrait stays on its way until the test finishes it.
class HeldIconLoader final : public ICharacterIconLoader {
public:
    struct Request {
        std::string AssetId;
        Commons::TaskSource<std::shared_ptr<Engine::Sprite>> Source;
        std::shared_ptr<Engine::Sprite> Picture = std::make_shared<Engine::Sprite>();
    };

    std::shared_ptr<Engine::Sprite> Load(const std::string& /*assetBundleId*/) override { return nullptr; }
    Commons::Task<std::shared_ptr<Engine::Sprite>> LoadAsync(std::string assetBundleId) override {
        Requests.push_back(Request{std::move(assetBundleId), {}});
        return Requests.back().Source.GetTask();
    }

    std::size_t Pending() const {
        std::size_t pending = 0;
        for (const auto& request : Requests) {
            pending += request.Source.GetTask().IsCompleted() ? 0 : 1;
        }
        return pending;
    }

    std::deque<Request> Requests;
};

/// The player's one team, kept here; SetCombatants answers with what it was sent unless told to fail.
class KeptTeamClient final : public PlayerTeamClient {
public:
    explicit KeptTeamClient(PlayerTeam team) : PlayerTeamClient(nullptr), Team(std::move(team)) {}

    std::vector<PlayerTeam> Get() override { return {Team}; }
    Commons::ItemPtr<PlayerTeam> Get(const Commons::Guid& /*id*/) const override {
        return std::make_shared<const PlayerTeam>(Team);
    }
    Commons::ItemList<PlayerCombatant> GetCombatants(const Commons::Guid& /*id*/) const override { return {}; }
    std::optional<PlayerTeam> SetCombatants(const Commons::Guid& /*teamId*/,
                                            const std::vector<Commons::Guid>& combatantIds) override {
        Sent.push_back(combatantIds);
        if (Refuse) {
            throw Commons::ApplicationException("The team could not be saved.");
        }
        Team.CombatantIds = combatantIds;
        return Team;
    }

    PlayerTeam Team;
    std::vector<std::vector<Commons::Guid>> Sent;
    bool Refuse = false;
};

class HeroesFixture : public LevelSelectFixture {
protected:
    void SetUp() override {
        LevelSelectFixture::SetUp();
        Icons = std::make_shared<HeldIconLoader>();
        Commons::ServiceLocator<ICharacterIconLoader>::SetService(Icons);
    }

    void TearDown() override {
        Commons::ServiceLocator<ICharacterIconLoader>::SetService(nullptr);
        Icons.reset();
        LevelSelectFixture::TearDown();
    }

    /// The team store of the test in place of the offline one, holding these heroes in this order.
    KeptTeamClient& KeepTeam(const CharacterModelList& heroes) {
        PlayerTeam team = Teams->GetAll().front()->Team();
        team.CombatantIds.clear();
        for (const auto& hero : heroes) {
            team.CombatantIds.push_back(hero->PlayerCombatant()->Id);
        }
        TeamClient = std::make_shared<KeptTeamClient>(team);
        Teams = std::make_shared<TeamService>(TeamClient, Heroes);
        Commons::ServiceLocator<TeamService>::SetService(Teams);
        Await(Teams->CacheAllAsync());
        return *TeamClient;
    }

    /// The offline hero of that number (1 to 4), in collection order.
    CharacterModelPointer Hero(int number) const {
        return Heroes->GetHeroes().at(static_cast<std::size_t>(number - 1));
    }

    /// Takes the hero's combatant away and gives the wallet this many of its tokens.
    void Lock(const CharacterModelPointer& hero, std::int64_t tokens) {
        hero->SetPlayerCombatant(nullptr);
        SetTokens(hero, tokens);
    }

    void SetTokens(const CharacterModelPointer& hero, std::int64_t tokens) {
        PlayerResource balance;
        balance.ResourceId = hero->Blueprint()->HeroAttributes->TokenResourceId;
        balance.Amount = tokens;
        Wallet->UpdateWithResults({balance}, AnalyticsEventSource::HeroUnlocking);
    }

    /// Finishes every portrait on its way.
    void FinishPortraits() {
        for (auto& request : Icons->Requests) {
            request.Source.TrySetResult(request.Picture);
        }
        Driver->Step();
    }

    std::shared_ptr<HeldIconLoader> Icons;
    std::shared_ptr<KeptTeamClient> TeamClient;
};

}  // namespace Zentor::Tidereach::Game::Testing
