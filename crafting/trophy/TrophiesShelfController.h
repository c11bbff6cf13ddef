#pragma once

#include "core/save/ITrophyShelf.h"
#include "crafting/testarea/TrophyResultData.h"
#include "crafting/trophy/TrophyData.h"
#include "engine/content/TypeBuilder.h"
#include "engine/core/MulticastEvent.h"
#include "engine/math/Vector3.h"
#include "engine/object/Component.h"
#include "engine/object/Ref.h"
#include "engine/object/Transform.h"

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

class TrophyViewData;

/// The trophy room: one slot per level on its shelves, seen through the secondary camera. It stores a
/// finished level's trophy, shows the stored ones, flies a new one to its place after the result
/// screen and lets the player replay a level from its trophy for a replay coin. It also answers the
/// trophy file loader (ITrophyShelf). Every move is a tween targeted at the room or the trophy, so a
/// scene reload drops it.
class TrophiesShelfController : public engine::Component, public ITrophyShelf
{
  public:
    /// Builds the level-ordered slot list (and moves trophies of the older in-save list to files).
    virtual void Initialize();
    /// Builds and stores the level's trophy record from a finished test area.
    virtual void SaveTrophy(const TrophyResultData& data);
    /// Developer unlock: stores a 3-star lost trophy of the level unless it has one.
    void UnlockTrophy(int levelId);
    /// Flies the current level's new trophy to its shelf place, then leaves the room.
    virtual void UnlockTrophy();
    /// Opens the room at the current shelf (force: the camera is placed at once).
    virtual void Show(bool force);
    /// Shows the current level's new trophy close up (the result screen).
    virtual void PreviewTrophy();
    /// Leaves the room: the camera returns and the scene restarts.
    virtual void Hide();
    /// Moves the camera to another shelf.
    void ChangeShelf(int shelfIndex);
    /// Picks a trophy for a replay.
    void OnTrophyClicked(Trophy* trophy);
    /// The replay offer closed: replay the picked level or return to the shelf.
    void OnRestartPopupClosed(bool isRestart);
    /// Places every stored trophy on its shelf (with isDisplayShape: applies the records too).
    void DisplayTrophies(bool isDisplayShape);
    /// Hides every stored trophy and stops listening to it.
    void HideTrophies();
    /// The jump back to the shelf place with the half turn; the room is left when it lands.
    void MoveToShelf(Trophy* trophy);
    /// The level's stored record, or null.
    std::shared_ptr<TrophyViewData> TryGetTrophyData(const std::string& levelName) const;

    /// True while the current level's index is below the slot count (it has a slot to fly to).
    virtual bool HasLockedTrophies() const;
    int TrophyCount() const { return static_cast<int>(m_trophies.size()); }
    int CurrentShelfIndex() const { return m_currentShelfIndex; }
    int ShelvesCount() const { return GetShelvesCount(); }
    /// The shelf of the current level (of the one before when the current has no trophy yet).
    int GetCurrentShelfIndex() const;
    /// One more than the highest shelf holding a stored trophy, at least 1, at most the shelf count.
    int GetShelvesCount() const;
    /// Local position of slot j on its shelf.
    engine::Vector3 SlotPosition(int j) const;
    /// The shelf of slot j (the last shelf when there are fewer shelves than needed).
    engine::Transform* ShelfOf(int j) const;
    const std::vector<TrophyData>& SortedTrophies() const { return m_sortedTrophies; }
    /// Number of OnTrophyClicked listeners the room holds on a trophy.
    int ListenerCount(const Trophy* trophy) const;

    // ITrophyShelf
    int LevelCount() const override;
    std::string LevelId(int position) const override;
    std::string GetNameById(int id) const override;
    bool IsTrophyExist(const TrophyViewData& record) const override;

    /// Maintenance: raises a record's level index to its slot when it is below.
    void HandleMissingTrophies();
    /// Maintenance: names records whose level name is empty after their slot.
    void HandelLevelName();

    /// Makes the current main scene's room the shelf the trophy file loader asks (start-up).
    static void ConnectToSave();

    static void RegisterFields(engine::TypeBuilder<TrophiesShelfController>& t);

    std::vector<TrophyData> m_trophies;
    std::vector<engine::Ref<engine::Transform>> m_shelfs;
    int m_trophiesInShelf = 9;
    int m_trophiesInFloor = 3;
    float m_stepByY = 12.61f;
    float m_stepByX = 10.f;
    float m_offsetZ = 5.5f;
    float m_offsetY = 3.59f;
    engine::Vector3 m_cameraOffset;
    engine::Vector3 m_previewOffset;
    engine::Vector3 m_zoomOffset;
    float m_zoomTime = 0.f;
    engine::Vector3 m_trophiesShelfOffset;
    engine::Vector3 m_targetRotation;
    float m_moveDuration = 1.f;
    float m_jumpPower = 0.25f;
    float m_jumpDuration = 1.f;
    int m_jumpsCount = 1;
    bool m_isTrophyOpen = false;
    int m_clickedTrophyIndex = 0;
    int m_currentShelfIndex = 0;
    std::vector<TrophyData> m_sortedTrophies;

  protected:
    void OnDisable() override;
    void OnDestroy() override;

  private:
    void HandleOldTrophiesData();
    void FillListSortedTrophies();
    /// The trophy that shows a record (win or lose) in slot j; null without one.
    Trophy* TrophyOfSlot(int j, const TrophyViewData& record) const;
    void Listen(Trophy* trophy);
    void StopListening(Trophy* trophy);
    void ListenShelfChanged();
    void StopListeningShelfChanged();
    /// Moves the secondary camera (a tween on the room); onArrive runs when it gets there.
    void MoveCamera(const engine::Vector3& position, const engine::Vector3& euler,
                    std::function<void()> onArrive);
    engine::Vector3 ShelfCameraPosition(int shelfIndex) const;

    // One token per listener added, per trophy, so each removal takes exactly one.
    std::map<uint64_t, std::vector<engine::MulticastEvent<Trophy*>::Token>> m_listeners;
    engine::MulticastEvent<int>::Token m_shelfChangedToken = 0;
    engine::MulticastEvent<bool>::Token m_restartClosedToken = 0;
};
