#pragma once

#include "engine/content/TypeBuilder.h"
#include "engine/math/Bounds.h"
#include "engine/math/Color.h"
#include "engine/math/Color32.h"
#include "engine/math/Ray.h"
#include "engine/math/Vector2Int.h"
#include "engine/math/Vector3.h"
#include "engine/math/Vector4.h"
#include "engine/object/Component.h"
#include "engine/object/Ref.h"
#include "engine/physics/MeshCollider.h"
#include "engine/render/MaterialPropertyBlock.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Texture.h"
#include "engine/render/Texture2D.h"

#include <functional>
#include <optional>
#include <vector>

class GlobalConfig;

/// The crafted model: its own copy of the template's mesh, with the work of the tools kept per vertex
/// (vertex colour red = hammer, green = polish; texture channel 1 = paint colour and coverage w). Tools
/// hit it along a ray and every vertex within their radius gets work falling off linearly with its
/// distance; the scores read the channels back.
class ModelView : public engine::Component
{
  public:
    /// Called with a vertex index and that vertex's distance from the tool's hit, in world units.
    using GetColorByVertexPos = std::function<void(int index, float distance)>;

    /// What a ray hit on the collider; zero point and normal without a hit.
    struct HitData
    {
        bool hit = false;
        engine::Vector3 point;
        engine::Vector3 normal;
    };

    // The size band.
    float MinOKScale() const { return minOkScale; }
    float MaxOkScale() const { return maxOkScale; }
    float PerfectOkScale() const { return (minOkScale + maxOkScale) * 0.5f; }
    /// The smallest size at which growing may end on later levels.
    float MinScale() const { return minOkScale * 0.65f; }
    /// The largest size the model can grow to.
    float MaxScale() const { return maxOkScale * 1.25f; }
    /// The local scale's x; the setter scales uniformly.
    float Scale() const;
    void SetScale(float scale);

    /// Tool radii in world units: the configured areas, three times as large in god mode.
    float RadiusHammer() const;
    float RadiusSandPaper() const;
    float RadiusPaint() const;

    engine::MeshRenderer* MeshRenderer() const { return meshRenderer.Get(); }
    engine::Mesh* Mesh() const { return mesh.Get(); }
    engine::MeshCollider* MeshCollider() const { return meshCollider.Get(); }
    const engine::MaterialPropertyBlock& MaterialPropertyBlock() const { return materialPropertyBlock; }
    const std::vector<engine::Color>& Colors() const { return colors; }
    const std::vector<engine::Vector4>& PaintColors() const { return paintColors; }
    /// The collider mesh's vertex positions in model space, read once.
    const std::vector<engine::Vector3>& ListVertices();
    int VertexCount() const { return static_cast<int>(colors.size()); }
    /// The renderer's world bounds; empty without a renderer.
    engine::Bounds Bounds() const;
    /// The largest of the three sizes of Bounds.
    float MaxSizeBound() const;
    engine::Color32 PaintColor() const { return _paintColor; }
    void SetPaintColor(const engine::Color& color);
    /// The pattern reveal angle ("_AngleParterShow"), in degrees.
    float PaternAngle() const;
    void SetPaternAngle(float degrees);

    /// Prepares a new instance: the property block, the mesh copy and its fresh channels.
    void Setup();
    /// "_Partern" = texture, "_ParternPercent" = 0.
    void SetPartern(engine::Texture* texture);
    /// The ray against the collider, at most 100 units.
    HitData WorldRayToHitData(const engine::Ray& ray) const;
    /// Calls callback for every vertex with its distance from the ray's hit; nothing without a hit.
    void PaintVertexColor(const engine::Ray& ray, const GetColorByVertexPos& callback);
    /// One hammer hit: red work.
    void MakeSmooth(const engine::Ray& ray);
    /// One sandpaper hit: green work, and red for vertices hammered to 0.7 once their polish is done.
    void MakePolish(const engine::Ray& ray);
    /// One spray hit: 30 % of the way to the paint colour at the centre.
    void MakePaint(const engine::Ray& ray);
    /// One frame of the pattern reveal: the model turns and the reveal angle moves on; once it is
    /// complete the step machine moves on.
    void MakePod();

    /// Share of vertices whose channel (red for the hammer, green for the polish) is at least 0.9.
    float PercentColor(const std::function<float(const engine::Color&)>& selector) const;
    float PercentHammer() const;
    float PercentReflect() const;
    /// Share of paint values covered to at least 0.9.
    float PercentPaint() const;
    /// 0 at the start angle, 1 at the end angle.
    float PercentPod() const;
    bool PassedHammer() const { return PercentHammer() >= 0.72f; }
    bool PassedRefect() const { return PercentReflect() >= 0.72f; }
    bool PassedPaint() const { return true; }
    bool PassedPod() const { return PercentPod() >= 1.f; }
    bool PassedColor(const std::function<float(const engine::Color&)>& selector) const
    {
        return PercentColor(selector) > 0.85f;
    }

    // Operations the game does not call, kept for its developers.
    /// The hit's first texture coordinate scaled to width x height and rounded; nothing on a miss.
    std::optional<engine::Vector2Int> WorldRayToTextureCoord(const engine::Ray& ray, int width,
                                                             int height) const;
    /// New RGBA textures of TextureSize filled with (0, 0, 0, 1) and (0, 0, 0, 0); the caller owns them.
    engine::Texture2D* BlackTexture() const;
    engine::Texture2D* TransparentColor() const;
    /// p with x and y clamped into the renderer's world bounds; z kept.
    engine::Vector3 ClampPoint(const engine::Vector3& p) const;
    /// The largest acceptable size.
    void TestScale() { SetScale(maxOkScale); }
    static int ClampByte(int i) { return i < 0 ? 0 : i > 255 ? 255 : i; }
    /// Does nothing.
    void SetVertexColor(int index, const engine::Color& color);
    /// Logs every colour of the mesh as "r;g;b;a".
    void DebugXXX() const;

    /// Completes a step's work on every vertex.
    void ClearHammer();
    void ClearPolish();
    void ClearPaint();

    static void RegisterFields(engine::TypeBuilder<ModelView>& t);

    engine::Ref<engine::MeshRenderer> meshRenderer;
    engine::Ref<engine::MeshCollider> meshCollider;
    float minOkScale = 0.7f;
    float maxOkScale = 0.9f;
    GlobalConfig* m_globalConfig = nullptr;
    engine::Vector2Int TextureSize{512, 512};
    engine::MaterialPropertyBlock materialPropertyBlock;
    engine::Color32 _paintColor{255, 255, 255, 255};
    engine::Ref<engine::Mesh> mesh;
    std::vector<engine::Color> colors;
    std::vector<engine::Vector4> paintColors;
    float StartPaternAngle = -185.f;
    float EndPaternAngle = 185.f;

  protected:
    void OnDestroy() override;

  private:
    void ApplyBlock();
    void WriteColors();
    void WritePaint();
    float Area(float configured) const;
    /// Calls rule(index, distance) for the vertices within radius of the ray's hit; false on a miss.
    template <typename Rule> bool Walk(const engine::Ray& ray, float radius, Rule&& rule);

    std::optional<std::vector<engine::Vector3>> _listVertices;
};
