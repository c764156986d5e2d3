// The real game, driven: the same set-up as the program, on the built content, with the development gateway hosted in
// the process, a fresh data folder per test, a virtual clock and no display. Any error the game logs fails the next
// step, unless the test said it expects it.
//
//     Start();                       // first start on a fresh data folder
//     Driver().Find("Accept");
//     Restart();                     // again, on the same data folder
//     Start({.Mock = true});
#pragma once

#include "app/program/GameHost.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "engine/driver/PlayDriver.h"

namespace Zentor::Tidereach::Game::Testing {

struct PlayOptions {
    bool Mock = false;
    /// An outside gateway; empty hosts one.
    std::string Gateway;
    std::string Scene;
    /// Starts a tutorial that was never played, where a new player starts. Otherwise the tutorial is done (its
    /// progress file written before the start) unless this data folder has progress of its own.
    bool FreshTutorial = false;
    /// A slow line: the bytes a frame that the downloadable content comes in at; 0 copies an asset a frame. Kept in
    /// the data folder's cloud settings, so later starts on it download as slowly.
    std::int64_t DownloadBytesPerFrame = 0;
};

class PlayFixture : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    /// Starts the game on the fixture's data folder (stopping a running one first).
    void Start(PlayOptions options = {});
    /// Stops the game and starts it again on the same data folder.
    void Restart(PlayOptions options = {});
    /// Ends the game: nothing of it keeps running.
    void Stop();

    Engine::PlayDriver& Driver() const { return *_driver; }
    GameHost& Game() const { return *_game; }
    const std::filesystem::path& DataFolder() const { return _dataFolder; }
    /// Plays on folder, an existing data folder, instead of the fixture's fresh one, and leaves it in place at the
    /// end: for a play-through that goes on from what another process left.
    void UseDataFolder(std::filesystem::path folder);

    /// Error lines containing text are expected: they don't fail the play-through.
    void ExpectLoggedError(std::string text);
    /// Every error line logged so far, expected or not.
    std::vector<std::string> LoggedErrors() const;
    /// Every warning line written so far (the log writes them only at the warning level or below).
    std::vector<std::string> LoggedWarnings() const;

    /// Runs frames until the start-up has passed its modules' start (at most seconds of game time). The gateway's
    /// answers take real time while the frames take almost none, so the limits are generous.
    void RunUntilStarted(double seconds = 600.0);
    /// Runs frames until the start-up has asked for the first scene.
    void RunUntilFirstScene(double seconds = 600.0);
    /// Taps Accept when the start-up asks for the terms: a start from a finished tutorial is a returning player's,
    /// whom nothing is asked.
    void AcceptTermsIfAsked();
    /// Runs the start-up on to its first scene, accepting the terms if they are asked on the way.
    void RunThroughTheTermsToTheFirstScene();
    /// Whether the initial loading overlay is up.
    bool IsLoadingOverlayShown() const;
    /// Saves a picture of the screen into the tests' picture folder.
    void SavePicture(const std::string& name);

    /// The addresses the game asked the system to open (the store page).
    std::vector<std::string> OpenedAddresses;

private:
    std::filesystem::path _dataFolder;
    bool _ownsDataFolder = true;
    std::unique_ptr<GameHost> _game;
    std::unique_ptr<Engine::PlayDriver> _driver;

    mutable std::mutex _logMutex;
    std::vector<std::string> _expectedErrors;
    std::vector<std::string> _loggedErrors;
    std::vector<std::string> _loggedWarnings;
};

}  // namespace Zentor::Tidereach::Game::Testing
