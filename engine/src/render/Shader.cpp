/*
 * Keeps the shader registry, the table that turns property names into integer ids, and the global
 * property values and keywords. Shaders are registered under a name and found by it, while
 * ReplacementFor picks a substitute by comparing tags. During drawing, ShaderContext resolves a
 * property by id through up to three blocks of values, and ShadeSpan feeds a program one pixel at
 * a time.
 */
#include "engine/render/Shader.h"

#include "engine/core/Console.h"
#include "engine/render/Material.h"
#include "engine/render/MaterialPropertyBlock.h"
#include "engine/render/Texture.h"
#include "render/StandardShaders.h"

#include <algorithm>
#include <map>
#include <mutex>
#include <unordered_map>

namespace engine
{
namespace
{
// Maps names to ids and back. The position of a name in the vector is its id, so entries may only
// be appended, and one mutex covers both containers to keep them in step.
struct PropertyTable
{
    std::mutex mutex;
    std::unordered_map<std::string, int> ids;
    // Slot 0 is taken from the start, so the first real property gets id 1 and 0 can stand for no
    // property.
    std::vector<std::string> names{""};
};

PropertyTable& Properties()
{
    static PropertyTable table;
    return table;
}

struct GlobalState
{
    MaterialPropertyBlock values;
    std::vector<std::string> keywords;
};

GlobalState& GlobalStore()
{
    static GlobalState state;
    return state;
}

// The transparent comparator lets Find search with a string_view without building a string.
// Holding shaders by pointer keeps their addresses stable as entries are added.
std::map<std::string, std::unique_ptr<Shader>, std::less<>>& Registry()
{
    static std::map<std::string, std::unique_ptr<Shader>, std::less<>> registry;
    return registry;
}
} // namespace

// Runs Pixel over a horizontal run that shares one y and one facing. Coordinates are moved to
// pixel centres, so column 10 on row 4 is shaded at (10.5, 4.5). Both out and keep need room for
// span.count entries; keep receives Pixel's result for each pixel.
void ShaderProgram::ShadeSpan(const PixelSpan& span, Color* out, bool* keep) const
{
    PixelInput in;
    in.frontFacing = span.frontFacing;
    in.position.y = static_cast<float>(span.y) + 0.5f;
    for (int i = 0; i < span.count; ++i)
    {
        // Varyings lie in one flat array, stride elements per pixel: with a stride of 8, pixel 3
        // starts at element 24.
        in.varyings = span.varyings + static_cast<ptrdiff_t>(i) * span.stride;
        in.position.x = static_cast<float>(span.x[i]) + 0.5f;
        keep[i] = Pixel(in, out[i]);
    }
}

const Shader* Shader::Register(Shader shader)
{
    // Both are required: the name is the registry key and create is the program factory. A
    // rejected shader is logged and yields null, so callers must check the result.
    if (shader.name.empty() || !shader.create)
    {
        Console::LogError("Shader.Register: a shader needs a name and a program factory");
        return nullptr;
    }
    // Forces the count into 0 to MaxVaryings; a count of -1 becomes 0.
    shader.varyingCount = std::clamp(shader.varyingCount, 0, MaxVaryings);
    auto& registry = Registry();
    auto it = registry.find(shader.name);
    // Registering a known name overwrites the existing object in place, so pointers handed out
    // earlier stay valid and see the new definition.
    if (it != registry.end())
    {
        *it->second = std::move(shader);
        return it->second.get();
    }
    // The key is copied first because make_unique moves the shader, name included, before emplace
    // reads its arguments.
    std::string name = shader.name;
    auto [pos, _] = registry.emplace(name, std::make_unique<Shader>(std::move(shader)));
    return pos->second.get();
}

const Shader* Shader::Find(std::string_view name)
{
    RegisterStandardShaders(); // the built-in ones are findable before anything was drawn
    auto& registry = Registry();
    auto it = registry.find(name);
    return it == registry.end() ? nullptr : it->second.get();
}

// The first matching tag wins, and an absent tag gives an empty view, which ReplacementFor treats
// as not tagged.
std::string_view Shader::GetTag(std::string_view tagName) const
{
    for (const auto& [name, value] : tags)
        if (name == tagName)
            return value;
    return {};
}

// Chooses what to draw with when this shader replaces a material's own. With no tag name it
// replaces everything. Otherwise the material's tag value must equal that of this shader or of one
// of its sub-shaders, tried in that order, and null means no replacement matches. For example, a
// material tagged Opaque gets the first sub-shader tagged Opaque if this shader's own tag differs.
const Shader* Shader::ReplacementFor(const Shader& materialShader, std::string_view tagName) const
{
    if (tagName.empty())
        return this;
    const std::string_view wanted = materialShader.GetTag(tagName);
    if (wanted.empty())
        return nullptr;
    if (GetTag(tagName) == wanted)
        return this;
    for (const Shader& sub : subShaders)
        if (sub.GetTag(tagName) == wanted)
            return &sub;
    return nullptr;
}

std::vector<std::string> Shader::Names()
{
    std::vector<std::string> out;
    for (const auto& [name, _] : Registry())
        out.push_back(name);
    return out;
}

// Returns the existing id or assigns the next one. Ids depend on the order in which names are
// first seen, so they hold only within one run and should not be stored.
int Shader::PropertyToId(std::string_view name)
{
    if (name.empty())
        return 0;
    PropertyTable& t = Properties();
    // Lookup and insertion share one lock, so two threads asking for the same new name get the
    // same id.
    std::lock_guard lock(t.mutex);
    auto it = t.ids.find(std::string(name));
    if (it != t.ids.end())
        return it->second;
    const int id = static_cast<int>(t.names.size());
    t.names.emplace_back(name);
    t.ids.emplace(std::string(name), id);
    return id;
}

// Zero, negative and unassigned ids all fall back to slot 0 and never index outside the table.
const std::string& Shader::IdToName(int id)
{
    PropertyTable& t = Properties();
    std::lock_guard lock(t.mutex);
    return id > 0 && id < static_cast<int>(t.names.size()) ? t.names[id] : t.names[0];
}

// Global values sit in one property block, which ShaderContext consults last, so a renderer's
// block or a material holding the same property hides them.
void Shader::SetGlobalFloat(std::string_view name, float value)
{
    GlobalStore().values.SetFloat(name, value);
}
void Shader::SetGlobalFloat(int id, float value)
{
    GlobalStore().values.SetFloat(id, value);
}
void Shader::SetGlobalInt(std::string_view name, int value)
{
    GlobalStore().values.SetInt(name, value);
}
void Shader::SetGlobalInt(int id, int value)
{
    GlobalStore().values.SetInt(id, value);
}
void Shader::SetGlobalColor(std::string_view name, const Color& value)
{
    GlobalStore().values.SetColor(name, value);
}
void Shader::SetGlobalColor(int id, const Color& value)
{
    GlobalStore().values.SetColor(id, value);
}
void Shader::SetGlobalVector(std::string_view name, const Vector4& value)
{
    GlobalStore().values.SetVector(name, value);
}
void Shader::SetGlobalVector(int id, const Vector4& value)
{
    GlobalStore().values.SetVector(id, value);
}
void Shader::SetGlobalTexture(std::string_view name, Texture* value)
{
    GlobalStore().values.SetTexture(name, value);
}
void Shader::SetGlobalTexture(int id, Texture* value)
{
    GlobalStore().values.SetTexture(id, value);
}
void Shader::SetGlobalMatrix(std::string_view name, const Matrix4x4& value)
{
    GlobalStore().values.SetMatrix(name, value);
}
void Shader::SetGlobalMatrix(int id, const Matrix4x4& value)
{
    GlobalStore().values.SetMatrix(id, value);
}
float Shader::GetGlobalFloat(std::string_view name, float fallback)
{
    return GlobalStore().values.GetFloat(name, fallback);
}
int Shader::GetGlobalInt(std::string_view name, int fallback)
{
    return GlobalStore().values.GetInt(name, fallback);
}
Color Shader::GetGlobalColor(std::string_view name, const Color& fallback)
{
    return GlobalStore().values.GetColor(name, fallback);
}
Vector4 Shader::GetGlobalVector(std::string_view name, const Vector4& fallback)
{
    return GlobalStore().values.GetVector(name, fallback);
}
Texture* Shader::GetGlobalTexture(std::string_view name)
{
    return GlobalStore().values.GetTexture(name);
}
const MaterialPropertyBlock& Shader::Globals()
{
    return GlobalStore().values;
}

void Shader::EnableKeyword(std::string_view keyword)
{
    auto& k = GlobalStore().keywords;
    // Adding only when absent keeps the list free of duplicates.
    if (std::find(k.begin(), k.end(), keyword) == k.end())
        k.emplace_back(keyword);
}

void Shader::DisableKeyword(std::string_view keyword)
{
    std::erase(GlobalStore().keywords, keyword);
}

bool Shader::IsKeywordEnabled(std::string_view keyword)
{
    auto& k = GlobalStore().keywords;
    return std::find(k.begin(), k.end(), keyword) != k.end();
}

// Clears values and keywords only; registered shaders and property ids survive, so cached ids
// remain usable.
void Shader::ResetGlobals()
{
    GlobalStore().values.Clear();
    GlobalStore().keywords.clear();
}

// Lookup order: the renderer's block, then the material, then the global values.
namespace
{
// Passes the first source holding the id in either kind to take, and returns false if none does.
// Presence decides, not the value: a zero in the renderer's block still hides the material's.
template <typename Fn>
bool FirstHolding(const ShaderContext& c, int id, MaterialPropertyBlock::Kind a,
                  MaterialPropertyBlock::Kind b, Fn&& take)
{
    // The block and the material are optional and may be null; the globals are always there.
    const MaterialPropertyBlock* sources[3] = {c.block, c.material ? &c.material->Values() : nullptr,
                                               &Shader::Globals()};
    for (const MaterialPropertyBlock* s : sources)
        if (s && (s->Has(id, a) || s->Has(id, b)))
        {
            take(*s);
            return true;
        }
    return false;
}
using K = MaterialPropertyBlock::Kind;
} // namespace

// Float and Int are searched as one family. If the block holds an Int and the material a Float
// under the same id, the search stops at the block. The fallback survives only when no source has
// either kind.
float ShaderContext::GetFloat(int id, float fallback) const
{
    float out = fallback;
    FirstHolding(*this, id, K::Float, K::Int, [&](const MaterialPropertyBlock& s) { out = s.GetFloat(id); });
    return out;
}

int ShaderContext::GetInt(int id, int fallback) const
{
    int out = fallback;
    FirstHolding(*this, id, K::Float, K::Int, [&](const MaterialPropertyBlock& s) { out = s.GetInt(id); });
    return out;
}

// Colours and vectors are interchangeable here in the same way, so a value set as one can be read
// as the other.
Color ShaderContext::GetColor(int id, const Color& fallback) const
{
    Color out = fallback;
    FirstHolding(*this, id, K::Color, K::Vector,
                 [&](const MaterialPropertyBlock& s) { out = s.GetColor(id); });
    return out;
}

Vector4 ShaderContext::GetVector(int id, const Vector4& fallback) const
{
    Vector4 out = fallback;
    FirstHolding(*this, id, K::Color, K::Vector,
                 [&](const MaterialPropertyBlock& s) { out = s.GetVector(id); });
    return out;
}

// Passing the same kind twice restricts the search to textures; null is returned when none is
// found.
const Texture* ShaderContext::GetTexture(int id) const
{
    const Texture* out = nullptr;
    FirstHolding(*this, id, K::Texture, K::Texture,
                 [&](const MaterialPropertyBlock& s) { out = s.GetTexture(id); });
    return out;
}

// A matrix that is set nowhere reads as identity, so multiplying by it changes nothing.
Matrix4x4 ShaderContext::GetMatrix(int id) const
{
    Matrix4x4 out = Matrix4x4::Identity();
    FirstHolding(*this, id, K::Matrix, K::Matrix,
                 [&](const MaterialPropertyBlock& s) { out = s.GetMatrix(id); });
    return out;
}

// Keywords add up instead of overriding: a material cannot switch off one that is enabled
// globally.
bool ShaderContext::IsKeywordEnabled(std::string_view keyword) const
{
    return (material && material->IsKeywordEnabled(keyword)) || Shader::IsKeywordEnabled(keyword);
}

} // namespace engine
