#include "foundation/hashing/HashCodeGenerator.h"
#include "foundation/hashing/HashStrategy.h"

#include <fmt/format.h>
#include <gtest/gtest.h>

#include <thread>
#include <vector>

namespace Zentor::Commons {
namespace {

std::string Hex(const std::vector<std::uint8_t>& bytes) {
    std::string text;
    for (auto byte : bytes) {
        text += fmt::format("{:02x}", byte);
    }
    return text;
}

TEST(HashStrategy, Md5PassesTheReferenceSuite) {
    struct Case {
        const char* Message;
        const char* Digest;
    };
    for (const Case& c : {
             Case{"", "d41d8cd98f00b204e9800998ecf8427e"},
             Case{"a", "0cc175b9c0f1b6a831c399e269772661"},
             Case{"abc", "900150983cd24fb0d6963f7d28e17f72"},
             Case{"message digest", "f96b697d7cb7938d525a2f31aaf161d0"},
             Case{"abcdefghijklmnopqrstuvwxyz", "c3fcd3d76192e4007dfb496cca67e13b"},
             Case{"ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789", "d174ab98d277d9f5a5611c2c9f419d9f"},
             Case{"12345678901234567890123456789012345678901234567890123456789012345678901234567890",
                  "57edf4a22be3c955ac49da2e2107b67a"},
         }) {
        SCOPED_TRACE(c.Message);
        EXPECT_EQ(Hex(HashStrategy::Md5().Hash(c.Message)), c.Digest);
    }
}

TEST(HashStrategy, EachThreadHashesWithItsOwnContext) {
    std::vector<std::string> results(4);
    std::vector<std::thread> threads;
    for (std::size_t i = 0; i < results.size(); ++i) {
        threads.emplace_back([&results, i] {
            for (int round = 0; round < 200; ++round) {
                results[i] = Hex(HashStrategy::Md5().Hash("message digest"));
            }
        });
    }
    for (auto& thread : threads) {
        thread.join();
    }
    for (const auto& result : results) {
        EXPECT_EQ(result, "f96b697d7cb7938d525a2f31aaf161d0");
    }
    EXPECT_EQ(HashStrategy("SHA256").Hash("abc").size(), 32U);
    EXPECT_THROW(HashStrategy("NO-SUCH-DIGEST"), NotSupportedException);
}

TEST(HashCodeGenerator, CombinesWithPrimes) {
    // libstdc++ hashes an int to itself, which keeps these figures readable.
    EXPECT_EQ(HashCodeGenerator::Hash(5).GetHashCode(), 22);
    EXPECT_EQ(HashCodeGenerator::Hash(5).And(7).GetHashCode(), (22 * 23) + 7);
    EXPECT_EQ(HashCodeGenerator::Hash(std::vector<int>{1, 2}).GetHashCode(), ((17 + 1) * 31) + 2);
    EXPECT_EQ(HashCodeGenerator::Hash(std::optional<int>()).GetHashCode(), 17);
    // A code of 0 counts as fresh: -17 brings it there, and the next value starts again from 17.
    EXPECT_EQ(HashCodeGenerator::Hash(-17).And(3).GetHashCode(), 20);
    // Wraps instead of overflowing.
    EXPECT_EQ(HashCodeGenerator::Hash(0x7FFFFFFF).And(0).GetHashCode(),
              static_cast<std::int32_t>((0x7FFFFFFFU + 17U) * 23U));
}

}  // namespace
}  // namespace Zentor::Commons
