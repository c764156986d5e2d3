/*
 * Checks GUID generation with a replaceable source, loading of shared libraries by name, and the
 * version registered for the running program. The GUID source and the version outlive a single
 * call, so the order of steps inside those tests matters.
 */
#include "foundation/common/AssemblyAdapter.h"
#include "foundation/common/GuidAdapter.h"
#include "foundation/common/VersionResolver.h"
#include "foundation/errors/Exceptions.h"

#include <gtest/gtest.h>

#include <cstring>
#include <thread>

namespace Zentor::Commons {
namespace {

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
    // Counting the dashes, index 14 holds the version digit and index 19 the variant digit, whose
    // top two bits are 10, hence 8, 9, a or b.
    EXPECT_EQ(text[14], '4');
    EXPECT_NE(std::strchr("89ab", text[19]), nullptr);
}

TEST(GuidAdapter, AReplacementServesOnlyItsThread) {
    const Guid fixed = Guid::Parse("11111111-2222-3333-4444-555555555555");
    GuidAdapter::SetCurrent(std::make_shared<FixedGuidAdapter>(fixed));
    EXPECT_EQ(GuidAdapter::NewGuid(), fixed);
    EXPECT_EQ(GuidAdapter::NewGuid(), fixed);
    Guid other;
    // The join comes before the comparison, so the other thread has finished writing when the
    // value is read.
    std::thread([&other] { other = GuidAdapter::NewGuid(); }).join();
    EXPECT_NE(other, fixed);
    // Without the reset, later tests on this thread would keep getting the fixed GUID.
    GuidAdapter::Reset();
    EXPECT_NE(GuidAdapter::NewGuid(), fixed);
}

TEST(AssemblyAdapter, LoadsLibrariesAndTheirSymbolsByName) {
    const LoadedModule libc = AssemblyAdapter::LoadAssembly("libc.so.6");
    // The symbol comes back untyped, so the cast must spell out strlen's real signature.
    auto* length = reinterpret_cast<std::size_t (*)(const char*)>(libc.Symbol("strlen"));
    EXPECT_EQ(length("tide"), 4U);
    EXPECT_THROW(libc.Symbol("no_such_symbol_anywhere"), KeyNotFoundException);
    EXPECT_THROW(AssemblyAdapter::LoadAssembly("libno-such-library.so"), IOException);
}

TEST(VersionResolver, MajorVersionOfTheRegisteredProgram) {
    try {
        // Holds only while nothing in the process has registered a version, so it must precede
        // SetEntryVersion.
        VersionResolver::GetMajorVersion();
        FAIL() << "no version was registered yet";
    } catch (const InvalidOperationException& error) {
        EXPECT_STREQ(error.what(), "Version is not defined on assemblies");
    }
    VersionResolver::SetEntryVersion("12.4.1");
    EXPECT_EQ(VersionResolver::GetMajorVersion(), 12);
    EXPECT_THROW(VersionResolver::SetEntryVersion("twelve"), ArgumentException);
    // A lone number is refused too, although its major part could be read.
    EXPECT_THROW(VersionResolver::SetEntryVersion("12"), ArgumentException);
}

}  // namespace
}  // namespace Zentor::Commons
