/*
 * Runs actions later on a component's routines, turns vectors into text joined by '|' and back,
 * and answers a few small value questions. The waiting helpers wrap their action in a routine and
 * pass it to the component's StartRoutine; with a null component nothing starts and the action is
 * dropped. The vector readers share ReadParts, which splits at the same '|' that ToSerializeString
 * writes, so separator and component order must change on both sides together.
 */
#include "core/utils/Extensions.h"

#include "engine/core/Text.h"
#include "engine/object/Component.h"
#include "engine/time/Routine.h"

#include <array>
#include <cstdint>
#include <vector>

namespace
{
// Counts down one frame per resume: 2 waits at 2 and at 1, then finds 0 and runs the action, while
// 0 or a negative count skips the waiting. The action is taken by value because the routine
// outlives the call that started it.
engine::Routine IEWaitForFrames(int frames, std::function<void()> action)
{
    int counter = frames;
    while (true)
    {
        const int before = counter--;
        if (before > 0)
        {
            co_await engine::WaitForNextFrame();
            continue;
        }
        if (action)
            action();
        co_return;
    }
}

engine::Routine IEWaitForEndOfFrame(std::function<void()> action)
{
    co_await engine::WaitForEndOfFrame();
    if (action)
        action();
}

engine::Routine IEDelay(float delay, std::function<void()> action, bool realtime)
{
    if (realtime)
        co_await engine::WaitForSecondsRealtime(delay);
    else
        co_await engine::WaitForSeconds(delay);
    if (action)
        action();
}

// Parses the first N parts and ignores extra ones. For N = 3, "1|2" gives (0, 0, 0) rather than
// (1, 2, 0), while "1|x|3" gives (1, 0, 3), since a part that fails to parse keeps the zero from
// out{}.
template <size_t N> std::array<float, N> ReadParts(std::string_view text)
{
    std::array<float, N> out{};
    std::vector<std::string_view> parts;
    size_t start = 0;
    while (true)
    {
        const size_t bar = text.find('|', start);
        parts.push_back(
            text.substr(start, bar == std::string_view::npos ? std::string_view::npos : bar - start));
        // The last part has no '|' after it and is pushed before the loop ends, so even empty text
        // yields one part.
        if (bar == std::string_view::npos)
            break;
        start = bar + 1;
    }
    if (parts.size() < N)
        return out;
    for (size_t i = 0; i < N; ++i)
        if (auto value = engine::ParseFloat(parts[i]))
            out[i] = *value;
    return out;
}
} // namespace

// Compares exact types, so plain char, bool and enums give false; long and long long are distinct
// types even where their sizes agree, hence both are listed.
bool Extensions::IsNumericType(std::type_index type)
{
    static const std::type_index numeric[] = {
        typeid(signed char), typeid(unsigned char),      typeid(short), typeid(unsigned short),
        typeid(int),         typeid(unsigned int),       typeid(long),  typeid(unsigned long),
        typeid(long long),   typeid(unsigned long long), typeid(float), typeid(double),
        typeid(long double)};
    for (const auto& t : numeric)
        if (t == type)
            return true;
    return false;
}

engine::Vector3 Extensions::Multiply(engine::Vector3 a, engine::Vector3 b)
{
    return {a.x * b.x, a.y * b.y, a.z * b.z};
}

std::string Extensions::AssetPath(const engine::Object*)
{
    return {};
}

void Extensions::WaitForFrames(engine::Component* component, int frames, std::function<void()> action)
{
    if (component)
        component->StartRoutine(IEWaitForFrames(frames, std::move(action)));
}

void Extensions::WaitForNextFrame(engine::Component* component, std::function<void()> action)
{
    WaitForFrames(component, 1, std::move(action));
}

void Extensions::WaitForEndOfFrame(engine::Component* component, std::function<void()> action)
{
    if (component)
        component->StartRoutine(IEWaitForEndOfFrame(std::move(action)));
}

void Extensions::Delay(engine::Component* component, float delay, std::function<void()> action, bool realtime)
{
    if (component)
        component->StartRoutine(IEDelay(delay, std::move(action), realtime));
}

std::string Extensions::ToSerializeString(engine::Vector2 v)
{
    return engine::Format("{0}|{1}", engine::ToRoundTripText(v.x), engine::ToRoundTripText(v.y));
}

std::string Extensions::ToSerializeString(engine::Vector3 v)
{
    return engine::Format("{0}|{1}|{2}", engine::ToRoundTripText(v.x), engine::ToRoundTripText(v.y),
                          engine::ToRoundTripText(v.z));
}

std::string Extensions::ToSerializeString(engine::Vector4 v)
{
    return engine::Format("{0}|{1}|{2}|{3}", engine::ToRoundTripText(v.x), engine::ToRoundTripText(v.y),
                          engine::ToRoundTripText(v.z), engine::ToRoundTripText(v.w));
}

engine::Vector2 Extensions::ToVector2(std::string_view text)
{
    const auto p = ReadParts<2>(text);
    return {p[0], p[1]};
}

engine::Vector3 Extensions::ToVector3(std::string_view text)
{
    const auto p = ReadParts<3>(text);
    return {p[0], p[1], p[2]};
}

engine::Vector4 Extensions::ToVector4(std::string_view text)
{
    const auto p = ReadParts<4>(text);
    return {p[0], p[1], p[2], p[3]};
}
