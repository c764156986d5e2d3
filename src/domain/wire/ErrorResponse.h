// The body the gateway sends with an unsuccessful reply.
#pragma once

#include <boost/describe.hpp>
#include <cstdint>
#include <optional>
#include <string>

namespace Zentor::Tidereach {

struct ErrorResponse {
    std::int32_t StatusCode = 0;
    /// The reason phrase, such as "Not Found".
    std::optional<std::string> Status;
    /// Short type name of the server's error, such as "ArgumentNullException".
    std::optional<std::string> Exception;
    std::optional<std::string> Message;
    /// The offending argument, where there is one.
    std::optional<std::string> Parameter;

    /// Message, or Status when there is no message; empty when neither is there.
    std::string GetMessage() const { return Message ? *Message : Status.value_or(std::string()); }
};
BOOST_DESCRIBE_STRUCT(ErrorResponse, (), (StatusCode, Status, Exception, Message, Parameter))

}  // namespace Zentor::Tidereach
