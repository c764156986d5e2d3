// Start-up of the tutorial: builds the tutorial service over the progress file in the player's data folder and the
// built-in script.
#pragma once

#include "foundation/modules/ModuleBase.h"
#include "services/tutorial/FtueService.h"

#include <filesystem>
#include <memory>

namespace Zentor::Tidereach::Game {

class FtueModule final : public Commons::ModuleBase {
public:
    /// folder holds the progress file (the engine's data folder when empty); logStep sends the tutorial's analytics
    /// events (none: the registered analytics adapter's tutorial_step events, or nothing without an adapter).
    explicit FtueModule(std::filesystem::path folder = {}, FtueStepLogger logStep = {})
        : _folder(std::move(folder)), _logStep(std::move(logStep)) {}

    /// Registers FtueService under its own type.
    void Initialize() override;
    /// Once the account and its finished dungeons are loaded: a player past the tutorial whose progress can't be
    /// read is not sent through it again.
    Commons::Task<> Start() override;

private:
    std::filesystem::path _folder;
    FtueStepLogger _logStep;
    std::shared_ptr<FtueProgressStore> _store;
};

}  // namespace Zentor::Tidereach::Game
