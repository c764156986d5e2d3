// What the data-folder play-throughs do to the folder between two starts, and how they read the notice that the
// start gives about it.
#pragma once

#include "app/program/DataFolderNotice.h"
#include "engine/driver/PlayDriver.h"
#include "standins/gateway/server/Gateway.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

namespace Zentor::Tidereach::Game::Testing {

inline void WriteGarbage(const std::filesystem::path& file) {
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    for (int line = 0; line < 200; ++line) {
        out << "this is not what the game wrote here\n";
    }
}

inline std::filesystem::path StoreOf(const std::filesystem::path& dataFolder) {
    return dataFolder / "gateway" / Gateway::Gateway::StoreFileName;
}

/// The notice comes up with text among its words.
inline void WaitForTheNotice(Engine::PlayDriver& driver, const std::string& text) {
    driver.RunUntil([&driver] { return driver.TryFind(DataFolderNotice::OkText) != nullptr; }, 600.0, "the notice");
    bool found = false;
    for (const auto& shown : driver.VisibleTexts()) {
        found = found || shown.find(text) != std::string::npos;
    }
    EXPECT_TRUE(found) << "the notice says \"" << text << "\"";
}

/// The notice is up with text among its words; OK closes it.
inline void ReadTheNotice(Engine::PlayDriver& driver, const std::string& text) {
    WaitForTheNotice(driver, text);
    driver.Tap(DataFolderNotice::OkText);
    driver.RunFor(1.0);
    EXPECT_EQ(driver.TryFind(DataFolderNotice::OkText), nullptr);
}

}  // namespace Zentor::Tidereach::Game::Testing
