/*
 * Turns JSON files under one content root into scenes, the build list and single values.
 * InstallSceneBuilder makes SceneManager build a scene through BuildScene, which reads the file
 * named after it and passes the document to a DocumentLoader. Text given directly joins the same
 * path after parsing. Failures to read or parse are logged and returned as false, except in
 * ParseValue, which hands its message to the caller. UnregisteredTypesIn is a separate check that
 * only reads documents and builds nothing.
 */
#include "engine/content/Content.h"

#include "DocumentLoader.h"
#include "engine/content/Templates.h"
#include "engine/content/TypeRegistry.h"
#include "engine/core/Console.h"
#include "engine/object/Scene.h"
#include "engine/object/SceneManager.h"
#include "engine/object/SceneObject.h"
#include "engine/platform/Application.h"
#include "engine/platform/FileSystem.h"

#include <algorithm>
#include <filesystem>
#include <set>

namespace engine
{
namespace
{
std::string& RootDir()
{
    // A function-local static is created on first use, so code running during static
    // initialisation can use it too.
    static std::string root = "content";
    return root;
}

bool BuildFrom(Scene& scene, const content::Json& doc, const std::string& label)
{
    // A document of the wrong shape builds nothing (the loader says why); the scene is then not built.
    const auto objects = doc.is_object() ? doc.find("objects") : doc.end();
    const bool shaped = doc.is_object() && objects != doc.end() && objects->is_array();
    // Begin and end must stay paired around Build. A badly shaped document therefore does not
    // return early; it goes through the loader, which logs the reason.
    SceneObject::BeginConstruction();
    // Depth 0 is the document itself; a template instance inside it counts as 1.
    content::DocumentLoader loader(label, 0);
    loader.Build(doc, &scene, nullptr);
    SceneObject::EndConstruction();
    return shaped;
}

void CollectObjectTypes(const content::Json& entries, std::set<std::string>& out)
{
    if (!entries.is_array())
        return;
    for (const auto& entry : entries)
    {
        if (!entry.is_object())
            continue;
        if (auto it = entry.find("components"); it != entry.end() && it->is_array())
            for (const auto& c : *it)
                if (c.is_object() && c.contains("type") && c["type"].is_string())
                    out.insert(c["type"].get<std::string>());
        // Children have the same shape as top-level entries. The array check at the top also
        // covers a "children" of the wrong kind.
        if (auto it = entry.find("children"); it != entry.end())
            CollectObjectTypes(*it, out);
    }
}
} // namespace

void Content::SetRoot(std::string directory)
{
    RootDir() = std::move(directory);
    Application::SetContentFolder(RootDir());
    // Templates cached under the previous root must not be used for the new one.
    Templates::ClearCache();
}

const std::string& Content::Root()
{
    return RootDir();
}

std::string Content::PathOf(std::string_view relative)
{
    return FileSystem::Join(RootDir(), relative);
}

void Content::InstallSceneBuilder()
{
    SceneManager::SetSceneBuilder([](Scene& scene) { return BuildScene(scene, scene.Name()); });
}

bool Content::LoadBuildList()
{
    const std::string label = "Scenes/BuildList.json";
    content::Json doc;
    std::string error;
    if (!content::ReadJsonFile(PathOf(label), doc, error))
    {
        Console::LogError("Build list: " + error);
        return false;
    }
    if (!doc.is_array())
    {
        Console::LogError(label + ": the build list must be a list of scene names");
        return false;
    }
    std::vector<std::string> names;
    for (const auto& n : doc)
    {
        // One bad entry rejects the whole list. SetBuildList is reached only after all names pass,
        // so the list set earlier stays in place.
        if (!n.is_string() || n.get<std::string>().empty())
        {
            Console::LogError(label + ": a scene name must be a text, got " + content::JsonSnippet(n));
            return false;
        }
        names.push_back(n.get<std::string>());
    }
    SceneManager::SetBuildList(std::move(names));
    return true;
}

bool Content::BuildScene(Scene& scene, std::string_view name)
{
    const std::string label = "Scenes/" + std::string(name) + ".json";
    content::Json doc;
    std::string error;
    if (!content::ReadJsonFile(PathOf(label), doc, error))
    {
        Console::LogError("Scene '" + std::string(name) + "': " + error);
        return false;
    }
    // True means the document had the right shape. Single entries or fields may still have been
    // skipped with a warning.
    return BuildFrom(scene, doc, label);
}

bool Content::BuildSceneFromText(Scene& scene, std::string_view json, std::string_view label)
{
    content::Json doc;
    std::string error;
    if (!content::ParseJson(json, doc, error))
    {
        Console::LogError(std::string(label) + " is not valid JSON: " + error);
        return false;
    }
    return BuildFrom(scene, doc, std::string(label));
}

bool Content::ParseValue(std::string_view json, Value& out, std::string* error)
{
    content::Json doc;
    std::string message;
    ConvertNotes notes;
    if (!content::ParseJson(json, doc, message) || !content::JsonToValue(doc, nullptr, out, notes))
    {
        // A parse error fills message, while a failed conversion leaves its reason in the notes,
        // so the first note is used when message is empty.
        if (error)
            *error = message.empty() && !notes.Empty() ? notes.Warnings().front() : message;
        return false;
    }
    return true;
}

std::vector<std::string> Content::UnregisteredTypesIn(const std::string& contentRoot)
{
    namespace fs = std::filesystem;
    // A set, so each type is reported once however many files name it, and in alphabetical order.
    std::set<std::string> named;
    std::error_code ec;
    // The error_code forms report a listing failure through ec instead of throwing. Such a failure
    // ends the walk, and the names found so far are still checked.
    for (fs::recursive_directory_iterator it(contentRoot, ec), end; !ec && it != end; it.increment(ec))
    {
        if (!it->is_regular_file(ec) || it->path().extension() != ".json")
            continue;
        content::Json doc;
        std::string error;
        // An unreadable file costs only its own types; the walk goes on.
        if (!content::ReadJsonFile(it->path().string(), doc, error))
        {
            Console::LogWarning("Content types: " + error);
            continue;
        }
        if (!doc.is_object())
            continue;
        // Only the structural places that name types: an asset's "type" and components' "type".
        if (auto t = doc.find("type"); t != doc.end() && t->is_string())
            named.insert(t->get<std::string>());
        if (auto objects = doc.find("objects"); objects != doc.end())
            CollectObjectTypes(*objects, named);
    }
    if (ec)
        Console::LogWarning("Content types: can't list " + contentRoot + ": " + ec.message());
    std::vector<std::string> unknown;
    for (const std::string& name : named)
        if (!TypeRegistry::FindType(name))
            unknown.push_back(name);
    return unknown;
}

} // namespace engine
