#pragma once

#include "engine/content/Asset.h"
#include "engine/render/MaterialPropertyBlock.h"
#include "engine/render/Shader.h"

#include <string>
#include <string_view>
#include <vector>

namespace engine
{

/// A shader with its values and keywords: an asset, destroyed with Object::Destroy.
class Material : public Asset
{
  public:
    /// A new material of a shader; null shader falls back to "Unlit/Color" with an error line.
    static Material* Create(const Shader* shader);
    /// A new material of the shader registered under name (unknown: "Unlit/Color" and an error line).
    static Material* Create(std::string_view shaderName);
    /// A new material with the same shader, values, keywords and queue.
    static Material* Copy(const Material& source);

    /// The shader (never null).
    const Shader* GetShader() const { return m_shader; }
    /// Replaces the shader (null keeps the current one); values stay.
    void SetShader(const Shader* shader);

    /// The material's values.
    const MaterialPropertyBlock& Values() const { return m_values; }
    /// Same setters and getters as the property block, by id or name.
    void SetFloat(int id, float v) { m_values.SetFloat(id, v); }
    void SetFloat(std::string_view name, float v) { m_values.SetFloat(name, v); }
    void SetInt(int id, int v) { m_values.SetInt(id, v); }
    void SetInt(std::string_view name, int v) { m_values.SetInt(name, v); }
    void SetColor(int id, const engine::Color& v) { m_values.SetColor(id, v); }
    void SetColor(std::string_view name, const engine::Color& v) { m_values.SetColor(name, v); }
    void SetVector(int id, const Vector4& v) { m_values.SetVector(id, v); }
    void SetVector(std::string_view name, const Vector4& v) { m_values.SetVector(name, v); }
    void SetTexture(int id, Texture* v) { m_values.SetTexture(id, v); }
    void SetTexture(std::string_view name, Texture* v) { m_values.SetTexture(name, v); }
    void SetMatrix(int id, const Matrix4x4& v) { m_values.SetMatrix(id, v); }
    void SetMatrix(std::string_view name, const Matrix4x4& v) { m_values.SetMatrix(name, v); }
    float GetFloat(int id) const { return m_values.GetFloat(id); }
    float GetFloat(std::string_view name) const { return m_values.GetFloat(name); }
    int GetInt(int id) const { return m_values.GetInt(id); }
    int GetInt(std::string_view name) const { return m_values.GetInt(name); }
    engine::Color GetColor(int id) const { return m_values.GetColor(id); }
    engine::Color GetColor(std::string_view name) const { return m_values.GetColor(name); }
    Vector4 GetVector(int id) const { return m_values.GetVector(id); }
    Vector4 GetVector(std::string_view name) const { return m_values.GetVector(name); }
    Texture* GetTexture(int id) const { return m_values.GetTexture(id); }
    Texture* GetTexture(std::string_view name) const { return m_values.GetTexture(name); }
    Matrix4x4 GetMatrix(int id) const { return m_values.GetMatrix(id); }
    Matrix4x4 GetMatrix(std::string_view name) const { return m_values.GetMatrix(name); }
    /// True when the material stores a value under id.
    bool HasProperty(int id) const { return m_values.Has(id); }
    bool HasProperty(std::string_view name) const { return m_values.Has(Shader::PropertyToId(name)); }

    /// "_Color" (white when unset).
    engine::Color Color() const { return m_values.GetColor("_Color", engine::Color::White()); }
    /// Sets "_Color".
    void SetColor(const engine::Color& c) { m_values.SetColor("_Color", c); }
    /// "_MainTex" (null when unset).
    Texture* MainTexture() const { return m_values.GetTexture("_MainTex"); }
    /// Sets "_MainTex".
    void SetMainTexture(Texture* t) { m_values.SetTexture("_MainTex", t); }

    /// Turns a keyword on for this material.
    void EnableKeyword(std::string_view keyword);
    /// Turns a keyword off for this material.
    void DisableKeyword(std::string_view keyword);
    /// True while the keyword is on for this material.
    bool IsKeywordEnabled(std::string_view keyword) const;
    /// The keywords that are on, in the order they were turned on.
    const std::vector<std::string>& Keywords() const { return m_keywords; }

    /// The queue: the material's own, or the shader's when none was set.
    int GetRenderQueue() const { return m_renderQueue >= 0 ? m_renderQueue : m_shader->renderQueue; }
    /// Sets the queue (-1: use the shader's).
    void SetRenderQueue(int queue) { m_renderQueue = queue; }

  private:
    explicit Material(const Shader* shader);

    const Shader* m_shader = nullptr;
    MaterialPropertyBlock m_values;
    std::vector<std::string> m_keywords;
    int m_renderQueue = -1;
};

} // namespace engine
