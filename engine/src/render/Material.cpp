/*
 * Creates materials, registers each one through TrackAsset, and edits their shader and keywords.
 * Both Create overloads fall back to Unlit/Color with a logged error, and the one taking a name
 * ends in the one taking a shader, as does Copy.
 */
#include "engine/render/Material.h"

#include "RenderAssets.h"
#include "StandardShaders.h"
#include "engine/core/Console.h"

#include <algorithm>

namespace engine
{

Material::Material(const Shader* shader) : m_shader(shader) {}

Material* Material::Create(const Shader* shader)
{
    // Runs before any lookup, so that the fallback name can be found.
    RegisterStandardShaders();
    if (!shader)
    {
        Console::LogError("Material: no shader given, using Unlit/Color");
        shader = Shader::Find("Unlit/Color");
    }
    auto* m = new Material(shader);
    render_detail::TrackAsset(m);
    return m;
}

Material* Material::Create(std::string_view shaderName)
{
    RegisterStandardShaders();
    const Shader* shader = Shader::Find(shaderName);
    if (!shader)
    {
        Console::LogError(std::string("Material: unknown shader \"") + std::string(shaderName) +
                          "\", using Unlit/Color");
        shader = Shader::Find("Unlit/Color");
    }
    return Create(shader);
}

Material* Material::Copy(const Material& source)
{
    // The copy gets its own values and keywords but points at the same shader.
    Material* m = Create(source.m_shader);
    m->m_values = source.m_values;
    m->m_keywords = source.m_keywords;
    m->m_renderQueue = source.m_renderQueue;
    m->SetName(source.Name());
    return m;
}

void Material::SetShader(const Shader* shader)
{
    // Null is ignored, so the current shader stays in place.
    if (shader)
        m_shader = shader;
}

void Material::EnableKeyword(std::string_view keyword)
{
    // Keeps each keyword in the list once, however often it is enabled.
    if (!IsKeywordEnabled(keyword))
        m_keywords.emplace_back(keyword);
}

void Material::DisableKeyword(std::string_view keyword)
{
    std::erase(m_keywords, keyword);
}

bool Material::IsKeywordEnabled(std::string_view keyword) const
{
    return std::find(m_keywords.begin(), m_keywords.end(), keyword) != m_keywords.end();
}

} // namespace engine
