#include "devtools/console/EmailConsole.h"

#include <curl/curl.h>

#include <algorithm>
#include <cstring>
#include <memory>

#include <fmt/format.h>

#include "foundation/errors/Exceptions.h"
#include "foundation/identity/GuidAdapter.h"
#include "foundation/text/StringExtensions.h"
#include "foundation/time/DateTimeProvider.h"

namespace Zentor::Tidereach::Game {

namespace EmailConsoleFile {

void RefuseLineBreaks(const std::string& text, const char* name) {
    if (text.find_first_of("\r\n") != std::string::npos) {
        throw Commons::ArgumentException(
            std::string("A line break in the ") + name + " would let it write headers of its own.", name);
    }
}

bool IsLoopback(const std::string& host) {
    return host == "localhost" || host == "::1" || host == "[::1]" || host.starts_with("127.");
}

/// The date as mail headers write it: "Tue, 29 Dec 2026 14:26:00 +0000".
std::string MailDate(const Commons::DateTime& time) {
    static constexpr const char* days[] = {"Sun", "Mon", "Tue", "Wed", "Thu", "Fri", "Sat"};
    static constexpr const char* months[] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                             "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
    return fmt::format("{}, {:02} {} {:04} {:02}:{:02}:{:02} +0000", days[static_cast<int>(time.DayOfWeek())],
                       time.Day(), months[time.Month() - 1], time.Year(), time.Hour(), time.Minute(), time.Second());
}

/// A message id unique to this mail, in the sender's domain.
std::string MessageId(const std::string& from) {
    auto at = from.rfind('@');
    std::string domain = at != std::string::npos && at + 1 < from.size() ? from.substr(at + 1) : "localhost";
    return "<" + Commons::GuidAdapter::NewGuid().ToString() + "@" + domain + ">";
}

/// The message, handed to libcurl piece by piece.
struct Upload {
    std::string Bytes;
    std::size_t Sent = 0;
};

std::size_t ReadUpload(char* buffer, std::size_t size, std::size_t count, void* user) {
    auto* upload = static_cast<Upload*>(user);
    std::size_t room = size * count;
    std::size_t left = upload->Bytes.size() - upload->Sent;
    std::size_t taken = std::min(room, left);
    std::memcpy(buffer, upload->Bytes.data() + upload->Sent, taken);
    upload->Sent += taken;
    return taken;
}

struct CurlDeleter {
    void operator()(CURL* handle) const { curl_easy_cleanup(handle); }
};
struct ListDeleter {
    void operator()(curl_slist* list) const { curl_slist_free_all(list); }
};

}  // namespace EmailConsoleFile

EmailConsole::EmailConsole(EmailConsoleSettings settings) : _settings(std::move(settings)) {}

void EmailConsole::Send(const std::string& /*from*/, const std::string& /*to*/, const std::string& /*subject*/,
                        const std::string& /*body*/) {}

std::string EmailConsole::ComposeMessage(const std::string& from, const std::string& to, const std::string& subject,
                                         const std::string& body) {
    // A message needs its date, and servers that see no id of its own may refuse it.
    std::string message = "Date: " + EmailConsoleFile::MailDate(Commons::DateTimeProvider::UtcNow()) +
                          "\r\nMessage-ID: " + EmailConsoleFile::MessageId(from) + "\r\nFrom: " + from +
                          "\r\nTo: " + to + "\r\nSubject: " + subject +
                          "\r\nMIME-Version: 1.0\r\nContent-Type: text/plain; charset=utf-8\r\n\r\n";
    for (std::size_t index = 0; index < body.size(); ++index) {
        char letter = body[index];
        if (letter == '\r') {
            continue;
        }
        if (letter == '\n') {
            message += "\r\n";
        } else {
            message += letter;
        }
    }
    if (!message.ends_with("\r\n")) {
        message += "\r\n";
    }
    return message;
}

bool EmailConsole::SendMail(const std::string& from, const std::string& to, const std::string& subject,
                            const std::string& body) {
    EmailConsoleFile::RefuseLineBreaks(from, "from");
    EmailConsoleFile::RefuseLineBreaks(to, "to");
    EmailConsoleFile::RefuseLineBreaks(subject, "subject");
    if (to.find('@') == std::string::npos && Commons::ToLowerAscii(to).find(".com") == std::string::npos) {
        return false;
    }
    if (_settings.Host.empty()) {
        throw Commons::ArgumentException("The mail settings name no server.", "Host");
    }
    if (!_settings.RequireTls && !EmailConsoleFile::IsLoopback(_settings.Host)) {
        throw Commons::ArgumentException("Mail leaves this machine only through TLS.", "RequireTls");
    }
    std::unique_ptr<CURL, EmailConsoleFile::CurlDeleter> handle(curl_easy_init());
    if (!handle) {
        throw Commons::IOException("The mail client could not be made.");
    }
    auto* curl = handle.get();
    std::string address = "smtp://" + _settings.Host + ":" + std::to_string(_settings.Port);
    std::string sender = "<" + from + ">";
    std::unique_ptr<curl_slist, EmailConsoleFile::ListDeleter> recipients(
        curl_slist_append(nullptr, ("<" + to + ">").c_str()));
    EmailConsoleFile::Upload upload{ComposeMessage(from, to, subject, body)};
    std::string userName = _settings.UserName.empty() ? from : _settings.UserName;
    char error[CURL_ERROR_SIZE] = {};
    curl_easy_setopt(curl, CURLOPT_URL, address.c_str());
    curl_easy_setopt(curl, CURLOPT_PROTOCOLS_STR, "smtp");
    // STARTTLS on the submission port, with the certificate chain and host name checked (libcurl's defaults, kept
    // explicit): a server that cannot speak TLS gets nothing.
    curl_easy_setopt(curl, CURLOPT_USE_SSL, static_cast<long>(_settings.RequireTls ? CURLUSESSL_ALL : CURLUSESSL_NONE));
    curl_easy_setopt(curl, CURLOPT_SSL_VERIFYPEER, 1L);
    curl_easy_setopt(curl, CURLOPT_SSL_VERIFYHOST, 2L);
    if (!_settings.Password.empty()) {
        curl_easy_setopt(curl, CURLOPT_USERNAME, userName.c_str());
        curl_easy_setopt(curl, CURLOPT_PASSWORD, _settings.Password.c_str());
    }
    curl_easy_setopt(curl, CURLOPT_SASL_IR, 1L);
    curl_easy_setopt(curl, CURLOPT_MAIL_FROM, sender.c_str());
    curl_easy_setopt(curl, CURLOPT_MAIL_RCPT, recipients.get());
    curl_easy_setopt(curl, CURLOPT_READFUNCTION, EmailConsoleFile::ReadUpload);
    curl_easy_setopt(curl, CURLOPT_READDATA, &upload);
    curl_easy_setopt(curl, CURLOPT_UPLOAD, 1L);
    curl_easy_setopt(curl, CURLOPT_ERRORBUFFER, error);
    curl_easy_setopt(curl, CURLOPT_CONNECTTIMEOUT, 10L);
    curl_easy_setopt(curl, CURLOPT_TIMEOUT, 60L);
    curl_easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);
    CURLcode result = curl_easy_perform(curl);
    if (result != CURLE_OK) {
        throw Commons::IOException("The mail was not sent: " +
                                   std::string(error[0] != '\0' ? error : curl_easy_strerror(result)));
    }
    return true;
}

}  // namespace Zentor::Tidereach::Game
