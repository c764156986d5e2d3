// A fresh local cloud library for each test: its own home folder, an open session, warnings captured.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "cloudsdk/application/NIMBUSSDK.h"
#include "cloudsdk/identity/Session.h"

namespace Nimbus::Testing {

class CloudTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    /// Pumps the library a number of times, as frames would.
    static void Pump(int times = 1);
    /// A session opened with a refresh token, as the game opens it.
    std::shared_ptr<Session> OpenSession();
    void WriteFile(const std::filesystem::path& relative, const std::string& content) const;
    std::filesystem::path DataFolder() const { return Home / "data"; }

    std::filesystem::path Home;
    std::vector<std::string> Warnings;
    std::size_t PinnedBefore = 0;
};

}  // namespace Nimbus::Testing
