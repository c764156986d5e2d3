#include "backend/http/JsonClient.h"

#include <gtest/gtest.h>

#include <boost/describe.hpp>
#include <typeinfo>

#include "backend/http/HttpClientFactory.h"
#include "backend/http/LoopbackServer.h"
#include "foundation/errors/Exceptions.h"

namespace Zentor::Commons {
namespace JsonClientTestFile {

using Testing::LoopbackServer;

// Several tests answer with {"Name":"ok"} and no Level; the initializer keeps the field defined in
// that case.
struct TeamReply {
    std::string Name;
    int Level = 0;
};
// The order of the names matters to the POST test, which compares the sent text exactly:
// {"Name":"Vanguard","Level":3}.
BOOST_DESCRIBE_STRUCT(TeamReply, (), (Name, Level))

struct ProfileReply {
    std::string Name;
    // Left out of the description below because it does not come from the JSON. The client is
    // expected to fill it with the response the record was read from.
    std::shared_ptr<const HttpResponse> HttpResponseMessage;
};
BOOST_DESCRIBE_STRUCT(ProfileReply, (), (Name))

/// A server that answers every request with one fixed status, body and media type.
struct FixedReply {
    int Status = 200;
    std::string Body;
    std::string ContentType = "application/json";
};

// The lambda holds its own shared pointer, so the reply outlives the test's variable if need be,
// and it looks the fields up anew on each request. An empty Body skips set_content, which leaves
// the response without a body or a media type from here.
std::unique_ptr<LoopbackServer> ServeFixed(std::shared_ptr<FixedReply> reply) {
    return std::make_unique<LoopbackServer>([reply](const httplib::Request&, httplib::Response& response) {
        response.status = reply->Status;
        if (!reply->Body.empty()) {
            response.set_content(reply->Body, reply->ContentType.c_str());
        }
    });
}

// An address the client refuses makes this function throw, which the bad address test relies on.
// Fractions of a second work too: the time-out test passes 0.2.
JsonClient MakeClient(const std::string& baseAddress, double timeoutSeconds = 10) {
    HttpClientSettings settings;
    settings.BaseAddress = baseAddress;
    settings.Timeout = TimeSpan::FromSeconds(timeoutSeconds);
    return JsonClient(settings);
}

/// The kind, message and argument name of what a call threw.
struct Thrown {
    std::string Kind;
    std::string Message;
    std::string ParamName;
};

// Runs the call and reports its outcome as strings. The name comes from typeid on a reference, so
// it is that of the object actually thrown: an ArgumentNullException caught as an
// ArgumentException still reports its own kind.
template <class Call>
Thrown Catch(Call call) {
    // ArgumentException has to be caught first. It is also a std::exception, and the general
    // handler would lose ParamName.
    try {
        call();
    } catch (const ArgumentException& error) {
        return {typeid(error).name(), error.what(), error.ParamName};
    } catch (const std::exception& error) {
        return {typeid(error).name(), error.what(), {}};
    }
    // A call that throws nothing gets a word that matches no expected kind, so the comparison
    // fails with a readable message.
    return {"nothing", {}, {}};
}

// Type names from typeid differ between compilers, so expected kinds are produced the same way as
// in Catch and never written out by hand.
template <class Kind>
std::string KindName() {
    return typeid(Kind).name();
}

// One row of the error table: the status and body to serve, then the three strings Catch must
// report. ExpectedParam is empty for kinds that carry no argument name.
struct StatusCase {
    int Status;
    std::string Body;
    std::string ExpectedKind;
    std::string ExpectedMessage;
    std::string ExpectedParam;
};

TEST(JsonClientTest, EachUnsuccessfulStatusRaisesItsErrorKind) {
    auto reply = std::make_shared<FixedReply>();
    auto server = ServeFixed(reply);
    auto client = MakeClient(server->BaseAddress());
    // The rows fix an order of choice. The Exception name counts for 400 and 404, is matched with
    // its case, and falls back to InvalidOperationException; the 402 row names ArgumentException
    // yet gives ApplicationException. The text is Message, then Status, then the standard reason
    // phrase: the first row has no Message and gives "Bad Request", while the HTML body gives "Not
    // Found". The 401 row differs, as its text is fixed and "Token expired" is dropped. The 302
    // row shows that a redirect status is reported as an error.
    const std::vector<StatusCase> cases = {
        {400, R"({"Exception":"ArgumentNullException","Parameter":"teamId","Status":"Bad Request"})",
         KindName<ArgumentNullException>(), "Bad Request", "teamId"},
        {400, R"({"Exception":"ArgumentException","Parameter":"level","Message":"Level too high","Status":"x"})",
         KindName<ArgumentException>(), "Level too high", "level"},
        {404, R"({"Exception":"FormatException","Message":"Bad id"})", KindName<FormatException>(), "Bad id", ""},
        {400, R"({"Exception":"argumentexception","Message":"Case counts"})", KindName<InvalidOperationException>(),
         "Case counts", ""},
        {404, R"({"Message":"No such team"})", KindName<InvalidOperationException>(), "No such team", ""},
        {404, "<html><body>nothing here</body></html>", KindName<InvalidOperationException>(), "Not Found", ""},
        {401, R"({"Message":"Token expired"})", KindName<UnauthorizedAccessException>(),
         "Attempted to perform an unauthorized operation.", ""},
        {403, R"({"Message":"Hero is at max level","Status":"Forbidden"})", KindName<ForbiddenException>(),
         "Hero is at max level", ""},
        {403, R"({"Status":"Refused"})", KindName<ForbiddenException>(), "Refused", ""},
        {402, R"({"Exception":"ArgumentException","Message":"Pay first"})", KindName<ApplicationException>(),
         "Pay first", ""},
        {500, "", KindName<ApplicationException>(), "Internal Server Error", ""},
        {503, "null", KindName<ApplicationException>(), "Service Unavailable", ""},
        {302, "", KindName<ApplicationException>(), "Found", ""},
    };
    for (const auto& testCase : cases) {
        // One test walks the whole table, so a failure needs the status and body printed to tell
        // which row it came from.
        SCOPED_TRACE(std::to_string(testCase.Status) + " " + testCase.Body);
        *reply = FixedReply{testCase.Status, testCase.Body, "application/json"};
        auto thrown = Catch([&] { client.Get<TeamReply>("player/teams"); });
        EXPECT_EQ(thrown.Kind, testCase.ExpectedKind);
        EXPECT_EQ(thrown.Message, testCase.ExpectedMessage);
        EXPECT_EQ(thrown.ParamName, testCase.ExpectedParam);
    }
}

TEST(JsonClientTest, SuccessfulRepliesAreReadAsRecordsAnd204AsNoValue) {
    auto reply = std::make_shared<FixedReply>(FixedReply{200, R"({"Name":"Vanguard","Level":7,"Extra":1})"});
    auto server = ServeFixed(reply);
    auto client = MakeClient(server->BaseAddress());

    // The body also holds "Extra", which TeamReply does not describe; unknown members must be
    // skipped and not refused.
    auto team = client.Get<TeamReply>("player/teams/1");
    ASSERT_TRUE(team.has_value());
    EXPECT_EQ(team->Name, "Vanguard");
    EXPECT_EQ(team->Level, 7);
    EXPECT_EQ(server->Last().Header("Accept"), "application/json");

    *reply = FixedReply{204, ""};
    // A 204 has no record to read, so the result is an empty optional and not an error or a
    // default TeamReply.
    EXPECT_FALSE(client.Get<TeamReply>("player/teams/1").has_value());

    *reply = FixedReply{200, R"({"Name":"Ada"})"};
    auto profile = client.Get<ProfileReply>("player/profile");
    // Checks the optional and then the pointer inside it, since the lines below dereference both.
    ASSERT_TRUE(profile && profile->HttpResponseMessage);
    EXPECT_EQ(profile->HttpResponseMessage->StatusCode, 200);
    EXPECT_EQ(profile->HttpResponseMessage->ReasonPhrase, "OK");
}

TEST(JsonClientTest, AGarbageSuccessfulBodyRaisesTheReadersError) {
    auto reply = std::make_shared<FixedReply>(FixedReply{200, "<html>gateway down</html>"});
    auto server = ServeFixed(reply);
    auto client = MakeClient(server->BaseAddress());
    // The status is 200, so the status table does not apply; the failure comes from reading the
    // text as JSON.
    EXPECT_THROW(client.Get<TeamReply>("player/teams"), FormatException);

    *reply = FixedReply{200, R"({"Name":5})"};
    // Here the JSON is well formed but 5 is a number where Name is a string, and no conversion is
    // attempted.
    EXPECT_THROW(client.Get<TeamReply>("player/teams"), FormatException);
}

TEST(JsonClientTest, BodiesAreJsonNothingOrSentAsTheyAre) {
    auto reply = std::make_shared<FixedReply>(FixedReply{200, R"({"Name":"ok"})"});
    auto server = ServeFixed(reply);
    auto client = MakeClient(server->BaseAddress());

    client.Post<TeamReply>("player/teams", TeamReply{"Vanguard", 3});
    // Last returns a copy, so it has to be fetched again after each call; an old copy would still
    // show the earlier request.
    auto seen = server->Last();
    EXPECT_EQ(seen.Method, "POST");
    EXPECT_EQ(seen.Body, R"({"Name":"Vanguard","Level":3})");
    EXPECT_EQ(seen.Header("Content-Type"), "application/json");

    // A bare string is a JSON value like the others and arrives with its quotes, as "Ada".
    client.Put<TeamReply>("debug/player/resource", std::string("Ada"));
    seen = server->Last();
    EXPECT_EQ(seen.Method, "PUT");
    EXPECT_EQ(seen.Body, R"("Ada")");

    // A null body means no content at all: neither the text null nor a Content-Type header is
    // sent.
    client.Post<TeamReply>("dungeons/d1/resolve", nullptr);
    seen = server->Last();
    EXPECT_EQ(seen.Method, "POST");
    EXPECT_EQ(seen.Body, "");
    EXPECT_FALSE(seen.HasHeader("Content-Type"));

    // HttpContent carries its own media type and bypasses the JSON writer, so the words arrive
    // without quotes.
    client.Post<TeamReply>("raw", HttpContent{"plain words", "text/plain"});
    seen = server->Last();
    EXPECT_EQ(seen.Body, "plain words");
    EXPECT_EQ(seen.Header("Content-Type"), "text/plain");

    client.Delete<TeamReply>("debug/player");
    EXPECT_EQ(server->Last().Method, "DELETE");
}

TEST(JsonClientTest, TheAuthorizationHeaderIsCheckedBeforeItReplacesTheOldOne) {
    auto reply = std::make_shared<FixedReply>(FixedReply{200, R"({"Name":"ok"})"});
    auto server = ServeFixed(reply);
    auto client = MakeClient(server->BaseAddress());

    client.SetAuthenticationHeader("Bearer", "first-token");
    // A second valid call replaces the first; the request further down must carry only the later
    // token.
    client.SetAuthenticationHeader("Bearer", "second-token");
    // With both parts empty the error names credentials, which fixes the order of the checks:
    // credentials before scheme.
    auto refused = Catch([&] { client.SetAuthenticationHeader("", ""); });
    EXPECT_EQ(refused.ParamName, "credentials");
    EXPECT_EQ(Catch([&] { client.SetAuthenticationHeader("", "token"); }).ParamName, "scheme");
    // A line break inside the value would end the Authorization header and start another one,
    // X-Admin, so the value is refused.
    EXPECT_EQ(Catch([&] { client.SetAuthenticationHeader("Bearer", "x\r\nX-Admin: 1"); }).ParamName, "credentials");

    client.Get<TeamReply>("player/profile");
    // The three refused calls must leave the stored header as it was, which is why the second
    // token is still sent.
    EXPECT_EQ(server->Last().Header("Authorization"), "Bearer second-token");
    EXPECT_FALSE(server->Last().HasHeader("X-Admin"));

    client.AddDefaultRequestHeader("X-Client", {"one"});
    // Header names compare without regard to case, so this replaces "one". The count of 1 below
    // proves it, because the header map could hold both entries.
    client.AddDefaultRequestHeader("x-client", {"two"});
    client.Get<TeamReply>("player/profile");
    EXPECT_EQ(server->Last().Headers.count("X-Client"), 1U);
    EXPECT_EQ(server->Last().Header("X-Client"), "two");
}

TEST(JsonClientTest, PathsResolveAgainstTheBaseAddress) {
    struct Case {
        std::string Base;
        std::string Uri;
        std::string Expected;
    };
    // Resolution follows the usual rules for relative references. Without a final slash the last
    // segment of the base is replaced, so /api/v1 plus auth gives /api/auth; a leading slash drops
    // the base path; an absolute address wins outright. Percent escapes in the query keep their
    // lower case. The last row, http:relative, has no // and is treated as a plain relative path.
    const std::vector<Case> cases = {
        {"http://host:8080/api/v1/", "auth", "http://host:8080/api/v1/auth"},
        {"http://host:8080/api/v1/", "/health", "http://host:8080/health"},
        {"http://host:8080/api/v1", "auth", "http://host:8080/api/auth"},
        {"http://host:8080", "player/teams", "http://host:8080/player/teams"},
        {"https://host/", "configs?createdAfter=0001-01-01+00%3a00%3a00Z",
         "https://host/configs?createdAfter=0001-01-01+00%3a00%3a00Z"},
        {"http://host:8080/api/", "http://other:81/", "http://other:81/"},
        {"http://host:8080/api/", "http:relative", "http://host:8080/api/http:relative"},
    };
    for (const auto& testCase : cases) {
        EXPECT_EQ(AsyncJsonClient::ResolveUri(testCase.Base, testCase.Uri), testCase.Expected);
    }

    auto reply = std::make_shared<FixedReply>(FixedReply{200, R"({"Name":"ok"})"});
    auto server = ServeFixed(reply);
    auto client = MakeClient(server->BaseAddress("/api/"));
    client.Get<TeamReply>("auth");
    EXPECT_EQ(server->Last().Path, "/api/auth");
    // The health check goes to /health at the root of the host even though this client's base path
    // is /api/.
    EXPECT_TRUE(client.IsHealthy());
    EXPECT_EQ(server->Last().Path, "/health");
    *reply = FixedReply{503, ""};
    // An unsuccessful status is an answer, so the result is false; having no server at all throws
    // instead, as the connection test shows.
    EXPECT_FALSE(client.IsHealthy());
}

TEST(JsonClientTest, BadPathsAndAddressesAreRefusedBeforeAnyRequest) {
    auto client = MakeClient("http://127.0.0.1:9/");
    // The error names the uri argument, so it arises from the check of the path and not from a
    // failed connection.
    EXPECT_EQ(Catch([&] { client.Get<TeamReply>(""); }).ParamName, "uri");
    EXPECT_EQ(Catch([&] { client.GetAsync("").Get(); }).ParamName, "uri");
    // In order: empty, relative, a scheme other than http or https, no host, and a host with no
    // scheme. Construction itself throws, so no call is needed.
    for (const auto* address : {"", "player/teams", "ftp://host/", "http://", "host:8080"}) {
        EXPECT_THROW(MakeClient(address), FormatException) << address;
    }
    EXPECT_THROW(Tidereach::Game::HttpClientFactory::Create("not an address"), FormatException);
    EXPECT_NO_THROW(Tidereach::Game::HttpClientFactory::Create("https://gateway.example/api/"));
}

TEST(JsonClientTest, RawVerbsGiveTheReplyWhateverItsStatus) {
    auto reply = std::make_shared<FixedReply>(FixedReply{404, "<html>no</html>", "text/html"});
    auto server = ServeFixed(reply);
    auto client = MakeClient(server->BaseAddress());
    // PostAsync hands back the response itself: the same 404 that makes Get<TeamReply> throw is
    // here a normal result for the caller to inspect.
    auto response = client.PostAsync("anything", HttpContent{"{}", "application/json"}).Get();
    EXPECT_EQ(response.StatusCode, 404);
    EXPECT_EQ(response.ReasonPhrase, "Not Found");
    EXPECT_EQ(response.Body, "<html>no</html>");
    EXPECT_FALSE(response.IsSuccessStatusCode());
}

TEST(JsonClientTest, ATimeOutACutConnectionAndNoServerAreErrors) {
    // Declared before it is filled because the handler needs the server to call Hold on it. The
    // reference is followed only when a request arrives, after the assignment is done.
    std::unique_ptr<LoopbackServer> slow;
    slow = std::make_unique<LoopbackServer>([&slow](const httplib::Request&, httplib::Response& response) {
        slow->Hold();
        response.set_content("{}", "application/json");
    });
    // The handler stays in Hold until Release, so the 0.2 seconds always run out first and the
    // outcome does not depend on the machine's speed.
    auto impatient = MakeClient(slow->BaseAddress(), 0.2);
    EXPECT_THROW(impatient.Get<TeamReply>("combat/start"), TimeoutException);
    slow->Release();

    // Promises 100 bytes and delivers 8 before closing. The cut must surface as an IOException,
    // not as a FormatException from reading half a record.
    Testing::CuttingServer cutting("HTTP/1.1 200 OK\r\nContent-Length: 100\r\n\r\n{\"Name\":");
    auto cut = MakeClient(cutting.BaseAddress());
    EXPECT_THROW(cut.Get<TeamReply>("player/teams"), IOException);

    // An empty reply closes the connection without even a status line.
    Testing::CuttingServer silent("");
    EXPECT_THROW(MakeClient(silent.BaseAddress()).Get<TeamReply>("player/teams"), IOException);

    auto nobody = MakeClient("http://127.0.0.1:" + std::to_string(Testing::ClosedLoopbackPort()) + "/");
    EXPECT_THROW(nobody.Get<TeamReply>("player/teams"), IOException);
    EXPECT_THROW(nobody.IsHealthy(), IOException);
}

TEST(JsonClientTest, BlockingCallsFromManyWorkersAtOnceAllFinish) {
    auto reply = std::make_shared<FixedReply>(FixedReply{200, R"({"Name":"ok","Level":1})"});
    auto server = ServeFixed(reply);
    auto client = MakeClient(server->BaseAddress());
    // The tasks capture the client by reference, so all of them must be finished before it goes
    // out of scope; the loop of Get calls below ensures that when they succeed.
    std::vector<Task<int>> tasks;
    for (int index = 0; index < 32; ++index) {
        // Each worker blocks on its own request. If finishing a request needed a free worker,
        // enough blocked ones could leave the test hanging.
        tasks.push_back(RunOnWorker([&client] { return client.Get<TeamReply>("player/teams")->Level; }));
    }
    int total = 0;
    for (auto& task : tasks) {
        total += task.Get();
    }
    // Each reply has Level 1, so 32 completed calls add up to 32.
    EXPECT_EQ(total, 32);
}

}  // namespace JsonClientTestFile
}  // namespace Zentor::Commons
