#pragma once

#include "engine/content/TypeBuilder.h"
#include "engine/object/Component.h"

#include <string>

/// The one object that starts the application: configures the device, counts the launch, starts the
/// ads and analytics services, forwards pause and resume, and receives the phone's messages. It
/// survives every scene load; a later copy destroys its own object.
class Bootstrap : public engine::Component
{
  public:
    static void RegisterFields(engine::TypeBuilder<Bootstrap>& t);

    /// The live start-up object; null until the first one ran its start-up sequence.
    static Bootstrap* Instance();

    /// Native dialog answers: "dialog:" and the pressed button's number.
    void OnNativeMessage(std::string msg);
    /// Sets the haptics throttle (seconds) from a text; only a finite, non-negative number is taken.
    void SetTapticRate(std::string str);
    /// Activates the frame-rate display under "Canvas".
    void ShowFps(std::string unused);
    /// Activates the ads console under "Canvas".
    void ShowAdsConsole(std::string unused);
    void GodIt(std::string unused);

  protected:
    void OnCreate() override;
    void OnPause(bool pause) override;
};
