// Message digests through OpenSSL, with one digest context per thread so that callers on any thread need no lock.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace Zentor::Commons {

class HashStrategy {
public:
    /// digestName is an OpenSSL digest name such as "MD5" or "SHA256"; an unknown name raises NotSupportedException.
    explicit HashStrategy(std::string digestName);
    HashStrategy(const HashStrategy&) = delete;
    HashStrategy& operator=(const HashStrategy&) = delete;
    ~HashStrategy();

    /// The process-wide MD5 strategy.
    static HashStrategy& Md5();

    std::vector<std::uint8_t> Hash(std::span<const std::uint8_t> bytes) const;
    /// The digest of the text's UTF-8 bytes.
    std::vector<std::uint8_t> Hash(std::string_view text) const;

private:
    std::string _digestName;
    // Tells this strategy's per-thread contexts from those of strategies destroyed earlier at the same address.
    std::uint64_t _id;
};

}  // namespace Zentor::Commons
