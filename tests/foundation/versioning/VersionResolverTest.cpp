/*
 * Checks that the major version is the first number of the registered text, and that asking before
 * registration throws.
 */
#include "foundation/errors/Exceptions.h"
#include "foundation/versioning/VersionResolver.h"

#include <gtest/gtest.h>

namespace Zentor::Commons {
namespace {

TEST(VersionResolver, MajorVersionOfTheRegisteredProgram) {
    // This must run before SetEntryVersion: the version is static state, and once set it would
    // hide the unregistered case.
    try {
        VersionResolver::GetMajorVersion();
        FAIL() << "no version was registered yet";
    } catch (const InvalidOperationException& error) {
        EXPECT_STREQ(error.what(), "Version is not defined on assemblies");
    }
    VersionResolver::SetEntryVersion("12.4.1");
    EXPECT_EQ(VersionResolver::GetMajorVersion(), 12);
    // Text without numbers is refused, and so is a lone "12" with no second part.
    EXPECT_THROW(VersionResolver::SetEntryVersion("twelve"), ArgumentException);
    EXPECT_THROW(VersionResolver::SetEntryVersion("12"), ArgumentException);
}

}  // namespace
}  // namespace Zentor::Commons
