#pragma once

#include "engine/content/TypeBuilder.h"
#include "engine/motion/Animator.h"
#include "engine/object/Component.h"
#include "engine/object/Ref.h"
#include "engine/object/SceneObject.h"
#include "engine/render/Sprite.h"
#include "engine/time/Routine.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiImage.h"
#include "screens/chest/GiftData.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

/// One closed chest of the chest room: free or behind a video, it plays its opening frames and grants
/// its gift at the frame `openFrame`.
class UiChestView : public engine::Component
{
  public:
    enum class ShowStage : int
    {
        FreeOpen = 0,
        AdsOpen = 1,
        Opened = 2,
    };

    /// A new gift and the action run when its opening starts; the cell closes again.
    void Setup(std::shared_ptr<GiftData> gift, std::function<void()> callBackOpen);
    /// The cell's button.
    void OnClick();
    /// Starts the opening routine.
    void Open();

    ShowStage CurrentShowStage() const { return m_stage; }
    /// Setting the stage refreshes the cell.
    void SetCurrentShowStage(ShowStage stage);
    bool Opening() const { return m_opening; }
    std::string ValueString() const;
    void SetValueString(const std::string& value);
    GiftData* Gift() const { return gift.get(); }
    /// The frame index shown at t seconds into the run.
    int FrameAt(float t) const;

    static void RegisterFields(engine::TypeBuilder<UiChestView>& t);

    std::vector<engine::Ref<engine::Sprite>> sprites;
    float animationTime = 1.25f;
    int openFrame = 0;
    engine::Ref<engine::UiImage> avatarView;
    engine::Ref<engine::SceneObject> adsView;
    engine::Ref<engine::SceneObject> normalView;
    engine::Ref<engine::UiImage> chestImageView;
    engine::Ref<engine::Text> valueView;
    engine::Ref<engine::Animator> anim;
    std::shared_ptr<GiftData> gift;
    std::function<void()> callBackOpen;

  private:
    engine::Routine IEOpen();
    void Grant();
    void Refresh();
    void ShowFrame(int index);

    ShowStage m_stage = ShowStage::FreeOpen;
    bool m_opening = false;
    bool m_granted = false;
};
