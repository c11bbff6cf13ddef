/*
 * Binds the one field a paper texture adds to a shop item.
 */
#include "screens/shop/TextureData.h"

void TextureData::RegisterFields(engine::TypeBuilder<TextureData>& t)
{
    t.Field("mat", &TextureData::mat);
}
