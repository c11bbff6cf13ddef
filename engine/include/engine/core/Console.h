#pragma once

#include <exception>
#include <functional>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

namespace engine
{

/// Severity of a console line.
enum class LogLevel
{
    Info,
    Warning,
    Error,
    Exception
};

/// One line written to the console.
struct LogEntry
{
    LogLevel level = LogLevel::Info;
    std::string text;
};

/// The engine console: information, warning, error and exception lines, safe to call from any thread.
/// Colour tags ("<color=green>") are written as they are. Lines go to standard error (unless echo is off),
/// to the log file when one is set, and to every registered sink.
class Console
{
  public:
    using Sink = std::function<void(const LogEntry&)>;

    /// Writes an information line.
    static void Log(std::string_view text);
    /// Writes a warning line.
    static void LogWarning(std::string_view text);
    /// Writes an error line.
    static void LogError(std::string_view text);
    /// Writes an exception line ("ExceptionType: message" style text).
    static void LogException(std::string_view text);
    /// Writes the what() of a caught exception as an exception line.
    static void LogException(const std::exception& e);
    /// Writes a line of the given level.
    static void Write(LogLevel level, std::string_view text);

    /// Also appends every line to this file (empty path: no file). Returns false when it cannot be opened.
    static bool SetLogFile(const std::string& path);
    /// Turns the standard-error echo on or off (tests turn it off while they capture).
    static void SetEcho(bool echo);

    /// Registers a sink that receives every line; returns its id for RemoveSink. Sinks run under the
    /// console's lock, so a sink must not write to the console.
    static int AddSink(Sink sink);
    /// Removes a sink registered by AddSink.
    static void RemoveSink(int id);

    /// The text of a level as it prefixes echoed lines ("Info", "Warning", "Error", "Exception").
    static const char* LevelName(LogLevel level);
};

/// Captures console lines while it lives (tests assert on them). Echo to standard error is suppressed
/// while at least one capture is alive unless `echo` is true.
class ConsoleCapture
{
  public:
    explicit ConsoleCapture(bool echo = false);
    ~ConsoleCapture();
    ConsoleCapture(const ConsoleCapture&) = delete;
    ConsoleCapture& operator=(const ConsoleCapture&) = delete;

    /// A copy of the lines captured so far, in order.
    std::vector<LogEntry> Entries() const;
    /// Texts of the captured lines of one level, in order.
    std::vector<std::string> Texts(LogLevel level) const;
    /// Texts of all captured lines, in order.
    std::vector<std::string> Texts() const;
    /// True when a captured line contains the text (any level).
    bool Contains(std::string_view text) const;
    /// True when a captured line of the level contains the text.
    bool Contains(LogLevel level, std::string_view text) const;
    /// Number of captured lines of a level.
    size_t Count(LogLevel level) const;
    /// Forgets the captured lines.
    void Clear();

  private:
    mutable std::mutex m_mutex;
    std::vector<LogEntry> m_entries;
    int m_sink = 0;
    bool m_echoWasOn = true;
};

} // namespace engine
