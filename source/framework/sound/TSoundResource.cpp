/*
 * Wraps a loaded sound effect in a game object by moving the given sound into a newly made
 * resource.
 */
#include "framework/sound/TSoundResource.h"

#include "platform/TAudioSound.h"

ORBIVANE_DEFINE_CLASS(TSoundResource, NoMembers<TSoundResource>)

std::shared_ptr<TSoundResource> TSoundResource::Create(std::shared_ptr<TAudioSound> sound) {
    auto resource = std::make_shared<TSoundResource>();
    resource->sound = std::move(sound);
    return resource;
}
