/*
 * Checks the smaller toolkit helpers: member lists from the type registry, layer masks, path and
 * pixel conversion, the cached define resource and pointer queries over a canvas. The tests are
 * independent but touch static engine state, such as the type registry and the content root. Types
 * are registered before they are queried, and the root is set before anything is resolved against
 * it. The pointer test feeds display events and steps the world after each, because the helpers
 * report the state of the current frame.
 */
#include "engine/content/Content.h"
#include "engine/content/MemberInfo.h"
#include "engine/content/TypeBuilder.h"
#include "engine/content/TypeRegistry.h"
#include "engine/physics/Layers.h"
#include "engine/physics/Physics.h"
#include "engine/physics2d/Physics2D.h"
#include "engine/platform/Application.h"
#include "engine/render/Camera.h"
#include "engine/render/Texture2D.h"
#include "engine/ui/UiFixture.h"
#include "toolkit/ToolkitTypes.h"
#include "toolkit/helpers/AssetUtils.h"
#include "toolkit/helpers/InputUtils.h"
#include "toolkit/helpers/LayerMaskUtils.h"
#include "toolkit/helpers/ReflectionUtils.h"
#include "toolkit/helpers/ScriptingDefineResource.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace TamselExtra;

namespace
{
// Top of a chain of three component classes. Each adds one field of its own, so the order of a
// member list shows the order in which the bases were visited.
class TopBase : public engine::Component
{
  public:
    int top = 0;
    float Speed() const { return 1.f; }
};
class MiddleBase : public TopBase
{
  public:
    int middle = 0;
};
class Leaf : public MiddleBase
{
  public:
    int leaf = 0;
    // Registered as a static field, which keeps it out of the default field list.
    static int shared;
};
int Leaf::shared = 0;

void RegisterTop(engine::TypeBuilder<TopBase>& t)
{
    t.Field("top", &TopBase::top);
    // Registered from a getter alone, so Speed is listed as a property and not among the fields.
    t.Property("Speed", &TopBase::Speed);
}
void RegisterMiddle(engine::TypeBuilder<MiddleBase>& t)
{
    t.Field("middle", &MiddleBase::middle);
}
void RegisterLeaf(engine::TypeBuilder<Leaf>& t)
{
    t.Field("leaf", &Leaf::leaf);
    t.StaticField("shared", &Leaf::shared);
}

// Keeps the order of the input, so comparing its result checks the order as well as the names.
std::vector<std::string> Names(const std::vector<const engine::MemberInfo*>& members)
{
    std::vector<std::string> out;
    for (const auto* m : members)
        out.push_back(m->Name());
    return out;
}
} // namespace

TEST(ReflectionUtilsTest, FieldsOfTwoRegisteredBasesTopFirst)
{
    // The engine's types come first because Component is the base named for TopBase; the three
    // classes follow from the top down.
    engine::RegisterEngineTypes();
    engine::TypeRegistry::Register<TopBase, engine::Component>("ReflectionTopBase", &RegisterTop);
    engine::TypeRegistry::Register<MiddleBase, TopBase>("ReflectionMiddleBase", &RegisterMiddle);
    const engine::TypeInfo& leaf =
        engine::TypeRegistry::Register<Leaf, MiddleBase>("ReflectionLeaf", &RegisterLeaf);
    EXPECT_EQ(Names(ReflectionUtils::GetAllFields(leaf)), (std::vector<std::string>{"top", "middle", "leaf"}))
        << "the engine's own Component members are not the type's";
    // Asking for Static without instance members leaves only shared, although the default query
    // returned three other fields.
    EXPECT_EQ(Names(ReflectionUtils::GetAllFields(leaf, ReflectionUtils::Static | ReflectionUtils::Public)),
              (std::vector<std::string>{"shared"}));
    EXPECT_EQ(Names(ReflectionUtils::GetAllProperties(leaf)), (std::vector<std::string>{"Speed"}));
}

TEST(LayerMaskUtilsTest, LayersNamesAndCollisionMasks)
{
    engine::testing::World world;
    struct Row
    {
        int mask;
        std::vector<int> layers;
    };
    // 5 is binary 101, hence layers 0 and 2. The last mask has bit 31 set and is negative as an
    // int, so the top layer must survive the sign.
    const Row rows[] = {{5, {0, 2}}, {0, {}}, {static_cast<int>(0x80000001u), {0, 31}}};
    for (const Row& r : rows)
        EXPECT_EQ(LayerMaskUtils::GetMaskLayers(r.mask), r.layers) << r.mask;
    EXPECT_EQ(LayerMaskUtils::GetMaskLayers(-1).size(), 32u);
    // Bits 0, 4 and 5 are set, and the names come out in order of rising layer.
    EXPECT_EQ(LayerMaskUtils::GetMaskNames(0b110001), (std::vector<std::string>{"Default", "Water", "UI"}));

    // With no pair ignored every bit is set, which is -1 as an int.
    EXPECT_EQ(LayerMaskUtils::GetCollisionMask(3), -1);
    engine::Physics::IgnoreLayerCollision(3, 4);
    engine::Physics::IgnoreLayerCollision(3, 31);
    // Compared as unsigned, since clearing bit 31 along with bit 4 changes the sign of the int.
    EXPECT_EQ(static_cast<uint32_t>(LayerMaskUtils::GetCollisionMask(3)), ~((1u << 4) | (1u << 31)));
    EXPECT_EQ(LayerMaskUtils::GetCollisionMask2D(3), -1) << "the 2D matrix is its own";
    engine::Physics2D::IgnoreLayerCollision(3, 0);
    EXPECT_EQ(static_cast<uint32_t>(LayerMaskUtils::GetCollisionMask2D(3)), ~1u);
}

TEST(AssetUtilsTest, PathConversions)
{
    engine::testing::World world;
    engine::Content::SetRoot("/game/content");
    const std::string data = engine::Application::DataPath();
    EXPECT_EQ(data, "/game/content");
    EXPECT_FALSE(engine::Application::IsEditor());
    EXPECT_EQ(AssetUtils::ConvertPathToAbsolute("Scenes/A.json"), "/game/content/Scenes/A.json")
        << "a data path without /Assets is joined whole";
    // The data path itself is replaced by Assets, even though this root has no folder of that
    // name.
    EXPECT_EQ(AssetUtils::ConvertPathToRelative("/game/content/Scenes/A.json"), "Assets/Scenes/A.json");
    // Outside the data path the cut is made at the last Assets folder, and a path with none comes
    // back unchanged.
    EXPECT_EQ(AssetUtils::ConvertPathToRelative("/elsewhere/Assets/x/Assets/y.png"), "Assets/y.png");
    EXPECT_EQ(AssetUtils::ConvertPathToRelative("/elsewhere/y.png"), "/elsewhere/y.png");
    // The part before /Assets is /proj, and joining Assets/z.txt to it avoids repeating the
    // folder.
    engine::Content::SetRoot("/proj/Assets/Data");
    EXPECT_EQ(AssetUtils::ConvertPathToAbsolute("Assets/z.txt"), "/proj/Assets/z.txt")
        << "cut before /Assets";
    // The root is static, so it is set back to the real content for the tests that follow.
    engine::Content::SetRoot(CRAFTBALL_CONTENT_DIR);
}

TEST(AssetUtilsTest, PixelsOfReadableAndUnreadableTextures)
{
    engine::testing::World world;
    engine::Texture2D* tex = engine::Texture2D::Create(3, 2);
    // Red goes 0, 0.5, 1 across and green 0, 1 upwards, so no two pixels match and a mirrored or
    // flipped copy would fail.
    for (int y = 0; y < 2; ++y)
        for (int x = 0; x < 3; ++x)
            tex->SetPixel(x, y, engine::Color(x / 2.f, y, 0.f, 1.f));
    tex->SetFilterMode(engine::FilterMode::Point);
    const std::vector<engine::Color> direct = AssetUtils::GetTexturePixelsSafe(tex);
    // An unreadable texture takes the other route, through a render target, and the result may
    // differ by one 8-bit colour step.
    tex->SetReadable(false);
    const std::vector<engine::Color> copied = AssetUtils::GetTexturePixelsSafe(tex);
    ASSERT_EQ(direct.size(), 6u);
    ASSERT_EQ(copied.size(), 6u);
    for (size_t i = 0; i < 6; ++i)
    {
        EXPECT_NEAR(copied[i].r, direct[i].r, 1.f / 255.f) << i;
        EXPECT_NEAR(copied[i].g, direct[i].g, 1.f / 255.f) << i;
    }
    EXPECT_EQ(engine::RenderTexture::Active(), nullptr) << "the active target is restored";
    EXPECT_TRUE(AssetUtils::GetTexturePixelsSafe(nullptr).empty());
}

TEST(ScriptingDefineResourceTest, LoadedOnceWithEveryFlagOff)
{
    engine::testing::World world;
    engine::RegisterEngineTypes();
    RegisterToolkitTypes();
    engine::Content::SetRoot(CRAFTBALL_CONTENT_DIR);
    // Drops an instance that an earlier test may have loaded. Types and content root are set
    // before this point because Instance loads on first use.
    ScriptingDefineResource::ClearCache();
    ScriptingDefineResource* r = ScriptingDefineResource::Instance();
    ASSERT_NE(r, nullptr);
    EXPECT_EQ(ScriptingDefineResource::Instance(), r);
    EXPECT_FALSE(r->mobileServices || r->storeGameServices || r->analytics || r->attribution ||
                 r->socialNetwork || r->gameAnalytics || r->adNetwork || r->engineAnalytics ||
                 r->publisherSdk);
    // Leaves no cached instance behind when this world goes away.
    ScriptingDefineResource::ClearCache();
}

namespace
{
struct InputUtilsTest : uitest::UiFixture
{
};
} // namespace

TEST_F(InputUtilsTest, PointerHelpersOverACanvas)
{
    EXPECT_TRUE(InputUtils::PointerOverNothing()) << "no touch";
    EXPECT_EQ(InputUtils::GetMousePosition(true, nullptr), engine::Vector3())
        << "no camera: the screen position";

    engine::Canvas* canvas = MakeCanvas();
    // Panel and button share one centre, with the button nested inside, so a touch there has the
    // canvas, the panel and the button in its line of parents.
    engine::RectTransform* panel = MakeRect(canvas->GetTransform(), "panel", {0, 0}, {200, 200});
    panel->GetSceneObject()->AddComponent<engine::UiImage>();
    engine::RectTransform* button = MakeRect(panel, "button", {0, 0}, {50, 50});
    button->GetSceneObject()->AddComponent<engine::UiImage>();
    engine::Canvas* other = MakeCanvas("Other");

    // The event counts only from the next step, so each Pointer call is followed by one before
    // anything is checked.
    Pointer(engine::DisplayEventType::PointerDown, 270, 480);
    world.Step();
    EXPECT_TRUE(InputUtils::IsPressing());
    EXPECT_FALSE(InputUtils::PointerOverNothing()) << "a touch that just began, over an element";
    EXPECT_EQ(InputUtils::GetMousePosition(), engine::Vector3(270, 480, 0));
    EXPECT_TRUE(InputUtils::IsMouseOverUI(canvas, button->GetSceneObject(), false));
    // The last argument decides whether a hit on a descendant counts. The touch lands on the
    // button, so the canvas matches only when it is true.
    EXPECT_FALSE(InputUtils::IsMouseOverUI(canvas, canvas->GetSceneObject(), false));
    EXPECT_TRUE(InputUtils::IsMouseOverUI(canvas, canvas->GetSceneObject(), true));
    EXPECT_FALSE(InputUtils::IsMouseOverUI(other, button->GetSceneObject(), true))
        << "only the given canvas is cast";
    // The touch is still held in this second frame, yet PointerOverNothing looks only at touches
    // that have just begun.
    world.Step();
    EXPECT_TRUE(InputUtils::PointerOverNothing()) << "the touch is no longer in its first frame";
    Pointer(engine::DisplayEventType::PointerUp, 270, 480);
    world.Step();
    EXPECT_TRUE(InputUtils::IsMouseUp());

    // This point lies outside the panel, so even a query that accepts descendants of the canvas
    // finds nothing.
    Pointer(engine::DisplayEventType::PointerDown, 10, 10);
    world.Step();
    EXPECT_TRUE(InputUtils::PointerOverNothing());
    EXPECT_FALSE(InputUtils::IsMouseOverUI(canvas, canvas->GetSceneObject(), true));

    // With a camera: the world point under the pointer at the depth of the relative point.
    auto* cam = engine::SceneObject::Create("cam")->AddComponent<engine::Camera>();
    cam->SetOrthographic(true);
    const engine::Vector3 w = InputUtils::GetMousePosition(true, cam, engine::Vector3(0, 0, 7));
    EXPECT_NEAR(w.z, 7.f, 1e-4f);
    // Projecting the world point back to the screen must return the touch at (10, 10).
    const engine::Vector3 back = cam->WorldToScreenPoint(w);
    EXPECT_NEAR(back.x, 10.f, 1e-2f);
    EXPECT_NEAR(back.y, 10.f, 1e-2f);
}
