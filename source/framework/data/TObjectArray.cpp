/*
 * Registers the array class, persisting its element type and items.
 */
#include "framework/data/TObjectArray.h"

ORBIVANE_DEFINE_CLASS(TObjectArray, [](TClassBuilder<TObjectArray>& c) {
    c.Field("elementType", &TObjectArray::elementType);
    c.Field("items", &TObjectArray::items);
})
