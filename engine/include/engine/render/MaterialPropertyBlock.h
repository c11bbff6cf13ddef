#pragma once

#include "engine/math/Color.h"
#include "engine/math/Matrix4x4.h"
#include "engine/math/Vector4.h"
#include "engine/object/Ref.h"

#include <string_view>
#include <vector>

namespace engine
{

class Texture;

/// Named shader values (floats, ints, colours, vectors, textures, matrices) keyed by property id
/// (Shader::PropertyToId). Used per renderer as its property block, inside every material and for
/// the global values; a value set later under the same id replaces the earlier one whatever its kind.
class MaterialPropertyBlock
{
  public:
    /// Kind of a stored value.
    enum class Kind
    {
        Float,
        Int,
        Color,
        Vector,
        Texture,
        Matrix
    };

    /// Sets a float (also by name: the id is looked up each call, prefer ids in hot code).
    void SetFloat(int id, float value);
    void SetFloat(std::string_view name, float value);
    /// Sets an int.
    void SetInt(int id, int value);
    void SetInt(std::string_view name, int value);
    /// Sets a colour.
    void SetColor(int id, const Color& value);
    void SetColor(std::string_view name, const Color& value);
    /// Sets a 4-vector.
    void SetVector(int id, const Vector4& value);
    void SetVector(std::string_view name, const Vector4& value);
    /// Sets a texture (checked reference: a destroyed texture reads as none; null stores "none").
    void SetTexture(int id, Texture* value);
    void SetTexture(std::string_view name, Texture* value);
    /// Sets a matrix.
    void SetMatrix(int id, const Matrix4x4& value);
    void SetMatrix(std::string_view name, const Matrix4x4& value);

    /// The float under id (an int is converted); `fallback` when nothing is stored.
    float GetFloat(int id, float fallback = 0.f) const;
    float GetFloat(std::string_view name, float fallback = 0.f) const;
    /// The int under id (a float is truncated); `fallback` when nothing is stored.
    int GetInt(int id, int fallback = 0) const;
    int GetInt(std::string_view name, int fallback = 0) const;
    /// The colour under id (a vector is reinterpreted); `fallback` when nothing is stored.
    Color GetColor(int id, const Color& fallback = Color()) const;
    Color GetColor(std::string_view name, const Color& fallback = Color()) const;
    /// The vector under id (a colour is reinterpreted); `fallback` when nothing is stored.
    Vector4 GetVector(int id, const Vector4& fallback = Vector4()) const;
    Vector4 GetVector(std::string_view name, const Vector4& fallback = Vector4()) const;
    /// The texture under id; null when none is stored or it was destroyed.
    Texture* GetTexture(int id) const;
    Texture* GetTexture(std::string_view name) const;
    /// The matrix under id; identity when nothing is stored.
    Matrix4x4 GetMatrix(int id) const;
    Matrix4x4 GetMatrix(std::string_view name) const;

    /// True when a value (of any kind) is stored under id.
    bool Has(int id) const;
    /// True when a value of this kind is stored under id.
    bool Has(int id, Kind kind) const;
    /// True when nothing is stored.
    bool IsEmpty() const { return m_values.empty(); }
    /// Removes every value.
    void Clear() { m_values.clear(); }
    /// Copies every value of `other` over this block's (other's win).
    void CopyFrom(const MaterialPropertyBlock& other);

  private:
    struct Value
    {
        int id = 0;
        Kind kind = Kind::Float;
        Vector4 v; // float/int/colour/vector
        Ref<Texture> texture;
        Matrix4x4 matrix;
    };
    Value& Slot(int id, Kind kind);
    const Value* Find(int id) const;

    std::vector<Value> m_values;
};

} // namespace engine
