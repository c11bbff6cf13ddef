#pragma once

#include "engine/content/TypeBuilder.h"
#include "engine/object/Component.h"

/// Gives the model the colour shop's current paint colour, and every newly shown model at once.
class ColorSkinView : public engine::Component
{
  public:
    void UpdateView();

    static void RegisterFields(engine::TypeBuilder<ColorSkinView>& t);

  protected:
    void OnEnable() override;
    void OnStart() override;
    void OnDisable() override;

  private:
    int m_shopListener = 0;
    int m_modelListener = 0;
};
