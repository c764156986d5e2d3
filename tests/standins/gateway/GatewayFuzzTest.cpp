// A short, fixed run of the request-body fuzz target: junk bodies and near misses of real ones on every route that
// reads a body, each of which must get a client error or a success, never a failure of the gateway.
#include "standins/gateway/GatewayFuzz.h"

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

namespace Zentor::Tidereach::Gateway::Testing {
namespace GatewayFuzzTest {

int Send(std::uint8_t route, const std::string& body) {
    std::vector<std::uint8_t> input{route};
    input.insert(input.end(), body.begin(), body.end());
    return FuzzGatewayBody(input.data(), input.size());
}

TEST(GatewayFuzzTest, JunkBodiesOnEveryRouteGetAnAnswer) {
    const std::vector<std::string> bodies = {
        "",
        "null",
        "{}",
        "[]",
        "\"\"",
        "1e999",
        "-0",
        R"({"DeviceAccountId":null})",
        R"({"DungeonId":{"a":[]},"PlayerTeamId":7})",
        R"({"DungeonId":"d","PlayerTeamId":"00000000-0000-0000-0000-000000000001","Seed":99999999999})",
        R"({"Actions":[{"AbilityId":"x"}],"Signature":""})",
        R"({"Actions":[{"AbilityId":"00000000-0000-0000-0000-000000000001","SelectedCombatantIds":[1]}]})",
        R"(["00000000-0000-0000-0000-000000000001","00000000-0000-0000-0000-000000000001"])",
        R"({"ResourceId":"x","Amount":-9223372036854775808})",
        R"({"Id":"00000000-0000-0000-0000-000000000009","ResourceId":"x","Amount":1})",
        R"(["d1","d1",""])",
        std::string(10000, '['),
        "0001-01-01 00:00:00Z",
        "9999-12-31 23:59:60Z",
        ",,,",
        std::string("\0\xff\xfe", 3),
    };
    for (std::uint8_t route = 0; route < 18; ++route) {
        for (const auto& body : bodies) {
            int status = Send(route, body);
            EXPECT_TRUE(status == 200 || (status >= 400 && status < 500)) << int(route) << " " << body;
        }
    }
    std::mt19937 random(7);
    for (int round = 0; round < 300; ++round) {
        std::string body(random() % 64, '\0');
        for (auto& character : body) {
            character = static_cast<char>("{}[]\",:0123456789-aeflnrstu \\"[random() % 29]);
        }
        Send(static_cast<std::uint8_t>(random()), body);
    }
}

}  // namespace GatewayFuzzTest
}  // namespace Zentor::Tidereach::Gateway::Testing
