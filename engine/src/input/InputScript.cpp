#include "engine/input/InputScript.h"

#include "engine/core/Console.h"
#include "engine/core/Text.h"
#include "engine/platform/Application.h"
#include "engine/platform/Display.h"
#include "engine/time/Time.h"

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <fstream>
#include <sstream>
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
};

struct ScriptState
{
    std::vector<ScriptEvent> events; // not yet delivered, sorted by due point
    bool playing = false;
    double startTime = 0.0;
    long long frame = 0;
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
        {"enter", DisplayKey::Return},  {"space", DisplayKey::Space},  {"backspace", DisplayKey::Backspace},
        {"tab", DisplayKey::Tab},       {"left", DisplayKey::Left},    {"right", DisplayKey::Right},
        {"up", DisplayKey::Up},         {"down", DisplayKey::Down}};
    for (const auto& [n, code] : names)
        if (name == n)
        {
            key = code;
            return true;
        }
    return false;
}

bool ParseNumber(const std::string& text, double& out)
{
    if (text.empty())
        return false;
    char* end = nullptr;
    out = std::strtod(text.c_str(), &end);
    return end == text.c_str() + text.size();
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
    if (!ParseNumber(time, base.at) || base.at < 0.0)
    {
        error = "bad time '" + words[0] + "'";
        return false;
    }
    const std::string& action = words[1];
    if (action == "down" || action == "move" || action == "up")
    {
        double x = 0, y = 0, finger = 0;
        if (words.size() < 4 || words.size() > 5 || !ParseNumber(words[2], x) || !ParseNumber(words[3], y) ||
            (words.size() == 5 && (!ParseNumber(words[4], finger) || finger < 0)))
        {
            error = "expected '" + action + " <x> <y> [finger]'";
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
    error = "unknown action '" + action + "'";
    return false;
}

} // namespace

bool InputScript::Load(const std::string& path)
{
    std::ifstream file(path, std::ios::binary);
    if (!file)
    {
        Stop();
        Console::LogError("Input script '" + path + "' cannot be read");
        return false;
    }
    std::stringstream text;
    text << file.rdbuf();
    return LoadFromText(text.str(), path);
}

bool InputScript::LoadFromText(std::string_view text, std::string_view label)
{
    Stop();
    std::vector<ScriptEvent> events;
    std::istringstream in{std::string(text)};
    int number = 0;
    int valid = 0;
    for (std::string line; std::getline(in, line);)
    {
        ++number;
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        std::string error;
        const size_t before = events.size();
        if (!ParseLine(line, number, events, error))
            Console::LogError(Format("Input script {0}:{1}: {2}; line skipped", label, number, error));
        else if (events.size() > before)
            ++valid;
    }
    std::stable_sort(events.begin(), events.end(),
                     [](const ScriptEvent& a, const ScriptEvent& b) { return a.at < b.at; });
    ScriptState& s = S();
    s.events = std::move(events);
    s.playing = valid > 0;
    s.startTime = Time::UnscaledTimeAsDouble();
    s.frame = 0;
    if (!s.playing)
        Console::LogError(Format("Input script {0} has no events", label));
    return s.playing;
}

void InputScript::Stop() { S() = ScriptState{}; }
bool InputScript::IsPlaying() { return S().playing && !S().events.empty(); }
int InputScript::PendingCount() { return static_cast<int>(S().events.size()); }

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
    // A small tolerance so that 0.50 at 60 frames per second lands on frame 30, not 31.
    const double elapsed = next - s.startTime + 1e-6;
    const auto due = [&](const ScriptEvent& e) { return e.byFrame ? e.at <= static_cast<double>(s.frame) : e.at <= elapsed; };
    std::vector<ScriptEvent> now;
    std::vector<ScriptEvent> later;
    for (ScriptEvent& e : s.events)
        (due(e) ? now : later).push_back(e);
    std::stable_sort(now.begin(), now.end(), [](const ScriptEvent& a, const ScriptEvent& b) {
        return a.line < b.line;
    });
    for (const ScriptEvent& e : now)
        DisplayEvents::Push(e.event);
    s.events = std::move(later);
    ++s.frame;
}

} // namespace engine
