// Sets the process's time zone for the length of a scope, as a player's device would be set, and puts the one that
// was there back afterwards.
//
//     SystemTimeZone tokyo("JST-9");   // a POSIX zone: nine hours ahead of UTC
#pragma once

#include <cstdlib>
#include <ctime>
#include <optional>
#include <string>

namespace Zentor::Commons::Testing {

class SystemTimeZone {
public:
    explicit SystemTimeZone(const char* zone) {
        if (const char* before = std::getenv("TZ")) {
            _before = before;
        }
        setenv("TZ", zone, 1);
        tzset();
    }
    ~SystemTimeZone() {
        if (_before) {
            setenv("TZ", _before->c_str(), 1);
        } else {
            unsetenv("TZ");
        }
        tzset();
    }
    SystemTimeZone(const SystemTimeZone&) = delete;
    SystemTimeZone& operator=(const SystemTimeZone&) = delete;

private:
    std::optional<std::string> _before;
};

}  // namespace Zentor::Commons::Testing
