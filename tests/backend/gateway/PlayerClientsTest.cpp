/*
 * Checks the gateway clients at the HTTP level: which request each operation sends, and how
 * replies and failures come back to the caller. Backend answers all requests with one prepared
 * status and body, and its server remembers the last request, so a test makes a call and then
 * inspects what arrived. Most tests need no realistic reply and use 204 or an empty object. Broken
 * connections and slow replies use separate servers.
 */
#include "backend/gateway/ApiGatewayClient.h"

#include <gtest/gtest.h>

#include <atomic>
#include <functional>
#include <mutex>
#include <typeinfo>

#include "backend/authentication/AppEnvFactory.h"
#include "backend/http/LoopbackServer.h"
#include "foundation/errors/Exceptions.h"
#include "foundation/text/StringExtensions.h"

namespace Zentor::Tidereach {
namespace PlayerClientsTestFile {

using Commons::Testing::LoopbackServer;

/// Answers every request with status and body, counting the requests.
struct Backend {
    // Atomic because the server's handler raises it while the test's thread reads it.
    std::atomic<int> Requests = 0;
    std::unique_ptr<LoopbackServer> Server;

    Backend() {
        // Created in the body because the handler uses the mutex, status and body, which are
        // declared further down.
        Server = std::make_unique<LoopbackServer>([this](const httplib::Request&, httplib::Response& response) {
            ++Requests;
            std::scoped_lock lock(_mutex);
            response.status = _status;
            // With an empty body no content type is set either, so the reply is a bare status.
            if (!_body.empty()) {
                response.set_content(_body, "application/json");
            }
        });
    }
    /// What the following requests are answered with.
    void Answer(int status, std::string body) {
        // Both values change under the handler's lock, so no request is answered with the status
        // of one call and the body of another.
        std::scoped_lock lock(_mutex);
        _status = status;
        _body = std::move(body);
    }
    // All paths are relative to /api/, which is why the expected paths in the tests start with it.
    HttpClientPointer Client(double timeoutSeconds = 10) const {
        Commons::HttpClientSettings settings;
        settings.BaseAddress = Server->BaseAddress("/api/");
        settings.Timeout = Commons::TimeSpan::FromSeconds(timeoutSeconds);
        return std::make_shared<Commons::JsonClient>(settings);
    }

private:
    std::mutex _mutex;
    int _status = 200;
    std::string _body = "{}";
};

// Gives a fixed device and a counting installation id, so a test can tell from a sign-in body
// which Create call produced it. The first id is "1", since the counter is raised before use.
class FixedAppEnv final : public IAppEnvFactory {
public:
    AppEnv Create() override {
        AppEnv environment;
        environment.DeviceAccountId = "device-1";
        environment.InstallationId = std::to_string(++Made);
        return environment;
    }
    int Made = 0;
};

Commons::Guid Id(const char* text) {
    return Commons::AsGuid(text);
}

}  // namespace PlayerClientsTestFile

using namespace PlayerClientsTestFile;

// Runs a table of calls and compares each request exactly. A change to a path, a verb or the
// serialized member order therefore fails here.
TEST(PlayerClientsTest, EveryOperationSendsItsVerbPathAndBody) {
    Backend backend;
    backend.Answer(204, "");  // every typed operation then answers "nothing", whatever record it expects
    auto http = backend.Client();
    ApiGatewayClient gateway(std::make_shared<FixedAppEnv>(), http, "/nonexistent-folder");
    EXPECT_EQ(backend.Requests, 0) << "building the client sends nothing";
    auto hero = Id("hero");
    auto ability = Id("ability");
    auto team = Id("team");
    // An empty Body means that the request must have neither a body nor a Content-Type header.
    struct Case {
        std::function<void()> Call;
        std::string Method;
        std::string Path;
        std::string Body;
    };
    // The calls capture the locals above by reference and run later in the loop. Purchase takes
    // the currency first, but the path names the bought resource first: ("currency_hard",
    // "currency_soft") becomes purchase/currency_soft/using/currency_hard. In the combat/start
    // case the unset seed is missing from the JSON, while the empty signature is still written.
    const std::vector<Case> cases = {
        {[&] { gateway.PlayerCombatantsClient->GetPlayerCombatants(); }, "GET", "player/combatants", ""},
        {[&] { gateway.PlayerCombatantsClient->LevelUp(hero); }, "GET",
         "player/combatants/" + hero.ToString() + "/levelup", ""},
        {[&] { gateway.PlayerCombatantsClient->StarUp(hero); }, "GET",
         "player/combatants/" + hero.ToString() + "/starup", ""},
        {[&] { gateway.PlayerCombatantsClient->Ascend(hero); }, "GET",
         "player/combatants/" + hero.ToString() + "/ascend", ""},
        {[&] { gateway.PlayerCombatantsClient->UpgradeAbility(hero, ability); }, "GET",
         "player/combatants/" + hero.ToString() + "/abilities/" + ability.ToString() + "/upgrade", ""},
        {[&] { gateway.PlayerCombatantsClient->Unlock(hero); }, "GET", "characters/" + hero.ToString() + "/unlock", ""},
        {[&] { gateway.PlayerProfileClient->GetPlayerProfile(); }, "GET", "player/profile", ""},
        {[&] { gateway.PlayerProfileClient->LevelUp(); }, "GET", "player/profile/levelup", ""},
        {[&] { gateway.PlayerProfileClient->SelectName("Tide Singer"); }, "POST", "player/profile/name",
         R"("Tide Singer")"},
        {[&] { gateway.PlayerResourcesClient->GetPlayerResourcesAsync().Get(); }, "GET", "player/resources", ""},
        {[&] { gateway.PlayerTeamClient->Get(); }, "GET", "player/teams", ""},
        {[&] { gateway.PlayerTeamClient->Get(team); }, "GET", "player/teams/" + team.ToString(), ""},
        {[&] { gateway.PlayerTeamClient->GetCombatants(team); }, "GET",
         "player/teams/" + team.ToString() + "/combatants", ""},
        {[&] { gateway.PlayerTeamClient->SetCombatants(team, {hero, ability}); }, "POST",
         "player/teams/" + team.ToString() + "/combatants",
         "[\"" + hero.ToString() + "\",\"" + ability.ToString() + "\"]"},
        {[&] { gateway.PlayerTeamClient->SetLeader(team, hero); }, "POST",
         "player/teams/" + team.ToString() + "/leader/" + hero.ToString(), ""},
        {[&] { gateway.PlayerMerchantClient->Get("coast_trader"); }, "GET", "player/merchant/coast_trader", ""},
        {[&] { gateway.PlayerMerchantClient->Purchase("coast_trader", hero); }, "GET",
         "player/merchant/coast_trader/purchase/" + hero.ToString(), ""},
        {[&] { gateway.PlayerMerchantClient->Refresh("coast_trader"); }, "GET", "player/merchant/coast_trader/refresh",
         ""},
        {[&] { gateway.DungeonClient->GetAllFinished(); }, "GET", "dungeons/finished", ""},
        {[&] { gateway.DungeonClient->Resolve("dungeon-1-2"); }, "POST", "dungeons/dungeon-1-2/resolve", ""},
        {[&] { gateway.GachaClient->Purchase("tide_gacha"); }, "GET", "gachas/tide_gacha/purchase", ""},
        {[&] { gateway.PurchaseClient->Purchase("currency_hard", "currency_soft"); }, "GET",
         "purchase/currency_soft/using/currency_hard", ""},
        {[&] { gateway.PurchaseClient->GetCurrentCount("currency_hard", "energy"); }, "GET",
         "purchase/energy/using/currency_hard/count", ""},
        {[&] { gateway.CombatClient->Start(CombatContext{"d1", team, std::nullopt, ""}); }, "POST", "combat/start",
         R"({"DungeonId":"d1","PlayerTeamId":")" + team.ToString() + R"(","Signature":""})"},
        {[&] { gateway.CombatClient->Resolve(CombatResult{{}, "signed"}); }, "POST", "combat/resolve",
         R"({"Actions":[],"Signature":"signed"})"},
    };
    for (const auto& testCase : cases) {
        testCase.Call();
        // Only the latest request is inspected, so this must be read straight after the call it
        // belongs to.
        auto seen = backend.Server->Last();
        EXPECT_EQ(seen.Method, testCase.Method) << testCase.Path;
        EXPECT_EQ(seen.Path, "/api/" + testCase.Path);
        EXPECT_EQ(seen.Body, testCase.Body) << testCase.Path;
        // Also covers the POST requests without a body, such as setting the leader, which must not
        // announce a content type.
        EXPECT_EQ(seen.HasHeader("Content-Type"), !testCase.Body.empty()) << testCase.Path;
    }
}

// Ids are placed in the path as single escaped segments, so characters with a meaning in URLs
// cannot add segments, a query or a fragment. The comparisons use the raw Target, since a decoded
// path would hide the escapes.
TEST(PlayerClientsTest, IdsFromDownloadedDataCannotChangeWhatARequestNames) {
    Backend backend;
    backend.Answer(204, "");
    auto http = backend.Client();
    // No repository is passed, because the calls made here name the merchant directly instead of
    // looking it up by resource.
    PlayerMerchantClient merchants(http, nullptr);
    GachaClient gachas(http);
    PurchaseClient purchases(http);
    DungeonClient dungeons(http);

    // Slashes, question mark, equals sign and hash are all escaped. The leading dots stay, but
    // they are harmless as part of a longer segment: "..%2Fdebug" is not a parent step.
    gachas.Purchase("../debug/player?x=1#y");
    EXPECT_EQ(backend.Server->Last().Target, "/api/gachas/..%2Fdebug%2Fplayer%3Fx%3D1%23y/purchase");
    purchases.Purchase("a b", "c/d");
    EXPECT_EQ(backend.Server->Last().Target, "/api/purchase/c%2Fd/using/a%20b");
    // The percent sign itself becomes %25, otherwise the server would try to read an escape
    // sequence after 100.
    merchants.Refresh("100%");
    EXPECT_EQ(backend.Server->Last().Target, "/api/player/merchant/100%25/refresh");

    int before = backend.Requests;
    // Escaping would leave these three ids unchanged, yet "." and ".." are path steps and an empty
    // id would drop the segment. They are therefore refused before anything is sent.
    EXPECT_THROW(dungeons.Resolve(".."), Commons::ArgumentException);
    EXPECT_THROW(gachas.Purchase("."), Commons::ArgumentException);
    EXPECT_THROW(merchants.Get(""), Commons::ArgumentException);
    EXPECT_EQ(backend.Requests, before) << "a refused id sends nothing";
}

// A resource is mapped to a merchant by its currency, and the match must be exactly one. Both no
// match and several matches raise the same exception.
TEST(PlayerClientsTest, TheMerchantOfAResourceMustBeTheOnlyOne) {
    class Merchants final : public Commons::IBlueprintClientRepository<Merchant, std::string> {
    public:
        Commons::ItemList<Merchant> List;
        Commons::ItemPtr<Merchant> Get(const std::string&) const override { return nullptr; }
        Commons::ItemList<Merchant> GetRange(const std::vector<std::string>&) const override { return {}; }
        Commons::ItemList<Merchant> GetByCriteria(const Commons::BlueprintCriteria&) const override { return {}; }
        // The only method that returns data, so the lookup has to go through the full list.
        Commons::ItemList<Merchant> GetAll() const override { return List; }
    };
    auto merchant = [](const char* id, const char* currency) {
        Merchant record;
        record.Id = id;
        record.CurrencyResourceId = currency;
        return std::make_shared<const Merchant>(record);
    };
    auto repository = std::make_shared<Merchants>();
    // Two merchants share currency_hard and one uses currency_soft, which covers the ambiguous
    // case and the unique one.
    repository->List = {merchant("coast", "currency_soft"), merchant("reef", "currency_hard"),
                        merchant("deep", "currency_hard")};
    Backend backend;
    backend.Answer(200, R"({"MerchantId":"coast","Items":[],"Level":3})");
    PlayerMerchantClient client(backend.Client(), repository);

    EXPECT_THROW(client.GetByResourceId("currency_hard"), Commons::InvalidOperationException);
    // Ids are compared with case, so this spelling finds no merchant at all.
    EXPECT_THROW(client.GetByResourceId("Currency_Soft"), Commons::InvalidOperationException);
    // Both lookups failed on the local list, before any request was made.
    EXPECT_EQ(backend.Requests, 0);
    auto stock = client.GetByResourceId("currency_soft");
    ASSERT_TRUE(stock);
    EXPECT_EQ(stock->Level, 3);
    // currency_soft leads to the merchant "coast", whose id then forms the path of the one
    // request.
    EXPECT_EQ(backend.Server->Last().Path, "/api/player/merchant/coast");
}

// Each status turns into an exception type that callers can catch separately. The bodies vary from
// a named exception to HTML and nothing, because the mapping must also work when the body is not
// usable JSON.
TEST(PlayerClientsTest, FailuresReachTheCallerAsTheirOwnKinds) {
    struct Case {
        int Status;
        std::string Body;
        std::function<bool(const std::exception&)> IsExpected;
    };
    // The parameter exists only to let the compiler deduce Kind, so a null pointer is enough and
    // is never dereferenced. The dynamic_cast also accepts types derived from Kind.
    auto is = []<class Kind>(Kind*) {
        return std::function<bool(const std::exception&)>(
            [](const std::exception& error) { return dynamic_cast<const Kind*>(&error) != nullptr; });
    };
    // For 400 the body selects the type: it names ArgumentNullException, and that is what must be
    // raised. The 404 and 500 cases have no JSON to offer, so the status alone decides.
    const std::vector<Case> cases = {
        {400, R"({"Exception":"ArgumentNullException","Parameter":"name","Status":"Bad Request"})",
         is(static_cast<Commons::ArgumentNullException*>(nullptr))},
        {401, R"({"Message":"ignored"})", is(static_cast<Commons::UnauthorizedAccessException*>(nullptr))},
        {403, R"({"Message":"Not enough tokens"})", is(static_cast<Commons::ForbiddenException*>(nullptr))},
        {404, "<html>gone</html>", is(static_cast<Commons::InvalidOperationException*>(nullptr))},
        {500, "", is(static_cast<Commons::ApplicationException*>(nullptr))},
    };
    Backend backend;
    PlayerCombatantsClient client(backend.Client());
    for (const auto& testCase : cases) {
        backend.Answer(testCase.Status, testCase.Body);
        try {
            client.LevelUp(Id("hero"));
            // Reached only if the call returned normally. It records a failure without throwing,
            // so the loop goes on to the next status.
            ADD_FAILURE() << testCase.Status << " raised nothing";
        } catch (const std::exception& error) {
            EXPECT_TRUE(testCase.IsExpected(error)) << testCase.Status << " raised " << typeid(error).name();
        }
    }
    // A success status does not excuse an unreadable body. Which exception is raised is left open
    // here.
    backend.Answer(200, "not json at all");
    EXPECT_ANY_THROW(client.LevelUp(Id("hero")));
    // Without an HTTP client the operation must fail with its own exception type instead of
    // dereferencing null.
    EXPECT_THROW(PlayerCombatantsClient(nullptr).LevelUp(Id("hero")), Commons::NotSupportedException);
}

// Three transport failures in turn: a reply that stops early, an address where nobody listens, and
// a server that answers too late. The first two are IOException and the last is TimeoutException,
// so callers can treat a timeout differently.
TEST(PlayerClientsTest, ACutConnectionNoServerAndASlowServerAreErrors) {
    // The header promises 100 bytes but only four follow, so the client must notice the short body
    // instead of parsing what it received.
    Commons::Testing::CuttingServer cutting("HTTP/1.1 200 OK\r\nContent-Length: 100\r\n\r\n{\"Le");
    Commons::HttpClientSettings settings;
    settings.BaseAddress = cutting.BaseAddress();
    DungeonClient cut(std::make_shared<Commons::JsonClient>(settings));
    EXPECT_THROW(cut.GetAllFinished(), Commons::IOException);

    // Nothing listens on this port, so the connection itself fails and no response is ever read.
    settings.BaseAddress = "http://127.0.0.1:" + std::to_string(Commons::Testing::ClosedLoopbackPort()) + "/";
    DungeonClient nobody(std::make_shared<Commons::JsonClient>(settings));
    EXPECT_THROW(nobody.GetAllFinished(), Commons::IOException);

    // The pointer is declared before the server is built because the handler needs it to call
    // Hold. No request can come earlier than the assignment, since the address is read from the
    // server afterwards.
    std::unique_ptr<LoopbackServer> slow;
    slow = std::make_unique<LoopbackServer>([&slow](const httplib::Request&, httplib::Response& response) {
        slow->Hold();
        response.status = 204;
    });
    settings.BaseAddress = slow->BaseAddress();
    // Short enough to keep the test quick; the handler is held until Release, so the timeout is
    // certain to come first.
    settings.Timeout = Commons::TimeSpan::FromSeconds(0.2);
    DungeonClient waiting(std::make_shared<Commons::JsonClient>(settings));
    EXPECT_THROW(waiting.GetAllFinished(), Commons::TimeoutException);
    // Lets the held handler return, so that the server is not destroyed while a request is still
    // waiting in it.
    slow->Release();
}

// Each successful sign-in replaces the bearer sent with later requests. A failed one must leave
// the current bearer in place, so that the player is not signed out by a passing error.
TEST(PlayerClientsTest, SigningInSetsTheBearerAndAFailureKeepsTheOldOne) {
    Backend backend;
    auto environments = std::make_shared<FixedAppEnv>();
    ApiGatewayClient gateway(environments, backend.Client(), "/nonexistent-folder");

    backend.Answer(200, R"({"Bearer":"first","LanternRefreshToken":"refresh-1"})");
    EXPECT_EQ(gateway.AuthAsync().Get(), "refresh-1");
    auto signIn = backend.Server->Last();
    EXPECT_EQ(signIn.Path, "/api/auth");
    EXPECT_EQ(signIn.Body.find("Definition"), std::string::npos) << "an unset member is left out";
    // The environment is created at sign-in: the first body carries installation id 1 and the next
    // one 2.
    EXPECT_NE(signIn.Body.find(R"("InstallationId":"1")"), std::string::npos);

    backend.Answer(200, R"({"Bearer":"second","LanternRefreshToken":"refresh-2"})");
    EXPECT_EQ(gateway.AuthAsync().Get(), "refresh-2");
    EXPECT_NE(backend.Server->Last().Body.find(R"("InstallationId":"2")"), std::string::npos);
    // The reply still has the shape of a sign-in answer; only the header of this request matters
    // here.
    gateway.PlayerProfileClient->GetPlayerProfile();
    EXPECT_EQ(backend.Server->Last().Header("Authorization"), "Bearer second");

    backend.Answer(500, "");
    EXPECT_THROW(gateway.AuthAsync().Get(), Commons::ApplicationException);
    // A reply with status 200 but no bearer counts as a failed sign-in too, even though it
    // contains a refresh token.
    backend.Answer(200, R"({"LanternRefreshToken":"no bearer"})");
    EXPECT_THROW(gateway.AuthAsync().Get(), Commons::ApplicationException);
    backend.Answer(200, "{}");
    gateway.PlayerProfileClient->GetPlayerProfile();
    // After both failures the bearer from the second sign-in is still in use.
    EXPECT_EQ(backend.Server->Last().Header("Authorization"), "Bearer second");
}

// Everything except the installation id is derived from the same source, so two records from one
// factory differ in that id.
TEST(PlayerClientsTest, TheEnvironmentRecordIsNewForEverySignIn) {
    AppEnvSource source;
    source.Application.Version = "1.2.3";
    source.Application.Platform = "Android";
    source.Application.DeviceModel = "Pixel";
    source.Application.Locale = "en-GB";
    source.BuildId = "build-7";
    source.DeviceAccountId = "device-9";
    AppEnvFactory factory(source);
    auto first = factory.Create();
    auto second = factory.Create();
    EXPECT_NE(first.InstallationId, second.InstallationId);
    // The distribution channel, device type and system name are not set in the source directly;
    // they are expected to follow from the platform.
    EXPECT_EQ(first.DistChannel, "GooglePlay");
    EXPECT_EQ(first.DeviceType, "Handheld");
    EXPECT_EQ(first.OsVersion, "Pixel") << "the model travels in this member";
    EXPECT_EQ(first.Os, "Android");
    EXPECT_EQ(first.DeviceAccountId, "device-9");
    // Stays unset, which is why the sign-in body in the previous test does not contain this
    // member.
    EXPECT_FALSE(first.Definition);
}

}  // namespace Zentor::Tidereach
