#pragma once

#include "engine/content/Value.h"

namespace Velmar
{
class Popup;
}

/// The phases of a stacked popup, in the order a popup passes through them.
class IPopupListener
{
  public:
    virtual ~IPopupListener() = default;
    virtual void OnBeginShow(Velmar::Popup* popup, const engine::Value& data, bool animated) = 0;
    virtual void OnShown(Velmar::Popup* popup) = 0;
    virtual void OnBeginDismiss(Velmar::Popup* popup, bool animated, float duration) = 0;
    virtual void OnDismissed(Velmar::Popup* popup) = 0;
    virtual void OnPaused(Velmar::Popup* popup) = 0;
    virtual void OnResumed(Velmar::Popup* popup) = 0;
    virtual void OnResumedActive(Velmar::Popup* popup) = 0;
};
