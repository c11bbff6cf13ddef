#pragma once

#include "engine/object/Component.h"

namespace engine
{

class SceneObject;
template <typename T> class TypeBuilder;

/// Opacity and input switches for an element and everything below it. Nested groups multiply their
/// alpha and combine their switches (a group with IgnoreParentGroups stops the walk up).
class CanvasGroup : public Component
{
  public:
    /// What the groups above an element (itself included) combine to.
    struct Combined
    {
        /// Product of the alphas, 0..1.
        float alpha = 1.f;
        /// False when any group is not interactable.
        bool interactable = true;
        /// False when any group lets raycasts through.
        bool blocksRaycasts = true;
    };

    /// Opacity 0..1 applied to every graphic below.
    float Alpha() const { return m_alpha; }
    void SetAlpha(float alpha) { m_alpha = alpha; }
    /// Whether selectables below react to input.
    bool Interactable() const { return m_interactable; }
    void SetInteractable(bool value) { m_interactable = value; }
    /// Whether graphics below are raycast targets (false lets the pointer through).
    bool BlocksRaycasts() const { return m_blocksRaycasts; }
    void SetBlocksRaycasts(bool value) { m_blocksRaycasts = value; }
    /// Whether groups above this one are ignored.
    bool IgnoreParentGroups() const { return m_ignoreParentGroups; }
    void SetIgnoreParentGroups(bool value) { m_ignoreParentGroups = value; }

    /// The combination of the enabled groups on the object and its parents.
    static Combined Combine(const SceneObject* object);

    static void RegisterFields(TypeBuilder<CanvasGroup>& t);

  private:
    float m_alpha = 1.f;
    bool m_interactable = true;
    bool m_blocksRaycasts = true;
    bool m_ignoreParentGroups = false;
};

} // namespace engine
