/*
 * Defines the game sprite class for the class builder, with no members.
 */
#include "framework/sprites/TGameSprite.h"

ORBIVANE_DEFINE_CLASS(TGameSprite, NoMembers<TGameSprite>)
