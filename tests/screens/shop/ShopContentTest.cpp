/*
 * Loads the main scene with its registered types, then checks the data its shops hold and draws
 * that data into PNG files under shop-frames. The fixture's constructor does the load and keeps
 * the Globals pointer. Shops() turns the shop managers into one list of item pointers per shop,
 * and the tests pick a shop by its index: 0 for hammers, 1 for papers, 3 for patterns. The picture
 * tests render a small scene or fill a pixel buffer, check items or pixels along the way and hand
 * the pixels to WritePng. Shops() goes through globals, so each test first stops if the load
 * failed.
 */
#include "ShopTestSupport.h"

#include "core/locator/Globals.h"
#include "core/rendering/ShaderLibrary.h"
#include "engine/content/Content.h"
#include "engine/content/Templates.h"
#include "engine/object/SceneManager.h"
#include "engine/object/SceneObject.h"
#include "engine/object/Transform.h"
#include "engine/render/Camera.h"
#include "engine/render/Graphics.h"
#include "engine/render/Light.h"
#include "engine/render/Material.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/MeshShapes.h"
#include "engine/render/PngCodec.h"
#include "engine/render/RenderTexture.h"
#include "game/GameTypes.h"
#include "screens/progress/ProgressItemsConfig.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <set>
#include <string>
#include <typeinfo>
#include <vector>

namespace
{
using engine::Color;
using engine::Color32;

/// The shipped main scene, loaded with every game type registered.
class ShopContentTest : public shoptest::ShopTest
{
  protected:
    // The types are registered and the scene builder and build list are in place before the load,
    // which depends on them, and globals is read afterwards because the scene supplies it. The
    // result is only stored here: a fatal gtest assertion cannot be used in a constructor, so each
    // test asserts loaded itself.
    ShopContentTest()
    {
        engine::RegisterEngineTypes();
        game::RegisterGameTypes();
        engine::Content::InstallSceneBuilder();
        engine::Content::LoadBuildList();
        loaded = engine::SceneManager::LoadSceneNow("MainScene");
        globals = Globals::instance.Get();
    }
    // Runs after each test, since gtest builds a new fixture for each one, so render state such as
    // the ambient colour set below is reset before the next test.
    ~ShopContentTest() override { engine::Graphics::Reset(); }

    // Keeps the order of GetAllShops(), and a null manager yields an empty list instead of being
    // skipped, so an index here names the same shop in both places. The item pointers are borrowed
    // from the managers.
    std::vector<std::vector<AbstractShopItemData*>> Shops() const
    {
        std::vector<std::vector<AbstractShopItemData*>> shops;
        for (BaseShopManager* shop : globals->GetAllShops())
            shops.push_back(shop ? shop->GetAllGeneralData() : std::vector<AbstractShopItemData*>{});
        return shops;
    }

    /// PNG images hold their rows bottom first, as textures do.
    static void WritePng(const std::string& name, int width, int height, const std::vector<Color32>& pixels)
    {
        // The caller passes width * height pixels, row by row. The copy treats each Color32 as
        // four bytes, which matches the four channels declared for the image.
        engine::PngImage image;
        image.width = width;
        image.height = height;
        image.channels = 4;
        image.pixels.resize(pixels.size() * 4);
        std::memcpy(image.pixels.data(), pixels.data(), image.pixels.size());
        std::filesystem::create_directories("shop-frames");
        // A failed write marks the test as failed but lets it go on. The path is relative to the
        // working directory.
        EXPECT_TRUE(engine::PngCodec::WriteFile("shop-frames/" + name, image));
    }

    bool loaded = false;
    Globals* globals = nullptr;
};

TEST_F(ShopContentTest, TheFourShopsAreAuthoredAsTheGameNeedsThem)
{
    ASSERT_TRUE(loaded);
    ASSERT_NE(globals, nullptr);
    // These are the warnings logged up to this point, including those of the scene load in the
    // constructor. The search is case-sensitive.
    for (const std::string& line : world.Log().Texts(engine::LogLevel::Warning))
        EXPECT_EQ(line.find("Shop"), std::string::npos) << line;

    // The smallest item count for each shop, in GetAllShops() order. The loop indexes this list
    // with the shop's index, so adding a shop means adding a number here.
    const std::vector<size_t> least = {4, 5, 8, 6};
    const auto shops = Shops();
    std::set<std::string> kinds;
    bool cheapGold = false;
    const double goodLevel = GameData::GetMoney(3, 1.f);
    for (size_t s = 0; s < shops.size(); ++s)
    {
        const auto& items = shops[s];
        // This has to stop the test, because front() and back() below are undefined on an empty
        // list, which is what a null manager produces.
        ASSERT_GE(items.size(), least[s]) << "shop " << s;
        EXPECT_TRUE(dynamic_cast<FreeCost*>(items.front()->Cost())) << "a free item first in shop " << s;
        EXPECT_TRUE(items.back()->IsBonusItem()) << "a bonus item last in shop " << s;
        // Finds the first bonus item and requires everything from there on to be a bonus too.
        // Regular, regular, bonus, bonus passes; regular, bonus, regular fails on the third. With
        // no bonus item the range is empty and passes, but the check on back() above has then
        // already failed.
        const auto firstBonus =
            std::find_if(items.begin(), items.end(), [](const auto* item) { return item->IsBonusItem(); });
        EXPECT_TRUE(
            std::all_of(firstBonus, items.end(), [](const auto* item) { return item->IsBonusItem(); }))
            << "bonus items stand after the regular ones in shop " << s;
        for (AbstractShopItemData* item : items)
        {
            ASSERT_NE(item->Cost(), nullptr) << item->Id();
            const AbstractCost& cost = *item->Cost();
            // typeid on a reference to a polymorphic object gives the class of the actual price,
            // so the set ends up with one entry per price class, however many items use it.
            kinds.insert(typeid(cost).name());
            EXPECT_NE(item->avatar.Get(), nullptr) << item->Id();
            // Looks the item up in the opposite direction: the manager found for it must be the
            // very one whose list it came from.
            EXPECT_EQ(globals->GetShopManagerForData(item), globals->GetAllShops()[s]) << item->Id();
            // A video price is unlocked with a reward type, which shows up as the placement in the
            // ad analytics, so such an item must name one.
            if (dynamic_cast<AdsCost*>(item->Cost()))
            {
                EXPECT_NE(item->RewardType(), Mediation::VideoHandler::Type::None) << item->Id();
            }
            // One affordable item in any shop is enough; once the flag is true it stays true.
            if (auto* gold = dynamic_cast<GoldCost*>(item->Cost()))
                cheapGold = cheapGold || gold->gold <= goodLevel;
        }
    }
    // The seven are the free, gold, ads, gift, chest, progress and follow prices that ShopCostTest
    // exercises one by one.
    EXPECT_EQ(kinds.size(), 7u) << "every price kind occurs";
    EXPECT_TRUE(cheapGold) << "some gold item costs no more than one good level pays (" << goodLevel << ")";
    // The loop has already checked that item 0 is free, so this makes item 1 the second free one.
    EXPECT_TRUE(dynamic_cast<FreeCost*>(shops[3][1]->Cost())) << "a second pattern is free";

    // The static_cast is unchecked and relies on index 1 being the paper shop, as the one to
    // PatternData further down relies on index 3. Reordering the shops would make both casts
    // invalid.
    for (AbstractShopItemData* item : shops[1])
    {
        const engine::Material* mat = static_cast<TextureData*>(item)->mat.Get();
        ASSERT_NE(mat, nullptr) << item->Id();
        ASSERT_NE(mat->GetShader(), nullptr) << item->Id();
        EXPECT_EQ(mat->GetShader()->name, ShaderLibrary::Model) << item->Id();
        EXPECT_NE(mat->MainTexture(), nullptr) << item->Id();
        for (const char* property : {"_MainColor", "_ColorTint", "_DiffuseColor"})
            EXPECT_TRUE(mat->HasProperty(property)) << item->Id() << " " << property;
    }
    for (AbstractShopItemData* item : shops[3])
    {
        const engine::Sprite* picture = static_cast<PatternData*>(item)->sprite.Get();
        ASSERT_NE(picture, nullptr) << item->Id();
        // The picture and its avatar must be equally large, because ShopIconSheet reads the
        // pattern's texel at the same index as the avatar's.
        EXPECT_EQ(picture->GetRect().width, item->avatar->GetRect().width) << item->Id();
        EXPECT_EQ(picture->GetRect().height, item->avatar->GetRect().height) << item->Id();
    }

    const ProgressItemsConfig* progress = globals->configManager->ProgressItemsConfig();
    ASSERT_NE(progress, nullptr);
    ASSERT_GE(progress->ShopItems().size(), 3u);
    // These items come from the progress configuration, not from Shops(), so each is checked for a
    // progress price, its three images and a shop manager that knows it.
    for (const auto& item : progress->ShopItems())
    {
        ASSERT_TRUE(item);
        EXPECT_TRUE(dynamic_cast<ProgressCost*>(item->Cost())) << item->Id();
        EXPECT_TRUE(item->Outline() && item->Filling() && item->Rendering()) << item->Id();
        EXPECT_NE(globals->GetShopManagerForData(item.Get()), nullptr) << item->Id() << " is sold in a shop";
    }
}

// One ball per paper material under the scene's kind of light, into "shop-frames/paper-balls.png".
TEST_F(ShopContentTest, PaperBallsFrame)
{
    ASSERT_TRUE(loaded);
    const auto textures = Shops()[1];
    // Pixels per ball, and also the height of the picture. The camera's orthographic size of 0.5
    // is half the visible height, so the view is one unit high and as many units wide as there are
    // balls: one unit is one cell.
    const int cell = 160;
    const int width = cell * static_cast<int>(textures.size());
    engine::RenderTexture* target = engine::RenderTexture::Create(width, cell, 24);
    engine::SceneObject* cameraObject = engine::SceneObject::Create("FrameCamera");
    cameraObject->GetTransform()->SetPosition({0.f, 0.f, -10.f});
    auto* camera = cameraObject->AddComponent<engine::Camera>();
    camera->SetOrthographic(true);
    camera->SetOrthographicSize(0.5f);
    camera->SetClearFlags(engine::CameraClearFlags::SolidColor);
    camera->SetBackgroundColor(Color(0.91f, 0.86f, 0.78f, 1.f));
    camera->SetTargetTexture(target);
    engine::Light::SetAmbientColor({0.45f, 0.45f, 0.45f, 1.f});
    engine::SceneObject* lightObject = engine::SceneObject::Create("FrameLight");
    lightObject->AddComponent<engine::Light>();
    lightObject->GetTransform()->SetRotation(engine::Quaternion::Euler(35.f, -30.f, 0.f));

    // One mesh serves all the balls. A radius of 0.42 units is about 67 pixels in a 160-pixel
    // cell, so neighbouring balls do not touch.
    engine::Mesh* sphere = engine::MeshShapes::Sphere(0.42f, 4000);
    for (size_t i = 0; i < textures.size(); ++i)
    {
        auto* ball = engine::SceneObject::Create(textures[i]->Id());
        // Centres the row on x = 0 with one unit per ball. With 5 papers, ball 0 stands at 0.5 -
        // 2.5 = -2 and ball 4 at 2, each in the middle of its cell.
        const float x = (static_cast<float>(i) + 0.5f) - static_cast<float>(textures.size()) / 2.f;
        ball->GetTransform()->SetPosition({x, 0.f, 0.f});
        ball->AddComponent<engine::MeshFilter>()->SetSharedMesh(sphere);
        ball->AddComponent<engine::MeshRenderer>()->SetSharedMaterial(
            static_cast<TextureData*>(textures[i])->mat.Get());
    }
    // The texels read below exist only after this call, and the balls must all be placed before
    // it.
    engine::Graphics::RenderCamera(*camera);

    std::vector<Color32> pixels;
    for (int y = 0; y < cell; ++y)
        for (int x = 0; x < width; ++x)
            pixels.push_back(target->GetTexel(x, y));
    WritePng("paper-balls.png", width, cell, pixels);

    // Each ball shows its own paper: a grain inside the ball, and a look of its own.
    std::vector<Color32> centres;
    for (size_t i = 0; i < textures.size(); ++i)
    {
        // The pixel column through the ball's centre; for i = 2 it is 320 + 80 = 400.
        const int cx = cell * static_cast<int>(i) + cell / 2;
        std::set<uint32_t> shades;
        // Takes 11 by 11 samples, four pixels apart. The farthest lies about 28 pixels from the
        // centre, well inside the ball, so no background colour is counted.
        for (int dy = -20; dy <= 20; dy += 4)
            for (int dx = -20; dx <= 20; dx += 4)
            {
                const Color32 c = target->GetTexel(cx + dx, cell / 2 + dy);
                // Packs the three channels into one number so that the set can tell colours apart;
                // (1, 2, 3) becomes 0x010203. Alpha is left out.
                shades.insert(c.r << 16 | c.g << 8 | c.b);
            }
        EXPECT_GT(shades.size(), 10u) << textures[i]->Id() << " shows no paper grain";
        centres.push_back(target->GetTexel(cx, cell / 2));
    }
    // Starting j at i + 1 compares each pair once and never a ball with itself.
    for (size_t i = 0; i < centres.size(); ++i)
        for (size_t j = i + 1; j < centres.size(); ++j)
            EXPECT_FALSE(centres[i] == centres[j]) << textures[i]->Id() << " and " << textures[j]->Id();
}

// Every shop item's icon in one sheet, a row per shop, into "shop-frames/shop-icons.png"; the generated
// colour and pattern icons obey the alpha rule against their avatars.
TEST_F(ShopContentTest, ShopIconSheet)
{
    ASSERT_TRUE(loaded);
    const auto shops = Shops();
    const int cell = 128;
    // The longest shop sets the sheet's width; shorter rows keep the dark background in their
    // remaining cells.
    size_t columns = 0;
    for (const auto& items : shops)
        columns = std::max(columns, items.size());
    const int width = cell * static_cast<int>(columns);
    const int height = cell * static_cast<int>(shops.size());
    std::vector<Color32> sheet(static_cast<size_t>(width) * height, Color32(40, 40, 48, 255));
    for (size_t s = 0; s < shops.size(); ++s)
        for (size_t i = 0; i < shops[s].size(); ++i)
        {
            AbstractShopItemData* item = shops[s][i];
            // Avatar() gives the icon under test, while the avatar field read below is the source
            // image it is compared with. The two names differ only in the capital and the call.
            engine::Sprite* icon = item->Avatar();
            ASSERT_NE(icon, nullptr) << item->Id();
            const engine::Texture2D* texture = icon->GetTexture();
            // Fatal, because the loops below index the texels as y * cell + x and would misplace
            // or overrun them at another size. A failed assertion here also ends the test before
            // the sheet is written.
            ASSERT_EQ(texture->Width(), cell) << item->Id();
            ASSERT_EQ(texture->Height(), cell) << item->Id();
            const std::vector<Color32> texels = texture->GetPixels32();
            const std::vector<Color32> source = item->avatar->GetTexture()->GetPixels32();
            const auto* paint = dynamic_cast<ColorData*>(item);
            const auto* pattern = dynamic_cast<PatternData*>(item);
            // Stays empty for items that are not patterns; only the last branch of the comparison
            // reads it.
            const std::vector<Color32> patternTexels =
                pattern ? pattern->sprite->GetTexture()->GetPixels32() : std::vector<Color32>{};
            size_t filled = 0;
            for (size_t p = 0; p < texels.size(); ++p)
            {
                // The alpha rule: 127 / 255 is just under one half and counts as clear, 128 / 255
                // is just over and does not.
                const bool clear = source[p].a < 128; // below 0.5 in 8-bit texels
                filled += clear ? 1 : 0;
                // A texel must equal the avatar's where the avatar is not clear, and everywhere
                // for items that are neither colours nor patterns. Clear texels must show the
                // item's paint colour or the pattern's own texel.
                if (!clear || (!paint && !pattern))
                    ASSERT_EQ(texels[p], source[p]) << item->Id() << " pixel " << p;
                else if (paint)
                    ASSERT_EQ(texels[p], Color32(paint->color)) << item->Id() << " pixel " << p;
                else
                    ASSERT_EQ(texels[p], patternTexels[p]) << item->Id() << " pixel " << p;
            }
            if (paint || pattern)
            {
                // Without this an avatar with hardly any clear texels would pass the comparison
                // while showing almost no paint or pattern. The icon has 128 * 128 = 16384 texels,
                // so over 1000 is roughly 6 percent.
                EXPECT_GT(filled, 1000u) << item->Id() << ": its avatar leaves room for the generated part";
            }
            // The first shop in the top row of the sheet, whose rows are bottom first.
            for (int y = 0; y < cell; ++y)
                for (int x = 0; x < cell; ++x)
                {
                    const Color32 c = texels[static_cast<size_t>(y) * cell + x];
                    // Flips the shop order, since row 0 is the bottom. With 4 shops and a width of
                    // 1024, shop 0 starts at row 3 * 128 = 384, so its item 1 at x = 5, y = 0
                    // lands on 384 * 1024 + 128 + 5 = 393349.
                    const size_t at = ((shops.size() - 1 - s) * cell + y) * width + i * cell + x;
                    const float a = c.a / 255.f;
                    const Color32 under = sheet[at];
                    // Blends the icon over the background by its alpha and drops the fraction: red
                    // 200 at alpha 128 over 40 gives about 120.3, stored as 120. The result is
                    // opaque.
                    sheet[at] = Color32(static_cast<uint8_t>(c.r * a + under.r * (1 - a)),
                                        static_cast<uint8_t>(c.g * a + under.g * (1 - a)),
                                        static_cast<uint8_t>(c.b * a + under.b * (1 - a)), 255);
                }
        }
    WritePng("shop-icons.png", width, height, sheet);
}

} // namespace

namespace
{
// Every hammer of the shop as the model the hammer tool shows ("Templates/Hammers/<item id>"), side by
// side into "shop-frames/hammers.png": each has a head, a handle and a grip, and no two look alike.
TEST_F(ShopContentTest, HammerModelsFrame)
{
    ASSERT_TRUE(loaded);
    const auto hammers = Shops()[0];
    const int cell = 120;
    const int width = cell * static_cast<int>(hammers.size());
    // Twice as tall as a cell, to suit the camera: an orthographic size of 1 shows two units over
    // 240 pixels, so one unit is again one cell of 120 pixels.
    engine::RenderTexture* target = engine::RenderTexture::Create(width, 2 * cell, 24);
    engine::SceneObject* cameraObject = engine::SceneObject::Create("FrameCamera");
    // Raised by 0.2, so the view reaches from -0.8 to 1.2 around models that stand at y = 0.
    cameraObject->GetTransform()->SetPosition({0.f, 0.2f, -10.f});
    auto* camera = cameraObject->AddComponent<engine::Camera>();
    camera->SetOrthographic(true);
    camera->SetOrthographicSize(1.f);
    camera->SetClearFlags(engine::CameraClearFlags::SolidColor);
    camera->SetBackgroundColor(Color(0.91f, 0.86f, 0.78f, 1.f));
    camera->SetTargetTexture(target);
    engine::Light::SetAmbientColor({0.5f, 0.5f, 0.5f, 1.f});
    engine::SceneObject::Create("FrameLight")
        ->AddComponent<engine::Light>()
        ->GetTransform()
        ->SetRotation(engine::Quaternion::Euler(30.f, -35.f, 0.f));

    std::set<uint32_t> heads;
    for (size_t i = 0; i < hammers.size(); ++i)
    {
        // The item id is part of the template's name, so renaming a hammer without its template
        // ends the test at the next line.
        engine::SceneObject* model = engine::Templates::Instantiate("Hammers/" + hammers[i]->Id());
        ASSERT_NE(model, nullptr) << hammers[i]->Id();
        const float x = (static_cast<float>(i) + 0.5f) - static_cast<float>(hammers.size()) / 2.f;
        model->GetTransform()->SetPosition({x, 0.f, 0.f});
        model->GetTransform()->SetRotation(engine::Quaternion::Euler(-15.f, 25.f, 0.f));
        const auto renderers = model->GetComponentsInChildren<engine::MeshRenderer>();
        EXPECT_GE(renderers.size(), 3u) << hammers[i]->Id();
        for (const engine::MeshRenderer* renderer : renderers)
        {
            EXPECT_NE(renderer->SharedMaterial(), nullptr) << hammers[i]->Id();
            EXPECT_NE(renderer->GetSceneObject()->GetComponent<engine::MeshFilter>()->SharedMesh(), nullptr)
                << hammers[i]->Id();
        }
        // The first renderer found is taken as the head, so the template must keep the head ahead
        // of the handle and grip. The colour is the material's own, not a lit pixel.
        const Color32 head = Color32(renderers.front()->SharedMaterial()->Color());
        heads.insert(head.r << 16 | head.g << 8 | head.b);
    }
    // Equal colours collapse into one set entry: five hammers of which two share a head colour
    // would give 4.
    EXPECT_EQ(heads.size(), hammers.size()) << "every hammer's head has a colour of its own";
    // Read after the loop so that warnings logged while the templates were instantiated are
    // included.
    for (const std::string& line : world.Log().Texts(engine::LogLevel::Warning))
        EXPECT_EQ(line.find("Hammer"), std::string::npos) << line;

    engine::Graphics::RenderCamera(*camera);
    std::vector<Color32> pixels;
    for (int y = 0; y < 2 * cell; ++y)
        for (int x = 0; x < width; ++x)
            pixels.push_back(target->GetTexel(x, y));
    WritePng("hammers.png", width, 2 * cell, pixels);
}
} // namespace
