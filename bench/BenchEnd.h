#pragma once

#include <functional>

namespace Zentor::Bench {

/// Runs `end` once every benchmark has run, before the program's static objects are destroyed. For a fixture that a
/// benchmark keeps for the whole process (a running game, say), whose tear-down needs the engine still alive.
void AtBenchEnd(std::function<void()> end);

}  // namespace Zentor::Bench
