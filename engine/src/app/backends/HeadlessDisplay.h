#pragma once

#include "engine/platform/Display.h"

namespace engine
{

/// A display without a window: frames are only counted and, when asked, written as screenshots.
class HeadlessDisplay final : public Display
{
  public:
    explicit HeadlessDisplay(const DisplayOptions& options) : Display(options) { m_options.headless = true; }
    bool IsHeadless() const override { return true; }
    /// Nothing arrives without a window.
    void PollEvents() override {}

  protected:
    void Show(const RenderTexture&) override {}
};

} // namespace engine
