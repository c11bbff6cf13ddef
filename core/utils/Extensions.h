#pragma once

#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/math/Vector4.h"

#include <functional>
#include <string>
#include <string_view>
#include <typeindex>

namespace engine
{
class Component;
class Object;
} // namespace engine

/// Small static helpers: vector texts ("{0}|{1}|{2}" with round-trip float components), actions after
/// frames or a delay on a scene component, and a few value helpers.
class Extensions
{
  public:
    /// True for the signed and unsigned 8- to 64-bit integers, float, double and long double.
    static bool IsNumericType(std::type_index type);
    /// Component-wise product.
    static engine::Vector3 Multiply(engine::Vector3 a, engine::Vector3 b);
    /// Path of an asset in the project; the empty text in the shipped configuration.
    static std::string AssetPath(const engine::Object* asset);

    /// Runs the action `frames` frames later on a routine of the component; 0 or less runs it at once.
    static void WaitForFrames(engine::Component* component, int frames, std::function<void()> action);
    /// Runs the action in the next frame.
    static void WaitForNextFrame(engine::Component* component, std::function<void()> action);
    /// Runs the action at the end of the current frame, after rendering.
    static void WaitForEndOfFrame(engine::Component* component, std::function<void()> action);
    /// Runs the action after `delay` seconds of real time (realtime) or of scaled game time.
    static void Delay(engine::Component* component, float delay, std::function<void()> action, bool realtime);

    static std::string ToSerializeString(engine::Vector2 v);
    static std::string ToSerializeString(engine::Vector3 v);
    static std::string ToSerializeString(engine::Vector4 v);
    /// Reads a vector text: fewer parts than components give zero; an unreadable part reads as 0.
    static engine::Vector2 ToVector2(std::string_view text);
    static engine::Vector3 ToVector3(std::string_view text);
    static engine::Vector4 ToVector4(std::string_view text);
};
