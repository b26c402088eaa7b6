// TPixmap's picture files: PNG and JPEG read and PNG written through the
// codecs. Part of the platform library, which links libpng and libjpeg; the
// core platform keeps pixmaps in memory only.
#include "platform/PixmapCodecs.h"
#include "platform/TPixmap.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fstream>

namespace {

// Files larger than this are not pictures the game would ship.
constexpr std::streamoff MAX_FILE_BYTES = std::streamoff{256} * 1024 * 1024;

} // namespace

// Reads the whole file into memory and hands it to LoadFromMemory. Every failure returns null,
// with LastError naming the path. Opening at the end (ate) lets tellg give the file size before
// any byte is read.
std::shared_ptr<TPixmap> TPixmap::Load(const std::string& path) {
    std::ifstream in(path, std::ios::binary | std::ios::ate);
    if (!in) {
        LastError() = "cannot open \"" + path + "\"";
        return nullptr;
    }
    const std::streamoff size = in.tellg();
    // Rejects a negative tellg, which means the size could not be found. The cap keeps a huge file
    // from being allocated into one vector.
    if (size < 0 || size > MAX_FILE_BYTES) {
        LastError() = "\"" + path + "\" is not a readable picture file (size)";
        return nullptr;
    }
    std::vector<uint8_t> data(static_cast<size_t>(size));
    in.seekg(0);
    // Skips the read for an empty file, which then reaches LoadFromMemory with size 0 and fails
    // with "no data".
    if (size > 0 && !in.read(reinterpret_cast<char*>(data.data()), size)) {
        LastError() = "cannot read \"" + path + "\"";
        return nullptr;
    }
    auto result = LoadFromMemory(data.data(), data.size());
    if (!result) {
        // Puts the path in front of the reason LoadFromMemory already set, e.g. "\"a.png\": not a
        // PNG or JPEG picture".
        LastError() = "\"" + path + "\": " + LastError();
    }
    return result;
}

// Picks the format from the signature checks, trying PNG first. The chosen decoder writes its own
// reason into LastError.
std::shared_ptr<TPixmap> TPixmap::LoadFromMemory(const uint8_t* data, size_t size) {
    LastError().clear();
    if (data == nullptr || size == 0) {
        LastError() = "no data";
        return nullptr;
    }
    if (pixmapcodecs::IsPNG(data, size)) {
        return pixmapcodecs::DecodePNG(data, size, LastError());
    }
    if (pixmapcodecs::IsJPEG(data, size)) {
        return pixmapcodecs::DecodeJPEG(data, size, LastError());
    }
    LastError() = "not a PNG or JPEG picture";
    return nullptr;
}

// Writes to path plus ".tmp" and renames that over path only when encoding, flushing and closing
// all succeeded. A failed save leaves any earlier file at path as it was and removes the temporary
// file.
bool TPixmap::SavePNG(const std::string& path, int compression) const {
    LastError().clear();
    if (width <= 0 || height <= 0) {
        LastError() = "cannot save an empty pixmap";
        return false;
    }
    const std::string tmpPath = path + ".tmp";
    FILE* file = std::fopen(tmpPath.c_str(), "wb");
    if (file == nullptr) {
        LastError() = "cannot create \"" + tmpPath + "\": " + std::strerror(errno);
        return false;
    }
    // Clamps out-of-range compression levels, so 12 becomes 9 and -3 becomes 0.
    bool ok = pixmapcodecs::EncodePNG(*this, file, std::clamp(compression, 0, 9), LastError());
    if (std::fflush(file) != 0 || std::ferror(file) != 0) {
        // Keeps the encoder's own reason when it already failed; only a write error found here
        // replaces a success.
        if (ok) {
            LastError() = "cannot write \"" + tmpPath + "\": " + std::strerror(errno);
        }
        ok = false;
    }
    if (std::fclose(file) != 0 && ok) {
        LastError() = "cannot write \"" + tmpPath + "\": " + std::strerror(errno);
        ok = false;
    }
    if (ok && std::rename(tmpPath.c_str(), path.c_str()) != 0) {
        LastError() = "cannot replace \"" + path + "\": " + std::strerror(errno);
        ok = false;
    }
    if (!ok) {
        std::remove(tmpPath.c_str());
    }
    return ok;
}
