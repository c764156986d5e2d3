/*
 * Checks where new Guids come from: a random source by default, or an adapter that one thread has
 * set for itself until it resets it.
 */
#include "foundation/identity/GuidAdapter.h"

#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <thread>

namespace Zentor::Commons {
namespace {

// Returns the same Guid each time, so a result shows whether the replacement was asked.
class FixedGuidAdapter : public GuidAdapter {
public:
    explicit FixedGuidAdapter(Guid guid) : _guid(guid) {}
    Guid GenerateNew() override { return _guid; }

private:
    Guid _guid;
};

TEST(GuidAdapter, NewGuidsAreRandomVersionFour) {
    const Guid first = GuidAdapter::NewGuid();
    const Guid second = GuidAdapter::NewGuid();
    EXPECT_NE(first, second);
    const std::string text = first.ToString();
    // Index 14 is the version digit of the hyphenated text, and index 19 the variant digit, which
    // is 8, 9, a or b.
    EXPECT_EQ(text[14], '4');
    EXPECT_NE(std::strchr("89ab", text[19]), nullptr);
}

TEST(GuidAdapter, AReplacementServesOnlyItsThread) {
    const Guid fixed = Guid::Parse("11111111-2222-3333-4444-555555555555");
    GuidAdapter::SetCurrent(std::make_shared<FixedGuidAdapter>(fixed));
    EXPECT_EQ(GuidAdapter::NewGuid(), fixed);
    EXPECT_EQ(GuidAdapter::NewGuid(), fixed);
    Guid other;
    std::thread([&other] { other = GuidAdapter::NewGuid(); }).join();
    EXPECT_NE(other, fixed);
    GuidAdapter::Reset();
    EXPECT_NE(GuidAdapter::NewGuid(), fixed);
}

}  // namespace
}  // namespace Zentor::Commons
