#include "HeadlessDisplay.h"
#include "SdlDisplay.h"
#include "engine/render/Graphics.h"

namespace engine
{

std::unique_ptr<Display> Display::Create(const DisplayOptions& options)
{
    Graphics::SetScreenSize(options.width, options.height);
    if (!options.headless)
        if (std::unique_ptr<SdlDisplay> window = SdlDisplay::Open(options))
            return window;
    // Open logs why a window failed; the run goes on without one.
    return std::make_unique<HeadlessDisplay>(options);
}

} // namespace engine
