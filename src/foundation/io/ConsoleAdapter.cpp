#include "foundation/io/ConsoleAdapter.h"

#include <iostream>

namespace Zentor::Commons {
namespace ConsoleAdapterState {

std::shared_ptr<ConsoleAdapter>& ThreadConsole() {
    thread_local std::shared_ptr<ConsoleAdapter> console;
    return console;
}

}  // namespace ConsoleAdapterState

ConsoleAdapter::ConsoleAdapter() : _in(&std::cin), _out(&std::cout) {}

ConsoleAdapter& ConsoleAdapter::Current() {
    auto& console = ConsoleAdapterState::ThreadConsole();
    if (!console) {
        console = std::make_shared<ConsoleAdapter>();
    }
    return *console;
}

void ConsoleAdapter::SetCurrent(std::shared_ptr<ConsoleAdapter> console) {
    ConsoleAdapterState::ThreadConsole() = console ? std::move(console) : std::make_shared<ConsoleAdapter>();
}

int ConsoleAdapter::Read() {
    return Current().In().get();
}

std::optional<std::string> ConsoleAdapter::ReadLine() {
    std::string line;
    if (!std::getline(Current().In(), line)) {
        return std::nullopt;
    }
    if (!line.empty() && line.back() == '\r') {
        line.pop_back();
    }
    return line;
}

void ConsoleAdapter::Write(std::string_view text) {
    Current().Out() << text;
}

void ConsoleAdapter::WriteLine(std::string_view text) {
    Current().Out() << text << '\n';
}

}  // namespace Zentor::Commons
