/*
 * Wraps libpng and libjpeg to check for, decode and write pictures, reporting failures as text.
 * Both libraries report fatal errors through callbacks that longjmp back to a setjmp in the
 * calling function, so each setjmp sits in a function whose frame stays alive for every library
 * call that may jump. Decoders check picture sides against TPixmap::MAX_SIDE before allocating,
 * and decode to 8-bit RGBA. EncodePNG picks grey, RGB or RGBA output from the pixmap format and
 * writes it row by row.
 */
#include "platform/PixmapCodecs.h"

#include <csetjmp>
#include <cstring>
#include <vector>

#include <jerror.h>
#include <jpeglib.h>
#include <png.h>

namespace pixmapcodecs {

namespace {

// Fixed-size error buffers. snprintf truncates longer messages to fit.
constexpr size_t MESSAGE_SIZE = 256;

// Memory libjpeg may use for one picture (the output itself needs up to
// 256 MB at the largest allowed size; progressive files buffer more).
constexpr long JPEG_MAX_MEMORY = 768L * 1024 * 1024;
// Progressive files with absurd numbers of scans cost time without limit.
constexpr int JPEG_MAX_SCANS = 1000;

bool sideAllowed(uint64_t side) {
    // Both 0 and sides over MAX_SIDE fail. Taking uint64_t lets libjpeg's and libpng's unsigned
    // sizes be compared without narrowing.
    return side > 0 && side <= static_cast<uint64_t>(TPixmap::MAX_SIDE);
}

std::string sizeError(uint64_t w, uint64_t h) {
    return "picture size " + std::to_string(w) + " x " + std::to_string(h) + " is not allowed (at most " +
           std::to_string(TPixmap::MAX_SIDE) + " on a side)";
}

// --- PNG ---

struct PngMessage {
    // Zero-filled, so the text is empty when no error message was stored.
    char text[MESSAGE_SIZE] = {};
};

void onPngError(png_structp png, png_const_charp message) {
    // The error pointer is the PngMessage that EncodePNG passed to png_create_write_struct.
    auto* target = static_cast<PngMessage*>(png_get_error_ptr(png));
    if (target != nullptr) {
        std::snprintf(target->text, MESSAGE_SIZE, "%s", message != nullptr ? message : "PNG error");
    }
    // Never returns. libpng jumps back to the setjmp in writePng.
    png_longjmp(png, 1);
}

// Warnings are dropped, and writing goes on.
void onPngWarning(png_structp, png_const_charp) {}

// --- JPEG ---

struct JpegErrorManager {
    // pub must stay the first member: the callbacks reinterpret info->err, which points at pub, as
    // the whole manager.
    jpeg_error_mgr pub;
    std::jmp_buf jump;
    char text[MESSAGE_SIZE];
};

[[noreturn]] void onJpegError(j_common_ptr info) {
    auto* manager = reinterpret_cast<JpegErrorManager*>(info->err);
    (*info->err->format_message)(info, manager->text);
    std::longjmp(manager->jump, 1);
}

// Warnings that mean the data is damaged or cut short turn into errors:
// libjpeg would otherwise return a picture padded with grey.
void onJpegMessage(j_common_ptr info, int level) {
    // libjpeg passes level -1 for warnings. Trace messages (0 and up) are ignored.
    if (level != -1) {
        return;
    }
    switch (info->err->msg_code) {
    case JWRN_JPEG_EOF:
    case JWRN_HIT_MARKER:
    case JWRN_HUFF_BAD_CODE:
    case JWRN_MUST_RESYNC:
    case JWRN_NOT_SEQUENTIAL:
        // onJpegError does not return, so these cases never reach the default branch.
        onJpegError(info);
    default:
        break;
    }
}

void onJpegProgress(j_common_ptr info) {
    if (info->is_decompressor) {
        auto* d = reinterpret_cast<j_decompress_ptr>(info);
        // libjpeg calls the progress monitor during decoding, so an endless run of scans is cut
        // off here.
        if (d->input_scan_number > JPEG_MAX_SCANS) {
            auto* manager = reinterpret_cast<JpegErrorManager*>(info->err);
            std::snprintf(manager->text, MESSAGE_SIZE, "too many scans in a progressive JPEG");
            std::longjmp(manager->jump, 1);
        }
    }
}

// Decodes into `out` (RGBA rows). Kept free of C++ objects with destructors
// between setjmp and the libjpeg calls that may jump back to it.
bool decodeJpegInto(const uint8_t* data, size_t size, std::vector<uint8_t>& out, int& width, int& height,
                    std::string& error) {
    jpeg_decompress_struct cinfo;
    JpegErrorManager manager;
    jpeg_progress_mgr progress;
    // Zeroed before setjmp, so the error path works on defined structs whatever point the jump
    // comes from.
    std::memset(&cinfo, 0, sizeof cinfo);
    std::memset(&manager, 0, sizeof manager);
    std::memset(&progress, 0, sizeof progress);
    cinfo.err = jpeg_std_error(&manager.pub);
    manager.pub.error_exit = onJpegError;
    manager.pub.emit_message = onJpegMessage;
    progress.progress_monitor = onJpegProgress;
    // setjmp gives 0 on the first pass. It gives nonzero after a jump from a callback or the size
    // check below, and then the decoder is torn down and the stored message is returned.
    if (setjmp(manager.jump) != 0) {
        jpeg_destroy_decompress(&cinfo);
        error = manager.text;
        return false;
    }
    jpeg_create_decompress(&cinfo);
    cinfo.progress = &progress;
    cinfo.mem->max_memory_to_use = JPEG_MAX_MEMORY;
    jpeg_mem_src(&cinfo, data, static_cast<unsigned long>(size));
    // TRUE makes a stream without an image an error instead of a normal return.
    jpeg_read_header(&cinfo, TRUE);
    // Checked after the header and before any output buffer is allocated, so an oversized picture
    // costs no memory.
    if (!sideAllowed(cinfo.image_width) || !sideAllowed(cinfo.image_height)) {
        std::snprintf(manager.text, MESSAGE_SIZE, "%s",
                      sizeError(cinfo.image_width, cinfo.image_height).c_str());
        std::longjmp(manager.jump, 1);
    }
    const bool cmyk = cinfo.jpeg_color_space == JCS_CMYK || cinfo.jpeg_color_space == JCS_YCCK;
    // Both output spaces give four bytes per pixel, so one width * 4 stride serves both.
    // JCS_EXT_RGBA fills alpha with 255.
    cinfo.out_color_space = cmyk ? JCS_CMYK : JCS_EXT_RGBA;
    jpeg_start_decompress(&cinfo);
    width = static_cast<int>(cinfo.output_width);
    height = static_cast<int>(cinfo.output_height);
    out.assign(static_cast<size_t>(width) * height * 4, 0);
    while (cinfo.output_scanline < cinfo.output_height) {
        // Each scanline is written straight into its row of the output buffer.
        JSAMPROW row = out.data() + static_cast<size_t>(cinfo.output_scanline) * width * 4;
        jpeg_read_scanlines(&cinfo, &row, 1);
    }
    jpeg_finish_decompress(&cinfo);
    // Adobe CMYK files store inverted inks: the colour is ink * key.
    if (cmyk) {
        for (size_t i = 0; i < out.size(); i += 4) {
            const unsigned c = out[i], m = out[i + 1], y = out[i + 2], k = out[i + 3];
            // For example, c = 200 with k = 128 gives 200 * 128 / 255 = 100.
            out[i] = static_cast<uint8_t>(c * k / 255);
            out[i + 1] = static_cast<uint8_t>(m * k / 255);
            out[i + 2] = static_cast<uint8_t>(y * k / 255);
            // Alpha replaces the key byte and is always opaque.
            out[i + 3] = 255;
        }
    }
    jpeg_destroy_decompress(&cinfo);
    return true;
}

// Everything the PNG writer needs, prepared before it starts.
struct PngWriteJob {
    // Filled by EncodePNG. row points to a buffer of Width() * channels bytes that EncodePNG owns.
    const TPixmap* pixmap = nullptr;
    FILE* file = nullptr;
    int level = 5;
    bool grey = false;
    bool opaque = false;
    int colorType = PNG_COLOR_TYPE_RGBA;
    uint8_t* row = nullptr;
};

// Runs libpng's writer; an error jumps back here and gives false.
bool writePng(png_structp png, png_infop info, const PngWriteJob& job) {
    // This setjmp frame is alive during every png_* call below, so onPngError can safely jump
    // here.
    if (setjmp(png_jmpbuf(png)) != 0) {
        return false;
    }
    const TPixmap& pixmap = *job.pixmap;
    png_init_io(png, job.file);
    png_set_compression_level(png, job.level);
    png_set_IHDR(png, info, static_cast<png_uint_32>(pixmap.Width()),
                 static_cast<png_uint_32>(pixmap.Height()), 8, job.colorType, PNG_INTERLACE_NONE,
                 PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    png_write_info(png, info);
    for (int y = 0; y < pixmap.Height(); ++y) {
        uint8_t* out = job.row;
        for (int x = 0; x < pixmap.Width(); ++x) {
            const uint32_t argb = pixmap.ReadPixel(x, y);
            if (job.grey) {
                *out++ = static_cast<uint8_t>(argb);
                continue;
            }
            *out++ = static_cast<uint8_t>(argb >> 16);
            *out++ = static_cast<uint8_t>(argb >> 8);
            *out++ = static_cast<uint8_t>(argb);
            if (!job.opaque) {
                *out++ = static_cast<uint8_t>(argb >> 24);
            }
        }
        // One buffer is reused for every row. png_write_row copies it before the next row
        // overwrites it.
        png_write_row(png, job.row);
    }
    png_write_end(png, nullptr);
    return true;
}

} // namespace

bool IsPNG(const uint8_t* data, size_t size) {
    // Compares the 8-byte PNG signature, so shorter data never matches.
    return size >= 8 && png_sig_cmp(data, 0, 8) == 0;
}

bool IsJPEG(const uint8_t* data, size_t size) {
    // The start-of-image marker FF D8 followed by the FF of the next marker.
    return size >= 3 && data[0] == 0xFF && data[1] == 0xD8 && data[2] == 0xFF;
}

std::shared_ptr<TPixmap> DecodePNG(const uint8_t* data, size_t size, std::string& error) {
    png_image image;
    std::memset(&image, 0, sizeof image);
    // The simplified libpng API needs version set on a zeroed png_image.
    image.version = PNG_IMAGE_VERSION;
    if (png_image_begin_read_from_memory(&image, data, size) == 0) {
        error = std::string("corrupt PNG: ") + image.message;
        png_image_free(&image);
        return nullptr;
    }
    // Checked on the header alone, before the pixmap is allocated.
    if (!sideAllowed(image.width) || !sideAllowed(image.height)) {
        error = sizeError(image.width, image.height);
        png_image_free(&image);
        return nullptr;
    }
    image.format = PNG_FORMAT_RGBA;
    auto pixmap =
        std::make_shared<TPixmap>(static_cast<int>(image.width), static_cast<int>(image.height), PF_RGBA8888);
    // The pixmap's pitch is the row stride, so padded rows are filled correctly.
    if (png_image_finish_read(&image, nullptr, pixmap->Pixels(), pixmap->Pitch(), nullptr) == 0) {
        error = std::string("corrupt PNG: ") + image.message;
        png_image_free(&image);
        return nullptr;
    }
    png_image_free(&image);
    return pixmap;
}

std::shared_ptr<TPixmap> DecodeJPEG(const uint8_t* data, size_t size, std::string& error) {
    std::vector<uint8_t> rgba;
    int width = 0, height = 0;
    std::string reason;
    if (!decodeJpegInto(data, size, rgba, width, height, reason)) {
        error = "corrupt JPEG: " + reason;
        return nullptr;
    }
    auto pixmap = std::make_shared<TPixmap>(width, height, PF_RGBA8888);
    // One block copy, which treats the pixmap's rows as packed width * 4 bytes.
    std::memcpy(pixmap->Pixels(), rgba.data(), rgba.size());
    return pixmap;
}

bool EncodePNG(const TPixmap& pixmap, FILE* file, int level, std::string& error) {
    PngWriteJob job;
    job.pixmap = &pixmap;
    job.file = file;
    job.level = level;
    const int format = pixmap.Format();
    job.grey = format == PF_I8;
    // Only PF_I8, PF_RGB888 and PF_BGR888 drop alpha. Every other format is written as RGBA.
    job.opaque = job.grey || format == PF_RGB888 || format == PF_BGR888;
    job.colorType = job.grey ? PNG_COLOR_TYPE_GRAY : (job.opaque ? PNG_COLOR_TYPE_RGB : PNG_COLOR_TYPE_RGBA);
    const int channels = job.grey ? 1 : (job.opaque ? 3 : 4);
    // For example, a 100-pixel-wide RGBA pixmap gets a 400-byte row.
    std::vector<uint8_t> row(static_cast<size_t>(pixmap.Width()) * channels);
    job.row = row.data();

    PngMessage message;
    // &message becomes the error pointer that onPngError writes into.
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, &message, onPngError, onPngWarning);
    if (png == nullptr) {
        error = "cannot start the PNG writer";
        return false;
    }
    png_infop info = png_create_info_struct(png);
    if (info == nullptr) {
        png_destroy_write_struct(&png, nullptr);
        error = "cannot start the PNG writer";
        return false;
    }
    const bool ok = writePng(png, info, job);
    // Runs on success and on failure, so the writer is always released.
    png_destroy_write_struct(&png, &info);
    if (!ok) {
        // message.text holds what onPngError stored before the jump.
        error = std::string("PNG error: ") + message.text;
    }
    return ok;
}

} // namespace pixmapcodecs
