#include "foundation/errors/Exceptions.h"
#include "foundation/hashing/HashCodeGenerator.h"
#include "foundation/hashing/HashStrategy.h"
#include "foundation/hashing/Hex.h"

#include <openssl/rand.h>

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <thread>
#include <vector>

namespace Zentor::Commons {
namespace {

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

TEST(Hex, WritesTwoLowerCaseDigitsAByteInOrder) {
    EXPECT_EQ(Hex(std::vector<std::uint8_t>{}), "");
    EXPECT_EQ(Hex(std::vector<std::uint8_t>{0x00, 0x0F, 0xA0, 0xFF, 0x5C}), "000fa0ff5c");
}

TEST(Hex, RandomHexIsFreshHexOfTheAskedLength) {
    std::set<std::string> seen;
    for (int draw = 0; draw < 64; ++draw) {
        auto text = RandomHex(16);
        ASSERT_EQ(text.size(), 32U);
        EXPECT_EQ(text.find_first_not_of("0123456789abcdef"), std::string::npos) << text;
        seen.insert(std::move(text));
    }
    EXPECT_EQ(seen.size(), 64U);
    EXPECT_EQ(RandomHex(0), "");
}

// The random source may fail (no entropy yet, a broken provider): what it left in the buffer must never become a
// token. Stands in a source that fails for the duration of the test.
// OpenSSL marks the hook for a random method as deprecated, but it is still the one way to make its source fail.
#pragma clang diagnostic push
#pragma clang diagnostic ignored "-Wdeprecated-declarations"
TEST(Hex, AFailingRandomSourceIsAnErrorNotAToken) {
    const RAND_METHOD* previous = RAND_get_rand_method();
    RAND_METHOD failing{};
    failing.bytes = [](unsigned char* /*buffer*/, int /*count*/) { return 0; };
    failing.status = [] { return 0; };
    ASSERT_EQ(RAND_set_rand_method(&failing), 1);
    std::vector<std::uint8_t> bytes(4);
    EXPECT_THROW(SecureRandomBytes(bytes), InvalidOperationException);
    EXPECT_THROW(RandomHex(24), InvalidOperationException);
    RAND_set_rand_method(previous);
    EXPECT_EQ(RandomHex(4).size(), 8U);
}
#pragma clang diagnostic pop

}  // namespace
}  // namespace Zentor::Commons
