/*
 * Tests reading and writing picture files through TPixmap. SavePNG writes a PNG by way of a
 * temporary file next to the target. Load and LoadFromMemory read PNG or JPEG into an RGBA8888
 * pixmap, and every failure gives null with a reason in LastError. Inputs are built here with
 * libjpeg and zlib, including hand-made PNG chunks whose declared size the data does not back,
 * truncated or damaged files, and sides one over TPixmap::MAX_SIDE. The PixmapFiles fixture gives
 * each test its own temporary directory and removes it afterwards.
 */
#include "platform/TPixmap.h"

#include <gtest/gtest.h>

#include <csetjmp>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include <jpeglib.h>
#include <zlib.h>

namespace fs = std::filesystem;

namespace {

// Reads the whole file as bytes; a file that cannot be opened gives an empty vector.
std::vector<uint8_t> readFile(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::vector<uint8_t>(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

void writeFile(const fs::path& path, const std::vector<uint8_t>& data) {
    std::ofstream out(path, std::ios::binary);
    out.write(reinterpret_cast<const char*>(data.data()), static_cast<std::streamsize>(data.size()));
}

// Encodes an RGB picture as JPEG with libjpeg (quality 95).
std::vector<uint8_t> encodeJpeg(int width, int height, const std::vector<uint8_t>& rgb) {
    jpeg_compress_struct cinfo;
    jpeg_error_mgr jerr;
    cinfo.err = jpeg_std_error(&jerr);
    jpeg_create_compress(&cinfo);
    unsigned char* buffer = nullptr;
    unsigned long size = 0;
    jpeg_mem_dest(&cinfo, &buffer, &size);
    cinfo.image_width = static_cast<JDIMENSION>(width);
    cinfo.image_height = static_cast<JDIMENSION>(height);
    cinfo.input_components = 3;
    cinfo.in_color_space = JCS_RGB;
    jpeg_set_defaults(&cinfo);
    // TRUE limits the quantisation tables to baseline JPEG values.
    jpeg_set_quality(&cinfo, 95, TRUE);
    jpeg_start_compress(&cinfo, TRUE);
    while (cinfo.next_scanline < cinfo.image_height) {
        JSAMPROW row =
            const_cast<uint8_t*>(rgb.data()) + static_cast<size_t>(cinfo.next_scanline) * width * 3;
        jpeg_write_scanlines(&cinfo, &row, 1);
    }
    jpeg_finish_compress(&cinfo);
    std::vector<uint8_t> result(buffer, buffer + size);
    jpeg_destroy_compress(&cinfo);
    // jpeg_mem_dest leaves the buffer for the caller to free, after the compressor is destroyed.
    std::free(buffer);
    return result;
}

// A JPEG of two flat halves: red on the left, blue on the right.
std::vector<uint8_t> twoColourJpeg(int width, int height) {
    std::vector<uint8_t> rgb(static_cast<size_t>(width) * height * 3);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            uint8_t* p = rgb.data() + (static_cast<size_t>(y) * width + x) * 3;
            // With width 32, columns 0 to 15 are the left half and 16 onward the right.
            const bool left = x < width / 2;
            p[0] = left ? 220 : 10;
            p[1] = 20;
            p[2] = left ? 10 : 230;
        }
    }
    return encodeJpeg(width, height, rgb);
}

// Writes the most significant byte first, as PNG lengths and CRCs are stored.
void appendBigEndian(std::vector<uint8_t>& out, uint32_t v) {
    for (int shift = 24; shift >= 0; shift -= 8) {
        out.push_back(static_cast<uint8_t>(v >> shift));
    }
}

// A PNG chunk is a 4-byte length, a 4-byte type, the body, then a CRC-32 computed over type and
// body but not over the length.
void appendChunk(std::vector<uint8_t>& out, const char* type, const std::vector<uint8_t>& body) {
    appendBigEndian(out, static_cast<uint32_t>(body.size()));
    std::vector<uint8_t> crcInput(type, type + 4);
    crcInput.insert(crcInput.end(), body.begin(), body.end());
    out.insert(out.end(), crcInput.begin(), crcInput.end());
    appendBigEndian(out,
                    static_cast<uint32_t>(crc32(0, crcInput.data(), static_cast<uInt>(crcInput.size()))));
}

// A well-formed PNG header declaring the given size, with a tiny image body.
std::vector<uint8_t> pngDeclaring(uint32_t width, uint32_t height) {
    std::vector<uint8_t> out = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    std::vector<uint8_t> ihdr;
    appendBigEndian(ihdr, width);
    appendBigEndian(ihdr, height);
    // After width and height come bit depth 8, colour type 6 (RGBA), and compression, filter and
    // interlace methods all 0.
    ihdr.insert(ihdr.end(), {8, 6, 0, 0, 0});
    appendChunk(out, "IHDR", ihdr);
    // A few compressed zero bytes: far less than the declared size needs.
    std::vector<uint8_t> raw(64, 0);
    // compressBound gives the worst-case size; compress then sets packedSize to the real length,
    // which resize trims the buffer to.
    uLongf packedSize = compressBound(static_cast<uLong>(raw.size()));
    std::vector<uint8_t> packed(packedSize);
    compress(packed.data(), &packedSize, raw.data(), static_cast<uLong>(raw.size()));
    packed.resize(packedSize);
    appendChunk(out, "IDAT", packed);
    appendChunk(out, "IEND", {});
    return out;
}

class PixmapFiles : public ::testing::Test {
protected:
    void SetUp() override {
        // mkdtemp replaces the XXXXXX in place with a unique suffix, so the pattern must be passed
        // as writable data.
        std::string pattern = (fs::temp_directory_path() / "orbivane-pixmap-XXXXXX").string();
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        dir = pattern;
    }
    void TearDown() override {
        std::error_code ignored;
        // The error_code overload keeps a failed removal from throwing during teardown.
        fs::remove_all(dir, ignored);
    }
    fs::path dir;
};

std::shared_ptr<TPixmap> pattern(int w, int h, int format) {
    auto pixmap = TPixmap::Create(w, h, format);
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            // Each channel is a different multiple of v masked to a byte, and blue is the row.
            // Pixel (1, 0) has v = 37, giving alpha 259 & 0xFF = 0x03, red 0x25, green 0x6F and
            // blue 0.
            const auto v = static_cast<uint32_t>(x * 37 + y * 11);
            pixmap->WritePixel(
                x, y, ((v * 7 & 0xFF) << 24) | ((v & 0xFF) << 16) | ((v * 3 & 0xFF) << 8) | (y & 0xFF));
        }
    }
    return pixmap;
}

TEST_F(PixmapFiles, PngRoundTripKeepsEveryPixel) {
    // Each result is compared with the original's own ReadPixel, so only what a format keeps must
    // survive, such as colour without alpha in RGB888; the loaded pixmap is always RGBA8888.
    for (int format : {PF_RGBA8888, PF_BGRA8888, PF_RGB888, PF_I8}) {
        auto original = pattern(17, 9, format);
        const fs::path path = dir / ("round" + std::to_string(format) + ".png");
        ASSERT_TRUE(original->SavePNG(path.string(), 6)) << TPixmap::LastError();
        // The temporary file used while saving is gone once the save succeeds.
        EXPECT_FALSE(fs::exists(path.string() + ".tmp"));
        auto loaded = TPixmap::Load(path.string());
        ASSERT_TRUE(loaded) << TPixmap::LastError();
        EXPECT_EQ(loaded->Format(), PF_RGBA8888);
        ASSERT_EQ(loaded->Width(), 17);
        ASSERT_EQ(loaded->Height(), 9);
        for (int y = 0; y < 9; ++y) {
            for (int x = 0; x < 17; ++x) {
                ASSERT_EQ(loaded->ReadPixel(x, y), original->ReadPixel(x, y)) << "format " << format;
            }
        }
    }
}

TEST_F(PixmapFiles, CompressionLevelChangesTheFileButNotThePixels) {
    auto original = pattern(64, 64, PF_RGBA8888);
    const fs::path stored = dir / "stored.png", packed = dir / "packed.png";
    ASSERT_TRUE(original->SavePNG(stored.string(), 0));
    ASSERT_TRUE(original->SavePNG(packed.string(), 9));
    // The pixels alone are 64 * 64 * 4 = 16384 bytes, so a stored file with headers added is
    // larger than that.
    EXPECT_GT(fs::file_size(stored), 64u * 64u * 4u); // level 0 stores the rows uncompressed
    EXPECT_LT(fs::file_size(packed), fs::file_size(stored));
    EXPECT_EQ(TPixmap::Load(stored.string())->ReadPixel(63, 63), original->ReadPixel(63, 63));
    EXPECT_EQ(TPixmap::Load(packed.string())->ReadPixel(63, 63), original->ReadPixel(63, 63));
    // Out-of-range levels are clamped, not refused.
    EXPECT_TRUE(original->SavePNG((dir / "clamped.png").string(), 42));
}

TEST_F(PixmapFiles, SavingTwiceGivesTheSameBytes) {
    // No time stamp: the same pixels always make the same file.
    auto original = pattern(8, 8, PF_RGBA8888);
    const fs::path a = dir / "a.png", b = dir / "b.png";
    ASSERT_TRUE(original->SavePNG(a.string()));
    ASSERT_TRUE(original->SavePNG(b.string()));
    const auto bytes = readFile(a);
    EXPECT_EQ(bytes, readFile(b));
    const std::string text(bytes.begin(), bytes.end());
    // The chunk type tIME never appears in the bytes.
    EXPECT_EQ(text.find("tIME"), std::string::npos);
}

TEST_F(PixmapFiles, FailedSaveLeavesTheOldFileIntact) {
    const fs::path path = dir / "keep.png";
    auto first = pattern(4, 4, PF_RGBA8888);
    ASSERT_TRUE(first->SavePNG(path.string()));
    const auto before = readFile(path);
    // The temporary file cannot be created when a directory has its name.
    fs::create_directory(path.string() + ".tmp");
    auto second = pattern(5, 5, PF_RGB888);
    EXPECT_FALSE(second->SavePNG(path.string()));
    EXPECT_FALSE(TPixmap::LastError().empty());
    EXPECT_EQ(readFile(path), before);
}

TEST_F(PixmapFiles, SaveReportsFailures) {
    auto pixmap = pattern(2, 2, PF_RGBA8888);
    EXPECT_FALSE(pixmap->SavePNG((dir / "missing-dir" / "x.png").string()));
    EXPECT_FALSE(TPixmap::LastError().empty());
    auto empty = TPixmap::Create(0, 3);
    // A zero-width pixmap cannot be saved, and no file is left behind.
    EXPECT_FALSE(empty->SavePNG((dir / "empty.png").string()));
    EXPECT_FALSE(fs::exists(dir / "empty.png"));
}

TEST_F(PixmapFiles, JpegLoadsWithItsColours) {
    const fs::path path = dir / "halves.jpg";
    writeFile(path, twoColourJpeg(32, 16));
    auto pixmap = TPixmap::Load(path.string());
    ASSERT_TRUE(pixmap) << TPixmap::LastError();
    EXPECT_EQ(pixmap->Format(), PF_RGBA8888);
    ASSERT_EQ(pixmap->Width(), 32);
    ASSERT_EQ(pixmap->Height(), 16);
    // Lossy: allow a small error away from the edge between the halves.
    const auto near = [](uint32_t argb, int r, int g, int b) {
        return std::abs(static_cast<int>(argb >> 16 & 0xFF) - r) <= 8 &&
               std::abs(static_cast<int>(argb >> 8 & 0xFF) - g) <= 8 &&
               std::abs(static_cast<int>(argb & 0xFF) - b) <= 8;
    };
    // These sample points lie several pixels from the edge at column 16, where JPEG mixes the two
    // colours.
    for (auto [x, y] : {std::pair{2, 2}, {5, 13}}) {
        const uint32_t p = pixmap->ReadPixel(x, y);
        // JPEG carries no alpha, so each pixel loads opaque.
        EXPECT_EQ(p >> 24, 0xFFu);
        EXPECT_TRUE(near(p, 220, 20, 10)) << std::hex << p;
    }
    for (auto [x, y] : {std::pair{29, 2}, {27, 13}}) {
        EXPECT_TRUE(near(pixmap->ReadPixel(x, y), 10, 20, 230)) << std::hex << pixmap->ReadPixel(x, y);
    }
}

// name becomes the test-name suffix. make builds the bad bytes and is given a valid PNG for the
// cases that damage a real file.
struct BadFile {
    const char* name;
    std::vector<uint8_t> (*make)(const fs::path& goodPng);
};

class PixmapBadFiles : public PixmapFiles, public ::testing::WithParamInterface<BadFile> {};

// The same bytes must fail both from a file and from memory.
TEST_P(PixmapBadFiles, GiveNullAndAReason) {
    const fs::path good = dir / "good.png";
    ASSERT_TRUE(pattern(40, 30, PF_RGBA8888)->SavePNG(good.string()));
    const fs::path bad = dir / "bad.bin";
    writeFile(bad, GetParam().make(good));
    // LastError returns a modifiable string; clearing it first stops a message left by the good
    // save from passing the check.
    TPixmap::LastError().clear();
    EXPECT_FALSE(TPixmap::Load(bad.string()));
    EXPECT_FALSE(TPixmap::LastError().empty());
    const auto data = readFile(bad);
    EXPECT_FALSE(TPixmap::LoadFromMemory(data.data(), data.size()));
}

INSTANTIATE_TEST_SUITE_P(
    Cases, PixmapBadFiles,
    ::testing::Values(BadFile{"TruncatedPng",
                              [](const fs::path& good) {
                                  auto bytes = readFile(good);
                                  bytes.resize(bytes.size() / 2);
                                  return bytes;
                              }},
                      BadFile{"CorruptPngData",
                              [](const fs::path& good) {
                                  auto bytes = readFile(good);
                                  // Bits change in every seventh byte from offset 60 up to 20
                                  // bytes before the end. The signature, the header chunk and the
                                  // end chunk stay intact, so the failure comes from the image
                                  // data.
                                  for (size_t i = 60; i < bytes.size() - 20; i += 7) {
                                      bytes[i] ^= 0x5A;
                                  }
                                  return bytes;
                              }},
                      BadFile{"PngSignatureOnly",
                              [](const fs::path&) {
                                  // The eight-byte PNG signature with nothing after it.
                                  return std::vector<uint8_t>{0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
                              }},
                      BadFile{"OversizedPng",
                              [](const fs::path&) { return pngDeclaring(TPixmap::MAX_SIDE + 1, 1); }},
                      BadFile{"HugePng", [](const fs::path&) { return pngDeclaring(100000, 100000); }},
                      BadFile{"TruncatedJpeg",
                              [](const fs::path&) {
                                  auto bytes = twoColourJpeg(64, 64);
                                  // Only the first two thirds of a valid JPEG are kept.
                                  bytes.resize(bytes.size() * 2 / 3);
                                  return bytes;
                              }},
                      BadFile{"CorruptJpegHeader",
                              [](const fs::path&) {
                                  auto bytes = twoColourJpeg(16, 16);
                                  // Bytes 4 to 59 become 0xFF while the first four are kept.
                                  for (size_t i = 4; i < 60 && i < bytes.size(); ++i) {
                                      bytes[i] = 0xFF;
                                  }
                                  return bytes;
                              }},
                      BadFile{"OversizedJpeg",
                              [](const fs::path&) {
                                  // A valid JPEG one pixel wider than MAX_SIDE.
                                  return encodeJpeg(TPixmap::MAX_SIDE + 1, 1,
                                                    std::vector<uint8_t>(
                                                        static_cast<size_t>(TPixmap::MAX_SIDE + 1) * 3, 128));
                              }},
                      BadFile{"NotAPicture",
                              [](const fs::path&) {
                                  return std::vector<uint8_t>{'h', 'e', 'l', 'l', 'o'};
                              }},
                      BadFile{"Empty", [](const fs::path&) { return std::vector<uint8_t>{}; }}),
    [](const ::testing::TestParamInfo<BadFile>& info) { return std::string(info.param.name); });

TEST_F(PixmapFiles, MissingFileGivesNullAndNamesIt) {
    const std::string path = (dir / "nothing-here.png").string();
    EXPECT_FALSE(TPixmap::Load(path));
    // The reason names the missing file.
    EXPECT_NE(TPixmap::LastError().find("nothing-here.png"), std::string::npos);
    // Null data with a non-zero size gives null.
    EXPECT_FALSE(TPixmap::LoadFromMemory(nullptr, 10));
}

TEST_F(PixmapFiles, LargestAllowedSideStillLoads) {
    // A strip exactly MAX_SIDE wide is allowed.
    auto wide = TPixmap::Create(TPixmap::MAX_SIDE, 1);
    // The last column is the one that must survive the round trip.
    wide->WritePixel(TPixmap::MAX_SIDE - 1, 0, 0xFF123456u);
    const fs::path path = dir / "wide.png";
    ASSERT_TRUE(wide->SavePNG(path.string(), 1));
    auto loaded = TPixmap::Load(path.string());
    ASSERT_TRUE(loaded) << TPixmap::LastError();
    EXPECT_EQ(loaded->ReadPixel(TPixmap::MAX_SIDE - 1, 0), 0xFF123456u);
}

} // namespace
