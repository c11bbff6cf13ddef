#pragma once

#include "engine/content/Value.h"

#include <string>
#include <string_view>
#include <vector>

namespace engine
{

class Scene;

/// Registers the engine's own content types (Object, SceneObject, Component, Transform, Asset, and
/// those of render, audio, physics and ui); call once at start-up before the game's own registration
/// list. The list itself sits in app/ (EngineTypes.cpp), above every family it names.
void RegisterEngineTypes();

/// The authored content folder and the JSON documents in it: scenes "Scenes/<name>.json", templates
/// "Templates/<name>.json", assets "Resources/<name>.json" and the build list "Scenes/BuildList.json".
///
/// A scene or template document is `{ "objects": [ <object>, ... ] }`; an object entry has "id" (for
/// references inside the document), "name", "active", "layer", "position", "rotation" (Euler degrees),
/// "scale", "components" (`{ "type", "enabled", "fields" }`) and "children"; or it names a template:
/// `{ "template": "Templates/X", "name", "overrides": { "<ComponentType>.<field>": value } }` plus any
/// of the pose keys. Field values: numbers, bools, strings, enum names, [x,y(,z(,w))] vectors, colours
/// ("#RRGGBB(AA)" or [r,g,b(,a)]), lists, records, curves, `{ "ref": id (, "component": type) }`,
/// `{ "asset": name }`, `{ "template": name }`, and events `[ { "target": id, "component", "method",
/// "arg" } ]`. Bad content never stops a load: an unknown field or a wrong type is a warning naming the
/// document and the field, and the field keeps its default.
class Content
{
  public:
    /// Sets the content folder (forgets parsed templates; loaded assets stay until Resources::UnloadAll).
    static void SetRoot(std::string directory);
    /// The content folder ("content" until set).
    static const std::string& Root();
    /// A path inside the content folder.
    static std::string PathOf(std::string_view relative);

    /// Installs the scene builder: scenes load from "Scenes/<name>.json".
    static void InstallSceneBuilder();
    /// Reads "Scenes/BuildList.json" (`["Launcher", "MainScene"]`) into the scene manager's build list;
    /// false (logged) when missing or malformed.
    static bool LoadBuildList();
    /// Fills a scene from "Scenes/<name>.json"; false (logged) when the document cannot be read.
    static bool BuildScene(Scene& scene, std::string_view name);
    /// Fills a scene from document text (tests); `label` names the document in warnings.
    static bool BuildSceneFromText(Scene& scene, std::string_view json, std::string_view label = "<text>");

    /// Parses JSON text into a Value (objects become records in their written order); false with the
    /// parser's message in `error` when malformed.
    static bool ParseValue(std::string_view json, Value& out, std::string* error = nullptr);

    /// Every component or asset "type" named in the JSON documents under a content folder that the type
    /// registry does not know, sorted and without repeats.
    static std::vector<std::string> UnregisteredTypesIn(const std::string& contentRoot);
};

} // namespace engine
