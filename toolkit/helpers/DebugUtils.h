#pragma once

#include <optional>

namespace TamselExtra
{

/// Cheat entry points a host application may give an effect; in the toolkit they do nothing.
class DebugUtils
{
  public:
    /// Always false; setting it has no effect.
    static bool IsGod() { return false; }
    static void SetIsGod(bool value) { (void)value; }
    /// Always true.
    static bool IsDebug() { return true; }

    static bool ToggleGodMode() { return false; }
    static void ToggleDebugUI(std::optional<bool> forceValue = std::nullopt) { (void)forceValue; }
    static void UnlockAll() {}
    static void AddCoins() {}
    static void AddMoreCoins() {}
    static void ClearData() {}
};

} // namespace TamselExtra
