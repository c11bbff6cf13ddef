#pragma once

#include "engine/platform/Display.h"

#include <memory>

namespace engine
{

/// A desktop window over SDL2: portrait, resizable, the frame scaled into it with its aspect kept.
class SdlDisplay final : public Display
{
  public:
    /// Opens the window; null with an error line when SDL cannot.
    static std::unique_ptr<SdlDisplay> Open(const DisplayOptions& options);
    ~SdlDisplay() override;

    bool IsHeadless() const override { return false; }
    void PollEvents() override;

  protected:
    void Show(const RenderTexture& frame) override;

  private:
    explicit SdlDisplay(const DisplayOptions& options);
    struct Impl;
    std::unique_ptr<Impl> m_impl;
};

} // namespace engine
