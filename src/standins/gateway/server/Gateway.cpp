/*
 * Turns a request into a reply, in-process or over HTTP, by way of one function, Impl::Answer. The
 * constructor recovers and opens the store, builds the rules, registers the routes and sets up the
 * HTTP server, but listening starts only with Listen. Handle and the HTTP handler both end in
 * Answer, which picks a route and runs it inside one store transaction. What a handler throws
 * leaves that transaction as an exception and becomes a JSON error in ReplyFor.
 */
#include "standins/gateway/server/Gateway.h"

#include "domain/profiles/PlayerProfile.h"
#include "domain/wire/ErrorResponse.h"
#include "foundation/data/json/RepositoryEnvironment.h"
#include "foundation/io/HttpReasonPhrase.h"
#include "foundation/json/Json.h"
#include "standins/gateway/server/Routes.h"
#include "standins/gateway/store/StoreRecovery.h"

#include <httplib.h>

#include <filesystem>
#include <iostream>
#include <thread>

namespace Zentor::Tidereach::Gateway {

namespace GatewayDetail {
struct Failure {
    int Status = 500;
    std::string Message;
    std::string Parameter;
};

// Status carries the HTTP reason phrase, or "Error" for a code without one. Parameter stays unset
// when no name is given, so that the record doesn't carry an empty one.
GatewayReply ErrorReply(int status, const std::string& exception, const std::string& message,
                        const std::string& parameter = {}) {
    ErrorResponse error;
    error.StatusCode = status;
    auto reason = Commons::HttpReasonPhrase(status);
    error.Status = reason.empty() ? "Error" : std::string(reason);
    error.Exception = exception;
    error.Message = message;
    if (!parameter.empty()) {
        error.Parameter = parameter;
    }
    return GatewayReply{status, Commons::Json::Serialize(error)};
}

std::string NameOf(const std::exception& error) {
    // On a reference to a polymorphic object typeid gives the dynamic type, so an exception caught
    // as its base class still reports its own name.
    return Commons::RepositoryEnvironment::ShortTypeName(typeid(error));
}

/// The query of a request target, read from the raw text, since a plus sign there stands for a blank. Values stay
/// encoded until a route reads them.
std::multimap<std::string, std::string> QueryOf(const std::string& target) {
    std::multimap<std::string, std::string> query;
    auto start = target.find('?');
    if (start == std::string::npos) {
        return query;
    }
    // Walks the pairs between "&". In "/configs?ids=a%2Cb,c" the one pair gives the name "ids" and
    // the value "a%2Cb,c", whose escaped comma QueryList can still tell from the separator. A name
    // without "=" gets an empty value, and empty pairs are skipped.
    std::string_view rest = std::string_view(target).substr(start + 1);
    while (!rest.empty()) {
        // Without another "&" find gives npos; min turns that into the length of the rest, so the
        // last pair empties it and ends the loop.
        auto end = std::min(rest.find('&'), rest.size());
        auto pair = rest.substr(0, end);
        auto equals = pair.find('=');
        if (!pair.empty()) {
            query.emplace(PercentDecode(pair.substr(0, equals), true),
                          equals == std::string_view::npos ? std::string() : std::string(pair.substr(equals + 1)));
        }
        rest = end < rest.size() ? rest.substr(end + 1) : std::string_view();
    }
    return query;
}

/// The reply to an error: refused rules and missing balances 403, unknown things 404, bad input 400, a missing or
/// unknown bearer 401. Never 403 for a sign-in problem: the client takes that for "update the game".
GatewayReply ReplyFor(std::exception_ptr failure) {
    try {
        // Rethrowing lets the clauses below sort the failure by type. They are tried from top to
        // bottom, so a clause for a derived type must stand above the one for its base, and
        // std::exception must stay last.
        std::rethrow_exception(std::move(failure));
    } catch (const Commons::UnauthorizedAccessException& error) {
        return ErrorReply(401, NameOf(error), error.what());
    } catch (const Commons::ForbiddenException& error) {
        return ErrorReply(403, NameOf(error), error.what());
    } catch (const Commons::ItemNotFoundException& error) {
        return ErrorReply(404, NameOf(error), error.what());
    } catch (const Commons::KeyNotFoundException& error) {
        return ErrorReply(404, NameOf(error), error.what());
    } catch (const Commons::ArgumentException& error) {
        return ErrorReply(400, NameOf(error), error.what(), error.ParamName);
    } catch (const Commons::FormatException& error) {
        return ErrorReply(400, NameOf(error), error.what());
    } catch (const Commons::InvalidOperationException& error) {
        return ErrorReply(400, NameOf(error), error.what());
    } catch (const Commons::OverflowException& error) {
        return ErrorReply(400, NameOf(error), error.what());
    } catch (const std::exception& error) {
        // The real cause goes to the log alone; the client gets a fixed text.
        std::cerr << "gateway: " << NameOf(error) << ": " << error.what() << '\n';
        return ErrorReply(500, "Exception", "The gateway failed to answer.");
    }
}
}  // namespace GatewayDetail

// The declaration order is also the build order: Recovery works on the file before Store opens it,
// and Rules gets a finished Store and Design. Destruction runs backwards, so Server and Routes go
// before the rules and sessions that their handlers refer to.
struct Gateway::Impl {
    explicit Impl(const GatewayOptions& given)
        : Options(given),
          Recovery(RecoverStore(StoreFile(given))),
          Store(StoreFile(given).string()),
          Design(given.BlueprintDirectory.value_or(DefaultBlueprintFolder())),
          Rules(Store, Design),
          Combat(Store, Rules, given.BattleSeed),
          Logins(Store) {
        RouteServices services{Store, Rules, Combat, Logins, StoreFile(given)};
        AddPlayerRoutes(Routes, services);
        AddHeroRoutes(Routes, services);
        AddShopRoutes(Routes, services);
        AddBattleRoutes(Routes, services);
        AddBlueprintRoutes(Routes, Design);
        if (given.DebugRoutes) {
            AddDebugRoutes(Routes, services);
        }
        try {
            BackUpStore(Store, StoreFile(given));
        } catch (const std::exception& error) {
            // The store itself is whole: play goes on, only without a fresh copy to fall back on.
            Recovery.Details += (Recovery.Details.empty() ? "" : " ") + std::string(error.what());
        }
    }

    static std::filesystem::path StoreFile(const GatewayOptions& given) {
        return std::filesystem::path(PrepareFolder(given.DataDirectory)) / StoreFileName;
    }

    // Runs before the store is touched, since the initializer of Recovery already asks for
    // StoreFile. Repeated calls do no harm: create_directories reports no error for a folder that
    // exists.
    static std::string PrepareFolder(const std::string& folder) {
        if (folder.empty()) {
            throw Commons::ArgumentException("The gateway needs a data folder.", "DataDirectory");
        }
        std::error_code error;
        std::filesystem::create_directories(folder, error);
        if (error) {
            throw Commons::DataAccessException("The gateway's data folder " + folder + " can't be made (" +
                                               error.message() + ").");
        }
        return folder;
    }

    GatewayReply Answer(const GatewayRequest& request);
    void ServeHttp();

    GatewayOptions Options;
    StoreRecovery Recovery;
    Database Store;
    Blueprints Design;
    PlayerRules Rules;
    Battles Combat;
    Sessions Logins;
    Router Routes;
    httplib::Server Server;
    std::thread Listener;
};

std::vector<std::string> Gateway::StoredDeviceIds() {
    return _impl->Store.RunInTransaction([this] {
        std::vector<std::string> identifiers;
        // Reads the raw records and parses them one by one, so that an unreadable profile costs
        // its own entry and not the whole list.
        auto statement = _impl->Store.Prepare("SELECT body FROM records WHERE kind = ?1 ORDER BY seq");
        statement.Bind(1, std::string("PlayerProfile"));
        while (statement.Step()) {
            try {
                auto profile = Commons::Json::Deserialize<PlayerProfile>(statement.Text(0));
                if (!profile.DeviceId.empty()) {
                    identifiers.push_back(profile.DeviceId);
                }
            } catch (const std::exception&) {
                // A profile that doesn't read names no device; the store's recovery deals with such damage.
            }
        }
        return identifiers;
    });
}

GatewayReply Gateway::Impl::Answer(const GatewayRequest& request) {
    auto path = SplitPath(request.Path);
    // The root and "health" are answered ahead of the route lookup, so they take whatever verb is
    // sent, need no sign-in and don't touch the store.
    if (path.empty() || (path.size() == 1 && path[0] == "health")) {
        return GatewayReply{200, R"("Healthy")"};
    }
    std::vector<std::string> captures;
    bool knownPath = false;
    const Route* route = Routes.Match(request.Method, request.Path, captures, knownPath);
    // A DELETE on "gachas" finds the path under GET and gives 405; a path that fits no pattern
    // gives 404.
    if (route == nullptr) {
        return knownPath ? GatewayDetail::ErrorReply(405, "NotSupportedException", "This path takes another verb.")
                         : GatewayDetail::ErrorReply(404, "ItemNotFoundException", "There is no such route.");
    }
    // PlayerId starts as the default Guid and stays so on routes that need no sign-in.
    RouteCall call{{}, std::move(captures), request.Body, request.Query};
    try {
        // Sign-in, the handler and the writing of its JSON share the transaction, so a failure in
        // one of them also undoes the handler's changes. The catch has to stay outside: an error
        // turned into a reply in here would look like success to RunInTransaction.
        return Store.RunInTransaction([&] {
            if (route->NeedsPlayer) {
                call.PlayerId = Logins.PlayerOf(request.Authorization);
            }
            return GatewayReply{200, Commons::Json::Write(route->Handler(call))};
        });
    } catch (...) {
        return GatewayDetail::ReplyFor(std::current_exception());
    }
}

void Gateway::Impl::ServeHttp() {
    Server.set_tcp_nodelay(true);
    // The game keeps one connection for all of its requests; the library's default closes it every fifth.
    Server.set_keep_alive_max_count(100000);
    Server.set_payload_max_length(Options.MaxBodyBytes);
    auto handler = [this](const httplib::Request& request, httplib::Response& response) {
        // The path as sent, still encoded: the router decodes each segment once it has split them.
        GatewayRequest call{request.method, request.target.substr(0, request.target.find('?')), request.body,
                            GatewayDetail::QueryOf(request.target), request.get_header_value("Authorization")};
        auto reply = Answer(call);
        response.status = reply.Status;
        response.set_content(reply.Body, "application/json");
    };
    // One handler takes every path of these four verbs; whether a path and a verb go together is
    // decided in Answer, not by the library's routing.
    Server.Get(".*", handler);
    Server.Post(".*", handler);
    Server.Put(".*", handler);
    Server.Delete(".*", handler);
    Server.set_error_handler([](const httplib::Request& /*request*/, httplib::Response& response) {
        // The library calls this for its own refusals, such as a body over the limit, but also for
        // error replies that the handler above has filled in. The check keeps the body of the
        // latter.
        if (response.body.empty()) {
            auto reply = GatewayDetail::ErrorReply(response.status, "ArgumentException", "The request was refused.");
            response.set_content(reply.Body, "application/json");
        }
    });
}

// Sets up the server without opening a port, so Handle can be used from here on by a host that
// doesn't call Listen.
Gateway::Gateway(GatewayOptions options) : _impl(std::make_unique<Impl>(options)) {
    _impl->ServeHttp();
}

// Destroying a std::thread that is still joinable ends the program, so the listener has to be
// joined before Impl is destroyed.
Gateway::~Gateway() {
    Stop();
}

const StoreRecovery& Gateway::Recovery() const {
    return _impl->Recovery;
}

GatewayReply Gateway::Handle(const GatewayRequest& request) {
    return _impl->Answer(request);
}

int Gateway::Listen(int port) {
    // Binding happens on the caller's thread, so a port already taken shows up here as an
    // IOException, and the real port is known before the listener starts. Port 0 yields the number
    // the system picked; another port yields itself, or -1 on failure.
    int bound = port == 0 ? _impl->Server.bind_to_any_port("127.0.0.1")
                          : (_impl->Server.bind_to_port("127.0.0.1", port) ? port : -1);
    if (bound < 0) {
        throw Commons::IOException("Cannot listen on 127.0.0.1:" + std::to_string(port) + ".");
    }
    // Assigning to a thread that is still joinable ends the program, so an earlier listener must
    // have been joined before Listen is called again.
    _impl->Listener = std::thread([this] { _impl->Server.listen_after_bind(); });
    return bound;
}

void Gateway::Wait() {
    // Without a listener, or once it has been joined, this returns at once, which lets the
    // destructor follow an explicit Stop.
    if (_impl->Listener.joinable()) {
        _impl->Listener.join();
    }
}

void Gateway::Stop() {
    _impl->Server.stop();
    Wait();
}

}  // namespace Zentor::Tidereach::Gateway
