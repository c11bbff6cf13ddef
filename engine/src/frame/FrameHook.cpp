/*
 * Installs an engine hook unless one is in place, using a token owned by the hook's lambda to
 * notice its loss.
 */
#include "frame/FrameHook.h"

namespace engine
{

bool FrameHook::Ensure(FrameStage stage, std::function<void()> run, int order)
{
    if (!m_token.expired())
        return false;
    const bool dropped = m_everInstalled;
    auto token = std::make_shared<int>(0);
    m_id = Engine::AddHook(
        stage, [token, run = std::move(run)] { run(); }, order);
    m_token = token;
    m_everInstalled = true;
    return dropped;
}

void FrameHook::Remove()
{
    if (!m_token.expired())
        Engine::RemoveHook(m_id);
    m_token.reset();
    m_id = 0;
    // Forgotten so that Ensure does not report a deliberate removal as a drop.
    m_everInstalled = false;
}

} // namespace engine
