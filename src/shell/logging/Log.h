// The game's one logger. Lines go to the engine's console (the standard error stream) with their severity; anything
// below the logger's level is dropped. Callable from any thread.
#pragma once

#include <atomic>
#include <exception>
#include <functional>
#include <mutex>
#include <string>
#include <string_view>

namespace Zentor::Tidereach::Game {

enum class LogLevel { Info = 0, Warning = 1, Error = 2 };

/// Where finished lines go: one call a line, with its severity. A line may hold line breaks (a stack trace).
using LogSink = std::function<void(LogLevel level, std::string_view line)>;

class ILog {
public:
    ILog() = default;
    ILog(const ILog&) = delete;
    ILog& operator=(const ILog&) = delete;
    virtual ~ILog() = default;

    virtual void SetLogLevel(LogLevel level) = 0;
    virtual void Info(std::string_view message) = 0;
    /// Channel and message make one text, the channel first, with nothing between them.
    virtual void Info(std::string_view channel, std::string_view message) = 0;
    virtual void Warning(std::string_view message) = 0;
    /// context names the object the warning is about; the console shows it after the message.
    virtual void Warning(std::string_view message, std::string_view context) = 0;
    virtual void Error(std::string_view message) = 0;
    /// The error's message, a line break, and the stack where it was logged.
    virtual void Error(const std::exception_ptr& error) = 0;
    virtual void Error(std::string_view message, const std::exception_ptr& error) = 0;
};

class DefaultLog final : public ILog {
public:
    /// Writes lines at logLevel and above to sink; without a sink, to the standard error stream.
    explicit DefaultLog(LogLevel logLevel, LogSink sink = {});

    void SetLogLevel(LogLevel level) override;
    void Info(std::string_view message) override;
    void Info(std::string_view channel, std::string_view message) override;
    void Warning(std::string_view message) override;
    void Warning(std::string_view message, std::string_view context) override;
    void Error(std::string_view message) override;
    void Error(const std::exception_ptr& error) override;
    void Error(std::string_view message, const std::exception_ptr& error) override;

    /// Also hands every written line to observer (empty: none); the play-through harness fails on error lines.
    void SetObserver(LogSink observer);

private:
    bool Writes(LogLevel level) const;
    void Write(LogLevel level, std::string_view line) const;

    std::atomic<LogLevel> _logLevel;
    LogSink _sink;
    mutable std::mutex _observerMutex;
    LogSink _observer;
};

/// The process-wide logger: a DefaultLog at level Error, made on first use.
class Log {
public:
    static ILog& Instance();
    /// Sees every line the process-wide logger writes, besides the console; empty stops it.
    static void SetObserver(LogSink observer);
};

/// Sends every error that no caller could receive (ReportError) to Log::Instance(). The game calls this at start-up.
void RouteReportedErrorsToLog();

/// Writes line to the standard error stream, marked with its severity, in one piece.
void WriteToConsole(LogLevel level, std::string_view line);

}  // namespace Zentor::Tidereach::Game
