/*
 * Tests that an uncaught error leaves a JSON report on disk, and that reports stay inside the data
 * folder. A module is given the world, a data folder and a loader for its settings; Initialize
 * applies them, after which reports are written through static functions. That state is shared by
 * the whole process, so the fixture resets it after each test. Each test has its own folder, and
 * the reports are read back from there.
 */
#include "shell/crashreporting/CrashReporter.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <thread>

#include "engine/core/WorldFixture.h"
#include "foundation/json/Json.h"
#include "shell/ShellComponents.h"

namespace Zentor::Tidereach::Game {
namespace CrashReporterTestFile {

class CrashReporterTest : public Engine::Testing::WorldFixture {
protected:
    void SetUp() override {
        WorldFixture::SetUp();
        Home =
            std::filesystem::temp_directory_path() / ("tidereach-crash-" + std::to_string(::getpid()) + "-" +
                                                      ::testing::UnitTest::GetInstance()->current_test_info()->name());
        // Clears what an interrupted run with the same process id may have left, since the tests
        // count the files.
        std::filesystem::remove_all(Home);
        RegisterShellComponents(Types);
    }
    void TearDown() override {
        // The switch and the data folder are static and would otherwise stay set for later tests,
        // pointing at a folder that is about to be removed.
        CrashReports::SetReportUncaughtExceptions(false);
        CrashReporter::SetDataFolder({});
        WorldFixture::TearDown();
        std::filesystem::remove_all(Home);
    }

    CrashReportModule::TemplateLoader Settings(const std::string& folder) {
        std::vector<Engine::TemplateNode> nodes(1);
        nodes[0].Name = "CrashReporter";
        nodes[0].Components.push_back(
            {"CrashReporter", true, {{"_applicationKey", "tidereach-local"}, {"_reportFolder", folder}}});
        auto settings = std::make_shared<Engine::Template>("CrashReporter", nodes, Types);
        // The lambda holds the shared pointer, so the template lives as long as the loader does.
        return [settings] { return settings; };
    }

    std::vector<boost::json::object> Reports(const std::string& folder = CrashReporter::DefaultFolder) const {
        std::vector<boost::json::object> reports;
        // No folder means no reports yet; directory_iterator would throw on a path that does not
        // exist.
        if (!std::filesystem::exists(Home / folder)) {
            return reports;
        }
        for (const auto& entry : std::filesystem::directory_iterator(Home / folder)) {
            std::ifstream stream(entry.path());
            std::string text((std::istreambuf_iterator<char>(stream)), std::istreambuf_iterator<char>());
            EXPECT_EQ(entry.path().extension(), ".json") << "no half-written report is left";
            reports.push_back(Commons::Json::Parse(text).as_object());
        }
        return reports;
    }

    std::filesystem::path Home;
    Engine::ComponentTypes Types;
};

}  // namespace CrashReporterTestFile

using CrashReporterTestFile::CrashReporterTest;

TEST_F(CrashReporterTest, AnErrorThatEscapesEverythingLeavesAReportBeforeTheProcessEnds) {
    CrashReportModule module(*GameWorld, Home, Settings("reports"));
    module.Initialize();
    EXPECT_TRUE(CrashReports::IsReportingUncaughtExceptions());
    EXPECT_TRUE(Reports("reports").empty());

    // The death test runs this in a child process, so the test itself goes on and finds the report
    // on disk. The throw needs its own thread: an exception leaving a thread's function calls
    // std::terminate, while one leaving the statement directly would be caught by GoogleTest and
    // fail the test. The empty pattern accepts whatever the child prints.
    EXPECT_DEATH(std::thread([] { throw std::runtime_error("The tide took the harbour."); }).join(), "");

    auto reports = Reports("reports");
    ASSERT_EQ(reports.size(), 1U);
    EXPECT_EQ(reports[0].at("Message").as_string(), "The tide took the harbour.");
    EXPECT_EQ(reports[0].at("ApplicationKey").as_string(), "tidereach-local");
    EXPECT_FALSE(reports[0].at("StackTrace").as_string().empty());
}

TEST_F(CrashReporterTest, AReportFolderThatWouldLeaveTheDataFolderIsNotUsed) {
    // One folder climbs out of the data folder, and one is absolute, which would replace Home
    // entirely when joined to it with the / operator.
    for (const char* folder : {"../outside", "/tmp/tidereach-elsewhere", ""}) {
        CrashReportModule module(*GameWorld, Home, Settings(folder));
        module.Initialize();
        auto file = CrashReports::WriteReport("test", nullptr);
        EXPECT_EQ(file.parent_path(), Home / CrashReporter::DefaultFolder) << folder;
    }
    // One report for each of the three folders tried, so they also did not overwrite one another.
    EXPECT_EQ(Reports().size(), 3U);
}

TEST_F(CrashReporterTest, MissingSettingsAreAClearError) {
    // The loader works but returns a null template; Initialize has to turn that into an exception.
    CrashReportModule module(*GameWorld, Home, [] { return std::shared_ptr<const Engine::Template>(); });
    EXPECT_THROW(module.Initialize(), Commons::ItemNotFoundException);
}

}  // namespace Zentor::Tidereach::Game
