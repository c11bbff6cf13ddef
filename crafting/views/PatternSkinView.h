#pragma once

#include "engine/content/TypeBuilder.h"
#include "engine/object/Component.h"

/// Gives the model the pattern shop's current pattern, and every newly shown model at once.
class PatternSkinView : public engine::Component
{
  public:
    void UpdateView();

    static void RegisterFields(engine::TypeBuilder<PatternSkinView>& t);

  protected:
    void OnEnable() override;
    void OnStart() override;
    void OnDisable() override;

  private:
    int m_shopListener = 0;
    int m_modelListener = 0;
};
