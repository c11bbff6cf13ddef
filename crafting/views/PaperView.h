#pragma once

#include "engine/content/TypeBuilder.h"
#include "engine/math/Color.h"
#include "engine/object/Component.h"
#include "engine/object/Ref.h"
#include "engine/render/Renderer.h"

/// The paper roll of the size step: the strip unrolls ("_MaxXShow") and the roll moves ("_MoveX")
/// while the model grows, on the shared materials, so every user of them shows the same reveal. The
/// paper counts as full once its reveal reaches maxMaxXShow.
class PaperView : public engine::Component
{
  public:
    /// "_MaxXShow" of the paper's shared material; setting it also decides Fulled.
    float MaxXShow() const;
    void SetMaxXShow(float value);
    /// "_MoveX" of the paper's shared material.
    float MoveX() const;
    void SetMoveX(float value);
    bool Fulled() const { return m_fulled; }
    void SetFulled(bool fulled) { m_fulled = fulled; }

    /// The paper's "_MainColor" and the roll's "_AmbientColor".
    void SetColor(const engine::Color& color);
    /// Takes the tint and colour of the texture shop's current material.
    void UpdateView();
    /// Both values back to 0.
    void Setup();
    /// Hides the paper roll (its object).
    virtual void Hide();

    static void RegisterFields(engine::TypeBuilder<PaperView>& t);

    engine::Ref<engine::Renderer> scroller;
    engine::Ref<engine::Renderer> paperView;
    float maxMaxXShow = 1.f;

  protected:
    void OnEnable() override;
    void OnDisable() override;
    void OnStart() override;

  private:
    bool m_fulled = false;
    int m_listener = 0;
};
