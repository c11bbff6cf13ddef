/*
 * Sends log lines to stderr, an optional file and any registered sinks, and offers a scoped
 * capture that records entries. The logging calls all end in Write, which holds one shared mutex
 * while it serves the outputs in that order. A capture is itself a sink with its own mutex, so its
 * entries can be read while other threads log.
 */
#include "engine/core/Console.h"

#include <cstdio>
#include <fstream>
#include <map>

namespace engine
{
namespace
{
struct ConsoleState
{
    // Guards all the other fields; take it before touching any of them.
    std::mutex mutex;
    std::map<int, Console::Sink> sinks;
    // Grows with each sink and isn't reused, so an old id can't remove a newer sink.
    int nextSink = 1;
    bool echo = true;
    std::ofstream file;
};

ConsoleState& State()
{
    // Created on first use, so logging also works from constructors of other static objects.
    static ConsoleState state;
    return state;
}
} // namespace

const char* Console::LevelName(LogLevel level)
{
    switch (level)
    {
    case LogLevel::Info:
        return "Info";
    case LogLevel::Warning:
        return "Warning";
    case LogLevel::Error:
        return "Error";
    case LogLevel::Exception:
        return "Exception";
    }
    return "Info";
}

void Console::Write(LogLevel level, std::string_view text)
{
    ConsoleState& s = State();
    LogEntry entry{level, std::string(text)};
    std::lock_guard lock(s.mutex);
    if (s.echo)
    {
        if (level == LogLevel::Info)
            std::fprintf(stderr, "%s\n", entry.text.c_str());
        else
            std::fprintf(stderr, "[%s] %s\n", LevelName(level), entry.text.c_str());
    }
    if (s.file.is_open())
    {
        s.file << '[' << LevelName(level) << "] " << entry.text << '\n';
        // Flushed after each entry, so the line has left the stream's buffer before the sinks run.
        s.file.flush();
    }
    // Sinks run in order of registration with the mutex held. A sink must not call Console itself,
    // as std::mutex can't be locked twice by one thread.
    for (auto& [id, sink] : s.sinks)
        sink(entry);
}

void Console::Log(std::string_view text)
{
    Write(LogLevel::Info, text);
}
void Console::LogWarning(std::string_view text)
{
    Write(LogLevel::Warning, text);
}
void Console::LogError(std::string_view text)
{
    Write(LogLevel::Error, text);
}
void Console::LogException(std::string_view text)
{
    Write(LogLevel::Exception, text);
}
void Console::LogException(const std::exception& e)
{
    Write(LogLevel::Exception, e.what());
}

// Closes the current file first, so a failed open leaves no log file at all. An empty path just
// stops file logging and counts as success. Existing content is kept, since the file is opened for
// appending.
bool Console::SetLogFile(const std::string& path)
{
    ConsoleState& s = State();
    std::lock_guard lock(s.mutex);
    if (s.file.is_open())
        s.file.close();
    if (path.empty())
        return true;
    s.file.open(path, std::ios::out | std::ios::app);
    return s.file.is_open();
}

void Console::SetEcho(bool echo)
{
    ConsoleState& s = State();
    std::lock_guard lock(s.mutex);
    s.echo = echo;
}

int Console::AddSink(Sink sink)
{
    ConsoleState& s = State();
    std::lock_guard lock(s.mutex);
    int id = s.nextSink++;
    s.sinks.emplace(id, std::move(sink));
    return id;
}

// Takes the mutex Write holds while calling sinks, so once this returns the sink is no longer
// running on another thread. An unknown id does nothing.
void Console::RemoveSink(int id)
{
    ConsoleState& s = State();
    std::lock_guard lock(s.mutex);
    s.sinks.erase(id);
}

// Passing true leaves the echo as it is, even if it was off. The inner block releases the mutex
// before AddSink locks it again.
ConsoleCapture::ConsoleCapture(bool echo)
{
    {
        ConsoleState& s = State();
        std::lock_guard lock(s.mutex);
        m_echoWasOn = s.echo;
        if (!echo)
            s.echo = false;
    }
    // The sink keeps a pointer to this capture, so the object must stay at its address until
    // destroyed.
    m_sink = Console::AddSink(
        [this](const LogEntry& e)
        {
            std::lock_guard lock(m_mutex);
            m_entries.push_back(e);
        });
}

// The sink goes first, so no entry can reach a capture being torn down. Nested captures should end
// in reverse order, or the wrong echo setting is restored.
ConsoleCapture::~ConsoleCapture()
{
    Console::RemoveSink(m_sink);
    Console::SetEcho(m_echoWasOn);
}

// Returns a copy, because other threads may add entries once the lock is released.
std::vector<LogEntry> ConsoleCapture::Entries() const
{
    std::lock_guard lock(m_mutex);
    return m_entries;
}

std::vector<std::string> ConsoleCapture::Texts(LogLevel level) const
{
    std::lock_guard lock(m_mutex);
    std::vector<std::string> out;
    for (const auto& e : m_entries)
        if (e.level == level)
            out.push_back(e.text);
    return out;
}

std::vector<std::string> ConsoleCapture::Texts() const
{
    std::lock_guard lock(m_mutex);
    std::vector<std::string> out;
    for (const auto& e : m_entries)
        out.push_back(e.text);
    return out;
}

// Case-sensitive search for a part of an entry; matches can't span two entries.
bool ConsoleCapture::Contains(std::string_view text) const
{
    std::lock_guard lock(m_mutex);
    for (const auto& e : m_entries)
        if (e.text.find(text) != std::string::npos)
            return true;
    return false;
}

bool ConsoleCapture::Contains(LogLevel level, std::string_view text) const
{
    std::lock_guard lock(m_mutex);
    for (const auto& e : m_entries)
        if (e.level == level && e.text.find(text) != std::string::npos)
            return true;
    return false;
}

size_t ConsoleCapture::Count(LogLevel level) const
{
    std::lock_guard lock(m_mutex);
    size_t n = 0;
    for (const auto& e : m_entries)
        n += e.level == level ? 1 : 0;
    return n;
}

void ConsoleCapture::Clear()
{
    std::lock_guard lock(m_mutex);
    m_entries.clear();
}

} // namespace engine
