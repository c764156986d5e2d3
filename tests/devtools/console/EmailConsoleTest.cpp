/*
 * Runs EmailConsole through a real mail conversation on loopback and checks what reaches the
 * server, how a message is composed and which input is refused. LoopbackMailServer answers one
 * client on its own thread and records command lines and message text; LoopbackSettings points a
 * console at its port without TLS. The server has to exist before the console, since its port is
 * known once it listens. The refusal test uses a port nobody listens on, so the kind of exception
 * tells whether the console had tried to connect.
 */
#include "devtools/console/EmailConsole.h"

#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "foundation/errors/Exceptions.h"
#include "foundation/time/DateTimeProvider.h"

namespace Zentor::Tidereach::Game {
namespace EmailConsoleTestFile {

/// A mail server of one conversation on loopback: it offers plain login, takes one message and records what it was
/// told. It gives up after a few seconds, so that a test that never connects still ends.
class LoopbackMailServer {
public:
    LoopbackMailServer() {
        _listener = socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        // Port 0 lets the system pick a free port, so test runs side by side do not collide;
        // getsockname below reads back the number chosen.
        address.sin_port = 0;
        if (bind(_listener, reinterpret_cast<sockaddr*>(&address), sizeof(address)) != 0 || listen(_listener, 1) != 0) {
            throw std::runtime_error("the test's mail server cannot listen on loopback");
        }
        socklen_t length = sizeof(address);
        getsockname(_listener, reinterpret_cast<sockaddr*>(&address), &length);
        Port = ntohs(address.sin_port);
        // Started last, because Serve uses _listener at once. The socket is listening by now, so a
        // client that connects before the thread reaches accept waits in the backlog.
        _thread = std::thread([this] { Serve(); });
    }
    LoopbackMailServer(const LoopbackMailServer&) = delete;
    LoopbackMailServer& operator=(const LoopbackMailServer&) = delete;
    ~LoopbackMailServer() {
        // Joined before the close, as Serve may still be waiting on _listener; with no client that
        // wait takes up to 5 seconds.
        _thread.join();
        close(_listener);
    }

    int Port = 0;
    // Command lines without their CRLF, in the order received. The text after DATA goes to Message
    // instead, joined with "\n" and with doubled dots left as they came.
    std::vector<std::string> Commands;
    std::string Message;

private:
    void Send(int client, const std::string& line) { write(client, line.data(), line.size()); }

    /// One line ending in CRLF, or empty when the client went away.
    std::string ReadLine(int client) {
        std::string line;
        char letter = 0;
        // One byte at a time, so nothing past the line end is taken from the socket and no buffer
        // has to survive between calls. A blank line also comes back empty; in the body that is
        // the gap between headers and text.
        while (read(client, &letter, 1) == 1) {
            line += letter;
            if (line.ends_with("\r\n")) {
                return line.substr(0, line.size() - 2);
            }
        }
        return {};
    }

    void Serve() {
        timeval wait{5, 0};
        setsockopt(_listener, SOL_SOCKET, SO_RCVTIMEO, &wait, sizeof(wait));
        int client = accept(_listener, nullptr, nullptr);
        if (client < 0) {
            return;
        }
        // The listener's timeout covers accept; the accepted socket gets its own, so a silent
        // client makes ReadLine return empty after 5 seconds.
        setsockopt(client, SOL_SOCKET, SO_RCVTIMEO, &wait, sizeof(wait));
        Send(client, "220 loopback ready\r\n");
        for (std::string line = ReadLine(client); !line.empty(); line = ReadLine(client)) {
            Commands.push_back(line);
            if (line.starts_with("EHLO")) {
                // "250-" announces a further line and "250 " the last one. PLAIN is the sole login
                // on offer, which fixes the form of the AUTH line the test looks for.
                Send(client, "250-loopback\r\n250 AUTH PLAIN\r\n");
            } else if (line.starts_with("AUTH")) {
                Send(client, "235 welcome\r\n");
            } else if (line == "DATA") {
                Send(client, "354 go on\r\n");
                for (std::string body = ReadLine(client); body != "."; body = ReadLine(client)) {
                    Message += body + "\n";
                }
                Send(client, "250 taken\r\n");
            } else if (line == "QUIT") {
                Send(client, "221 bye\r\n");
                break;
            } else {
                Send(client, "250 ok\r\n");
            }
        }
        close(client);
    }

    int _listener = -1;
    std::thread _thread;
};

EmailConsoleSettings LoopbackSettings(int port) {
    EmailConsoleSettings settings;
    settings.Host = "127.0.0.1";
    settings.Port = port;
    settings.Password = "tide-secret";
    settings.RequireTls = false;
    return settings;
}

TEST(EmailConsoleTest, AMailArrivesAtTheServerWithItsLoginHeadersAndBody) {
    LoopbackMailServer server;
    EmailConsole console(LoopbackSettings(server.Port));
    EXPECT_TRUE(console.SendMail("dev@tidereach.test", "lead@tidereach.test", "Room report",
                                 "Two heroes stood.\n.A line with a dot.\nEnd."));
    std::string commands;
    for (const auto& command : server.Commands) {
        commands += command + "|";
    }
    EXPECT_NE(commands.find("MAIL FROM:<dev@tidereach.test>"), std::string::npos) << commands;
    EXPECT_NE(commands.find("RCPT TO:<lead@tidereach.test>"), std::string::npos) << commands;
    // PLAIN login: "\0user\0password", base64.
    EXPECT_NE(commands.find("AUTH PLAIN AGRldkB0aWRlcmVhY2gudGVzdAB0aWRlLXNlY3JldA=="), std::string::npos) << commands;
    EXPECT_NE(server.Message.find("Subject: Room report\n"), std::string::npos) << server.Message;
    // The leading "\n" pins the text to the start of a line. ".A line" travels as "..A line"
    // because SMTP ends a message at a lone dot, and this server does not undo the doubling.
    EXPECT_NE(server.Message.find("\nTwo heroes stood.\n..A line with a dot.\nEnd.\n"), std::string::npos)
        << "the body arrives whole, a leading dot doubled on the wire: " << server.Message;
}

TEST(EmailConsoleTest, AMessageCarriesItsDateAndAnIdOfItsOwn) {
    // With the clock held still both messages carry the same date, so a differing Message-ID
    // cannot come from the time.
    Commons::DateTimeProvider::SetUtcNow(Commons::DateTime(2026, 12, 29, 14, 26, 5));
    auto first = EmailConsole::ComposeMessage("dev@tidereach.test", "lead@tidereach.test", "Hi", "Body");
    auto second = EmailConsole::ComposeMessage("dev@tidereach.test", "lead@tidereach.test", "Hi", "Body");
    Commons::DateTimeProvider::Reset();
    EXPECT_TRUE(first.starts_with("Date: Tue, 29 Dec 2026 14:26:05 +0000\r\nMessage-ID: <")) << first;
    auto id = [](const std::string& message) {
        auto start = message.find("Message-ID: ");
        return message.substr(start, message.find("\r\n", start) - start);
    };
    EXPECT_TRUE(id(first).ends_with("@tidereach.test>")) << first;
    EXPECT_NE(id(first), id(second));
}

TEST(EmailConsoleTest, RefusesWhatCouldChangeTheMailAndSendsNothingWithoutAnAddress) {
    // An ArgumentException from this console means the refusal came before connecting; an
    // IOException means the input passed and the connection failed.
    EmailConsole console(LoopbackSettings(1));
    EXPECT_FALSE(console.SendMail("dev@tidereach.test", "nobody", "Hi", "Body")) << "no at sign and no .com";
    // Each row puts a line break into one field: the recipient, the sender, then the subject.
    // Unrefused, the text after it could stand as a command or header of its own.
    for (const auto& [from, to, subject] : std::vector<std::tuple<std::string, std::string, std::string>>{
             {"dev@tidereach.test", "lead@tidereach.test\r\nRCPT TO:<all@x.com>", "Hi"},
             {"dev@tidereach.test\nBcc: all@x.com", "lead@tidereach.test", "Hi"},
             {"dev@tidereach.test", "lead@tidereach.test", "Hi\r\nBcc: all@x.com"}}) {
        EXPECT_THROW(console.SendMail(from, to, subject, "Body"), Commons::ArgumentException) << to << subject;
    }
    auto remote = LoopbackSettings(587);
    remote.Host = "mail.tidereach.test";
    EXPECT_THROW(EmailConsole(remote).SendMail("a@b.com", "c@d.com", "Hi", "Body"), Commons::ArgumentException)
        << "plain SMTP only on this machine";
    EXPECT_THROW(console.SendMail("a@b.com", "SHOP.COM", "Hi", "Body"), Commons::IOException)
        << "\".com\" in any case counts as an address; nobody listens on port 1";
    // Send meets the same closed port but keeps the failure to itself, where SendMail throws.
    EXPECT_NO_THROW(console.Send("a@b.com", "c@d.com", "Hi", "Body"));
}

}  // namespace EmailConsoleTestFile
}  // namespace Zentor::Tidereach::Game
