/*
 * Wraps a pixmap in a new registry entry; Create moves the given pointer into the entry's field.
 */
#include "framework/resources/TPixmapResource.h"

ORBIVANE_DEFINE_CLASS(TPixmapResource, NoMembers<TPixmapResource>)

std::shared_ptr<TPixmapResource> TPixmapResource::Create(std::shared_ptr<TPixmap> pixmap) {
    auto resource = std::make_shared<TPixmapResource>();
    resource->pixmap = std::move(pixmap);
    return resource;
}
