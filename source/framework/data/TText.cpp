/*
 * Registers the text value class under the class name "String".
 */
#include "framework/data/TText.h"

ORBIVANE_DEFINE_CLASS_NAMED(TText, "String", NoMembers<TText>)
