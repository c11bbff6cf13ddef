#pragma once

namespace engine
{
class SceneObject;
}

/// Layer moves of whole wire subtrees.
class RubberGameObjectUtility
{
  public:
    /// Sets the layer of root and of every object below it.
    static void MoveToLayer(engine::SceneObject* root, int layer);
};
