/*
 * Stores shader property overrides as a flat list of values, each tagged with an id and a kind.
 * Setters go through Slot, which reuses or adds the entry for an id, and getters go through Find
 * and check the kind before reading. The overloads that take a name turn it into an id with
 * Shader::PropertyToId and then call the id versions.
 */
#include "engine/render/MaterialPropertyBlock.h"

#include "engine/render/Shader.h"
#include "engine/render/Texture.h"

namespace engine
{

// Searches the list in order and appends only when the id is new, so an id has at most one entry.
// Setting an id again with another kind retags that entry: after SetFloat and then SetTexture on
// one id, GetFloat returns its fallback. The returned reference must be used at once, as a later
// append can move the list.
MaterialPropertyBlock::Value& MaterialPropertyBlock::Slot(int id, Kind kind)
{
    for (Value& v : m_values)
        if (v.id == id)
        {
            v.kind = kind;
            return v;
        }
    Value& v = m_values.emplace_back();
    v.id = id;
    v.kind = kind;
    return v;
}

// The pointer aims into the list, so it holds only until the next entry is added. Null means the
// id was never set.
const MaterialPropertyBlock::Value* MaterialPropertyBlock::Find(int id) const
{
    for (const Value& v : m_values)
        if (v.id == id)
            return &v;
    return nullptr;
}

void MaterialPropertyBlock::SetFloat(int id, float value)
{
    Slot(id, Kind::Float).v = {value, 0, 0, 0};
}
void MaterialPropertyBlock::SetInt(int id, int value)
{
    // Ints share the float storage, which holds whole numbers exactly up to 16777216 in magnitude.
    Slot(id, Kind::Int).v = {static_cast<float>(value), 0, 0, 0};
}
void MaterialPropertyBlock::SetColor(int id, const Color& value)
{
    Slot(id, Kind::Color).v = value;
}
void MaterialPropertyBlock::SetVector(int id, const Vector4& value)
{
    Slot(id, Kind::Vector).v = value;
}
void MaterialPropertyBlock::SetTexture(int id, Texture* value)
{
    Slot(id, Kind::Texture).texture = value;
}
void MaterialPropertyBlock::SetMatrix(int id, const Matrix4x4& value)
{
    Slot(id, Kind::Matrix).matrix = value;
}

void MaterialPropertyBlock::SetFloat(std::string_view name, float value)
{
    SetFloat(Shader::PropertyToId(name), value);
}
void MaterialPropertyBlock::SetInt(std::string_view name, int value)
{
    SetInt(Shader::PropertyToId(name), value);
}
void MaterialPropertyBlock::SetColor(std::string_view name, const Color& value)
{
    SetColor(Shader::PropertyToId(name), value);
}
void MaterialPropertyBlock::SetVector(std::string_view name, const Vector4& value)
{
    SetVector(Shader::PropertyToId(name), value);
}
void MaterialPropertyBlock::SetTexture(std::string_view name, Texture* value)
{
    SetTexture(Shader::PropertyToId(name), value);
}
void MaterialPropertyBlock::SetMatrix(std::string_view name, const Matrix4x4& value)
{
    SetMatrix(Shader::PropertyToId(name), value);
}

float MaterialPropertyBlock::GetFloat(int id, float fallback) const
{
    const Value* v = Find(id);
    // Float and Int entries can be read as either kind; other kinds give the fallback.
    return v && (v->kind == Kind::Float || v->kind == Kind::Int) ? v->v.x : fallback;
}
int MaterialPropertyBlock::GetInt(int id, int fallback) const
{
    const Value* v = Find(id);
    // The cast cuts towards zero, so a stored 2.7 reads back as 2 and -2.7 as -2.
    return v && (v->kind == Kind::Float || v->kind == Kind::Int) ? static_cast<int>(v->v.x) : fallback;
}
Color MaterialPropertyBlock::GetColor(int id, const Color& fallback) const
{
    const Value* v = Find(id);
    // Colours and vectors share the same four components, so either getter accepts both kinds.
    return v && (v->kind == Kind::Color || v->kind == Kind::Vector) ? Color(v->v) : fallback;
}
Vector4 MaterialPropertyBlock::GetVector(int id, const Vector4& fallback) const
{
    const Value* v = Find(id);
    return v && (v->kind == Kind::Color || v->kind == Kind::Vector) ? v->v : fallback;
}
Texture* MaterialPropertyBlock::GetTexture(int id) const
{
    const Value* v = Find(id);
    return v && v->kind == Kind::Texture ? v->texture.Get() : nullptr;
}
Matrix4x4 MaterialPropertyBlock::GetMatrix(int id) const
{
    const Value* v = Find(id);
    // There is no fallback parameter here: an unset id or another kind yields the identity matrix.
    return v && v->kind == Kind::Matrix ? v->matrix : Matrix4x4::Identity();
}

float MaterialPropertyBlock::GetFloat(std::string_view name, float fallback) const
{
    return GetFloat(Shader::PropertyToId(name), fallback);
}
int MaterialPropertyBlock::GetInt(std::string_view name, int fallback) const
{
    return GetInt(Shader::PropertyToId(name), fallback);
}
Color MaterialPropertyBlock::GetColor(std::string_view name, const Color& fallback) const
{
    return GetColor(Shader::PropertyToId(name), fallback);
}
Vector4 MaterialPropertyBlock::GetVector(std::string_view name, const Vector4& fallback) const
{
    return GetVector(Shader::PropertyToId(name), fallback);
}
Texture* MaterialPropertyBlock::GetTexture(std::string_view name) const
{
    return GetTexture(Shader::PropertyToId(name));
}
Matrix4x4 MaterialPropertyBlock::GetMatrix(std::string_view name) const
{
    return GetMatrix(Shader::PropertyToId(name));
}

bool MaterialPropertyBlock::Has(int id) const
{
    return Find(id) != nullptr;
}

bool MaterialPropertyBlock::Has(int id, Kind kind) const
{
    const Value* v = Find(id);
    return v && v->kind == kind;
}

// Merges rather than replaces: entries in other win over those with the same id here, and ids that
// other lacks are kept.
void MaterialPropertyBlock::CopyFrom(const MaterialPropertyBlock& other)
{
    for (const Value& v : other.m_values)
    {
        Value& mine = Slot(v.id, v.kind);
        // Copies the whole entry, so the kind, the components, the texture and the matrix all come
        // across.
        mine = v;
    }
}

} // namespace engine
