#pragma once

#include "engine/frame/Engine.h"

#include <functional>
#include <memory>

namespace engine
{

/// A frame-loop hook that a module installs on first need and installs again after Engine::Reset
/// dropped it (the hook holds a token; an expired token means the hook is gone).
class FrameHook
{
  public:
    /// Installs the hook unless it is still in place. Returns true when an earlier install was dropped
    /// by an engine reset (the caller then forgets its stale state).
    bool Ensure(FrameStage stage, std::function<void()> run, int order = 0);
    /// Removes the hook (nothing when not installed).
    void Remove();
    /// True while the hook is installed.
    bool IsInstalled() const { return !m_token.expired(); }

  private:
    std::weak_ptr<int> m_token;
    int m_id = 0;
    bool m_everInstalled = false;
};

} // namespace engine
