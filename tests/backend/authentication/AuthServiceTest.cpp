/*
 * Runs AuthService start-up against a loopback server and checks the requests, loading texts,
 * counters and final outcome. Remote plays both the service root and the sign-in endpoint from
 * scripted statuses, while the fixture records published texts and counts the callbacks it hands
 * over in the options. Each test starts InitializeAsync and then calls Pump, because the task
 * moves on only as frames run and the test clock advances. What was shown and sent is read only
 * after Pump returns.
 */
#include "backend/authentication/AuthService.h"

#include <gtest/gtest.h>

#include <atomic>
#include <mutex>
#include <thread>

#include "backend/authentication/AppEnvFactory.h"
#include "backend/http/LoopbackServer.h"
#include "backend/mock/FakeApiGatewayClient.h"
#include "engine/core/WorldFixture.h"
#include "shell/ui/UiMessages.h"

namespace Zentor::Tidereach {
namespace AuthServiceTestFile {

using Commons::Testing::LoopbackServer;

/// The remote service's root and the gateway's sign-in, each answering from a script of statuses (the last one
/// repeats).
class Remote {
public:
    // The last status of each script answers all later requests, so {200} means "always up" and
    // {500, 403} means one failure followed by refusals.
    Remote(std::vector<int> probeStatuses, std::vector<int> authStatuses)
        : _probeStatuses(std::move(probeStatuses)), _authStatuses(std::move(authStatuses)) {
        // The server is created in the body, not the initializer list, because its handler uses
        // the mutex, scripts and counters, which are declared after it and must exist before a
        // request can arrive.
        _server =
            std::make_unique<LoopbackServer>([this](const httplib::Request& request, httplib::Response& response) {
                // Requests are handled off the test's thread, so one lock covers the scripts, the
                // counters and the lists that Seen and AuthBodies copy out.
                std::scoped_lock lock(_mutex);
                _seen.push_back(request.path);
                if (request.path == "/") {
                    response.status = Next(_probeStatuses, _probes);
                    return;
                }
                // Every path other than the root is treated as a sign-in, so a request to an
                // unexpected path would show up both here and in Seen.
                _bodies.push_back(request.body);
                response.status = Next(_authStatuses, _auths);
                if (response.status == 200) {
                    // Next has already raised _auths, so the number in the token is the attempt
                    // that succeeded: with {500, 200} the bearer is token-2.
                    response.set_content(
                        R"({"Bearer":"token-)" + std::to_string(_auths) + R"(","LanternRefreshToken":"refresh"})",
                        "application/json");
                } else if (response.status == 403) {
                    response.set_content(R"({"Message":"Update the game"})", "application/json");
                }
            });
    }
    std::string ProbeAddress() const { return _server->BaseAddress("/"); }
    HttpClientPointer Client() const {
        Commons::HttpClientSettings settings;
        settings.BaseAddress = _server->BaseAddress("/api/");
        return std::make_shared<Commons::JsonClient>(settings);
    }
    std::vector<std::string> Seen() {
        std::scoped_lock lock(_mutex);
        return _seen;
    }
    std::vector<std::string> AuthBodies() {
        std::scoped_lock lock(_mutex);
        return _bodies;
    }

private:
    // Picks the status for the current call and counts it. With {500, 403} the calls give index 0,
    // 1, 1, 1, so 500 and then 403 for good. The script needs at least one entry, because size() -
    // 1 is unsigned and would wrap on an empty one.
    static int Next(const std::vector<int>& script, int& count) {
        auto index = std::min<std::size_t>(static_cast<std::size_t>(count), script.size() - 1);
        ++count;
        return script[index];
    }

    std::unique_ptr<LoopbackServer> _server;
    std::mutex _mutex;
    std::vector<int> _probeStatuses;
    std::vector<int> _authStatuses;
    int _probes = 0;
    int _auths = 0;
    std::vector<std::string> _seen;
    std::vector<std::string> _bodies;
};

class AuthServiceTest : public Engine::Testing::WorldFixture {
protected:
    // Texts keeps the messages in the order they were published, which lets the tests compare
    // whole sequences instead of single entries.
    void SetUp() override {
        WorldFixture::SetUp();
        Hub.Subscribe<Game::LoadingEventMessage>(
            [this](const Game::LoadingEventMessage& message) { Texts.push_back(message.LoadingText); });
    }

    // The callbacks write to the fixture's counters, so the fixture has to outlive the service.
    // FramesWaited counts how often the service asked to wait for a frame, not how many frames
    // Pump ran.
    AuthServiceOptions Options(const Remote& remote) {
        AuthServiceOptions options;
        options.LanternUrl = remote.ProbeAddress();
        options.NextFrame = [this] {
            ++FramesWaited;
            return Commons::Delay(std::chrono::nanoseconds(0));
        };
        options.ShowUpdateRequiredDialog = [this] {
            ++DialogsShown;
            return Commons::CompletedTask();
        };
        options.OpenStore = [this] { ++StoresOpened; };
        return options;
    }

    std::shared_ptr<ApiGatewayClient> Gateway(const HttpClientPointer& http) {
        AppEnvSource source;
        source.DeviceAccountId = "device-1";
        return std::make_shared<ApiGatewayClient>(std::make_shared<AppEnvFactory>(source), http, "/nonexistent");
    }

    /// Runs frames until the task is done or the clock has moved by seconds; waits (yielding) for requests.
    void Pump(const Commons::Task<>& task, double seconds) {
        auto& main = Commons::FrameScheduler::Main();
        // The limit is measured on the test clock, which moves only through Advance, so a budget
        // of 60 seconds costs no such real time.
        auto end = Clock->UtcTicks() + static_cast<std::int64_t>(seconds * Commons::Clock::TicksPerSecond);
        while (!task.IsCompleted() && Clock->UtcTicks() < end) {
            // While a request is in flight on another thread the scheduler may have nothing to
            // run, so this waits in real time until a continuation arrives or the task ends.
            for (long spins = 0; !task.IsCompleted() && !main.HasPending(); ++spins) {
                // The bound turns a hang into a failure. A fatal assertion returns from Pump only,
                // which is why Pump is void and the test body carries on afterwards.
                ASSERT_LT(spins, 100'000'000) << "nothing progressed";
                std::this_thread::yield();
            }
            GameWorld->RunFrame(0.0);
            auto due = main.NextDueTicks();
            // Jumps straight to the next timer, so pauses between attempts pass at once. Work that
            // is already due needs no jump and runs in the next frame.
            if (!task.IsCompleted() && due && *due > Clock->UtcTicks()) {
                Clock->Advance(*due - Clock->UtcTicks());
            }
        }
    }

    Game::MessengerService Hub;
    std::vector<std::string> Texts;
    int FramesWaited = 0;
    int DialogsShown = 0;
    int StoresOpened = 0;
};

std::vector<std::string> Repeat(const std::string& text, int times) {
    return std::vector<std::string>(static_cast<std::size_t>(times), text);
}

std::vector<std::string> Join(std::initializer_list<std::vector<std::string>> parts) {
    std::vector<std::string> joined;
    for (const auto& part : parts) {
        joined.insert(joined.end(), part.begin(), part.end());
    }
    return joined;
}

}  // namespace AuthServiceTestFile

using namespace AuthServiceTestFile;

// The statuses 503, 500 and 404 all count as "not answering", giving three retry texts and three
// frame waits. The fourth probe gets 200, and only then is the single sign-in sent.
TEST_F(AuthServiceTest, TheProbeRepeatsOnceAFrameUntilTheServiceAnswersThenOneSignInSucceeds) {
    Remote remote({503, 500, 404, 200}, {200});
    auto http = remote.Client();
    AuthService service(Gateway(http), http, Hub, Options(remote));
    auto connected = service.InitializeAsync();
    Pump(connected, 60);
    ASSERT_TRUE(connected.IsCompleted());
    // Get rethrows a stored failure, so this line checks that start-up ended without an error.
    connected.Get();
    EXPECT_EQ(Texts, Join({{"Connecting..."}, Repeat("Unable to connect. Retrying...", 3), {"Authenticating..."}}));
    EXPECT_EQ(FramesWaited, 3);
    EXPECT_EQ(remote.Seen(), (std::vector<std::string>{"/", "/", "/", "/", "/api/auth"}));
    EXPECT_EQ(service.AuthRetryCount(), 1);
    EXPECT_EQ(service.RefreshToken(), "refresh");
    EXPECT_GE(service.AuthElapsedMilliseconds(), 0);
    EXPECT_LT(service.AuthElapsedMilliseconds(), 2000) << "one pause of at most two seconds";
}

// The script {500} repeats, so all three attempts fail. The task then stays pending, and Pump is
// expected to return because its 120 seconds have run out, not because the task has finished.
TEST_F(AuthServiceTest, ThreeFailedAttemptsLeaveTheFailureTextForGood) {
    Remote remote({200}, {500});
    auto http = remote.Client();
    AuthService service(Gateway(http), http, Hub, Options(remote));
    auto connected = service.InitializeAsync();
    Pump(connected, 120);
    EXPECT_FALSE(connected.IsCompleted()) << "a given-up connection neither completes nor fails";
    EXPECT_EQ(Texts,
              Join({{"Connecting..."}, Repeat("Authenticating...", 3), {"Failed to connect. Try again later..."}}));
    auto bodies = remote.AuthBodies();
    ASSERT_EQ(bodies.size(), 3U);
    EXPECT_NE(bodies[0], bodies[1]) << "every attempt carries a new installation id";
    EXPECT_EQ(service.AuthRetryCount(), 3);
    // The task is still pending here, so it is cancelled while the service and the server it may
    // refer to are alive.
    connected.Cancel();
}

// The first attempt gets 500 and is retried, which makes the count 1. The second gets 403, which
// ends start-up at once with the dialog, the store and the exception, and no failure text after
// the last "Authenticating...".
TEST_F(AuthServiceTest, ARefusedVersionAsksForTheUpdateOpensTheStoreAndFails) {
    Remote remote({200}, {500, 403});
    auto http = remote.Client();
    AuthService service(Gateway(http), http, Hub, Options(remote));
    auto connected = service.InitializeAsync();
    Pump(connected, 60);
    ASSERT_TRUE(connected.IsCompleted());
    EXPECT_THROW(connected.Get(), Commons::ForbiddenException);
    EXPECT_EQ(DialogsShown, 1);
    EXPECT_EQ(StoresOpened, 1);
    EXPECT_EQ(service.AuthRetryCount(), 1) << "the refused attempt is not counted";
    EXPECT_EQ(Texts.back(), "Authenticating...");
}

TEST_F(AuthServiceTest, AStorePageThatCannotOpenStillEndsStartUpWithTheRefusal) {
    Remote remote({200}, {403});
    auto http = remote.Client();
    auto options = Options(remote);
    // Replaces the counting callback with one that throws. The error must not take the place of
    // the ForbiddenException the caller acts on.
    options.OpenStore = [] { throw Commons::InvalidOperationException("No store on this device."); };
    AuthService service(Gateway(http), http, Hub, options);
    auto connected = service.InitializeAsync();
    Pump(connected, 60);
    ASSERT_TRUE(connected.IsCompleted());
    EXPECT_THROW(connected.Get(), Commons::ForbiddenException) << "the caller must still learn that it has to update";
    EXPECT_EQ(DialogsShown, 1);
}

// The gateway is a fake, but the probe still goes through the HTTP client: 500, then 200. The
// sign-in script {500} is never used, since any sign-in request would appear in Seen.
TEST_F(AuthServiceTest, TheOfflineBackEndStillNeedsTheProbe) {
    Remote remote({500, 200}, {500});
    AuthService service(std::make_shared<FakeApiGatewayClient>("debug"), remote.Client(), Hub, Options(remote));
    auto connected = service.InitializeAsync();
    Pump(connected, 60);
    ASSERT_TRUE(connected.IsCompleted());
    connected.Get();
    EXPECT_EQ(remote.Seen(), (std::vector<std::string>{"/", "/"})) << "no sign-in request";
    EXPECT_EQ(service.RefreshToken(), "");
    // A sign-in answered by the fake counts as an attempt just like one over HTTP.
    EXPECT_EQ(service.AuthRetryCount(), 1);
}

}  // namespace Zentor::Tidereach
