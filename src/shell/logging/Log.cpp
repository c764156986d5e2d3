/*
 * Filters log lines by level, hands them to a sink and then to an optional observer, and provides
 * the one logger the process shares. Info and warning calls check the level before they build any
 * text, while errors are written without that check. The level is atomic and the observer sits
 * behind a mutex, so both can be changed while other threads log. Errors reported through the
 * foundation's error reporter arrive here once RouteReportedErrorsToLog has run.
 */
#include "shell/logging/Log.h"

// Linked against the libbacktrace form of the stack-trace library, which can name functions.
#define BOOST_STACKTRACE_LINK
#include <boost/stacktrace.hpp>

#include <cstdio>
#include <mutex>
#include <sstream>

#include "foundation/errors/ErrorReporter.h"
#include "foundation/errors/Exceptions.h"

namespace Zentor::Tidereach::Game {
namespace LogFile {

constexpr std::string_view LineBreak = "\n";

std::string_view SeverityName(LogLevel level) {
    switch (level) {
        case LogLevel::Info:
            return "Info";
        case LogLevel::Warning:
            return "Warning";
        case LogLevel::Error:
            return "Error";
    }
    // Reached only by a value outside the three enumerators, which is then labelled as an error.
    return "Error";
}

/// The stack from the logger's entry point down, without these two helpers (kept out of line so that the count holds).
BOOST_NOINLINE std::string CurrentStackTrace() {
    // The two frames are this function and DescribeWithTrace, so it has to be called through that
    // one; a direct call would also cut off the caller's frame.
    constexpr std::size_t helperFrames = 2;
    std::ostringstream text;
    text << boost::stacktrace::stacktrace(helperFrames, static_cast<std::size_t>(-1));
    auto trace = text.str();
    // Trailing line breaks are removed because the console sink adds its own.
    while (!trace.empty() && trace.back() == '\n') {
        trace.pop_back();
    }
    return trace;
}

BOOST_NOINLINE std::string DescribeWithTrace(const std::exception_ptr& error) {
    std::string text = Commons::DescribeError(error);
    text += LineBreak;
    text += CurrentStackTrace();
    return text;
}

}  // namespace LogFile

DefaultLog::DefaultLog(LogLevel logLevel, LogSink sink) : _logLevel(logLevel), _sink(std::move(sink)) {
    // Write calls the sink without a check, and calling an empty std::function throws, so an empty
    // one is replaced here.
    if (!_sink) {
        _sink = WriteToConsole;
    }
}

void DefaultLog::SetLogLevel(LogLevel level) {
    // Relaxed order is enough because the level stands alone and no other data is published with
    // it.
    _logLevel.store(level, std::memory_order_relaxed);
}

void DefaultLog::Info(std::string_view message) {
    if (Writes(LogLevel::Info)) {
        Write(LogLevel::Info, message);
    }
}

void DefaultLog::Info(std::string_view channel, std::string_view message) {
    if (Writes(LogLevel::Info)) {
        // The channel is put directly in front of the message, so any blank or bracket between
        // them must be part of the channel text.
        std::string line(channel);
        line += message;
        Write(LogLevel::Info, line);
    }
}

void DefaultLog::Warning(std::string_view message) {
    if (Writes(LogLevel::Warning)) {
        Write(LogLevel::Warning, message);
    }
}

void DefaultLog::Warning(std::string_view message, std::string_view context) {
    if (Writes(LogLevel::Warning)) {
        std::string line(message);
        line += " (";
        line += context;
        line += ")";
        Write(LogLevel::Warning, line);
    }
}

void DefaultLog::Error(std::string_view message) {
    Write(LogLevel::Error, message);
}

void DefaultLog::Error(const std::exception_ptr& error) {
    // Calls the trace helper directly, since another function in between would appear at the top
    // of the trace.
    Write(LogLevel::Error, LogFile::DescribeWithTrace(error));
}

void DefaultLog::Error(std::string_view message, const std::exception_ptr& error) {
    std::string line(message);
    line += LogFile::LineBreak;
    line += LogFile::DescribeWithTrace(error);
    Write(LogLevel::Error, line);
}

bool DefaultLog::Writes(LogLevel level) const {
    // Compares the enumerators' order, so reordering LogLevel would change which lines are
    // written.
    return level >= _logLevel.load(std::memory_order_relaxed);
}

void DefaultLog::SetObserver(LogSink observer) {
    std::scoped_lock lock(_observerMutex);
    _observer = std::move(observer);
}

void DefaultLog::Write(LogLevel level, std::string_view line) const {
    _sink(level, line);
    LogSink observer;
    {
        std::scoped_lock lock(_observerMutex);
        // Copied under the lock but called outside it, so an observer may itself log or call
        // SetObserver without deadlock. One that is being replaced can still receive a line
        // already on its way.
        observer = _observer;
    }
    if (observer) {
        observer(level, line);
    }
}

namespace LogFile {
DefaultLog& ProcessLog() {
    // Built on first use, which lets code that runs during static initialization log too; the
    // language makes that first construction thread-safe.
    static DefaultLog instance(LogLevel::Error);
    return instance;
}
}  // namespace LogFile

ILog& Log::Instance() {
    return LogFile::ProcessLog();
}

void Log::SetObserver(LogSink observer) {
    LogFile::ProcessLog().SetObserver(std::move(observer));
}

void RouteReportedErrorsToLog() {
    Commons::SetErrorReporter(
        [](const std::exception_ptr& error, std::string_view context) { Log::Instance().Error(context, error); });
}

void WriteToConsole(LogLevel level, std::string_view line) {
    static std::mutex consoleMutex;
    std::string text = "[";
    text += LogFile::SeverityName(level);
    text += "] ";
    text += line;
    text += LogFile::LineBreak;
    // The whole line, such as "[Info] ready", is assembled first and written in one call under the
    // lock, so lines from different threads do not mix.
    std::lock_guard lock(consoleMutex);
    std::fwrite(text.data(), 1, text.size(), stderr);
    std::fflush(stderr);
}

}  // namespace Zentor::Tidereach::Game
