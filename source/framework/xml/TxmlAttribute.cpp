/*
 * Registers the two public strings of an attribute as described fields.
 */
#include "framework/xml/TxmlAttribute.h"

ORBIVANE_DEFINE_CLASS(TxmlAttribute, [](TClassBuilder<TxmlAttribute>& c) {
    c.Field("name", &TxmlAttribute::name);
    c.Field("value", &TxmlAttribute::value);
})
