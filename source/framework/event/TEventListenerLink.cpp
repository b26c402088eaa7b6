/*
 * Registers the link class with no reflected members.
 */
#include "framework/event/TEventListenerLink.h"

ORBIVANE_DEFINE_CLASS(TEventListenerLink, NoMembers<TEventListenerLink>)
