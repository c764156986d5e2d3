/*
 * Provides the loopback servers the client tests talk to. LoopbackServer records a request under
 * its mutex and then runs the test's handler, on threads of the HTTP library; Last, Hold and
 * Release share that mutex. CuttingServer works on bare sockets with one thread, so it can send a
 * broken reply and hang up. Both bind their port in the constructor before starting the thread,
 * and join it in the destructor.
 */
#include "backend/http/LoopbackServer.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <stdexcept>

namespace Zentor::Commons::Testing {
namespace LoopbackServerFile {

/// A listening socket on 127.0.0.1 with a port the system picks; gives the port.
int ListenOnLoopback(int& port) {
    int listener = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    // Port 0 asks the system for a free one; getsockname then writes the chosen port back into
    // address.
    address.sin_port = 0;
    if (listener < 0 || ::bind(listener, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 ||
        ::listen(listener, 8) != 0) {
        throw std::runtime_error("cannot listen on loopback");
    }
    socklen_t length = sizeof address;
    ::getsockname(listener, reinterpret_cast<sockaddr*>(&address), &length);
    port = ntohs(address.sin_port);
    return listener;
}

}  // namespace LoopbackServerFile

LoopbackServer::LoopbackServer(Handler handler) {
    auto recordAndHandle = [this, handler](const httplib::Request& request, httplib::Response& response) {
        {
            // The lock ends before the handler runs. A handler may call Hold, which takes the same
            // mutex and would otherwise deadlock.
            std::lock_guard lock(_mutex);
            _last = SeenRequest{request.method, request.path, request.body, request.headers, request.target};
        }
        handler(request, response);
    };
    _server.Get(".*", recordAndHandle);
    _server.Post(".*", recordAndHandle);
    _server.Put(".*", recordAndHandle);
    _server.Delete(".*", recordAndHandle);
    _port = _server.bind_to_any_port("127.0.0.1");
    if (_port <= 0) {
        throw std::runtime_error("cannot listen on loopback");
    }
    _thread = std::thread([this] { _server.listen_after_bind(); });
}

LoopbackServer::~LoopbackServer() {
    // Must come first: a handler still waiting in Hold would keep the server's thread from ending,
    // and join would never return.
    Release();
    _server.stop();
    _thread.join();
}

std::string LoopbackServer::BaseAddress(const std::string& path) const {
    return "http://127.0.0.1:" + std::to_string(_port) + path;
}

SeenRequest LoopbackServer::Last() const {
    std::lock_guard lock(_mutex);
    return _last;
}

void LoopbackServer::Release() {
    std::lock_guard lock(_mutex);
    // The flag stays set, so a Hold that starts after Release returns at once.
    _isReleased = true;
    _released.notify_all();
}

void LoopbackServer::Hold() {
    std::unique_lock lock(_mutex);
    _released.wait(lock, [this] { return _isReleased; });
}

CuttingServer::CuttingServer(std::string reply) : _reply(std::move(reply)) {
    _listener = LoopbackServerFile::ListenOnLoopback(_port);
    _thread = std::thread([this] { Serve(); });
}

CuttingServer::~CuttingServer() {
    // Set before the socket is shut down, so that Serve ends its loop once accept is woken.
    _stopping = true;
    ::shutdown(_listener, SHUT_RDWR);
    ::close(_listener);
    _thread.join();
}

std::string CuttingServer::BaseAddress() const {
    return "http://127.0.0.1:" + std::to_string(_port) + "/";
}

void CuttingServer::Serve() {
    while (!_stopping) {
        int connection = ::accept(_listener, nullptr, nullptr);
        if (connection < 0) {
            return;
        }
        std::string head;
        char buffer[1024];
        // Searches all the text received so far, since the blank line may be split between two
        // reads.
        while (head.find("\r\n\r\n") == std::string::npos) {
            auto received = ::recv(connection, buffer, sizeof buffer, 0);
            if (received <= 0) {
                break;
            }
            head.append(buffer, static_cast<std::size_t>(received));
        }
        ::send(connection, _reply.data(), _reply.size(), MSG_NOSIGNAL);
        ::close(connection);
    }
}

// Binds a port to learn a free number, then closes it, so a connection attempt finds no listener.
int ClosedLoopbackPort() {
    int port = 0;
    int listener = LoopbackServerFile::ListenOnLoopback(port);
    ::close(listener);
    return port;
}

}  // namespace Zentor::Commons::Testing
