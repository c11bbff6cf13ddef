/*
 * Keeps one bridge for the process, created on first use. Installing another destroys the old one,
 * so references from Get must not be kept.
 */
#include "core/native/NativeBridge.h"

#include "core/native/DesktopNativeBridge.h"

namespace
{
std::unique_ptr<INativeBridge>& Slot()
{
    static std::unique_ptr<INativeBridge> bridge = std::make_unique<DesktopNativeBridge>();
    return bridge;
}
} // namespace

INativeBridge& NativeBridge::Get()
{
    return *Slot();
}

void NativeBridge::Install(std::unique_ptr<INativeBridge> bridge)
{
    Slot() = bridge ? std::move(bridge) : std::make_unique<DesktopNativeBridge>();
}
