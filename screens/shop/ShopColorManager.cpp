/*
 * Binds the inherited item list for the colour shop's own item type.
 */
#include "screens/shop/ShopColorManager.h"

void ShopColorManager::RegisterFields(engine::TypeBuilder<ShopColorManager>& t)
{
    t.Field("allData", &ShopColorManager::allData);
}
