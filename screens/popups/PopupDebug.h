#pragma once

#include "engine/content/TypeBuilder.h"
#include "engine/math/Color.h"
#include "screens/popups/Popup.h"

/// The developer panel: chroma-key background, interface switch, automatic Next, level skipping with
/// the trophy unlock, every skin, coins and replay coins, god mode. The registry cannot open it; it
/// shows while its object is active (the menu's hidden tap series activates it).
class PopupDebug : public Popup
{
  public:
    /// The panel was showing when the last scene went (kept across loads).
    static inline bool Showing = false;
    /// The chroma-key background is on (kept across loads).
    static inline bool chromakeyOn = false;

    engine::Color chromakeyColor{0.f, 1.f, 0.f, 1.f};
    engine::Color normalColor{0.91f, 0.86f, 0.78f, 1.f};
    /// The in-level help texts and stage row show. Belongs to the panel object (resets with a load).
    bool IsUIEnabled = true;
    /// While set, the level flow treats every step as passed. Belongs to the panel object, so it
    /// resets with each scene load.
    bool IsNextButton = false;

    /// Does nothing: the panel is not opened through the registry.
    void Open() override {}
    void Close() override;
    void OnOpen() override { Showing = true; }
    /// Reopens the panel when it was showing and applies the chroma-key state.
    void Init() override;
    /// Shows the panel (the hidden tap series on the menu).
    void ShowPanel();

    void SwitchChromakey();
    void SwitchUI();
    void SwitchNextButton() { IsNextButton = !IsNextButton; }
    void UnlockAll();
    void NextLevel();
    void PreviousLevel();
    void AddCoin(int amount);
    void AddMoney(int amount);
    void SwitchGodMode();

    static void RegisterFields(engine::TypeBuilder<PopupDebug>& t);

  protected:
    void OnEnable() override { OnOpen(); }

  private:
    void ApplyChromakey() const;
    void SkipTo(int levelIndex);
};
