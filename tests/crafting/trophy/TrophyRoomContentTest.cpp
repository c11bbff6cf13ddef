/*
 * Checks the trophy room against the real game content: the level list and the room template are
 * loaded from the content folder, not built in code. The test pairs level i with slot i, measures
 * the level's models by instantiating them for a moment, and holds those vertex counts against the
 * win and lose trophies and the records they accept.
 */
#include "core/save/TrophyViewData.h"
#include "crafting/level/LevelsConfig.h"
#include "crafting/trophy/TrophiesShelfController.h"
#include "crafting/trophy/Trophy.h"
#include "crafting/trophy/TrophyView.h"
#include "engine/content/Content.h"
#include "engine/content/Resources.h"
#include "engine/content/Templates.h"
#include "engine/object/Scene.h"
#include "engine/object/SceneObject.h"
#include "engine/physics/Collider.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshFilter.h"
#include "engine/testing/World.h"
#include "game/GameTypes.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

namespace
{

// Counts the vertices of the mesh a model draws on a short-lived instance. The result is -1 when
// there is no object, no mesh filter or no mesh, which no real mesh can give.
int VertexCountOf(const engine::TemplateRef& model)
{
    engine::SceneObject* ball = model.Instantiate();
    const auto* filter = ball ? ball->GetComponent<engine::MeshFilter>() : nullptr;
    const engine::Mesh* mesh = filter ? filter->DrawnMesh() : nullptr;
    // Read while the instance still exists, because the mesh is reached through its filter.
    const int count = mesh ? mesh->VertexCount() : -1;
    if (ball)
        engine::Object::DestroyImmediate(ball);
    return count;
}

/// The shipped room: a slot for every level in level order, shelves enough for them, each trophy
/// tappable, and every trophy view showing a mesh of exactly the vertex count of the model whose records
/// it shows, so the trophy file loader keeps every record a level can store.
TEST(ShippedTrophyRoom, EveryLevelHasASlotWhoseViewsFitItsModels)
{
    engine::testing::World world;
    engine::RegisterEngineTypes();
    game::RegisterGameTypes();
    engine::Content::SetRoot(CRAFTBALL_CONTENT_DIR);
    world.MakeScene("MainScene");
    auto* levels = engine::Resources::Load<LevelsConfig>("Levels/LevelsConfig");
    ASSERT_NE(levels, nullptr);
    engine::SceneObject* root = engine::Templates::Instantiate("Templates/TrophyRoom");
    ASSERT_NE(root, nullptr);
    auto* room = root->GetComponent<TrophiesShelfController>();
    ASSERT_NE(room, nullptr);

    const int count = static_cast<int>(levels->m_levels.size());
    EXPECT_EQ(room->TrophyCount(), count);
    // The cast to double keeps the fraction for ceil. With nine trophies to a shelf, 10 levels
    // give 1.11 and need 2 shelves, where integer division would give 1.
    EXPECT_GE(static_cast<int>(room->m_shelfs.size()),
              static_cast<int>(std::ceil(count / static_cast<double>(room->m_trophiesInShelf))));
    EXPECT_GT(room->m_zoomTime, 0.f);
    EXPECT_LT(room->m_trophiesShelfOffset.z, 0.f) << "the camera stands in front of the shelf";
    EXPECT_LT(room->m_cameraOffset.z, 0.f);

    for (int i = 0; i < count; ++i)
    {
        const Level& level = levels->m_levels[static_cast<size_t>(i)];
        SCOPED_TRACE(level.m_level_id);
        // The count check above does not stop the test, so this one guards the index below when
        // slots are too few.
        ASSERT_LT(i, room->TrophyCount());
        const TrophyData& slot = room->m_trophies[static_cast<size_t>(i)];
        EXPECT_EQ(slot.m_levelName, level.m_level_id) << "slots in level order";
        const int base = VertexCountOf(level.m_baseModel);
        // The -1 of a level without a bonus model is not compared; that branch expects no bonus
        // view instead.
        const int bonus = level.m_bonusModel ? VertexCountOf(level.m_bonusModel) : -1;
        ASSERT_GT(base, 0);
        for (const Trophy* trophy : {slot.m_winTrophy.Get(), slot.m_loseTrophy.Get()})
        {
            ASSERT_NE(trophy, nullptr);
            EXPECT_NE(trophy->GetSceneObject()->GetComponent<engine::Collider>(), nullptr)
                << "taps need a collider";
            ASSERT_NE(trophy->BaseTrophyView(), nullptr);
            EXPECT_EQ(trophy->BaseTrophyView()->VertexCount(), base);
            if (level.m_bonusModel)
            {
                ASSERT_NE(trophy->m_bonusTrophy.Get(), nullptr);
                EXPECT_EQ(trophy->m_bonusTrophy->VertexCount(), bonus);
            }
            else
                EXPECT_EQ(trophy->m_bonusTrophy.Get(), nullptr);
            // A record painted on the level's own model fits; one of another model does not.
            TrophyViewData record;
            record.levelName = level.m_level_id;
            record.levelId = i;
            record.isLevelSuccess = trophy == slot.m_winTrophy.Get();
            record.uvs.resize(static_cast<size_t>(base));
            EXPECT_FALSE(trophy->IsTrophyBroken(record));
            // One entry too many is the smallest mismatch, so the check must compare exact lengths
            // and not just allow a margin.
            record.uvs.resize(static_cast<size_t>(base) + 1);
            EXPECT_TRUE(trophy->IsTrophyBroken(record));
        }
    }
}

} // namespace
