#pragma once

#include "engine/render/Texture.h"

#include <vector>

namespace engine
{

/// A texture cameras and blits draw into: RGBA8 colour plus an optional depth buffer. The screen is
/// one too (Graphics::Screen). An asset: destroyed with Object::Destroy or, for temporary ones,
/// handed back with ReleaseTemporary.
class RenderTexture : public Texture
{
  public:
    /// A new target (sizes below 1 become 1); depthBits 0 means no depth buffer (16, 24, 32: one).
    static RenderTexture* Create(int width, int height, int depthBits = 24);
    /// A target from the pool of temporary ones with this size and depth (made when none is free).
    static RenderTexture* GetTemporary(int width, int height, int depthBits = 0);
    /// Returns a temporary target to the pool; others and null are ignored.
    static void ReleaseTemporary(RenderTexture* texture);

    /// The target reads and blits without a destination use; null means the screen.
    static RenderTexture* Active();
    /// Sets the active target (null: the screen).
    static void SetActive(RenderTexture* texture);

    /// Depth bits asked for at creation.
    int DepthBits() const { return m_depthBits; }
    /// True when the target has a depth buffer.
    bool HasDepth() const { return !m_depth.empty(); }
    /// Depth values 0 (near) .. 1 (far), bottom row first; empty without a depth buffer.
    float* DepthData() { return m_depth.data(); }
    /// Changes the size (contents cleared).
    void Resize(int width, int height);
    /// Clears colour and/or depth (depth to 1).
    void Clear(bool clearDepth, bool clearColor, const Color& color);
    /// Colour texel (x, y); transparent black outside.
    Color32 GetTexel(int x, int y) const;

  protected:
    RenderTexture(int width, int height, int depthBits);

  private:
    int m_depthBits = 0;
    std::vector<float> m_depth;
    bool m_temporary = false;
    bool m_inUse = false;
};

} // namespace engine
