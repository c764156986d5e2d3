#include "CloudFixture.h"

#include <fstream>

#include "cloudsdk/pages/Pages.h"

namespace Nimbus::Testing {

void CloudTest::SetUp() {
    static int counter = 0;
    Home = std::filesystem::temp_directory_path() /
           ("tidereach-cloud-" + std::to_string(::getpid()) + "-" + std::to_string(++counter));
    std::filesystem::remove_all(Home);
    std::filesystem::create_directories(Home);
    BridgeLog::SetWarningSink([this](const std::string& text) { Warnings.push_back(text); });
    NIMBUSSDK::InitializeWithPath(Home.string());
    // Work left queued by an earlier test belongs to objects that are gone.
    Pump();
    Warnings.clear();
    PinnedBefore = HandleTable::Count();
}

void CloudTest::TearDown() {
    PagePresenter::Install(nullptr);
    Pump(3);
    BridgeLog::SetWarningSink(nullptr);
    std::filesystem::remove_all(Home);
}

void CloudTest::Pump(int times) {
    for (int index = 0; index < times; ++index) {
        Application::Update();
    }
}

std::shared_ptr<Session> CloudTest::OpenSession() {
    IdentitySessionParameters parameters;
    parameters.SetClientId("tidereach");
    parameters.SetClientSecret("a-secret");
    parameters.SetDistributionChannel("GooglePlay");
    parameters.SetServerUrl(Application::ServerProduction());
    auto session = std::make_shared<Session>(parameters);
    bool opened = false;
    session->Restore("refresh-token", [&] { opened = true; }, [](Session::ErrorCode) {});
    Pump();
    EXPECT_TRUE(opened);
    return session;
}

void CloudTest::WriteFile(const std::filesystem::path& relative, const std::string& content) const {
    auto path = Home / relative;
    std::filesystem::create_directories(path.parent_path());
    std::ofstream(path, std::ios::binary) << content;
}

}  // namespace Nimbus::Testing
