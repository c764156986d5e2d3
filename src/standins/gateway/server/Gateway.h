// The development gateway: the backend's protocol on loopback, answered by the domain's rules over one SQLite file.
// The game can host it in-process (debug routes off); the program tidereach-gateway serves it on its own.
#pragma once

#include "standins/gateway/store/StoreRecovery.h"

#include <cstddef>
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace Zentor::Tidereach::Gateway {

struct GatewayOptions {
    /// Folder of the store; created when missing.
    std::string DataDirectory;
    /// Folder of the packed blueprints; none means the build's content/blueprints beside the program.
    std::optional<std::string> BlueprintDirectory;
    /// The routes that delete a player or set balances at will.
    bool DebugRoutes = false;
    /// Every battle starts from this seed instead of a secure random one: for benchmarks and tests that must play
    /// one battle the same way each time.
    std::optional<std::int32_t> BattleSeed;
    /// Larger request bodies are refused before they are read.
    std::size_t MaxBodyBytes = std::size_t{1} << 20;
};

struct GatewayRequest {
    std::string Method;
    /// As sent, with or without the leading "/": percent-encoded, each segment decoded after the split.
    std::string Path;
    std::string Body;
    /// Names decoded, values still percent-encoded: a list value is split at "," before its items are decoded.
    std::multimap<std::string, std::string> Query;
    /// The Authorization header, empty when absent.
    std::string Authorization;
};

struct GatewayReply {
    int Status = 200;
    /// JSON: the reply record, or an error record for any status from 400.
    std::string Body;
};

class Gateway {
public:
    /// The store's file in the data folder.
    static constexpr const char* StoreFileName = "gateway.sqlite";

    /// Opens the store, moving a damaged one aside for its last good copy (see Recovery), and keeps a fresh copy.
    explicit Gateway(GatewayOptions options);
    ~Gateway();
    Gateway(const Gateway&) = delete;
    Gateway& operator=(const Gateway&) = delete;

    /// What opening the store had to mend, for the one who started the gateway to pass on.
    const StoreRecovery& Recovery() const;

    /// The device identifiers that the stored accounts were made for, oldest first: what a game that lost its own
    /// copy of the identifier can find its account by.
    std::vector<std::string> StoredDeviceIds();

    /// Answers one request as one transaction of the store: all of its changes, or none.
    GatewayReply Handle(const GatewayRequest& request);

    /// Listens on 127.0.0.1 (port 0 picks a free one) on a thread of its own, and returns the port.
    int Listen(int port);
    /// Blocks until Stop.
    void Wait();
    void Stop();

private:
    struct Impl;
    std::unique_ptr<Impl> _impl;
};

}  // namespace Zentor::Tidereach::Gateway
