// Makes the process's one HTTP JSON client for the gateway.
#pragma once

#include <memory>
#include <string>

#include "backend/http/JsonClient.h"
#include "foundation/time/DateTime.h"

namespace Zentor::Tidereach::Game {

struct Timeouts {
    /// The limit for one whole gateway request.
    static Commons::TimeSpan HttpClient() { return Commons::TimeSpan::FromSeconds(10); }
};

class HttpClientFactory {
public:
    /// A client for serverAddress (an absolute address, else FormatException), with the gateway's time-out and the
    /// health path "/health". The remote-service settings that name the production address are read by the caller.
    static std::unique_ptr<Commons::JsonClient> Create(const std::string& serverAddress);
};

}  // namespace Zentor::Tidereach::Game
