/*
 * Loads a shared library by name, calls a function found in it, and checks the errors for an
 * unknown symbol and library.
 */
#include "foundation/errors/Exceptions.h"
#include "foundation/io/AssemblyAdapter.h"

#include <gtest/gtest.h>

namespace Zentor::Commons {
namespace {

TEST(AssemblyAdapter, LoadsLibrariesAndTheirSymbolsByName) {
    const LoadedModule libc = AssemblyAdapter::LoadAssembly("libc.so.6");
    // The cast must match strlen's real signature; the call then shows that the address is usable.
    auto* length = reinterpret_cast<std::size_t (*)(const char*)>(libc.Symbol("strlen"));
    EXPECT_EQ(length("tide"), 4U);
    EXPECT_THROW(libc.Symbol("no_such_symbol_anywhere"), KeyNotFoundException);
    EXPECT_THROW(AssemblyAdapter::LoadAssembly("libno-such-library.so"), IOException);
}

}  // namespace
}  // namespace Zentor::Commons
