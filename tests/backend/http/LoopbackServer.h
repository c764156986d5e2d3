// Small HTTP servers on 127.0.0.1 for the client's tests: a scripted one, and a raw one that cuts the connection.
#pragma once

#include <httplib.h>

#include <atomic>
#include <condition_variable>
#include <functional>
#include <mutex>
#include <string>
#include <thread>

namespace Zentor::Commons::Testing {

/// What the server saw of the last request.
struct SeenRequest {
    std::string Method;
    std::string Path;
    std::string Body;
    httplib::Headers Headers;
    /// The request target as it was sent, still percent-encoded, with its query.
    std::string Target;
    bool HasHeader(const std::string& name) const { return Headers.find(name) != Headers.end(); }
    std::string Header(const std::string& name) const {
        auto found = Headers.find(name);
        return found == Headers.end() ? std::string() : found->second;
    }
};

class LoopbackServer {
public:
    using Handler = std::function<void(const httplib::Request&, httplib::Response&)>;

    /// Every request, whatever its method and path, goes to handler after being recorded.
    explicit LoopbackServer(Handler handler);
    LoopbackServer(const LoopbackServer&) = delete;
    LoopbackServer& operator=(const LoopbackServer&) = delete;
    ~LoopbackServer();

    std::string BaseAddress(const std::string& path = "/") const;
    SeenRequest Last() const;
    /// Lets handlers that wait on Hold() return; the destructor does it too.
    void Release();
    /// Blocks a handler until Release.
    void Hold();

private:
    httplib::Server _server;
    int _port = 0;
    std::thread _thread;
    mutable std::mutex _mutex;
    std::condition_variable _released;
    bool _isReleased = false;
    SeenRequest _last;
};

/// Accepts one connection at a time, reads the request head, writes reply verbatim and closes the socket.
class CuttingServer {
public:
    explicit CuttingServer(std::string reply);
    CuttingServer(const CuttingServer&) = delete;
    CuttingServer& operator=(const CuttingServer&) = delete;
    ~CuttingServer();

    std::string BaseAddress() const;

private:
    void Serve();

    std::string _reply;
    int _listener = -1;
    int _port = 0;
    std::atomic<bool> _stopping = false;
    std::thread _thread;
};

/// A loopback port that nothing listens on.
int ClosedLoopbackPort();

}  // namespace Zentor::Commons::Testing
