/*
 * Loads pictures from asset urls in two steps: LoadPixmap refuses urls that TAssetPath rejects and
 * decodes the rest, and LoadImage turns that pixmap into a one-frame image.
 */
#include "framework/image/ImageFile.h"

#include "framework/files/TAssetPath.h"

std::shared_ptr<TPixmap> ImageFile::LoadPixmap(const std::string& url, std::string& why) {
    if (!TAssetPath::IsAllowed(url, why)) {
        return nullptr;
    }
    auto pixmap = TPixmap::Load(url);
    if (!pixmap) {
        why = TPixmap::LastError();
    }
    return pixmap;
}

std::shared_ptr<TImage> ImageFile::LoadImage(const std::string& url, int32_t flags, std::string& why) {
    auto pixmap = LoadPixmap(url, why);
    if (!pixmap) {
        return nullptr;
    }
    // MASK_RGB is always passed along; the flags choose whether it is applied.
    auto image = TImage::FromPixmap(*pixmap, flags, MASK_RGB);
    if (!image) {
        why = "\"" + url + "\" holds no pixels";
    }
    return image;
}
