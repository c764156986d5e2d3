// Starting another program from a play-through: the real game, or this test binary again on one test.
#pragma once

#include <spawn.h>
#include <unistd.h>

#include <string>
#include <string_view>
#include <vector>

extern char** environ;

namespace Zentor::Tidereach::Game::Testing {

/// Starts arguments[0] with arguments, where actions send its output. Its environment is environment followed by
/// this process's own variables, less those whose text starts with one of dropped. The child's id, or -1 when it
/// could not be started.
inline pid_t SpawnChild(std::vector<std::string> arguments, std::vector<std::string> environment,
                        const std::vector<std::string_view>& dropped, const posix_spawn_file_actions_t& actions) {
    for (char** variable = environ; *variable != nullptr; ++variable) {
        const std::string_view text = *variable;
        bool kept = true;
        for (const auto prefix : dropped) {
            kept = kept && !text.starts_with(prefix);
        }
        if (kept) {
            environment.emplace_back(text);
        }
    }
    auto pointers = [](std::vector<std::string>& texts) {
        std::vector<char*> list;
        for (auto& text : texts) {
            list.push_back(text.data());
        }
        list.push_back(nullptr);
        return list;
    };
    auto argv = pointers(arguments);
    auto envp = pointers(environment);
    pid_t child = -1;
    return posix_spawn(&child, argv[0], &actions, nullptr, argv.data(), envp.data()) == 0 ? child : -1;
}

}  // namespace Zentor::Tidereach::Game::Testing
