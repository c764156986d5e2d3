/*
 * Throws errors and catches them through a base class, then wraps one error in another, to pin
 * which catch clauses match and which text comes back.
 */
#include "foundation/errors/Exceptions.h"

#include <gtest/gtest.h>

namespace Zentor::Commons {
namespace {

TEST(Exceptions, KindsAreCaughtByTheirBases) {
    // An error that isn't of the caught base would escape the test body, which GoogleTest reports
    // as a failure.
    try {
        throw ItemNotFoundException("Cannot find item with id 'x'.");
    } catch (const KeyNotFoundException& e) {
        EXPECT_STREQ(e.what(), "Cannot find item with id 'x'.");
    }
    try {
        throw ArgumentNullException("key");
    } catch (const ArgumentException& e) {
        EXPECT_EQ(e.ParamName, "key");
    }
}

TEST(Exceptions, InnerErrorIsKeptAndDescribed) {
    auto inner = std::make_exception_ptr(IOException("disk full"));
    ApplicationException outer("Cannot save.", inner);
    EXPECT_EQ(DescribeError(outer.Inner()), "disk full");
    EXPECT_EQ(DescribeError(nullptr), "no error");
}

}  // namespace
}  // namespace Zentor::Commons
