#pragma once

/// The two haptic cues of crafting, each only while vibration is switched on.
class MyVibratorManager
{
  public:
    /// After every hammer and sandpaper hit: the short throttled cue.
    static void VibrateWhenHammer();
    /// When the paint is done: the success cue.
    static void VibrateWhenDoneGame();
};
