/*
 * Tests the command that winds wire rings round a ball and writes them into a template document.
 * The fixture writes a small content folder and points the engine at it; a test adds an area
 * document, runs the command on it by name and reads the file back. The result is checked twice:
 * as parsed data for names, positions, materials and ids, and as a live scene built from the same
 * text. The folder must be complete before the content root is switched, and the root, cache and
 * layers are put back afterwards.
 */
#include "crafting/wire/WindingCommand.h"
#include "crafting/CraftingTypes.h"
#include "crafting/wire/WireController.h"
#include "crafting/wire/WireRingMesh.h"
#include "engine/content/Content.h"
#include "engine/content/JsonText.h"
#include "engine/content/Templates.h"
#include "engine/content/Value.h"
#include "engine/object/Scene.h"
#include "engine/object/SceneManager.h"
#include "engine/object/SceneObject.h"
#include "engine/object/Transform.h"
#include "engine/physics/Layers.h"
#include "engine/physics/MeshCollider.h"
#include "engine/platform/FileSystem.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/SkinnedMeshRenderer.h"
#include "engine/testing/World.h"

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>
#include <string>
#include <unistd.h>

using engine::SceneObject;
using engine::Value;
using engine::Vector3;

namespace
{
// A content folder with a ten-bone wire template, two rubber materials and an area whose ball of
// radius 0.3 is wound along x between markers 0.2 apart, every 0.1: three rings.
struct WindingCommandTest : ::testing::Test
{
    // Declared first, so it is built before the other members and destroyed after them; the
    // destructor body still runs with a live world.
    engine::testing::World world;
    // Process id and test name together keep the folders apart when several tests or test runs
    // share the temp directory.
    std::filesystem::path root = std::filesystem::temp_directory_path() /
                                 ("craftball-winding-command-" + std::to_string(::getpid()) + "-" +
                                  ::testing::UnitTest::GetInstance()->current_test_info()->name());
    // Captured while the members are initialised, before the constructor body switches the root,
    // so the destructor can restore it.
    std::string previousRoot = engine::Content::Root();

    WindingCommandTest()
    {
        world.MakeScene();
        engine::RegisterEngineTypes();
        crafting::RegisterCraftingTypes();
        WindingCommand::NameLayers();
        std::filesystem::create_directories(root / "Templates");
        std::filesystem::create_directories(root / "Resources");
        // The stream is a temporary that closes at the end of the statement, so the file is
        // complete on disk before anything reads it.
        std::ofstream(root / "Resources" / "Ring.json")
            << R"({ "type": "Mesh", "fields": { "generator": "WireRing", "parameters": { "bonesCount": 10 } } })";
        std::ofstream(root / "Resources" / "Red.json")
            << R"({ "type": "Material", "fields": { "shader": "Unlit/Color" } })";
        std::ofstream(root / "Resources" / "Blue.json")
            << R"({ "type": "Material", "fields": { "shader": "Unlit/Color" } })";
        // Default settings serve for the bone positions, taken from the class named after the
        // generator in Ring.json. The bone count in that file and in the loop below must agree at
        // 10.
        WireRingMesh::Settings ring;
        std::ostringstream bones, refs;
        // Two lists grow side by side: bones holds the child objects b0 to b9, refs the references
        // to them in the same order. A comma goes in front of each entry but the first.
        for (int b = 0; b < 10; ++b)
        {
            const Vector3 p = WireRingMesh::BonePosition(ring, b);
            bones << (b ? "," : "") << R"({ "id": "b)" << b << R"(", "name": "Bone)" << b
                  << R"(", "position": [)" << p.x << "," << p.y << "," << p.z << "] }";
            refs << (b ? "," : "") << R"({ "ref": "b)" << b << R"(", "component": "Transform" })";
        }
        // The reference list is used twice, for the renderer and for the wire controller, so both
        // see the same bones in the same order.
        std::ofstream(root / "Templates" / "Ring.json")
            << R"({ "objects": [ { "id": "wire", "name": "Ring", "layer": 8, "components": [
                 { "type": "SkinnedMeshRenderer", "fields": { "sharedMesh": { "asset": "Ring" }, "bones": [)"
            << refs.str() << R"(] } },
                 { "type": "MeshCollider" },
                 { "type": "WireController", "fields": { "m_bones": [)"
            << refs.str() << R"(],
                     "m_meshRenderer": { "ref": "wire", "component": "SkinnedMeshRenderer" },
                     "m_collider": { "ref": "wire", "component": "MeshCollider" } } } ],
               "children": [)"
            << bones.str() << "] } ] }";
        engine::Content::SetRoot(root.string());
        // Templates are looked up by name, and names such as Ring and Area recur from test to
        // test, so entries cached from another folder must go.
        engine::Templates::ClearCache();
    }
    ~WindingCommandTest() override
    {
        // The root goes back and the cache is emptied before the folder is deleted, so later tests
        // do not keep pointing at files that are gone.
        engine::Content::SetRoot(previousRoot);
        engine::Templates::ClearCache();
        engine::Layers::Reset();
        std::filesystem::remove_all(root);
    }

    // Writes the area document anew, replacing an earlier one. Without the maker the rest is still
    // valid JSON, as the optional part brings its own leading comma.
    void WriteArea(bool withMaker = true)
    {
        std::ofstream(root / "Templates" / "Area.json") << std::string(R"({ "objects": [ { "name": "Area",
            "components": [ { "type": "RotationComponent", "fields": { "m_rotationVector": [0, 90, 0] } } ],
            "children": [
              { "name": "Ball", "layer": 3, "components": [ { "type": "SphereCollider", "fields": { "m_radius": 0.3 } } ] },
              { "id": "wires", "name": "Wires", "position": [0, 0, 0], "components": [
                  { "type": "MaterialKeeper", "fields": { "m_materials": [ { "asset": "Red" }, { "asset": "Blue" } ] } } ],
                "children": [ { "name": "OldWire" } ] })") +
                                                               (withMaker ? R"(,
              { "name": "Maker", "components": [ { "type": "WindingMaker", "fields": {
                  "m_wireControllerPrefab": { "template": "Ring" }, "m_bonesCount": 10, "m_interval": 0.1,
                  "m_normalBias": 0.02, "m_rayCast": 8, "m_rayCastSecondPass": 8,
                  "m_winding1": { "ref": "w1", "component": "Transform" },
                  "m_winding2": { "ref": "w2", "component": "Transform" },
                  "m_wiresParent": { "ref": "wires", "component": "Transform" } } } ],
                "children": [ { "id": "w1", "name": "W1", "position": [-0.1, 0, 0] },
                              { "id": "w2", "name": "W2", "position": [0.1, 0, 0] } ] })"
                                                                          : "") +
                                                               "] } ] }";
    }

    std::string Read() const
    {
        std::string text;
        engine::FileSystem::ReadTextFile((root / "Templates" / "Area.json").string(), text);
        return text;
    }

    // Finds a direct child by name. The entry must have a children list whose items all carry
    // names. The result refers into the parsed document, which has to outlive it; on a failed
    // search the entry itself is returned so that the test can go on after the recorded failure.
    static const Value& Child(const Value& entry, const std::string& name)
    {
        for (const Value& child : *entry.Find("children")->Get<Value::List>())
            if (*child.Find("name")->Get<std::string>() == name)
                return child;
        ADD_FAILURE() << "no child " << name;
        return entry;
    }
};

// Reads a list of at least three numbers. A number may be held as a double or as an integer, so
// both are tried: 0.02 can come as the one and 0 as the other.
Vector3 Vec(const Value& v)
{
    const auto& list = *v.Get<Value::List>();
    const auto num = [](const Value& x) {
        return x.Get<double>() ? static_cast<float>(*x.Get<double>()) : static_cast<float>(*x.Get<int64_t>());
    };
    return {num(list[0]), num(list[1]), num(list[2])};
}

// Walks records and lists to any depth. Ids go into a multiset so that duplicates remain
// countable, while references go into a set, since several may rightly name the same object. An id
// or ref that is not a string is walked like other values.
void CollectIds(const Value& value, std::multiset<std::string>& ids, std::set<std::string>& refs)
{
    if (const auto* record = value.Get<Value::Record>())
        for (const auto& [key, inner] : *record)
        {
            if (key == "id" && inner.Get<std::string>())
                ids.insert(*inner.Get<std::string>());
            else if (key == "ref" && inner.Get<std::string>())
                refs.insert(*inner.Get<std::string>());
            else
                CollectIds(inner, ids, refs);
        }
    else if (const auto* list = value.Get<Value::List>())
        for (const Value& inner : *list)
            CollectIds(inner, ids, refs);
}
} // namespace

TEST_F(WindingCommandTest, WritesTheWoundRingsWithTheirBonesIntoTheTemplate)
{
    WriteArea();
    ASSERT_TRUE(WindingCommand::Run("Area"));
    Value document;
    ASSERT_TRUE(engine::JsonText::ParsePlain(Read(), document));
    const Value& area = document.Find("objects")->Get<Value::List>()->front();
    const Value& wires = Child(area, "Wires");
    const auto& rings = *wires.Find("children")->Get<Value::List>();
    ASSERT_EQ(rings.size(), 3u) << "the old wire is gone, one entry per ring";
    // Two materials spread over three rings start again after the second: ring 2 gets Red, like
    // ring 0.
    const char* materials[] = {"Red", "Blue", "Red"};
    for (size_t k = 0; k < rings.size(); ++k)
    {
        const Value& ring = rings[k];
        EXPECT_EQ(*ring.Find("name")->Get<std::string>(), "Wire" + std::to_string(k));
        const Vector3 origin = Vec(*ring.Find("position"));
        // The markers stand at -0.1 and 0.1 with an interval of 0.1, so the rings lie at x = -0.1,
        // 0 and 0.1, both ends included.
        EXPECT_NEAR(origin.x, -0.1f + 0.1f * static_cast<float>(k), 1e-4f)
            << "the wire stands at its first bone";
        const auto& bones = *ring.Find("children")->Get<Value::List>();
        ASSERT_EQ(bones.size(), 10u);
        for (const Value& bone : bones)
        {
            // Bones lie on the ball (radius 0.3 at that x) pushed out by the bias, in the ring's plane.
            const Vector3 p = origin + Vec(*bone.Find("position"));
            EXPECT_NEAR(p.x, origin.x, 1e-3f);
            // By Pythagoras the ball's radius at height x is sqrt(0.3² - x²). The middle ring is
            // expected at 0.3 + 0.02 = 0.32, the outer ones at sqrt(0.08) + 0.02, about 0.303.
            const float expected = std::sqrt(0.09f - origin.x * origin.x) + 0.02f;
            EXPECT_NEAR(std::sqrt(p.y * p.y + p.z * p.z), expected, 0.01f) << "ring " << k;
        }
        // The renderer's material follows the keeper's spread, by the asset's name.
        const Value* components = ring.Find("components");
        // The components are searched by type, so their order in the written document does not
        // matter.
        for (const Value& c : *components->Get<Value::List>())
            if (*c.Find("type")->Get<std::string>() == "SkinnedMeshRenderer")
            {
                const Value* material = c.Find("fields")->Find("sharedMaterial");
                ASSERT_NE(material, nullptr);
                ASSERT_NE(material->Find("asset"), nullptr);
                EXPECT_EQ(*material->Find("asset")->Get<std::string>(), materials[k]);
            }
    }
    std::multiset<std::string> ids;
    std::set<std::string> refs;
    CollectIds(document, ids, refs);
    // A set drops duplicates and the multiset does not, so equal sizes mean that no id occurs
    // twice.
    EXPECT_EQ(std::set<std::string>(ids.begin(), ids.end()).size(), ids.size()) << "ids stay unique";
    for (const std::string& r : refs)
        EXPECT_EQ(ids.count(r), 1u) << "reference " << r << " names an object of the document";

    // The written area loads: every wire with its bones, a baked collider and its ring's normal.
    engine::Scene* scene = engine::SceneManager::CreateScene("Check");
    // Building a scene from the text shows what the parsed data cannot: that references resolve to
    // live objects and that a collider mesh comes about.
    ASSERT_TRUE(engine::Content::BuildSceneFromText(*scene, Read(), "Area"));
    auto live = scene->GetRootObjects().front()->GetComponentsInChildren<WireController>();
    ASSERT_EQ(live.size(), 3u);
    for (WireController* wire : live)
    {
        for (engine::Transform* bone : wire->Bones())
            EXPECT_NE(bone, nullptr);
        EXPECT_NE(wire->m_collider->SharedMesh(), nullptr);
        // The sign is dropped because a ring's normal may point either way along the winding axis.
        EXPECT_NEAR(std::fabs(wire->ForwardVector().x), 1.f, 1e-3f);
    }

    // Winding again gives the same document: the earlier rings are replaced, not added to.
    const std::string first = Read();
    // This run starts from a document that already holds three rings, so added rings or shifting
    // ids would change the text.
    ASSERT_TRUE(WindingCommand::Run("Area"));
    EXPECT_EQ(Read(), first);
}

TEST_F(WindingCommandTest, ADocumentItCannotWindIsLeftAsItWas)
{
    WriteArea(false);
    // The text is kept whole, so even a change of layout by the failed run would be noticed.
    const std::string before = Read();
    EXPECT_FALSE(WindingCommand::Run("Area"));
    EXPECT_EQ(Read(), before);
    EXPECT_TRUE(world.Log().Contains("has no WindingMaker"));
    // A template that does not exist also makes the command return false.
    EXPECT_FALSE(WindingCommand::Run("Missing"));
}

TEST(WindingCommandIndentTest, OneEntryALineWithShortListsKept)
{
    // The list of plain numbers and the empty list stay on one line, while records, and the list
    // that holds one, are spread out with two spaces a level. The comma and braces inside the
    // string must not be taken for structure.
    EXPECT_EQ(
        WindingCommand::Indent(R"({"a":[1,2,3],"b":{"c":"x,{y}"},"d":[],"e":[{"f":1}]})"),
        "{\n  \"a\": [1, 2, 3],\n  \"b\": {\n    \"c\": \"x,{y}\"\n  },\n  \"d\": [],\n  \"e\": [\n    {\n"
        "      \"f\": 1\n    }\n  ]\n}\n");
}

// Two makers in one area, one upright along x and one leaning 14 degrees toward y, each numbering its
// rings from 0: every ring is written with ids of its own, so once loaded each ring is drawn and baked
// from its own bones, where it was wound.
TEST_F(WindingCommandTest, TwoMakersWriteRingsThatSkinToTheirOwnBones)
{
    // Converted to radians, about 0.244, for the cosine and sine that give both the marker
    // position and the expected normal.
    const float lean = 14.f * 3.14159265f / 180.f;
    std::ostringstream area;
    area << R"({ "objects": [ { "name": "Area", "children": [
              { "name": "Ball", "layer": 3, "components": [ { "type": "SphereCollider", "fields": { "m_radius": 0.3 } } ] },
              { "id": "upright", "name": "WiresUpright" }, { "id": "leaning", "name": "WiresLeaning" })";
    // Appends one maker to the open children list, hence the leading comma. Marker ids are built
    // from the maker's name, such as makerUpright1 and makerUpright2, so that the two makers do
    // not share any.
    const auto maker = [&](const char* name, const char* parent, Vector3 from, Vector3 to)
    {
        area << R"(, { "name": ")" << name << R"(", "components": [ { "type": "WindingMaker", "fields": {
              "m_wireControllerPrefab": { "template": "Ring" }, "m_bonesCount": 10, "m_interval": 0.1,
              "m_normalBias": 0.02, "m_rayCast": 8, "m_rayCastSecondPass": 8,
              "m_winding1": { "ref": ")"
             << name << R"(1", "component": "Transform" },
              "m_winding2": { "ref": ")"
             << name << R"(2", "component": "Transform" },
              "m_wiresParent": { "ref": ")"
             << parent << R"(", "component": "Transform" } } } ],
            "children": [ { "id": ")"
             << name << R"(1", "name": "W1", "position": [)" << from.x << "," << from.y << "," << from.z
             << R"(] }, { "id": ")" << name << R"(2", "name": "W2", "position": [)" << to.x << "," << to.y
             << "," << to.z << "] } ] }";
    };
    // The markers are exactly one interval of 0.1 apart, which gives two rings per maker, one at
    // either end.
    maker("makerUpright", "upright", {-0.2f, 0.f, 0.f}, {-0.1f, 0.f, 0.f});
    // The second marker is 0.1 along the leaning direction, at about (0.147, 0.024, 0), so the
    // distance is again one interval.
    maker("makerLeaning", "leaning", {0.05f, 0.f, 0.f},
          {0.05f + 0.1f * std::cos(lean), 0.1f * std::sin(lean), 0.f});
    area << "] } ] }";
    std::ofstream(root / "Templates" / "Area.json") << area.str();
    ASSERT_TRUE(WindingCommand::Run("Area"));

    Value document;
    ASSERT_TRUE(engine::JsonText::ParsePlain(Read(), document));
    std::multiset<std::string> ids;
    std::set<std::string> refs;
    CollectIds(document, ids, refs);
    // Both makers number their rings from 0, so this is where ids built from the ring number alone
    // would clash.
    EXPECT_EQ(std::set<std::string>(ids.begin(), ids.end()).size(), ids.size()) << "ids stay unique";

    engine::Scene* scene = engine::SceneManager::CreateScene("Check");
    ASSERT_TRUE(engine::Content::BuildSceneFromText(*scene, Read(), "Area"));
    // From here on root means the scene's root object and hides the fixture's folder path of the
    // same name.
    engine::SceneObject* root = scene->GetRootObjects().front();
    const struct
    {
        const char* parent;
        Vector3 normal;
    } rows[] = {{"WiresUpright", {1.f, 0.f, 0.f}}, {"WiresLeaning", {std::cos(lean), std::sin(lean), 0.f}}};
    for (const auto& row : rows)
    {
        engine::Transform* parent = nullptr;
        // Looks through the direct children only, which is where the area document places both
        // wire parents.
        for (size_t i = 0; i < root->GetTransform()->ChildCount(); ++i)
            if (root->GetTransform()->GetChild(i)->GetSceneObject()->Name() == row.parent)
                parent = root->GetTransform()->GetChild(i);
        ASSERT_NE(parent, nullptr) << row.parent;
        auto wires = parent->GetSceneObject()->GetComponentsInChildren<WireController>();
        ASSERT_EQ(wires.size(), 2u) << row.parent;
        for (WireController* wire : wires)
        {
            SCOPED_TRACE(std::string(row.parent) + " " + wire->GetSceneObject()->Name());
            // For unit vectors the dot product is 1 or -1 when they are parallel, so its absolute
            // value accepts either direction.
            EXPECT_NEAR(std::fabs(Vector3::Dot(wire->ForwardVector(), row.normal)), 1.f, 1e-3f);
            // The parent check catches a reference that resolves, but to a bone of a ring with the
            // same number under the other maker.
            for (engine::Transform* bone : wire->m_meshRenderer->Bones())
                ASSERT_TRUE(bone && bone->Parent() == wire->GetTransform()) << "the ring's own bones";
            // Drawn and baked where its bones are: round its own centre, not another ring's.
            const Vector3 centre = wire->GetTransform()->TransformPoint(wire->m_localCenter);
            engine::Matrix4x4 toWorld;
            const engine::Mesh* posed = wire->m_meshRenderer->DrawMesh(toWorld);
            ASSERT_NE(posed, nullptr);
            // The bounds are compared with a point in world space. The tolerance of 0.03 is well
            // under the spacing of 0.1 between neighbouring rings, so a mesh posed from a
            // neighbour's bones would fail.
            EXPECT_LT(Vector3::Distance(posed->GetBounds().center, centre), 0.03f);
            const engine::Mesh* baked = wire->m_collider->SharedMesh();
            ASSERT_NE(baked, nullptr);
            // The baked mesh is compared in the wire's local space, so the centre is used here
            // without being transformed.
            EXPECT_LT(Vector3::Distance(baked->GetBounds().center, wire->m_localCenter), 0.03f);
        }
    }
}
