/*
 * Turns one fuzz input into one signed-in request on an in-process gateway and aborts on an answer
 * below 200 or from 500 up. The first byte picks a row of the route table; the remaining bytes
 * become the body, or a query value for the GET row. The gateway is built on the first call and
 * kept for later ones, so what one input stores is still there for the next.
 */
#include "standins/gateway/GatewayFuzz.h"

#include "foundation/json/Json.h"
#include "standins/gateway/server/Gateway.h"

#include <array>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <random>
#include <string>

namespace Zentor::Tidereach::Gateway::Testing {

namespace GatewayFuzzDetail {
struct BodyRoute {
    const char* Method;
    const char* Path;
};

constexpr std::array<BodyRoute, 9> BodyRoutes = {{
    {"POST", "auth"},
    {"POST", "combat/start"},
    {"POST", "combat/resolve"},
    {"POST", "player/teams/00000000-0000-0000-0000-000000000001/combatants"},
    {"POST", "player/profile/name"},
    {"POST", "debug/player/resource"},
    {"PUT", "debug/player/resource"},
    {"POST", "debug/dungeon/play"},
    {"GET", "characters"},
}};

/// One gateway for the whole run, over an empty store in a folder of its own.
struct FuzzHost {
    FuzzHost() {
        std::random_device device;
        Folder = std::filesystem::temp_directory_path() / ("tidereach-gateway-fuzz-" + std::to_string(device()));
        GatewayOptions options;
        options.DataDirectory = (Folder / "data").string();
        options.BlueprintDirectory = (Folder / "blueprints").string();
        options.DebugRoutes = true;
        Host = std::make_unique<Gateway>(options);
        auto signedIn = Host->Handle(GatewayRequest{"POST", "auth", R"({"DeviceAccountId":"fuzz"})", {}, {}});
        Bearer = "Bearer " + std::string(Commons::Json::Parse(signedIn.Body).at("Bearer").as_string());
    }
    ~FuzzHost() {
        // The gateway is destroyed before the folder it works in is removed. A failed removal is
        // ignored, since a destructor must not throw.
        Host.reset();
        std::error_code ignored;
        std::filesystem::remove_all(Folder, ignored);
    }
    FuzzHost(const FuzzHost&) = delete;
    FuzzHost& operator=(const FuzzHost&) = delete;

    std::filesystem::path Folder;
    std::unique_ptr<Gateway> Host;
    std::string Bearer;
};
}  // namespace GatewayFuzzDetail

int FuzzGatewayBody(const std::uint8_t* data, std::size_t size) {
    using namespace GatewayFuzzDetail;
    static FuzzHost host;
    if (size == 0) {
        return 0;
    }
    // The remainder keeps the index in range: byte 12 gives 12 % 9 = 3, the combatants of a team.
    const auto& route = BodyRoutes[data[0] % BodyRoutes.size()];
    std::string body(reinterpret_cast<const char*>(data + 1), size - 1);
    GatewayRequest request{route.Method, route.Path, body, {}, host.Bearer};
    if (std::string(route.Method) == "GET") {
        // Two bytes that both reach the GET row differ in parity: 8 fills ids, 17 fills
        // createdAfter.
        request.Query.emplace(data[0] % 2 == 0 ? "ids" : "createdAfter", body);
        request.Body.clear();
    }
    auto reply = host.Host->Handle(request);
    if (reply.Status >= 500 || reply.Status < 200) {
        std::fprintf(stderr, "%s %s answered %d: %s\n", route.Method, route.Path, reply.Status, reply.Body.c_str());
        std::abort();
    }
    return reply.Status;
}

}  // namespace Zentor::Tidereach::Gateway::Testing
