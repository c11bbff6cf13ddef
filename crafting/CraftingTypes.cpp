#include "crafting/CraftingTypes.h"

#include "crafting/level/LevelsConfig.h"
#include "crafting/model/GameStep.h"
#include "crafting/trophy/TrophiesShelfController.h"
#include "engine/content/TypeRegistry.h"

namespace crafting
{

void RegisterCraftingTypes()
{
    using engine::TypeRegistry;
    TypeRegistry::RegisterEnum<GameStep>("GameStep", {{"IncreaseSize", GameStep::IncreaseSize},
                                                      {"Hammer", GameStep::Hammer},
                                                      {"Polish", GameStep::Polish},
                                                      {"Paint", GameStep::Paint},
                                                      {"Pod", GameStep::Pod},
                                                      {"Review", GameStep::Review},
                                                      {"Test", GameStep::Test}});
    TypeRegistry::Register<Level>("Level");
    TypeRegistry::Register<TrophyData>("TrophyData");
}

} // namespace crafting
