#include "crafting/CraftingTypes.h"

#include "crafting/model/ModelController.h"
#include "crafting/model/ModelView.h"
#include "engine/content/TypeRegistry.h"

namespace crafting
{
void RegisterCraftingTypes()
{
    engine::TypeRegistry::RegisterEnum<GameStep>("GameStep", {{"IncreaseSize", GameStep::IncreaseSize},
                                                              {"Hammer", GameStep::Hammer},
                                                              {"Polish", GameStep::Polish},
                                                              {"Paint", GameStep::Paint},
                                                              {"Pod", GameStep::Pod},
                                                              {"Review", GameStep::Review},
                                                              {"Test", GameStep::Test}});
    engine::TypeRegistry::Register<ModelView, engine::Component>("ModelView");
    engine::TypeRegistry::Register<ModelController, engine::Component>("ModelController");
}
} // namespace crafting
