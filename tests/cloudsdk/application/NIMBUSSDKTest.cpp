#include "cloudsdk/application/NIMBUSSDK.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "../CloudFixture.h"

namespace Nimbus::Testing {
namespace {

using ::testing::ElementsAre;

class ApplicationTest : public CloudTest {};

TEST_F(ApplicationTest, LoggerForwardsUntilUnregistered) {
    std::vector<std::string> lines;
    Application::SetLogger([&](const std::string& line) { lines.push_back(line); });
    Application::LogRemote(Application::LogLevel::LoglevelWarning, "Boot", "slow start");
    Application::SetLogger(nullptr);
    Application::LogRemote(Application::LogLevel::LoglevelError, "Boot", "unheard");
    Application::SetLogger([&](const std::string& line) { lines.push_back("again " + line); });
    Application::LogRemote(Application::LogLevel::LoglevelInfo, "Boot", "heard");
    Application::SetLogger(nullptr);
    EXPECT_THAT(lines, ElementsAre("[2] Boot: slow start", "again [3] Boot: heard"));
}

TEST_F(ApplicationTest, VersionsAndServerAddresses) {
    EXPECT_EQ(NIMBUSSDK::LanternSdkMajor(), 4);
    EXPECT_EQ(NIMBUSSDK::LanternSdkVersion(), 4'02'00'01);
    auto version = NIMBUSSDK::SdkVersion();
    ASSERT_TRUE(version);
    EXPECT_FALSE(version->OwnsHandle());
    EXPECT_EQ(version->Major(), NIMBUSSDK::LanternSdkMajor());
    EXPECT_FALSE(NIMBUSSDK::EngineVersion());
    EXPECT_NE(Application::ServerProduction(), Application::ServerStaging());

    Version own;
    own.SetString("1.2");
    own.Dispose();
    own.Dispose();
    EXPECT_THROW(own.String(), Zentor::Commons::ObjectDisposedException);
}

TEST_F(ApplicationTest, StartUpRefusesARelativeHome) {
    EXPECT_THROW(NIMBUSSDK::InitializeWithPath("relative/home"), Zentor::Commons::ArgumentException);
    EXPECT_THROW(NIMBUSSDK::SetHome("relative/home"), Zentor::Commons::ArgumentException);
    NIMBUSSDK::InitializeWithPath(Home.string());
}

}  // namespace
}  // namespace Nimbus::Testing
