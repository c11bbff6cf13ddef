#include "services/remote_config/Disposable.h"

#include <utility>

void Disposable::Dispose()
{
    // Moved out first: the end action may drop the last copy of this object.
    std::function<void()> dispose = std::move(m_dispose);
    m_dispose = nullptr;
    if (dispose)
        dispose();
}
