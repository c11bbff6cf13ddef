#pragma once

namespace TamselExtra
{

/// Two start-up hooks, run before and after the first scene load. Both are empty: a project adds its
/// own start-up work here.
class Initialization
{
  public:
    static void OnBeforeSceneLoadRuntimeMethod();
    static void OnAfterSceneLoadRuntimeMethod();
    /// Runs the "before" hook now and arranges the "after" hook for the next scene load (start-up).
    static void Install();
};

} // namespace TamselExtra
