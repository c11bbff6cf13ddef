#pragma once

#include "engine/content/TypeBuilder.h"
#include "engine/motion/Animator.h"
#include "engine/object/Component.h"
#include "engine/object/Ref.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiImage.h"

#include <string>

/// What a chest gave: its picture and an amount.
class ItemReceiveView : public engine::Component
{
  public:
    /// Shows the picture and the text; the entry animation's first frame applies at once.
    void Show(engine::Sprite* icon, const std::string& txt);
    void Hide();

    static void RegisterFields(engine::TypeBuilder<ItemReceiveView>& t);

    engine::Ref<engine::UiImage> image;
    engine::Ref<engine::Text> textView;
    engine::Ref<engine::Animator> anim;
};
