/*
 * Declares a component that takes pointer presses and offers DoIt as a registered method, with no
 * state of its own.
 */
#pragma once

#include "engine/content/TypeBuilder.h"
#include "engine/object/Component.h"
#include "engine/ui/PointerHandlers.h"

/// An empty cheat button: presses do nothing.
class ButtonShowCheat : public engine::Component, public engine::IPointerDownHandler
{
  public:
    void OnPointerDown(engine::PointerEventData& data) override;
    void DoIt();

    static void RegisterFields(engine::TypeBuilder<ButtonShowCheat>& t);
};
