/*
 * Keeps a name-to-function table that builds meshes from data-driven parameters. Create checks the
 * name, wraps the record in a reader and calls Run, which looks the function up and hands it the
 * reader; the built-in functions read their fields over preset values and pass the result to
 * MeshShapes. The table is shared by the whole process, and the built-ins are in it before the
 * first lookup or registration.
 */
#include "engine/render/MeshGenerators.h"

#include "engine/content/AssetFields.h"
#include "engine/core/Console.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshShapes.h"

#include <map>

namespace engine
{
namespace
{
using Generators = std::map<std::string, MeshGenerators::Generator, std::less<>>;

Mesh* Sphere(AssetFields& p)
{
    float radius = 0.5f;
    int vertexCount = 515;
    p.Read("radius", radius);
    p.Read("vertexCount", vertexCount);
    return MeshShapes::Sphere(radius, vertexCount);
}

Mesh* Box(AssetFields& p)
{
    Vector3 size{1.f, 1.f, 1.f};
    p.Read("size", size);
    return MeshShapes::Box(size);
}

Mesh* Cylinder(AssetFields& p)
{
    float radius = 0.5f, height = 2.f;
    int segments = 24;
    p.Read("radius", radius);
    p.Read("height", height);
    p.Read("segments", segments);
    return MeshShapes::Cylinder(radius, height, segments);
}

Mesh* Plane(AssetFields& p)
{
    Vector2 size{10.f, 10.f};
    int divisions = 10;
    p.Read("size", size);
    p.Read("divisions", divisions);
    return MeshShapes::Plane(size, divisions);
}

Mesh* Capsule(AssetFields& p)
{
    float radius = 0.5f, height = 2.f;
    int segments = 24;
    p.Read("radius", radius);
    p.Read("height", height);
    p.Read("segments", segments);
    return MeshShapes::Capsule(radius, height, segments);
}

Mesh* Quad(AssetFields& p)
{
    Vector2 size{1.f, 1.f};
    p.Read("size", size);
    return MeshShapes::Quad(size);
}

// Built on first call, so code running during static initialisation can already register. The
// transparent comparator of the map lets find take a string_view without making a string.
Generators& All()
{
    static Generators generators = {{"Sphere", &Sphere}, {"Box", &Box},         {"Cylinder", &Cylinder},
                                    {"Plane", &Plane},   {"Capsule", &Capsule}, {"Quad", &Quad}};
    return generators;
}
} // namespace

void MeshGenerators::Register(std::string_view name, Generator generator)
{
    // Assigning through the index replaces an existing entry, built-ins included.
    All()[std::string(name)] = std::move(generator);
}

bool MeshGenerators::Has(std::string_view name)
{
    return All().find(name) != All().end();
}

Mesh* MeshGenerators::Run(std::string_view name, AssetFields& parameters)
{
    auto it = All().find(name);
    return it == All().end() ? nullptr : it->second(parameters);
}

Mesh* MeshGenerators::Create(std::string_view name, Value::Record parameters)
{
    // Checked here because Run returns null silently for an unknown name; a null after this point
    // comes from the generator itself.
    if (!Has(name))
    {
        Console::LogError("MeshGenerators: no generator named '" + std::string(name) + "'");
        return nullptr;
    }
    AssetFields reader(std::string(name), std::move(parameters), "MeshGenerators");
    Mesh* mesh = Run(name, reader);
    // Overrides the name MeshShapes gave, so the mesh carries the name it was registered under.
    if (mesh)
        mesh->SetName(name);
    return mesh;
}

std::vector<std::string> MeshGenerators::Names()
{
    std::vector<std::string> names;
    for (const auto& [name, g] : All())
        names.push_back(name);
    return names;
}

} // namespace engine
