/*
 * Turns level results into stored records and shows them as trophies on shelves, watched by a
 * second camera. Initialize has to run first, because it builds the level-ordered list that
 * display, preview and unlock index into. SaveTrophy writes a record; Show reads the records back,
 * places the trophies and listens to them; a click leads to the replay offer and from there to a
 * restart or back to the shelf. Camera moves go through MoveCamera, whose arrival callback starts
 * the next step of the flow. The records live in GameData, not in the room.
 */
#include "crafting/trophy/TrophiesShelfController.h"

#include "core/locator/Globals.h"
#include "core/save/DataStoreAge.h"
#include "core/save/TrophyViewData.h"
#include "core/state/GameData.h"
#include "crafting/flow/LevelScreens.h"
#include "engine/core/Console.h"
#include "engine/core/Text.h"
#include "engine/math/Vector4.h"
#include "engine/motion/Tweens.h"
#include "engine/object/SceneObject.h"
#include "engine/render/Material.h"
#include "engine/render/MaterialPropertyBlock.h"
#include "engine/render/Mesh.h"
#include "screens/shop/ShopPatternManager.h"
#include "screens/trophies/PopupRestartTrophy.h"
#include "screens/trophies/PopupTrophies.h"
#include "services/analytics/Analytics.h"

#include <algorithm>
#include <cctype>

namespace
{
Globals* Locator()
{
    return Globals::instance.Get();
}

const LevelsConfig* Levels()
{
    Globals* globals = Locator();
    return globals ? globals->LevelsConfig() : nullptr;
}

// Falls back to 0 without a level config, so callers still have to check the index against the
// list they use it on.
int CurrentLevelIndex()
{
    const LevelsConfig* levels = Levels();
    return levels ? levels->m_levelId : 0;
}

CurrentCameraView* RoomCamera()
{
    Globals* globals = Locator();
    return globals ? globals->currentCameraView.Get() : nullptr;
}

std::string HexOf(const engine::Color& color)
{
    return "#" + engine::ToHtmlStringRGBA(color);
}

std::vector<CustomVector4> ToCustomVectorList(const std::vector<engine::Color>& colors)
{
    std::vector<CustomVector4> list;
    list.reserve(colors.size());
    for (const engine::Color& c : colors)
        list.emplace_back(c);
    return list;
}

std::vector<CustomVector4> ToCustomVectorList(const std::vector<engine::Vector4>& vectors)
{
    std::vector<CustomVector4> list;
    list.reserve(vectors.size());
    for (const engine::Vector4& v : vectors)
        list.emplace_back(v);
    return list;
}

// An empty text counts as blank too, since all_of holds for an empty range. The unsigned char
// parameter matters: isspace is undefined for negative char values, which bytes above 127 can be.
bool IsBlank(const std::string& text)
{
    return std::all_of(text.begin(), text.end(), [](unsigned char c) { return std::isspace(c) != 0; });
}

// The id pairs the room with a name. The position tween and the rotation tween both carry it, so
// one Kill ends the pair.
engine::TweenId CameraMove(const TrophiesShelfController* room)
{
    return engine::TweenId(room, "camera");
}
} // namespace

// --- slot order ---------------------------------------------------------------------------------

void TrophiesShelfController::Initialize()
{
    HandleOldTrophiesData();
    FillListSortedTrophies();
}

// Moves each record of the in-save list into the per-level store and raises the unlocked count by
// one for it. Clearing the list at the end makes a second run return at the first check instead of
// counting the same records again.
void TrophiesShelfController::HandleOldTrophiesData()
{
    const std::shared_ptr<TrophyList> older = GameData::TrophiesData();
    if (!older || older->empty())
        return;
    // The count is brought up to date when the files load; the moved records count on top of it.
    if (!DataStoreAge::IsTrophyDataLoaded())
        DataStoreAge::LoadTrophyData();
    const auto unlocked = GameData::UnlockedTrophies();
    for (const TrophyViewData& record : *older)
    {
        unlocked->SetValue(unlocked->Value() + 1);
        GameData::SetTrophyData(record);
    }
    // The emptied list reaches the save file with the next save.
    older->clear();
}

// Walks the levels and copies the slot whose name equals the level id. When each level finds its
// slot, the position in m_sortedTrophies equals the level index, which DisplayTrophies,
// TrophyOfSlot and UnlockTrophy(int) build on. The entries are copies, so a later change to
// m_trophies shows only after a rebuild.
void TrophiesShelfController::FillListSortedTrophies()
{
    m_sortedTrophies.clear();
    const LevelsConfig* levels = Levels();
    const int levelCount = levels ? static_cast<int>(levels->m_levels.size()) : 0;
    // Past the level list there are no levels to order the remaining slots by.
    const int count = std::min(TrophyCount(), levelCount);
    for (int i = 0; i < count; ++i)
    {
        const std::string& id = levels->m_levels[static_cast<size_t>(i)].m_level_id;
        const auto found = std::find_if(m_trophies.begin(), m_trophies.end(),
                                        [&](const TrophyData& slot) { return slot.m_levelName == id; });
        if (found == m_trophies.end())
        {
            engine::Console::LogError("The trophy with the levelID " + id + " was not found");
            continue;
        }
        m_sortedTrophies.push_back(*found);
    }
}

// --- records --------------------------------------------------------------------------------------

std::shared_ptr<TrophyViewData> TrophiesShelfController::TryGetTrophyData(const std::string& levelName) const
{
    return GameData::GetTrophyData(levelName);
}

// Reads the look of the finished object from its mesh, its material and its property block. Each
// source is optional: without one its fields keep their defaults and the record is stored all the
// same.
void TrophiesShelfController::SaveTrophy(const TrophyResultData& data)
{
    TrophyViewData record;
    record.levelName.clear();
    record.levelId = -1;
    engine::MeshFilter* filter = data.MeshFilter.Get();
    if (const engine::Mesh* mesh = filter ? filter->DrawnMesh() : nullptr)
    {
        record.colors = ToCustomVectorList(mesh->Colors());
        std::vector<engine::Vector4> uvs;
        mesh->GetUVs(1, uvs);
        record.uvs = ToCustomVectorList(uvs);
    }
    if (engine::MeshRenderer* renderer = data.MeshRenderer.Get())
    {
        if (engine::Material* material = renderer->GetMaterial())
        {
            record.mainColor = HexOf(material->GetColor("_MainColor"));
            record.tintColor = HexOf(material->GetColor("_ColorTint"));
            record.diffuseColor = HexOf(material->GetColor("_DiffuseColor"));
        }
        // The angle is read from the renderer's property block, not from the material as the
        // colours are, because a block holds values set for this renderer alone.
        engine::MaterialPropertyBlock block;
        renderer->GetPropertyBlock(block);
        record.patternAngle = block.GetFloat("_AngleParterShow");
    }
    // The pattern is stored as its position in GetAllData, found by comparing pointers; -1 stays
    // when no pattern is current or the current one is not in the list. Reordering that list would
    // therefore change what a stored record refers to.
    record.patternId = -1;
    Globals* globals = Locator();
    if (ShopPatternManager* patterns = globals ? globals->shopPatternManager.Get() : nullptr)
    {
        const PatternData* current = patterns->CurrentData();
        const auto& all = patterns->GetAllData();
        for (size_t i = 0; i < all.size(); ++i)
            if (current && all[i].Get() == current)
            {
                record.patternId = static_cast<int>(i);
                break;
            }
    }
    record.starsCount = data.StarsCount;
    record.isBonusLevel = GameData::isBonusLevel;
    record.levelName = data.LevelName;
    record.levelId = data.LevelId;
    record.isLevelSuccess = data.IsTrophySuccess;
    // The check has to come before SetTrophyData. Once the record is stored the level has one, and
    // a first trophy could no longer be told from a repeated one, which replaces the record
    // without raising the count.
    if (!GameData::GetTrophyData(data.LevelName))
    {
        const auto unlocked = GameData::UnlockedTrophies();
        unlocked->SetValue(unlocked->Value() + 1);
    }
    GameData::SetTrophyData(record);
}

// Builds a result from the slot's own lose trophy and hands it to SaveTrophy, so the count and the
// record follow the same path as a played level. An index outside the level list is logged; a
// level that has a record, or lies past the sorted slots, is left alone without a message.
void TrophiesShelfController::UnlockTrophy(int levelId)
{
    const LevelsConfig* levels = Levels();
    if (!levels || levelId < 0 || levelId >= static_cast<int>(levels->m_levels.size()))
    {
        engine::Console::LogError(engine::Format("TrophiesShelfController: no level {0} to unlock", levelId));
        return;
    }
    const std::string& id = levels->m_levels[static_cast<size_t>(levelId)].m_level_id;
    if (TryGetTrophyData(id) || levelId >= static_cast<int>(m_sortedTrophies.size()))
        return;
    Trophy* lose = m_sortedTrophies[static_cast<size_t>(levelId)].m_loseTrophy.Get();
    TrophyView* view = lose ? lose->BaseTrophyView() : nullptr;
    TrophyResultData data;
    data.MeshFilter = view ? view->MeshFilter() : nullptr;
    data.MeshRenderer = view ? view->MeshRenderer() : nullptr;
    data.StarsCount = 3;
    data.LevelId = levelId;
    data.LevelName = id;
    data.IsTrophySuccess = false;
    SaveTrophy(data);
}

// --- shelves --------------------------------------------------------------------------------------

engine::Vector3 TrophiesShelfController::SlotPosition(int j) const
{
    const int inFloor = std::max(1, m_trophiesInFloor);
    const int inShelf = std::max(1, m_trophiesInShelf);
    return {m_stepByX * static_cast<float>((j % inFloor) - 1),
            m_offsetY - m_stepByY * static_cast<float>((j % inShelf) / inFloor), m_offsetZ};
}

engine::Transform* TrophiesShelfController::ShelfOf(int j) const
{
    if (m_shelfs.empty())
        return nullptr;
    // A room with too few shelves stacks the later trophies on its last one rather than failing.
    const int index =
        std::clamp(j / std::max(1, m_trophiesInShelf), 0, static_cast<int>(m_shelfs.size()) - 1);
    return m_shelfs[static_cast<size_t>(index)].Get();
}

Trophy* TrophiesShelfController::TrophyOfSlot(int j, const TrophyViewData& record) const
{
    if (j < 0 || j >= static_cast<int>(m_sortedTrophies.size()))
        return nullptr;
    return m_sortedTrophies[static_cast<size_t>(j)].GetTrophy(record.isLevelSuccess);
}

// A level without a record has nothing on display yet, so the level before it decides. With 9 per
// shelf, level 9 without a record counts as 8 and gives shelf 0; once it has a record it gives
// shelf 1.
int TrophiesShelfController::GetCurrentShelfIndex() const
{
    int i = CurrentLevelIndex();
    const LevelsConfig* levels = Levels();
    const bool hasRecord = levels && i >= 0 && i < static_cast<int>(levels->m_levels.size()) &&
                           TryGetTrophyData(levels->m_levels[static_cast<size_t>(i)].m_level_id);
    if (!hasRecord)
        i = std::max(0, i - 1);
    return i / std::max(1, m_trophiesInShelf);
}

// Goes by the highest filled slot, not by the number of records, so gaps below it do not matter. A
// record in slot 20 with 9 per shelf gives 20 / 9 = 2 and thus 3 shelves, or 2 when the room has
// just two.
int TrophiesShelfController::GetShelvesCount() const
{
    int highest = 0;
    for (size_t i = 0; i < m_sortedTrophies.size(); ++i)
        if (TryGetTrophyData(m_sortedTrophies[i].m_levelName))
            highest = std::max(highest, static_cast<int>(i) / std::max(1, m_trophiesInShelf));
    const int last = std::max(0, static_cast<int>(m_shelfs.size()) - 1);
    return std::clamp(highest, 0, last) + 1;
}

// Adds one handler and stacks its token under the trophy's instance id. Calling it twice adds two
// handlers, so each call needs its own StopListening. The handler goes through a Ref and checks
// it, because the trophy's event may outlive the room.
void TrophiesShelfController::Listen(Trophy* trophy)
{
    engine::Ref<TrophiesShelfController> self(this);
    m_listeners[trophy->InstanceId()].push_back(trophy->EventClicked.Add(
        [self](Trophy* clicked)
        {
            if (TrophiesShelfController* room = self.Get())
                room->OnTrophyClicked(clicked);
        }));
}

// Takes off the newest token only. The early return covers a trophy that was never listened to or
// has no tokens left, as when HideTrophies runs twice.
void TrophiesShelfController::StopListening(Trophy* trophy)
{
    auto found = m_listeners.find(trophy->InstanceId());
    if (found == m_listeners.end() || found->second.empty())
        return;
    trophy->EventClicked.Remove(found->second.back());
    found->second.pop_back();
}

// Asks the event itself rather than m_listeners, so the number covers whatever handlers are on the
// trophy.
int TrophiesShelfController::ListenerCount(const Trophy* trophy) const
{
    return trophy ? static_cast<int>(trophy->EventClicked.Count()) : 0;
}

// Rebuilds the shelves from the records: a slot without one stays hidden, the others show their
// win or lose trophy. It adds a click handler per shown trophy on each run, which HideTrophies
// takes off again.
void TrophiesShelfController::DisplayTrophies(bool isDisplayShape)
{
    for (int j = 0; j < static_cast<int>(m_sortedTrophies.size()); ++j)
    {
        const TrophyData& slot = m_sortedTrophies[static_cast<size_t>(j)];
        // Both variants are hidden first, so a record that changed from lost to won does not leave
        // the old trophy standing beside the new one.
        slot.HideTrophies();
        const auto record = TryGetTrophyData(slot.m_levelName);
        if (!record)
            continue;
        Trophy* trophy = slot.GetTrophy(record->isLevelSuccess);
        if (!trophy)
            continue;
        trophy->GetSceneObject()->SetActive(true);
        trophy->GetTransform()->SetParent(ShelfOf(j), false);
        // Set again on each run, which also brings back a trophy that PreviewTrophy had moved out
        // of its place.
        trophy->GetTransform()->SetLocalPosition(SlotPosition(j));
        Listen(trophy);
        trophy->IsActive = true;
        // The position in the sorted list travels with the trophy and comes back in
        // OnTrophyClicked as the picked index.
        trophy->TrophyId = j;
        if (isDisplayShape)
            trophy->Display(*record);
    }
}

// The counterpart of DisplayTrophies. Slots without a record are passed over, since
// DisplayTrophies leaves them hidden and without a handler.
void TrophiesShelfController::HideTrophies()
{
    for (int id = 0; id < TrophyCount(); ++id)
    {
        const auto record = TryGetTrophyData(GetNameById(id));
        if (!record)
            continue;
        const TrophyData& slot = m_trophies[static_cast<size_t>(id)];
        if (Trophy* trophy = slot.GetTrophy(record->isLevelSuccess))
            StopListening(trophy);
        slot.HideTrophies();
    }
}

// --- camera ---------------------------------------------------------------------------------------

engine::Vector3 TrophiesShelfController::ShelfCameraPosition(int shelfIndex) const
{
    engine::Transform* shelf = nullptr;
    if (shelfIndex >= 0 && shelfIndex < static_cast<int>(m_shelfs.size()))
        shelf = m_shelfs[static_cast<size_t>(shelfIndex)].Get();
    const engine::Vector3 base = shelf ? shelf->Position() : GetTransform()->Position();
    return base + m_trophiesShelfOffset;
}

// Runs a position and a rotation tween of equal length side by side; onArrive hangs on the
// position tween alone so that it runs once. Without a camera it is called at once, which keeps
// steps such as the restart in Hide from being lost.
void TrophiesShelfController::MoveCamera(const engine::Vector3& position, const engine::Vector3& euler,
                                         std::function<void()> onArrive)
{
    CurrentCameraView* camera = RoomCamera();
    if (!camera)
    {
        engine::Console::LogError("TrophiesShelfController: the scene has no room camera");
        if (onArrive)
            onArrive();
        return;
    }
    // A newer move replaces the one under way.
    engine::Tweens::Kill(CameraMove(this));
    engine::Transform* transform = camera->GetTransform();
    auto move = engine::Tweens::Move(transform, position, m_moveDuration);
    // The target is the room although the tween drives the camera's transform, so the KillTarget
    // in MoveToShelf, which names the trophy's transform, leaves the camera move running.
    move->SetTarget(this).SetId(CameraMove(this));
    if (onArrive)
        move->OnComplete(std::move(onArrive));
    engine::Tweens::Rotate(transform, euler, m_moveDuration)->SetTarget(this).SetId(CameraMove(this));
}

// Places the trophies before the camera looks at them. With force the camera is set at the shelf
// and the overlay is not opened here; otherwise the camera flies there and opens the overlay on
// arrival.
void TrophiesShelfController::Show(bool force)
{
    DisplayTrophies(true);
    m_currentShelfIndex = GetCurrentShelfIndex();
    const engine::Vector3 target = ShelfCameraPosition(m_currentShelfIndex);
    CurrentCameraView* camera = RoomCamera();
    if (force)
    {
        if (camera)
        {
            camera->Show(target);
            camera->SetRotation(m_targetRotation);
        }
    }
    else if (camera)
    {
        Globals* globals = Locator();
        if (GameViewCamera* game = globals ? globals->gameViewCamera.Get() : nullptr)
        {
            // Starts from the pose of the game camera, so the flight begins with the view already
            // on screen.
            camera->GetTransform()->SetPosition(game->GetTransform()->Position());
            camera->SetRotation(game->GetTransform()->EulerAngles());
        }
        camera->GetSceneObject()->SetActive(true);
        MoveCamera(target, m_targetRotation,
                   []
                   {
                       if (PopupTrophies* popup = crafting::LevelScreen<PopupTrophies>())
                           popup->Open();
                   });
    }
    ListenShelfChanged();
    GetSceneObject()->SetActive(true);
}

void TrophiesShelfController::ListenShelfChanged()
{
    // Show can run repeatedly; dropping the earlier handler first keeps one shelf change from
    // moving the camera twice.
    StopListeningShelfChanged();
    if (PopupTrophies* popup = crafting::LevelScreen<PopupTrophies>())
    {
        engine::Ref<TrophiesShelfController> self(this);
        m_shelfChangedToken = popup->EventShelfChanged.Add(
            [self](int shelf)
            {
                if (TrophiesShelfController* room = self.Get())
                    room->ChangeShelf(shelf);
            });
    }
}

void TrophiesShelfController::StopListeningShelfChanged()
{
    // Token 0 means that the room is not listening. It is set again at the end even if the removal
    // threw, so OnDisable followed by another call does nothing.
    if (m_shelfChangedToken == 0)
        return;
    Globals* globals = Locator();
    PopupManager* popups = globals ? globals->popupManager.Get() : nullptr;
    if (popups)
    {
        try
        {
            popups->GetPopup<PopupTrophies>()->EventShelfChanged.Remove(m_shelfChangedToken);
        }
        catch (const std::exception&)
        {
            // No overlay, nothing to stop listening to.
        }
    }
    m_shelfChangedToken = 0;
}

void TrophiesShelfController::OnDisable()
{
    StopListeningShelfChanged();
}

void TrophiesShelfController::OnDestroy()
{
    // These tweens move the camera's transform, which does not belong to the room, so the room
    // ends them itself when it goes away.
    engine::Tweens::Kill(CameraMove(this));
}

void TrophiesShelfController::ChangeShelf(int shelfIndex)
{
    // Remembered because OnRestartPopupClosed and UnlockTrophy() send the camera back to this
    // shelf.
    m_currentShelfIndex = shelfIndex;
    MoveCamera(ShelfCameraPosition(shelfIndex), m_targetRotation, nullptr);
}

void TrophiesShelfController::PreviewTrophy()
{
    // Has to come first: it puts the trophy back in its slot, so the preview offset below is added
    // to the slot position and does not pile up over repeated previews.
    Show(true);
    const int k = GetCurrentShelfIndex();
    const int level = CurrentLevelIndex();
    const auto record = TryGetTrophyData(GetNameById(level));
    Trophy* trophy = record ? TrophyOfSlot(level, *record) : nullptr;
    if (!trophy)
    {
        engine::Console::LogError("TrophiesShelfController.PreviewTrophy: the current level has no trophy");
        return;
    }
    engine::Transform* transform = trophy->GetTransform();
    // The offset grows with the shelf: on shelf 0 it is applied once, on shelf 2 three times.
    transform->SetLocalPosition(transform->LocalPosition() + m_previewOffset * static_cast<float>(k + 1));
    trophy->IsActive = false;
    if (CurrentCameraView* camera = RoomCamera())
    {
        // Replaces the shelf view that Show(true) set. The position is read after the offset was
        // applied, so the camera faces the moved trophy.
        camera->Show(transform->Position() + m_cameraOffset);
        camera->SetRotation({0.f, 0.f, 0.f});
    }
}

// Hangs the trophy on the camera, flies both to the shelf, then gives the trophy its old parent
// back and lets it jump into place. It uses the shelf index last set by Show or ChangeShelf.
// Without a trophy or camera it goes straight to Hide, so the flow still ends in a restart.
void TrophiesShelfController::UnlockTrophy()
{
    const int level = CurrentLevelIndex();
    const auto record = TryGetTrophyData(GetNameById(level));
    Trophy* trophy = record ? TrophyOfSlot(level, *record) : nullptr;
    CurrentCameraView* camera = RoomCamera();
    if (!trophy || !camera)
    {
        engine::Console::LogError("TrophiesShelfController.UnlockTrophy: no new trophy to fly in");
        Hide();
        return;
    }
    engine::Transform* transform = trophy->GetTransform();
    // Read before SetParent replaces it. The arrival callback needs it, because MoveToShelf jumps
    // in the parent's local space.
    engine::Ref<engine::Transform> parent(transform->Parent());
    transform->SetParent(camera->GetTransform(), false);
    // The zoom runs alongside the camera move and nothing waits for it.
    engine::Tweens::LocalMove(transform, transform->LocalPosition() + m_zoomOffset, m_zoomTime);
    engine::Ref<Trophy> flying(trophy);
    engine::Ref<TrophiesShelfController> self(this);
    MoveCamera(ShelfCameraPosition(m_currentShelfIndex), m_targetRotation,
               [self, flying, parent]
               {
                   TrophiesShelfController* room = self.Get();
                   Trophy* trophy = flying.Get();
                   if (!room || !trophy)
                       return;
                   trophy->GetTransform()->SetParent(parent.Get(), false);
                   room->MoveToShelf(trophy);
               });
}

void TrophiesShelfController::MoveToShelf(Trophy* trophy)
{
    engine::Transform* transform = trophy->GetTransform();
    // The zoom may still be running; the jump takes over from where it is.
    engine::Tweens::KillTarget(transform);
    engine::Ref<TrophiesShelfController> self(this);
    // Leaving the room hangs on the end of the jump; the half turn below takes the same time, so
    // both finish together.
    engine::Tweens::LocalJump(transform, trophy->DefaultPos(), m_jumpPower, m_jumpsCount, m_jumpDuration)
        ->OnComplete(
            [self]
            {
                if (TrophiesShelfController* room = self.Get())
                    room->Hide();
            });
    engine::Tweens::LocalRotate(transform, {0.f, 180.f, 0.f}, m_jumpDuration);
}

// Closes the overlay, flies the camera back to the game view and restarts the level flow on
// arrival. An exception from closing the overlay is logged and does not stop the restart.
void TrophiesShelfController::Hide()
{
    try
    {
        if (PopupTrophies* popup = crafting::LevelScreen<PopupTrophies>())
            popup->Close();
    }
    catch (const std::exception& e)
    {
        engine::Console::LogError(std::string("TrophiesShelfController.Hide: ") + e.what());
    }
    Globals* globals = Locator();
    GameViewCamera* game = globals ? globals->gameViewCamera.Get() : nullptr;
    // Captures nothing and looks the manager up when it runs, because that can be a whole camera
    // flight later.
    const auto restart = []
    {
        Globals* locator = Locator();
        if (GameManager* manager = locator ? locator->gameManager.Get() : nullptr)
            manager->Restart();
        else
            engine::Console::LogError("TrophiesShelfController: no level flow to restart");
    };
    if (!game)
    {
        restart();
        return;
    }
    MoveCamera(game->DefaultPosition(), game->DefaultRotation(), restart);
}

// --- replay ---------------------------------------------------------------------------------------

void TrophiesShelfController::OnTrophyClicked(Trophy* trophy)
{
    if (m_isTrophyOpen || !trophy)
        return;
    // Raised before the flight starts, so a second click on the way, or a second handler on the
    // same trophy, stops at the check above. It is lowered when the camera is back at the shelf.
    m_isTrophyOpen = true;
    m_clickedTrophyIndex = trophy->TrophyId;
    // Reported counting from one: slot 0 is sent as 1.
    Analytics::OnShelfItemPress(trophy->TrophyId + 1);
    if (PopupTrophies* popup = crafting::LevelScreen<PopupTrophies>())
        popup->Close();
    engine::Ref<TrophiesShelfController> self(this);
    engine::Ref<Trophy> picked(trophy);
    MoveCamera(trophy->GetTransform()->Position() + m_cameraOffset, {0.f, 0.f, 0.f},
               [self, picked]
               {
                   TrophiesShelfController* room = self.Get();
                   if (!room)
                       return;
                   // This hides the picked trophy together with the others, so it has to be
                   // switched on again afterwards.
                   room->HideTrophies();
                   if (Trophy* shown = picked.Get())
                       shown->GetSceneObject()->SetActive(true);
                   const auto record = room->TryGetTrophyData(room->GetNameById(room->m_clickedTrophyIndex));
                   PopupRestartTrophy* offer = crafting::LevelScreen<PopupRestartTrophy>();
                   if (!offer)
                       return;
                   // The token is kept so that OnRestartPopupClosed can take the handler off;
                   // otherwise the next offer would be answered twice.
                   room->m_restartClosedToken = offer->EventClosed.Add(
                       [self](bool isRestart)
                       {
                           if (TrophiesShelfController* listener = self.Get())
                               listener->OnRestartPopupClosed(isRestart);
                       });
                   offer->Open(record ? record->starsCount : 0);
               });
}

// A replay with at least one coin pays it, notes the level and restarts, and the function ends
// there. A refused replay clears isRestart and takes the same way back to the shelf as a declined
// offer.
void TrophiesShelfController::OnRestartPopupClosed(bool isRestart)
{
    if (PopupRestartTrophy* offer = crafting::LevelScreen<PopupRestartTrophy>())
        offer->EventClosed.Remove(m_restartClosedToken);
    m_restartClosedToken = 0;
    if (isRestart)
    {
        const auto coins = GameData::ReplayCoins();
        // The offer hides its button without a coin; a replay that gets here anyway is refused.
        if (coins->Value() < 1.0)
        {
            engine::Console::LogWarning("TrophiesShelfController: a replay without a replay coin is refused");
            isRestart = false;
        }
        else
        {
            coins->SetValue(std::max(0.0, coins->Value() - 1.0));
            engine::Console::Log(
                engine::Format("TrophiesShelfController: trophy {0} replayed for a replay coin, {1} left",
                               m_clickedTrophyIndex, coins->Value()));
            // Both values are set before Restart is called, so they are in place when the flow
            // starts over.
            GameData::RestartedLevelID = m_clickedTrophyIndex;
            GameData::isShowLevelForce = true;
            Globals* globals = Locator();
            if (GameManager* manager = globals ? globals->gameManager.Get() : nullptr)
                manager->Restart();
            return;
        }
    }
    // Puts back the trophies and handlers that HideTrophies took away. The records were already
    // applied when the room was opened, so false leaves the shapes as they are.
    DisplayTrophies(false);
    engine::Ref<TrophiesShelfController> self(this);
    MoveCamera(ShelfCameraPosition(m_currentShelfIndex), m_targetRotation,
               [self]
               {
                   TrophiesShelfController* room = self.Get();
                   if (!room)
                       return;
                   // Lowered on arrival rather than at the start of the flight, so clicks on the
                   // way back are ignored.
                   room->m_isTrophyOpen = false;
                   if (PopupTrophies* popup = crafting::LevelScreen<PopupTrophies>())
                       popup->Open();
               });
}

// --- the loader's questions -----------------------------------------------------------------------

bool TrophiesShelfController::HasLockedTrophies() const
{
    return CurrentLevelIndex() < TrophyCount();
}

int TrophiesShelfController::LevelCount() const
{
    const LevelsConfig* levels = Levels();
    return levels ? static_cast<int>(levels->m_levels.size()) : 0;
}

std::string TrophiesShelfController::LevelId(int position) const
{
    const LevelsConfig* levels = Levels();
    if (!levels || position < 0 || position >= static_cast<int>(levels->m_levels.size()))
        return std::string();
    return levels->m_levels[static_cast<size_t>(position)].m_level_id;
}

// The slot table answers first and the level list serves ids past its end. An id outside both
// gives an empty string.
std::string TrophiesShelfController::GetNameById(int id) const
{
    if (id >= 0 && id < TrophyCount())
        return m_trophies[static_cast<size_t>(id)].m_levelName;
    return LevelId(id);
}

// A record can be shown when its index lies below the slot count, a slot carries its level name,
// that slot has the matching win or lose trophy, and the trophy does not report the record as
// broken. A negative index passes the first check, so the name decides.
bool TrophiesShelfController::IsTrophyExist(const TrophyViewData& record) const
{
    if (record.levelId >= TrophyCount())
        return false;
    const auto found =
        std::find_if(m_trophies.begin(), m_trophies.end(),
                     [&](const TrophyData& slot) { return slot.m_levelName == record.levelName; });
    // No slot carries the level any more: nothing could show the record.
    if (found == m_trophies.end())
        return false;
    const Trophy* trophy = found->GetTrophy(record.isLevelSuccess);
    return trophy && !trophy->IsTrophyBroken(record);
}

// Goes through the slots below the player's level index. In slot 4 a record with index -1 becomes
// 4, while one with index 6 stays as it is.
void TrophiesShelfController::HandleMissingTrophies()
{
    const int count = std::min(TrophyCount(), GameData::LeveIndex()->Value());
    for (int id = 0; id < count; ++id)
    {
        const auto record = TryGetTrophyData(m_trophies[static_cast<size_t>(id)].m_levelName);
        if (record && record->levelId < id)
        {
            // The stored record is shared, so the change is made on a copy and handed back through
            // SetTrophyData.
            TrophyViewData copy = *record;
            copy.levelId = id;
            GameData::SetTrophyData(copy);
        }
    }
}

void TrophiesShelfController::HandelLevelName()
{
    const int count = std::min(TrophyCount(), GameData::LeveIndex()->Value());
    for (int id = 0; id < count; ++id)
    {
        const auto record = TryGetTrophyData(m_trophies[static_cast<size_t>(id)].m_levelName);
        if (!record || !IsBlank(record->levelName))
            continue;
        if (record->levelId < 0 || record->levelId >= TrophyCount())
            continue;
        TrophyViewData copy = *record;
        // The name follows the record's own index, not the loop's: a record with index 2 gets the
        // name of slot 2. That is why an index outside the slots is skipped above.
        copy.levelName = m_trophies[static_cast<size_t>(record->levelId)].m_levelName;
        GameData::SetTrophyData(copy);
    }
}

// Hands over a function instead of a pointer, so the room is looked up on each request. A scene
// reload can then replace the room without a new registration, and null is returned while there is
// none.
void TrophiesShelfController::ConnectToSave()
{
    DataStoreAge::SetTrophyShelf(
        []() -> ITrophyShelf*
        {
            Globals* globals = Locator();
            return globals ? globals->trophiesShelfController.Get() : nullptr;
        });
}

// Registers the layout and timing values. The sorted list, the picked trophy and the tokens are
// left out, since they are built while the room runs.
void TrophiesShelfController::RegisterFields(engine::TypeBuilder<TrophiesShelfController>& t)
{
    t.Field("m_trophies", &TrophiesShelfController::m_trophies);
    t.Field("m_shelfs", &TrophiesShelfController::m_shelfs);
    t.Field("m_trophiesInShelf", &TrophiesShelfController::m_trophiesInShelf);
    t.Field("m_trophiesInFloor", &TrophiesShelfController::m_trophiesInFloor);
    t.Field("m_stepByY", &TrophiesShelfController::m_stepByY);
    t.Field("m_stepByX", &TrophiesShelfController::m_stepByX);
    t.Field("m_offsetZ", &TrophiesShelfController::m_offsetZ);
    t.Field("m_offsetY", &TrophiesShelfController::m_offsetY);
    t.Field("m_cameraOffset", &TrophiesShelfController::m_cameraOffset);
    t.Field("m_previewOffset", &TrophiesShelfController::m_previewOffset);
    t.Field("m_zoomOffset", &TrophiesShelfController::m_zoomOffset);
    t.Field("m_zoomTime", &TrophiesShelfController::m_zoomTime);
    t.Field("m_trophiesShelfOffset", &TrophiesShelfController::m_trophiesShelfOffset);
    t.Field("m_targetRotation", &TrophiesShelfController::m_targetRotation);
    t.Field("m_moveDuration", &TrophiesShelfController::m_moveDuration);
    t.Field("m_jumpPower", &TrophiesShelfController::m_jumpPower);
    t.Field("m_jumpDuration", &TrophiesShelfController::m_jumpDuration);
    t.Field("m_jumpsCount", &TrophiesShelfController::m_jumpsCount);
    t.Property("TrophyCount", &TrophiesShelfController::TrophyCount);
    t.Property("CurrentShelfIndex", &TrophiesShelfController::CurrentShelfIndex);
    t.Property("ShelvesCount", &TrophiesShelfController::ShelvesCount);
    t.Method("Hide", &TrophiesShelfController::Hide);
    t.Method("ChangeShelf", &TrophiesShelfController::ChangeShelf);
}
