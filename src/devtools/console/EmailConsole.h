// Sends a plain-text mail from inside the game for developers, through an SMTP server of the settings. The game's
// own entry point, Send, sends nothing; SendMail is there for tools that are given a server to use.
#pragma once

#include <string>

namespace Zentor::Tidereach::Game {

struct EmailConsoleSettings {
    std::string Host;
    int Port = 587;
    /// The account to log in with; empty logs in as the sender.
    std::string UserName;
    std::string Password;
    /// Off only for a server on this machine (a test's): anywhere else the mail goes through TLS, with the server's
    /// certificate and host name checked, or not at all.
    bool RequireTls = true;
};

class EmailConsole {
public:
    explicit EmailConsole(EmailConsoleSettings settings = {});

    /// Sends nothing.
    void Send(const std::string& from, const std::string& to, const std::string& subject, const std::string& body);

    /// Sends one mail and waits until the server has taken it; false, without sending, for a recipient with neither
    /// an at sign nor ".com". ArgumentException for a line break in an address or the subject, or for a server
    /// reached without TLS that is not on this machine; IOException when the exchange fails (connection, login,
    /// certificate, refused recipient). Nothing is retried.
    bool SendMail(const std::string& from, const std::string& to, const std::string& subject, const std::string& body);

    const EmailConsoleSettings& Settings() const { return _settings; }

    /// The message as it travels: headers (the date now, a fresh message id, sender, recipient, subject), a blank
    /// line, the body, every line ended by CRLF.
    static std::string ComposeMessage(const std::string& from, const std::string& to, const std::string& subject,
                                      const std::string& body);

private:
    EmailConsoleSettings _settings;
};

}  // namespace Zentor::Tidereach::Game
