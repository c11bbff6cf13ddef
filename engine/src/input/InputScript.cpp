#include "engine/input/InputScript.h"

#include "engine/core/Console.h"
#include "engine/core/Text.h"
#include "engine/object/SceneObject.h"
#include "engine/platform/Application.h"
#include "engine/platform/Display.h"
#include "engine/time/Time.h"

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <sstream>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace engine
{
namespace
{

struct ScriptEvent
{
    bool byFrame = false;
    double at = 0.0; // seconds or frame number
    int line = 0;    // keeps the file order among events due together
    DisplayEvent event;
    // A wait line instead of an event: the scene object it waits for, or for its absence.
    bool isWait = false;
    bool isQuit = false; // ends the run when due
    bool untilGone = false;
    long long limit = 0; // frames
    std::string target;
};

// A script is a hand-written text: anything larger is not one (a device, a log pasted by mistake).
constexpr size_t kMaxScriptBytes = size_t(1) << 20;
// Bounds of the numbers a line may hold; past them a value means nothing a replay could deliver.
constexpr double kMaxTime = 1e7;       // seconds (about 115 days) or frames
constexpr double kMaxCoordinate = 1e6; // screen pixels either way
constexpr double kMaxFinger = 31;
// A wait gives up after this many frames unless its line says otherwise (a minute at 60 per second).
constexpr double kDefaultWaitFrames = 3600;

// Events of one clock, sorted once by due point (file order among equals); `next` is the first not
// yet delivered.
struct Queue
{
    std::vector<ScriptEvent> events;
    size_t next = 0;
    size_t Pending() const { return events.size() - next; }
};

// The lines up to a wait line (or the end of the file) and that wait: times in a segment count from
// the frame its segment began (the first frame, or the frame the previous wait ended).
struct Segment
{
    Queue timed;
    Queue framed;
    bool hasWait = false;
    ScriptEvent wait;
    size_t Pending() const { return timed.Pending() + framed.Pending(); }
};

struct ScriptState
{
    std::vector<Segment> segments;
    size_t current = 0;
    bool playing = false;
    std::string label;
    double startTime = 0.0; // of the current segment
    long long frame = 0;    // frames delivered in the current segment
    bool waiting = false;
    long long waited = 0; // frames the current wait has looked
};

ScriptState& S()
{
    static ScriptState s;
    return s;
}

bool ParseKey(std::string name, int& key)
{
    if (name.size() == 1 && std::isalnum(static_cast<unsigned char>(name[0])))
    {
        key = std::tolower(static_cast<unsigned char>(name[0]));
        return true;
    }
    std::transform(name.begin(), name.end(), name.begin(), [](unsigned char c) { return std::tolower(c); });
    static const std::pair<const char*, int> names[] = {
        {"escape", DisplayKey::Escape}, {"back", DisplayKey::Escape}, {"return", DisplayKey::Return},
        {"enter", DisplayKey::Return},  {"space", DisplayKey::Space}, {"backspace", DisplayKey::Backspace},
        {"tab", DisplayKey::Tab},       {"left", DisplayKey::Left},   {"right", DisplayKey::Right},
        {"up", DisplayKey::Up},         {"down", DisplayKey::Down}};
    for (const auto& [n, code] : names)
        if (name == n)
        {
            key = code;
            return true;
        }
    return false;
}

// A finite number within [low, high]; "nan", "inf" and "1e400" are not.
bool ParseNumber(const std::string& text, double& out, double low, double high)
{
    if (text.empty())
        return false;
    char* end = nullptr;
    errno = 0;
    out = std::strtod(text.c_str(), &end);
    return end == text.c_str() + text.size() && errno != ERANGE && std::isfinite(out) && out >= low &&
           out <= high;
}

// One line into zero, one or two events; false with `error` set when malformed.
bool ParseLine(const std::string& line, int number, std::vector<ScriptEvent>& out, std::string& error)
{
    std::istringstream in(line);
    std::vector<std::string> words;
    for (std::string w; in >> w;)
        words.push_back(w);
    if (words.empty() || words[0][0] == '#')
        return true;
    if (words.size() < 2)
    {
        error = "expected '<time> <action> ...'";
        return false;
    }
    ScriptEvent base;
    base.line = number;
    std::string time = words[0];
    if (!time.empty() && (time.back() == 'f' || time.back() == 'F'))
    {
        base.byFrame = true;
        time.pop_back();
    }
    if (!ParseNumber(time, base.at, 0.0, kMaxTime))
    {
        error = Format("bad time '{0}' (a number of 0 to {1} seconds or frames)", words[0], kMaxTime);
        return false;
    }
    const std::string& action = words[1];
    if (action == "down" || action == "move" || action == "up")
    {
        double x = 0, y = 0, finger = 0;
        if (words.size() < 4 || words.size() > 5 ||
            !ParseNumber(words[2], x, -kMaxCoordinate, kMaxCoordinate) ||
            !ParseNumber(words[3], y, -kMaxCoordinate, kMaxCoordinate) ||
            (words.size() == 5 &&
             (!ParseNumber(words[4], finger, 0, kMaxFinger) || finger != std::floor(finger))))
        {
            error = Format(
                "expected '{0} <x> <y> [finger]' with coordinates within {1} and a finger from 0 to {2}",
                action, kMaxCoordinate, kMaxFinger);
            return false;
        }
        ScriptEvent e = base;
        e.event.type = action == "down"   ? DisplayEventType::PointerDown
                       : action == "move" ? DisplayEventType::PointerMove
                                          : DisplayEventType::PointerUp;
        e.event.pointerId = static_cast<int>(finger);
        e.event.position = {static_cast<float>(x), static_cast<float>(y)};
        e.event.pressed = action != "up";
        out.push_back(e);
        return true;
    }
    if (action == "key" || action == "keydown" || action == "keyup")
    {
        int key = 0;
        if (words.size() != 3 || !ParseKey(words[2], key))
        {
            error = "unknown key '" + (words.size() > 2 ? words[2] : std::string()) + "'";
            return false;
        }
        ScriptEvent e = base;
        e.event.type = action == "keyup" ? DisplayEventType::KeyUp : DisplayEventType::KeyDown;
        e.event.key = key;
        out.push_back(e);
        if (action == "key")
        {
            // The input layer holds a release of a key pressed in the same frame until the next one.
            e.event.type = DisplayEventType::KeyUp;
            out.push_back(e);
        }
        return true;
    }
    if (action == "quit")
    {
        if (words.size() != 2)
        {
            error = "expected '<time> quit'";
            return false;
        }
        ScriptEvent e = base;
        e.isQuit = true;
        out.push_back(e);
        return true;
    }
    if (action == "wait" || action == "waitgone")
    {
        // "<time> wait [<limit>f] <name or path>": the name is the rest of the line, spaces and all.
        ScriptEvent e = base;
        e.isWait = true;
        e.untilGone = action == "waitgone";
        e.limit = static_cast<long long>(kDefaultWaitFrames);
        size_t first = 2;
        if (words.size() > 3 && words[2].size() > 1 && (words[2].back() == 'f' || words[2].back() == 'F'))
        {
            double limit = 0;
            if (!ParseNumber(words[2].substr(0, words[2].size() - 1), limit, 1, kMaxTime) ||
                limit != std::floor(limit))
            {
                error = Format("bad frame limit '{0}' (1 to {1} frames)", words[2], kMaxTime);
                return false;
            }
            e.limit = static_cast<long long>(limit);
            first = 3;
        }
        if (words.size() <= first)
        {
            error = Format("expected '{0} [<limit>f] <scene object name or path>'", action);
            return false;
        }
        const size_t at = line.find(words[first], line.find(action) + action.size());
        e.target = line.substr(at);
        while (!e.target.empty() && std::isspace(static_cast<unsigned char>(e.target.back())))
            e.target.pop_back();
        out.push_back(e);
        return true;
    }
    error = "unknown action '" + action + "'";
    return false;
}

// Whether the wait at the front of the current segment is over (its object active, or gone).
bool WaitMet(const ScriptEvent& wait)
{
    const bool found = SceneObject::Find(wait.target) != nullptr;
    return wait.untilGone ? !found : found;
}

} // namespace

bool InputScript::Load(const std::string& path)
{
    Stop();
    const auto refuse = [&](const std::string& why)
    {
        Console::LogError("Input script '" + path + "' cannot be read: " + why);
        return false;
    };
    // Not blocking on open: a FIFO with no writer would wait for ever before the type check below.
    const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0)
        return refuse(std::strerror(errno));
    struct stat info = {};
    if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode))
    {
        ::close(fd);
        return refuse("not a regular file");
    }
    std::string text;
    char buffer[4096];
    bool tooLarge = false;
    for (;;)
    {
        const ssize_t n = ::read(fd, buffer, sizeof buffer);
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0)
        {
            const int code = errno;
            ::close(fd);
            return refuse(std::strerror(code));
        }
        if (n == 0)
            break;
        if (text.size() + static_cast<size_t>(n) > kMaxScriptBytes)
        {
            tooLarge = true;
            break;
        }
        text.append(buffer, static_cast<size_t>(n));
    }
    ::close(fd);
    if (tooLarge)
        return refuse(Format("larger than {0} bytes", kMaxScriptBytes));
    return LoadFromText(text, path);
}

bool InputScript::LoadFromText(std::string_view text, std::string_view label)
{
    Stop();
    ScriptState& s = S();
    s.segments.emplace_back();
    std::istringstream in{std::string(text)};
    int number = 0;
    int valid = 0;
    for (std::string line; std::getline(in, line);)
    {
        ++number;
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        std::string error;
        std::vector<ScriptEvent> events;
        if (!ParseLine(line, number, events, error))
        {
            Console::LogError(Format("Input script {0}:{1}: {2}; line skipped", label, number, error));
            continue;
        }
        if (!events.empty())
            ++valid;
        for (ScriptEvent& e : events)
        {
            Segment& segment = s.segments.back();
            if (e.isWait)
            {
                segment.hasWait = true;
                segment.wait = std::move(e);
                s.segments.emplace_back();
            }
            else
                (e.byFrame ? segment.framed : segment.timed).events.push_back(std::move(e));
        }
    }
    for (Segment& segment : s.segments)
        for (Queue* queue : {&segment.timed, &segment.framed})
            std::stable_sort(queue->events.begin(), queue->events.end(),
                             [](const ScriptEvent& a, const ScriptEvent& b) { return a.at < b.at; });
    s.playing = valid > 0;
    s.label = std::string(label);
    s.startTime = Time::UnscaledTimeAsDouble();
    s.frame = 0;
    if (!s.playing)
    {
        Console::LogError(Format("Input script {0} has no events", label));
        S() = ScriptState{};
    }
    return s.playing;
}

void InputScript::Stop()
{
    S() = ScriptState{};
}
bool InputScript::IsPlaying()
{
    const ScriptState& s = S();
    return s.playing && (PendingCount() > 0 || s.current + 1 < s.segments.size());
}
int InputScript::PendingCount()
{
    size_t pending = 0;
    const ScriptState& s = S();
    for (size_t i = s.current; i < s.segments.size(); ++i)
        pending += s.segments[i].Pending();
    return static_cast<int>(pending);
}
bool InputScript::IsWaiting()
{
    return S().waiting;
}

void InputScript::DeliverDue()
{
    ScriptState& s = S();
    if (!s.playing)
        return;
    // The time the frame starting now will show to game code (the clock advances after input).
    double next = Time::UnscaledTimeAsDouble();
    if (Time::FrameCount() > 0)
    {
        const int fps = Application::TargetFrameRate() > 0 ? Application::TargetFrameRate()
                                                           : Application::PlatformDefaultFrameRate;
        next += Time::IsVirtualClock() ? 1.0 / fps : static_cast<double>(Time::UnscaledDeltaTime());
    }
    std::vector<const ScriptEvent*> now;
    const auto take = [&now](Queue& queue, double point)
    {
        while (queue.next < queue.events.size() && queue.events[queue.next].at <= point)
            now.push_back(&queue.events[queue.next++]);
    };
    // A wait that ends in this frame starts the next segment in this same frame, so its "0f" lines are
    // delivered now.
    while (s.current < s.segments.size())
    {
        Segment& segment = s.segments[s.current];
        // A small tolerance so that 0.50 at 60 frames per second lands on frame 30, not 31.
        const double elapsed = next - s.startTime + 1e-6;
        // Each queue is sorted, so what is due is a run at its front: a frame costs what it delivers.
        take(segment.timed, elapsed);
        take(segment.framed, static_cast<double>(s.frame));
        if (!segment.hasWait || segment.Pending() > 0)
            break;
        const ScriptEvent& wait = segment.wait;
        if (wait.at > (wait.byFrame ? static_cast<double>(s.frame) : elapsed))
            break;
        s.waiting = true;
        const bool met = WaitMet(wait);
        if (!met && s.waited < wait.limit)
        {
            ++s.waited;
            break;
        }
        if (met)
            Console::Log(Format("Input script {0}:{1}: '{2}' {3} after {4} frames (frame {5})", s.label,
                                wait.line, wait.target, wait.untilGone ? "gone" : "active", s.waited,
                                Time::FrameCount()));
        else
            Console::LogError(Format("Input script {0}:{1}: '{2}' {3} after {4} frames; the script goes on",
                                     s.label, wait.line, wait.target,
                                     wait.untilGone ? "is still active" : "is not active", wait.limit));
        s.waiting = false;
        s.waited = 0;
        ++s.current;
        s.startTime = next;
        s.frame = 0;
    }
    std::stable_sort(now.begin(), now.end(),
                     [](const ScriptEvent* a, const ScriptEvent* b) { return a->line < b->line; });
    for (const ScriptEvent* e : now)
    {
        if (!e->isQuit)
        {
            DisplayEvents::Push(e->event);
            continue;
        }
        Console::Log(Format("Input script {0}:{1}: quit", s.label, e->line));
        Application::Quit();
    }
    ++s.frame;
}

} // namespace engine
