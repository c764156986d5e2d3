// How long one request to the gateway takes over loopback: a read of the balances and a paid gacha pull (two
// transactions and a claim-free roll), with an empty store and with 100,000 transactions of other players stored.
#include "domain/resources/PlayerResource.h"
#include "foundation/json/Json.h"
#include "standins/gateway/rules/Blueprints.h"
#include "standins/gateway/server/Gateway.h"
#include "standins/gateway/store/Database.h"

#include <benchmark/benchmark.h>
#include <httplib.h>

#include <filesystem>
#include <random>

namespace Zentor::Tidereach::Gateway {
namespace GatewayBench {

/// A scratch folder with one gacha's worth of design data: a pull costs 1 hard currency and gives 1 token.
class BenchWorld {
public:
    // Writes the design data through the repositories of Blueprints, which is a local and so is
    // gone before a gateway is given the same folder. The ids tie the records together: the gacha
    // names the table, the table's leaf names a resource, and the cost names the other.
    BenchWorld() {
        std::random_device device;
        Root = std::filesystem::temp_directory_path() / ("tidereach-gateway-bench-" + std::to_string(device()));
        std::filesystem::create_directories(Root / "blueprints");
        Blueprints design((Root / "blueprints").string());
        for (const auto* id : {"currency_hard", "token"}) {
            Resource resource;
            resource.Id = id;
            design.Resources->Create(resource);
        }
        LootTableItem leaf;
        leaf.Id = Commons::Guid::Parse("00000000-0000-0000-0000-000000000001");
        leaf.ResourceId = "token";
        leaf.DropValue = 1;
        // Equal bounds on a single leaf keep the amount the same, so one pull does the same work
        // as the next.
        leaf.MinAmount = leaf.MaxAmount = 1;
        LootTable table;
        table.Id = "pull";
        table.Items = {leaf};
        design.LootTables->Create(table);
        Gacha gacha;
        gacha.Id = "g";
        gacha.LootTableId = "pull";
        gacha.Cost = RollCost{"currency_hard", 1};
        design.Gachas->Create(gacha);
        PlayerResourceConfig resources;
        PlayerResource hard;
        hard.ResourceId = "currency_hard";
        // At a cost of 1 a pull, this balance covers a billion pulls, so a long run does not turn
        // into refusals for want of currency.
        hard.Amount = 1'000'000'000;
        resources.DefaultResources = {hard};
        Commons::ConfigItem config;
        config.Id = std::string(PlayerResourceConfig::ConfigKey);
        config.Value = Commons::Json::ToValue(resources);
        design.Configs->Create(config);
    }
    ~BenchWorld() {
        // A folder that cannot be removed is left behind quietly; a throw from the destructor
        // would end the program.
        std::error_code ignored;
        std::filesystem::remove_all(Root, ignored);
    }
    // Two copies would share one Root, and the first to be destroyed would delete it under the
    // other.
    BenchWorld(const BenchWorld&) = delete;
    BenchWorld& operator=(const BenchWorld&) = delete;

    /// Stores that many transactions of other players, as a long-running server would have.
    void FillLog(int count) const {
        // The constructor makes only the blueprints folder. With a count of 0 the store is still
        // opened, but no rows are written.
        std::filesystem::create_directories(Root / "data");
        Database store((Root / "data" / "gateway.sqlite").string());
        // One transaction around the whole loop spares a commit for each row, which would make
        // 100,000 inserts very slow.
        store.RunInTransaction([&] {
            for (int index = 0; index < count; ++index) {
                Transaction transaction;
                // The index fills the last group, padded to 12 digits: 42 gives
                // 00000000-0000-0000-0001-000000000042. The 0001 and 0002 groups keep transaction
                // ids and player ids apart.
                transaction.Id = Commons::Guid::Parse(fmt::format("00000000-0000-0000-0001-{:012d}", index));
                transaction.PlayerId =
                    Commons::Guid::Parse(fmt::format("00000000-0000-0000-0002-{:012d}", index % 1000));
                transaction.ResourceId = "currency_hard";
                transaction.Amount = 1;
                // The id and the player are stored in their own columns as well as inside the JSON
                // body.
                store.Prepare("INSERT INTO records(kind, id, player, body) VALUES('Transaction', ?1, ?2, ?3)")
                    .Bind(1, transaction.Id.ToString())
                    .Bind(2, transaction.PlayerId.ToString())
                    .Bind(3, Commons::Json::Serialize(transaction))
                    .Run();
            }
        });
    }

    GatewayOptions Options() const {
        GatewayOptions options;
        options.DataDirectory = (Root / "data").string();
        options.BlueprintDirectory = (Root / "blueprints").string();
        return options;
    }

    std::filesystem::path Root;
};

void RunRequests(benchmark::State& state, const std::string& path) {
    // The order matters: the log is filled and its store closed before the gateway starts on the
    // same folder, and the world, declared first, is destroyed after the gateway and the client.
    BenchWorld world;
    world.FillLog(static_cast<int>(state.range(0)));
    Gateway gateway(world.Options());
    // The client connects to whatever port Listen returns, so no fixed port has to be free.
    httplib::Client client("127.0.0.1", gateway.Listen(0));
    // Without this, small packets may wait for an acknowledgement, and that delay would be timed
    // as if it were the gateway's work.
    client.set_tcp_nodelay(true);
    // Reusing the connection keeps the cost of a new TCP handshake out of each request.
    client.set_keep_alive(true);
    auto signedIn = client.Post("/auth", R"({"DeviceAccountId":"bench"})", "application/json");
    // auto copies the string, so it outlives the parsed document, which is a temporary. Signing in
    // happens once, outside the timed loop.
    auto bearer = Commons::Json::Parse(signedIn->body).at("Bearer").as_string();
    httplib::Headers headers{{"Authorization", "Bearer " + std::string(bearer)}};
    std::int64_t failures = 0;
    for (auto _ : state) {
        auto reply = client.Get(path, headers);
        // A request with no reply is tested first, because it has no status to read. Failures are
        // counted and the loop goes on, so a figure with a counter above 0 includes failed
        // requests.
        failures += (!reply || reply->status != 200) ? 1 : 0;
    }
    state.counters["failures"] = static_cast<double>(failures);
}

void BM_GatewayReadBalances(benchmark::State& state) {
    RunRequests(state, "/player/resources");
}
// Real time is used because the benchmark thread mostly waits for the reply, and its own CPU time
// would leave that wait out. The five repetitions also give a mean, a median and a deviation.
BENCHMARK(BM_GatewayReadBalances)->Arg(0)->Arg(100'000)->Unit(benchmark::kMillisecond)->UseRealTime()->Repetitions(5);

void BM_GatewayPaidPull(benchmark::State& state) {
    // Each pull adds transactions to the store, so the log grows during the run beyond the number
    // it was filled with.
    RunRequests(state, "/gachas/g/purchase");
}
BENCHMARK(BM_GatewayPaidPull)->Arg(0)->Arg(100'000)->Unit(benchmark::kMillisecond)->UseRealTime()->Repetitions(5);

/// The same pull without the network, to tell the store's share from the transport's.
void BM_GatewayPaidPullInProcess(benchmark::State& state) {
    BenchWorld world;
    world.FillLog(static_cast<int>(state.range(0)));
    Gateway gateway(world.Options());
    // Handle takes the path without the leading slash that the HTTP client sends.
    auto signedIn = gateway.Handle(GatewayRequest{"POST", "auth", R"({"DeviceAccountId":"bench"})", {}, {}});
    auto bearer = Commons::Json::Parse(signedIn.Body).at("Bearer").as_string();
    GatewayRequest pull{"GET", "gachas/g/purchase", {}, {}, "Bearer " + std::string(bearer)};
    std::int64_t failures = 0;
    for (auto _ : state) {
        failures += gateway.Handle(pull).Status != 200 ? 1 : 0;
    }
    state.counters["failures"] = static_cast<double>(failures);
}
// Runs with the empty store only, so its figure belongs beside the 0 case of BM_GatewayPaidPull.
BENCHMARK(BM_GatewayPaidPullInProcess)->Arg(0)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace GatewayBench
}  // namespace Zentor::Tidereach::Gateway
