#include "cloudsdk/bridge/Bridge.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "../CloudFixture.h"
#include "cloudsdk/assets/Assets.h"
#include "cloudsdk/storage/Storage.h"

namespace Nimbus::Testing {
namespace {

using namespace Zentor::Commons;
using ::testing::HasSubstr;

TEST(NativeLibrary, EveryEntryPointTheBindingNamesResolves) {
    for (const char* name : NativeLibrary::EntryPointNames()) {
        EXPECT_NO_THROW(NativeLibrary::Resolve(name)) << name;
    }
    EXPECT_GT(NativeLibrary::EntryPointNames().size(), 300u);
}

TEST(NativeLibrary, MissingEntryPointOrLibraryIsAClearError) {
    try {
        NativeLibrary::Resolve("Nimbus_NoSuchEntry");
        FAIL();
    } catch (const NotSupportedException& error) {
        EXPECT_THAT(error.what(), HasSubstr("Nimbus_NoSuchEntry"));
    }
    try {
        NativeLibrary::Open({"/nowhere/libNIMBUSSDK.so"});
        FAIL();
    } catch (const NotSupportedException& error) {
        EXPECT_THAT(error.what(), HasSubstr("libNIMBUSSDK.so cannot be loaded"));
        EXPECT_THAT(error.what(), HasSubstr("/nowhere/libNIMBUSSDK.so"));
    }
}

TEST(NativeLibrary, IsFoundBesideTheProgramFirst) {
    auto candidates = NativeLibrary::Candidates();
    ASSERT_EQ(candidates.size(), 2u);
    EXPECT_THAT(candidates.front(), HasSubstr("/bin/libNIMBUSSDK.so"));
    EXPECT_EQ(candidates.back(), "libNIMBUSSDK.so");
}

class BridgeCalls : public CloudTest {};

TEST_F(BridgeCalls, PendingErrorWaitsForACallThatChecks) {
    // A library failure with no checking call behind it: the next numeric-only call must not raise it.
    Native::Nimbus_StringList_Add(nullptr, "x");
    EXPECT_TRUE(PendingException::Pending());
    EXPECT_NO_THROW(Application::SetRequestTimeout(1000));
    try {
        Application::UrlOpened("tidereach://open");
        FAIL();
    } catch (const ArgumentNullException& error) {
        EXPECT_EQ(error.ParamName, "self");
    }
    EXPECT_FALSE(PendingException::Pending());
}

TEST_F(BridgeCalls, SecondReportCarriesTheFirst) {
    Native::Nimbus_StringList_Size(nullptr);                      // argument null
    Native::Nimbus_Application_InitializeWithPath_0("relative");  // argument
    try {
        Bridge::ThrowPending();
        FAIL();
    } catch (const ArgumentException& error) {
        EXPECT_EQ(error.ParamName, "absolutePath");
        EXPECT_THAT(DescribeError(error.Inner()), HasSubstr("Value cannot be null."));
    }
    Native::Nimbus_Application_InitializeWithPath_0("relative");
    Native::Nimbus_StringList_Size(nullptr);
    try {
        Bridge::ThrowPending();
        FAIL();
    } catch (const ArgumentNullException& error) {
        EXPECT_THAT(error.what(), HasSubstr(" Inner Exception: The path must be absolute."));
    }
    NIMBUSSDK::InitializeWithPath(Home.string());
}

TEST_F(BridgeCalls, StoringOverAnUnraisedErrorIsFatal) {
    PendingException::Set(std::make_exception_ptr(IOException("first")));
    try {
        PendingException::Set(std::make_exception_ptr(IOException("second")));
        FAIL();
    } catch (const ApplicationException& error) {
        EXPECT_THAT(error.what(), HasSubstr("was missed and thus not thrown (first)"));
        EXPECT_EQ(DescribeError(error.Inner()), "second");
    }
    EXPECT_THROW(Bridge::ThrowPending(), IOException);
}

TEST_F(BridgeCalls, CallRecordsFindHandlersByExactType) {
    AsyncCallInfo<Storage> record(nullptr, nullptr);
    record.AddHandler(Storage::DataSetCallback([](std::string) {}));
    EXPECT_NO_THROW(record.GetHandler<Storage::DataSetCallback>());
    try {
        record.GetHandler<Storage::DataGetCallback>();
        FAIL();
    } catch (const Exception& error) {
        EXPECT_STREQ(error.what(), "AsyncCallInfo - handler for type 'Nimbus.Storage.DataGetCallback' not found.");
    }
    try {
        record.AddHandler(Storage::DataGetCallback());
        FAIL();
    } catch (const ArgumentException& error) {
        EXPECT_STREQ(error.what(), "handler should be a delegate");
    }
}

TEST_F(BridgeCalls, HandleIdsAreNeverReused) {
    auto first = HandleTable::Pin(std::make_shared<int>(1));
    HandleTable::Free(first);
    auto second = HandleTable::Pin(std::make_shared<int>(2));
    EXPECT_NE(first, second);
    EXPECT_EQ(HandleTable::Resolve<int>(first), nullptr);
    EXPECT_EQ(HandleTable::Resolve<double>(second), nullptr);
    EXPECT_EQ(*HandleTable::Resolve<int>(second), 2);
    HandleTable::Free(second);
}

TEST_F(BridgeCalls, ConversionsCopyContainers) {
    NativeStringList list({"a", "b"});
    EXPECT_EQ(BridgeTypeExtensions::ToList(list.Handle()), (std::vector<std::string>{"a", "b"}));
    NativeStringDict dict({{"k", "v"}});
    EXPECT_EQ(BridgeTypeExtensions::ToDictionary(dict.Handle()), (std::map<std::string, std::string>{{"k", "v"}}));
}

}  // namespace
}  // namespace Nimbus::Testing
