/*
 * Pushes a scene's lighting, fog and colour-grading settings into global shader values and
 * keywords. Creation runs Apply, which goes through the same smaller setters that other code can
 * call for one part alone. The globals keep no link to the fields, so a changed field or a turned
 * transform needs another call.
 */
#include "core/rendering/LightSettings.h"

#include "engine/content/TypeBuilder.h"
#include "engine/object/Transform.h"
#include "engine/render/Material.h"
#include "engine/render/Shader.h"
#include "engine/render/Texture.h"

namespace
{
struct Ids
{
    int useCustomSpecDir = engine::Shader::PropertyToId("_UseCustomSpecDir");
    int specDir = engine::Shader::PropertyToId("_SpecDir");
    int fogTopColor = engine::Shader::PropertyToId("_FogTopColor");
    int fogBottomColor = engine::Shader::PropertyToId("_FogBottomColor");
    int fogStart = engine::Shader::PropertyToId("_FogStart");
    int fogLength = engine::Shader::PropertyToId("_FogLength");
    int lut = engine::Shader::PropertyToId("_ColorGrade_LUT");
    int lutIntensity = engine::Shader::PropertyToId("_LutIntensity");
    int lutColors = engine::Shader::PropertyToId("_LutColors");
};

// The names are resolved once, on the first call, and the same ids serve every later write.
const Ids& PropertyIds()
{
    static const Ids ids;
    return ids;
}

// LitFogProgram queries both keywords by these exact strings, so they must change together.
constexpr const char* FogKeyword = "SCREENSPACE_FOG";
constexpr const char* LutKeyword = "LUT";
} // namespace

void LightSettings::OnCreate()
{
    Apply();
}

void LightSettings::Apply()
{
    using engine::Shader;
    const Ids& ids = PropertyIds();
    Shader::SetGlobalInt(ids.useCustomSpecDir, useCustomSpecDir ? 1 : 0);
    UpdateSpecDir();
    Shader::SetGlobalColor(ids.fogTopColor, fogTopColor);
    Shader::SetGlobalColor(ids.fogBottomColor, fogBottomColor);
    Shader::SetGlobalInt(ids.lutColors, lutColors);
    Shader::SetGlobalFloat(ids.lutIntensity, lutIntensity);
    Shader::SetGlobalTexture(ids.lut, lut.Get());
    // The keyword follows the texture, so clearing the table and applying again also switches the
    // grading step off.
    SetKeywordEnabled(LutKeyword, lut.Get() != nullptr);
    SetFogSettings(screenSpaceFog, fogStart, fogLength);
}

// A transform facing (0, -1, 0) yields (0, 1, 0, 0), so upward normals get the strongest
// highlight.
void LightSettings::UpdateSpecDir()
{
    const engine::Vector3 forward = GetTransform()->Forward();
    engine::Shader::SetGlobalVector(PropertyIds().specDir,
                                    engine::Vector4(-forward.x, -forward.y, -forward.z, 0.f));
}

// The arguments go straight to the shader state and leave the fields alone, so a later Apply
// returns to the field values.
void LightSettings::SetFogSettings(bool enabled, float start, float length)
{
    SetKeywordEnabled(FogKeyword, enabled);
    SetFogValues(start, length);
}

void LightSettings::SetFogValues(float start, float length)
{
    engine::Shader::SetGlobalFloat(PropertyIds().fogStart, start);
    engine::Shader::SetGlobalFloat(PropertyIds().fogLength, length);
}

void LightSettings::SetKeywordEnabled(std::string_view key, bool value)
{
    if (value)
        engine::Shader::EnableKeyword(key);
    else
        engine::Shader::DisableKeyword(key);
}

void LightSettings::RegisterFields(engine::TypeBuilder<LightSettings>& t)
{
    t.Field("useCustomSpecDir", &LightSettings::useCustomSpecDir);
    t.Field("screenSpaceFog", &LightSettings::screenSpaceFog);
    t.Field("fogTopColor", &LightSettings::fogTopColor);
    t.Field("fogBottomColor", &LightSettings::fogBottomColor);
    t.Field("fogStart", &LightSettings::fogStart);
    t.Field("fogLength", &LightSettings::fogLength);
    t.Field("skybox", &LightSettings::skybox);
    t.Field("lut", &LightSettings::lut);
    t.Field("lutIntensity", &LightSettings::lutIntensity);
    t.Field("lutColors", &LightSettings::lutColors);
    t.Method("Apply", &LightSettings::Apply);
    t.Method("UpdateSpecDir", &LightSettings::UpdateSpecDir);
}
