// A gateway process killed in the middle of its work: after every kill the store holds each request whole or not at
// all, so no pull is paid without its reward, and the balances are exactly what the transaction log says.
#include "standins/gateway/GatewayWorld.h"
#include "standins/gateway/store/Database.h"

#include "domain/resources/PlayerResource.h"
#include "domain/resources/Transaction.h"
#include "foundation/json/Json.h"

#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <map>
#include <random>
#include <thread>

namespace Zentor::Tidereach::Gateway::Testing {
namespace CrashTest {

/// A gateway in a child process; its port comes back through a pipe.
pid_t StartChild(const GatewayOptions& options, int& port) {
    int channel[2];
    if (pipe(channel) != 0) {
        throw std::runtime_error("no pipe");
    }
    pid_t child = fork();
    if (child == 0) {
        close(channel[0]);
        try {
            Gateway gateway(options);
            int bound = gateway.Listen(0);
            if (write(channel[1], &bound, sizeof(bound)) == sizeof(bound)) {
                gateway.Wait();
            }
        } catch (...) {
        }
        _exit(0);
    }
    close(channel[1]);
    port = 0;
    if (read(channel[0], &port, sizeof(port)) != sizeof(port)) {
        port = 0;
    }
    close(channel[0]);
    return child;
}

template <typename T>
std::vector<T> StoredOf(Database& store, const std::string& kind) {
    std::vector<T> items;
    auto statement = store.Prepare("SELECT body FROM records WHERE kind = ?1 ORDER BY seq");
    statement.Bind(1, kind);
    while (statement.Step()) {
        items.push_back(Commons::Json::Deserialize<T>(statement.Text(0)));
    }
    return items;
}

TEST(GatewayCrashTest, KilledAtRandomMomentsItNeverKeepsHalfARequest) {
    GatewayWorld world;
    const auto seed = std::random_device()();
    SCOPED_TRACE("seed " + std::to_string(seed));
    std::mt19937 random(seed);
    int delivered = 0;
    for (int round = 0; round < 8; ++round) {
        int port = 0;
        pid_t child = StartChild(world.Options(false), port);
        ASSERT_GT(port, 0);
        Player player(port, "device-crash");
        std::atomic<int> answered = 0;
        std::atomic<int> paid = 0;
        std::thread puller([&] {
            for (int status = 200; status != 0; ++answered) {
                status = player.Get("gachas/g1/purchase").Status;
                paid += status == 200 ? 1 : 0;
            }
        });
        // Kill while a pull is on its way, after a random number of answers.
        const int after = std::uniform_int_distribution<int>(0, 2)(random);
        while (answered.load() < after) {
            std::this_thread::yield();
        }
        kill(child, SIGKILL);
        waitpid(child, nullptr, 0);
        puller.join();
        delivered += paid.load();
    }

    Database store(world.DataFolder() + "/gateway.sqlite");
    std::map<std::string, std::int64_t> fromLog;
    for (const auto& transaction : StoredOf<Transaction>(store, "Transaction")) {
        fromLog[transaction.ResourceId] += transaction.IsDepositOrRollback() ? transaction.Amount : -transaction.Amount;
    }
    std::map<std::string, std::int64_t> balances;
    for (const auto& balance : StoredOf<PlayerResource>(store, "PlayerResource")) {
        balances[balance.ResourceId] = balance.Amount;
    }
    EXPECT_EQ(balances, fromLog);
    EXPECT_GE(balances["currency_hard"], 0);
    EXPECT_EQ(balances["token_b"], 100 - balances["currency_hard"]) << "every pull paid is a pull delivered";
    EXPECT_GE(balances["token_b"], 10 * delivered) << "every pull answered was kept";
}

}  // namespace CrashTest
}  // namespace Zentor::Tidereach::Gateway::Testing
