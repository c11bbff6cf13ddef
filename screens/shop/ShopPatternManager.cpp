/*
 * Tells whether the pattern shop stands on its first item, and binds its item list.
 */
#include "screens/shop/ShopPatternManager.h"

bool ShopPatternManager::IsDefaultPattern()
{
    return CurrentData() == FirstData();
}

void ShopPatternManager::RegisterFields(engine::TypeBuilder<ShopPatternManager>& t)
{
    t.Field("allData", &ShopPatternManager::allData);
}
