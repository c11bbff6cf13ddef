/*
 * Teaches the asset system to build meshes, materials, textures, sprites and custom render
 * textures from declared fields, and exposes renderer component properties to the type registry.
 * RegisterRenderAssetKinds is the entry point: it registers enums and types, then hands Resources
 * one loader per asset kind. A loader reads its fields over preset defaults, warns about bad input
 * through the same AssetFields reader, and returns a substitute such as a white texture or an
 * empty mesh instead of null. Nested "parameters" records get their own reader, which is passed to
 * the mesh and texture generators.
 */
#include "RenderAssetKinds.h"

#include "StandardShaders.h"
#include "engine/content/AssetFields.h"
#include "engine/content/Content.h"
#include "engine/content/Resources.h"
#include "engine/content/TypeRegistry.h"
#include "engine/math/Rect.h"
#include "engine/platform/FileSystem.h"
#include "engine/render/CustomRenderTexture.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshGenerators.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ObjLoader.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/SkinnedMeshRenderer.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/Texture2D.h"
#include "engine/render/TextureGenerators.h"

#include <algorithm>

namespace engine::render_detail
{
namespace
{
// Values accepted by the "shape" field of a mesh. They are passed unchanged to
// MeshGenerators::Run, so each must also be a generator name there. The warning in LoadMesh spells
// the list out by hand and has to be kept in step.
constexpr const char* ShapeNames[] = {"Sphere", "Box", "Cylinder", "Plane", "Capsule", "Quad"};

// The "parameters" record of a generator as a reader of its own ("Mesh.parameters.radius" in warnings).
Value::Record ParametersOf(AssetFields& f)
{
    const Value* v = f.Take("parameters");
    // A missing or null field quietly means all defaults; only a value of another type earns the
    // warning below.
    if (!v || v->IsNull())
        return {};
    if (const auto* record = v->Get<Value::Record>())
        return *record;
    f.Warn("parameters", "expected a record of name: value, got " + v->ToText() + "; using the defaults");
    return {};
}

// Each entry of a name -> value record ("floats": {"_Glossiness": 0.5}) converted to T and handed on;
// a bad entry is warned about and skipped.
template <typename T, typename Fn> void ForEachEntry(AssetFields& f, const char* field, Fn apply)
{
    const Value* v = f.Take(field);
    if (!v)
        return;
    const auto* record = v->Get<Value::Record>();
    if (!record)
    {
        f.Warn(field, "expected a record of name: value, got " + v->ToText() + "; skipped");
        return;
    }
    for (const auto& [name, entry] : *record)
    {
        // Value and notes are fresh for each entry, so neither a half-converted value nor a
        // warning carries over to the next name.
        T value{};
        ConvertNotes notes;
        if (ValueTraits<T>::FromValue(entry, value, notes))
            apply(name, value);
        else
            f.Warn(std::string(field) + "." + name,
                   "expected " + ValueTraits<T>::Describe().Name() + ", got " + entry.ToText() + "; skipped");
        // Notes are reported even when conversion succeeded, so an entry can be applied and still
        // warn. A note on "_Glossiness" in "floats" appears under "floats._Glossiness".
        for (const std::string& w : notes.Warnings())
            f.Warn(std::string(field) + "." + name, w);
    }
}

// A texture a material draws into; its initial content comes back on every Initialize.
Asset* LoadCustomRenderTexture(AssetFields& f)
{
    int width = 64, height = 64;
    FilterMode filter = FilterMode::Bilinear;
    WrapMode wrap = WrapMode::Clamp;
    Material* material = nullptr;
    Texture* initial = nullptr;
    Color color = Color::White();
    f.Read("width", width);
    f.Read("height", height);
    f.Read("filterMode", filter);
    f.Read("wrapMode", wrap);
    f.Read("material", material);
    f.Read("initializationTexture", initial);
    f.Read("initializationColor", color);
    // Sizes are clamped without a warning: 0 becomes 1 and 10000 becomes 4096. The material may
    // still be null here.
    CustomRenderTexture* texture =
        CustomRenderTexture::Create(std::clamp(width, 1, 4096), std::clamp(height, 1, 4096), material);
    texture->SetFilterMode(filter);
    texture->SetWrapMode(wrap);
    texture->SetInitializationTexture(initial);
    texture->SetInitializationColor(color);
    // Must come after the setters above, so that the first content is made from the declared
    // texture and colour.
    texture->Initialize();
    return texture;
}

// Picks the source by precedence: a non-empty "file" wins over "generator", and with neither the
// result is one white texel. The declared width and height count only for generated textures.
Asset* LoadTexture(AssetFields& f)
{
    std::string file, generator;
    int width = 64, height = 64;
    FilterMode filter = FilterMode::Bilinear;
    WrapMode wrap = WrapMode::Repeat;
    f.Read("file", file);
    f.Read("generator", generator);
    f.Read("width", width);
    f.Read("height", height);
    f.Read("filterMode", filter);
    f.Read("wrapMode", wrap);
    Texture2D* texture = nullptr;
    if (!file.empty())
    {
        texture = Texture2D::Create(1, 1);
        std::vector<uint8_t> bytes;
        // The image is decoded only if the file could be read; either failure ends in the same
        // warning and white fill.
        if (!FileSystem::ReadFile(Content::PathOf(file), bytes) || !texture->LoadImage(bytes))
        {
            f.Warn("file", "cannot read the image '" + file + "'; using a white texel");
            texture->Fill(Color32(255, 255, 255, 255));
        }
    }
    else if (!generator.empty())
    {
        texture = Texture2D::Create(std::clamp(width, 1, 4096), std::clamp(height, 1, 4096));
        // "parameters" is taken only on this path, so it has no effect on a texture that comes
        // from a file.
        AssetFields parameters("Texture2D.parameters", ParametersOf(f), f.Label());
        // The generator writes into the texture already created at the clamped size, so an unknown
        // name gives a white texture of that full size, not a single texel.
        if (!TextureGenerators::Run(generator, *texture, parameters))
        {
            f.Warn("generator", "no texture generator named '" + generator + "'; using white");
            texture->Fill(Color32(255, 255, 255, 255));
        }
    }
    else
    {
        f.Warn("file", "a texture needs a \"file\" or a \"generator\"; using a white texel");
        texture = Texture2D::Create(1, 1);
        texture->Fill(Color32(255, 255, 255, 255));
    }
    // Applied after the branches so that substitutes get the declared sampling modes as well.
    texture->SetFilterMode(filter);
    texture->SetWrapMode(wrap);
    return texture;
}

// Builds a sprite even when the texture is missing, so a faulty asset still yields a usable object
// after the warning.
Asset* LoadSprite(AssetFields& f)
{
    Texture2D* texture = nullptr;
    Rect rect;
    Vector2 pivot{0.5f, 0.5f};
    Vector4 border{};
    float pixelsPerUnit = 100.f;
    f.Read("texture", texture);
    const bool hasRect = f.Read("rect", rect);
    f.Read("pivot", pivot);
    f.Read("border", border);
    f.Read("pixelsPerUnit", pixelsPerUnit);
    if (!texture)
        f.Warn("texture", "a sprite needs a texture; it draws white");
    // A rect without positive width and height counts as not given. With a 128 x 64 texture, a
    // rect of width 0 becomes {0, 0, 128, 64}; without a texture it becomes a unit square, which
    // also avoids reading the size through null.
    if (!hasRect || rect.width <= 0.f || rect.height <= 0.f)
        rect = texture ? Rect{0.f, 0.f, static_cast<float>(texture->Width()),
                              static_cast<float>(texture->Height())}
                       : Rect{0.f, 0.f, 1.f, 1.f};
    Sprite* sprite = Sprite::Create(texture, rect, pivot, pixelsPerUnit);
    sprite->SetBorder(border);
    return sprite;
}

Asset* LoadMaterial(AssetFields& f)
{
    // Has to precede the lookup below, which would otherwise miss the standard shaders. It runs
    // for every material loaded, so it must tolerate repeated calls.
    RegisterStandardShaders();
    std::string shaderName = "Unlit/Color";
    // Only a name read from the asset is looked up; the default goes to Create unchecked.
    if (f.Read("shader", shaderName) && !Shader::Find(shaderName))
    {
        f.Warn("shader", "no shader named '" + shaderName + "'; using Unlit/Color");
        shaderName = "Unlit/Color";
    }
    Material* m = Material::Create(shaderName);
    // The lambdas run before ForEachEntry returns, so capturing the bare pointer is enough. Each
    // record is optional, and a bad entry leaves the others in effect.
    ForEachEntry<float>(f, "floats", [m](const std::string& name, float v) { m->SetFloat(name, v); });
    ForEachEntry<int>(f, "ints", [m](const std::string& name, int v) { m->SetInt(name, v); });
    ForEachEntry<Color>(f, "colors", [m](const std::string& name, const Color& v) { m->SetColor(name, v); });
    ForEachEntry<Vector4>(f, "vectors",
                          [m](const std::string& name, const Vector4& v) { m->SetVector(name, v); });
    ForEachEntry<Texture*>(f, "textures",
                           [m](const std::string& name, Texture* v) { m->SetTexture(name, v); });
    // The -1 never reaches the material: without a "renderQueue" field the setter is not called
    // and the queue stays as Create left it.
    int queue = -1;
    if (f.Read("renderQueue", queue))
        m->SetRenderQueue(queue);
    std::vector<std::string> keywords;
    f.Read("keywords", keywords);
    for (const std::string& k : keywords)
        m->EnableKeyword(k);
    return m;
}

// Uses the first non-empty field among "shape", "generator" and "file", and a failure does not
// fall through to the next. Shape "Cone" together with a valid file gives two warnings and an
// empty mesh.
Asset* LoadMesh(AssetFields& f)
{
    std::string shape, generator, file;
    f.Read("shape", shape);
    f.Read("generator", generator);
    f.Read("file", file);
    Mesh* mesh = nullptr;
    if (!shape.empty())
    {
        // Keeps "shape" to the listed names; any other generator has to be requested through
        // "generator".
        if (std::find(std::begin(ShapeNames), std::end(ShapeNames), shape) == std::end(ShapeNames))
            f.Warn("shape", "no shape named '" + shape + "' (Sphere, Box, Cylinder, Plane, Capsule, Quad)");
        else
        {
            AssetFields parameters("Mesh.parameters", ParametersOf(f), f.Label());
            mesh = MeshGenerators::Run(shape, parameters);
        }
    }
    else if (!generator.empty())
    {
        if (!MeshGenerators::Has(generator))
            f.Warn("generator", "no mesh generator named '" + generator + "'");
        else
        {
            AssetFields parameters("Mesh.parameters", ParametersOf(f), f.Label());
            mesh = MeshGenerators::Run(generator, parameters);
        }
    }
    else if (!file.empty())
    {
        mesh = ObjLoader::Load(Content::PathOf(file));
        if (!mesh)
            f.Warn("file", "cannot read the OBJ file '" + file + "'");
    }
    else
    {
        f.Warn("shape", "a mesh needs a \"shape\", a \"generator\" or a \"file\"");
    }
    // Shared end of every failed path, including a generator run that returned null, so callers
    // always get a mesh.
    if (!mesh)
    {
        f.Warn("shape", "using an empty mesh");
        mesh = Mesh::Create();
    }
    return mesh;
}

// Bound once on the base type; the three renderers registered with Renderer as parent add only
// their own properties.
void RegisterRendererFields(TypeBuilder<Renderer>& t)
{
    t.Property("sharedMaterial", &Renderer::SharedMaterial, &Renderer::SetSharedMaterial);
    t.Property("sharedMaterials", &Renderer::SharedMaterials, &Renderer::SetSharedMaterials);
}

void RegisterMeshFilterFields(TypeBuilder<MeshFilter>& t)
{
    t.Property("sharedMesh", &MeshFilter::SharedMesh, &MeshFilter::SetSharedMesh);
}

// A skinned renderer carries its mesh itself, whereas the plain mesh property above belongs to
// MeshFilter.
void RegisterSkinnedFields(TypeBuilder<SkinnedMeshRenderer>& t)
{
    t.Property("sharedMesh", &SkinnedMeshRenderer::SharedMesh, &SkinnedMeshRenderer::SetSharedMesh);
    t.Property("bones", &SkinnedMeshRenderer::Bones, &SkinnedMeshRenderer::SetBones);
}

void RegisterSpriteRendererFields(TypeBuilder<SpriteRenderer>& t)
{
    t.Property("sprite", &SpriteRenderer::GetSprite, &SpriteRenderer::SetSprite);
    t.Property("color", &SpriteRenderer::Color, &SpriteRenderer::SetColor);
}
} // namespace

// Registers each type after the parent it names, for example Texture, then RenderTexture, then
// CustomRenderTexture. Keep that order when adding types.
void RegisterRenderAssetKinds()
{
    // These strings are the spellings for the "filterMode" and "wrapMode" fields that the texture
    // loaders read.
    TypeRegistry::RegisterEnum<FilterMode>("FilterMode", {{"Point", FilterMode::Point},
                                                          {"Bilinear", FilterMode::Bilinear},
                                                          {"Trilinear", FilterMode::Trilinear}});
    TypeRegistry::RegisterEnum<WrapMode>(
        "WrapMode", {{"Repeat", WrapMode::Repeat}, {"Clamp", WrapMode::Clamp}, {"Mirror", WrapMode::Mirror}});
    TypeRegistry::Register<Mesh, Asset>("Mesh");
    TypeRegistry::Register<Material, Asset>("Material");
    TypeRegistry::Register<Texture, Asset>("Texture");
    TypeRegistry::Register<Texture2D, Texture>("Texture2D");
    TypeRegistry::Register<RenderTexture, Texture>("RenderTexture");
    TypeRegistry::Register<CustomRenderTexture, RenderTexture>("CustomRenderTexture");
    TypeRegistry::Register<Sprite, Asset>("Sprite");
    // Only function addresses are stored here; no asset is built yet. Texture and RenderTexture
    // are registered as types above but get no loader of their own.
    Resources::RegisterKind("Mesh", &LoadMesh);
    Resources::RegisterKind("Material", &LoadMaterial);
    Resources::RegisterKind("Texture2D", &LoadTexture);
    Resources::RegisterKind("Sprite", &LoadSprite);
    Resources::RegisterKind("CustomRenderTexture", &LoadCustomRenderTexture);

    TypeRegistry::Register<MeshFilter, Component>("MeshFilter", &RegisterMeshFilterFields);
    TypeRegistry::Register<Renderer, Component>("Renderer", &RegisterRendererFields);
    TypeRegistry::Register<MeshRenderer, Renderer>("MeshRenderer");
    TypeRegistry::Register<SkinnedMeshRenderer, Renderer>("SkinnedMeshRenderer", &RegisterSkinnedFields);
    TypeRegistry::Register<SpriteRenderer, Renderer>("SpriteRenderer", &RegisterSpriteRendererFields);
}

} // namespace engine::render_detail
