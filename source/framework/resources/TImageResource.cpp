/*
 * Wraps a platform image in a new registry entry; Create moves the given pointer into the entry's
 * field.
 */
#include "framework/resources/TImageResource.h"

ORBIVANE_DEFINE_CLASS(TImageResource, NoMembers<TImageResource>)

std::shared_ptr<TImageResource> TImageResource::Create(std::shared_ptr<TImage> image) {
    auto resource = std::make_shared<TImageResource>();
    resource->image = std::move(image);
    return resource;
}
