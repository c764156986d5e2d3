// The console as the common library sees it: a reader and a writer that a thread can point elsewhere, for tests and
// for the developer console.
#pragma once

#include <fmt/format.h>

#include <iosfwd>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace Zentor::Commons {

class ConsoleAdapter {
public:
    /// Over the process's standard input and output.
    ConsoleAdapter();
    /// Over the given streams, which must outlive the adapter.
    ConsoleAdapter(std::istream& in, std::ostream& out) : _in(&in), _out(&out) {}
    virtual ~ConsoleAdapter() = default;

    virtual std::istream& In() const { return *_in; }
    virtual void SetIn(std::istream& in) { _in = &in; }
    virtual std::ostream& Out() const { return *_out; }
    virtual void SetOut(std::ostream& out) { _out = &out; }

    /// The calling thread's console; one over the standard streams until SetCurrent replaces it.
    static ConsoleAdapter& Current();
    /// Replaces the calling thread's console; null restores one over the standard streams.
    static void SetCurrent(std::shared_ptr<ConsoleAdapter> console);
    static void ResetToStandardOutput() { SetCurrent(nullptr); }

    /// The next character, or -1 at the end of the input.
    static int Read();
    /// The next line without its line break, or nothing at the end of the input.
    static std::optional<std::string> ReadLine();
    static void Write(std::string_view text);
    static void WriteLine(std::string_view text = {});

    template <class... Args>
        requires(sizeof...(Args) > 0)
    static void Write(fmt::format_string<Args...> format, Args&&... args) {
        Write(std::string_view(fmt::format(format, std::forward<Args>(args)...)));
    }

    template <class... Args>
        requires(sizeof...(Args) > 0)
    static void WriteLine(fmt::format_string<Args...> format, Args&&... args) {
        WriteLine(std::string_view(fmt::format(format, std::forward<Args>(args)...)));
    }

private:
    std::istream* _in;
    std::ostream* _out;
};

}  // namespace Zentor::Commons
