// Request bodies from a fuzzer, sent to every route that reads one. Shared by the libFuzzer program and the short
// fixed run of the gateway's tests.
#pragma once

#include <cstddef>
#include <cstdint>

namespace Zentor::Tidereach::Gateway::Testing {

/// Sends the input (its first byte picks the route) to a gateway of its own, signed in; returns the status, and
/// aborts on an answer that is neither a success nor a client error.
int FuzzGatewayBody(const std::uint8_t* data, std::size_t size);

}  // namespace Zentor::Tidereach::Gateway::Testing
