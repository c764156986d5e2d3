/*
 * Signs a device account in and, on its first sign-in, builds the player behind it. The loader
 * turns the account text into the profile id, then either refreshes the session of the stored
 * profile or hands over to the profile factory. That factory stores the profile, the starting
 * balances and the team in this order, and commits its two transactions only after all three have
 * succeeded. The cap resolver stands apart from sign-in and reads the player's level to size a
 * balance's cap.
 */
#include "domain/profiles/PlayerProfileFactory.h"

#include "foundation/errors/Exceptions.h"
#include "foundation/text/StringExtensions.h"
#include "foundation/time/Clock.h"

namespace Zentor::Tidereach {

namespace PlayerProfileFactoryFile {

// Collects bits in buffer and emits one character for every six. Older bits may shift out at the
// top, because at most the lowest 12 are still needed. Sixteen bytes are 128 bits: 21 characters,
// a 22nd for the two bits left over, and two '=' to reach 24. The bytes 33 22 11 (hex) become
// MyIR.
std::string Base64(const Commons::Guid::Bytes& bytes) {
    static constexpr std::string_view Alphabet = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
    std::string text;
    std::uint32_t buffer = 0;
    int bits = 0;
    for (std::uint8_t byte : bytes) {
        buffer = (buffer << 8U) | byte;
        bits += 8;
        while (bits >= 6) {
            bits -= 6;
            text += Alphabet[(buffer >> static_cast<unsigned>(bits)) & 0x3FU];
        }
    }
    if (bits > 0) {
        text += Alphabet[(buffer << static_cast<unsigned>(6 - bits)) & 0x3FU];
    }
    while (text.size() % 4 != 0) {
        text += '=';
    }
    return text;
}

}  // namespace PlayerProfileFactoryFile

PlayerNameBuilder::PlayerNameBuilder()
    : _random(static_cast<std::mt19937::result_type>(Commons::Clock::Current().UtcTicks())) {}

// Each call advances the generator, so a second call for the same id may give another name with
// the same suffix.
std::string PlayerNameBuilder::Build(const Commons::Guid& profileId) {
    // 2^32 is a multiple of 16, so every name is equally likely.
    const std::string_view name = DefaultNames[_random() % DefaultNames.size()];
    return std::string(name) + "#" + PlayerProfileFactoryFile::Base64(profileId.ToByteArray()).substr(0, 6);
}

std::int64_t ResourceCapResolverBase::GetCap(const Resource& resource, const Commons::Guid& playerId) const {
    // Tested before the lookup, so a resource without a base cap needs no profile. A base cap of
    // 100 at level 5 gives 105.
    if (resource.DefaultCap <= 0) {
        return 0;
    }
    auto player = GetPlayer(playerId);
    if (!player) {
        throw Commons::ArgumentNullException("player", "No profile for player " + playerId.ToString() + ".");
    }
    return resource.DefaultCap + player->Level;
}

const Commons::Guid& DefaultPlayerResourcesFactory::TransactionTypeId() {
    static const Commons::Guid id = Commons::Guid::Parse("0eb182cf-f8ce-4601-a616-1d26baf5a773");
    return id;
}

std::vector<Transaction> DefaultPlayerResourcesFactory::CreateTransactions(const Commons::Guid& playerId) const {
    std::vector<Transaction> transactions;
    for (const auto& entry : _configHandler.Get<PlayerResourceConfig>().DefaultResources) {
        Transaction deposit;
        deposit.PlayerId = playerId;
        deposit.ResourceId = entry.ResourceId;
        deposit.Amount = entry.Amount;
        deposit.TransactionItemId = std::string(TransactionItemId);
        deposit.TransactionTypeId = TransactionTypeId();
        deposit.Type = TransactionType::Deposit;
        transactions.push_back(std::move(deposit));
    }
    return transactions;
}

std::vector<Transaction> DefaultPlayerResourcesFactory::Create(const Commons::Guid& playerId) {
    return _transactions.ExecuteRange(CreateTransactions(playerId));
}

Commons::ItemPtr<PlayerProfile> PlayerProfileFactory::Create(const Commons::Guid& profileId,
                                                             const std::string& lanternId, const std::string& deviceId,
                                                             const std::string& sessionId) {
    PlayerProfile profile;
    profile.Id = profileId;
    profile.Level = 1;
    profile.LanternId = lanternId;
    profile.LanternSessionId = sessionId;
    profile.DeviceId = deviceId;
    profile.Name = _names.Build(profileId);

    auto profileTransaction = _profiles.BeginTransaction();
    auto stored = _profiles.Create(profile);
    auto balanceTransaction = _transactions.BeginTransaction();
    // Balances and team take the id of the stored record, not profileId, so they refer to the id
    // the repository settled on.
    _resources.Create(stored->Id);
    // The team comes last: it is the one part that no open transaction undoes.
    _teams.Create(stored->Id);
    profileTransaction->Commit();
    balanceTransaction->Commit();
    return stored;
}

Commons::ItemPtr<PlayerProfile> PlayerProfileLoader::Load(const std::string& deviceAccountId,
                                                          const std::string& playerId, const std::string& sessionId) {
    const Commons::Guid id = Commons::AsGuid(deviceAccountId);
    if (id.IsEmpty()) {
        // An empty text, or the all-zero Guid written out, names no profile: the repository would give each new
        // profile an id of its own, and every sign-in would make yet another player.
        throw Commons::ArgumentException("deviceAccountId cannot be empty.", "deviceAccountId");
    }
    auto existing = _profiles.Get(id);
    if (!existing) {
        return _factory.Create(id, playerId, deviceAccountId, sessionId);
    }
    // Only the session changes, on a copy that is then written back. playerId matters on creation
    // alone.
    PlayerProfile profile = *existing;
    profile.LanternSessionId = sessionId;
    return _profiles.Update(profile);
}

}  // namespace Zentor::Tidereach
