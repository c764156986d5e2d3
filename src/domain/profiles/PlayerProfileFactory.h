// Signing in, making a new player with a first team and starting balances, and the default display name.
#pragma once

#include "domain/combatants/PlayerTeamHandler.h"
#include "domain/profiles/ProfileRepositories.h"
#include "domain/resources/ResourceRepositories.h"
#include "foundation/data/configuration/ConfigHandler.h"

#include <array>
#include <random>
#include <string>
#include <string_view>
#include <vector>

namespace Zentor::Tidereach {

class PlayerNameBuilder {
public:
    /// What a name that a player chooses must look like.
    static constexpr std::string_view NameValidationPattern = "[A-Za-z0-9 ]{3,30}";
    static constexpr std::array<std::string_view, 16> DefaultNames = {
        "Odin",  "Balder", "Bragi", "Freyr", "Forseti", "Heimdallr", "Hod",  "Thor",
        "Njord", "Loki",   "Tyr",   "Freya", "Frigga",  "Sif",       "Idun", "Sigyn",
    };

    /// Seeded from the clock: names need not be reproducible.
    PlayerNameBuilder();

    /// One of the default names, "#" and the first six Base64 characters of the profile id's bytes, e.g. Thor#MyIRAF.
    std::string Build(const Commons::Guid& profileId);

private:
    std::mt19937 _random;
};

/// Cap of a recharging balance: the resource's base cap plus the player's level; 0 (uncapped) without a base cap.
class ResourceCapResolverBase : public IResourceCapResolver {
public:
    std::int64_t GetCap(const Resource& resource, const Commons::Guid& playerId) const override;

protected:
    /// The player's profile, or null when there is none.
    virtual Commons::ItemPtr<PlayerProfile> GetPlayer(const Commons::Guid& playerId) const = 0;
};

class ResourceCapResolver final : public ResourceCapResolverBase {
public:
    explicit ResourceCapResolver(const IPlayerProfileRepository& profiles) : _profiles(profiles) {}

protected:
    Commons::ItemPtr<PlayerProfile> GetPlayer(const Commons::Guid& playerId) const override {
        return _profiles.Get(playerId);
    }

private:
    const IPlayerProfileRepository& _profiles;
};

class DefaultPlayerResourcesFactory {
public:
    static constexpr std::string_view TransactionItemId = "InitialTransaction";
    static const Commons::Guid& TransactionTypeId();

    DefaultPlayerResourcesFactory(ITransactionRepository& transactions,
                                  const Commons::ReadOnlyConfigHandler& configHandler)
        : _transactions(transactions), _configHandler(configHandler) {}

    /// Deposits the configured starting balances as one batch and returns what the store executed.
    std::vector<Transaction> Create(const Commons::Guid& playerId);
    std::vector<Transaction> CreateTransactions(const Commons::Guid& playerId) const;

private:
    ITransactionRepository& _transactions;
    const Commons::ReadOnlyConfigHandler& _configHandler;
};

class PlayerProfileFactory {
public:
    PlayerProfileFactory(IPlayerProfileRepository& profiles, DefaultPlayerTeamFactory& teams,
                         DefaultPlayerResourcesFactory& resources, ITransactionRepository& transactions)
        : _profiles(profiles), _teams(teams), _resources(resources), _transactions(transactions) {}

    /// Stores a level-1 profile with its first team and starting balances, all or nothing: a player whose team or
    /// balances could not be made is not stored, so that the next sign-in tries again.
    Commons::ItemPtr<PlayerProfile> Create(const Commons::Guid& profileId, const std::string& lanternId,
                                           const std::string& deviceId, const std::string& sessionId);

private:
    IPlayerProfileRepository& _profiles;
    DefaultPlayerTeamFactory& _teams;
    DefaultPlayerResourcesFactory& _resources;
    ITransactionRepository& _transactions;
    PlayerNameBuilder _names;
};

class PlayerProfileLoader {
public:
    PlayerProfileLoader(IPlayerProfileRepository& profiles, PlayerProfileFactory& factory)
        : _profiles(profiles), _factory(factory) {}

    /// The device account's profile with the new session, made on the first sign-in. A device account id that is not
    /// a Guid names the profile by a stable hash of its text; an empty one, or the all-zero Guid, is refused.
    Commons::ItemPtr<PlayerProfile> Load(const std::string& deviceAccountId, const std::string& playerId,
                                         const std::string& sessionId);

private:
    IPlayerProfileRepository& _profiles;
    PlayerProfileFactory& _factory;
};

}  // namespace Zentor::Tidereach
