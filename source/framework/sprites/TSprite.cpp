/*
 * TSprite describes one rectangle of a sprite pack's shared picture, optionally split into equal
 * frames and optionally read as a nine-patch. Init sets that rectangle and the frame size, and
 * InitFromImage and InitFromConfig first build or reuse a pack, then call Init and register the
 * sprite with the pack. Edits write into frame 0 of the pack's picture and drop the cached _pix
 * and _opaquePix copies. Reads cut windows from that frame. Drawing asks the pack for its current
 * picture through drawImage and hands rectangles to the platform, changing viewport, scale or
 * rotation only for the length of one call.
 */
#include "framework/sprites/TSprite.h"

#include "framework/base/TNumber.h"
#include "framework/data/TData.h"
#include "framework/geometry/TColor.h"
#include "framework/image/ImageFile.h"
#include "framework/image/ImageHelper.h"
#include "framework/log/TLogger.h"
#include "framework/sprites/TSpritePack.h"
#include "platform/TPlatform.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

// Only these members are registered under these names; the parent pack, the cached pixmaps and the
// nine-patch rectangles are not among them.
ORBIVANE_DEFINE_CLASS(TSprite, [](TClassBuilder<TSprite>& c) {
    c.Field("offset", &TSprite::offset);
    c.Field("padding", &TSprite::padding);
    c.Field("area", &TSprite::area);
    c.Field("id", &TSprite::id);
    c.Field("name", &TSprite::name);
    c.Field("frameW", &TSprite::frameW);
    c.Field("frameH", &TSprite::frameH);
    c.Field("frames", &TSprite::frames);
    c.Field("rotated", &TSprite::rotated);
    c.Field("tileMode", &TSprite::tileMode);
    c.Field("ninePatchEnabled", &TSprite::ninePatchEnabled);
    c.Field("ninePatch_borderDimensionScale", &TSprite::ninePatch_borderDimensionScale);
})

namespace {

// Source tags passed to TLogger so messages show which initialiser failed.
constexpr const char* LOG_FROM_IMAGE = "TSprite.InitFromImage()";
constexpr const char* LOG_FROM_CONFIG = "TSprite.InitFromConfig()";

// Every float-to-int conversion in this file goes through this helper, so positions and sizes are
// all converted the same way.
int32_t truncToInt(double value) {
    return TNumber::TruncInt(value);
}

// The viewport narrowed to a clip rectangle for the lifetime of the object.
class ClipScope {
public:
    // Narrows the viewport to its intersection with the clip rectangle. Sums are done in 64 bits
    // so x + w cannot overflow. Example: viewport 0,0,800,600 and clip 700,500,200,200 give x0
    // 700, y0 500, x1 min(800,900) 800, y1 600, so the viewport becomes 700,500,100,100. Disjoint
    // rectangles give a width or height of 0 rather than a negative size.
    explicit ClipScope(const TRectangle* clip) : active(clip != nullptr) {
        if (!active) {
            return;
        }
        TPlatform& platform = Platform();
        platform.GetViewport(x, y, w, h);
        const int64_t x0 = std::max<int64_t>(x, truncToInt(clip->GetX()));
        const int64_t y0 = std::max<int64_t>(y, truncToInt(clip->GetY()));
        const int64_t x1 =
            std::min<int64_t>(int64_t{x} + w, int64_t{truncToInt(clip->GetX())} + truncToInt(clip->GetW()));
        const int64_t y1 =
            std::min<int64_t>(int64_t{y} + h, int64_t{truncToInt(clip->GetY())} + truncToInt(clip->GetH()));
        platform.SetViewport(TNumber::ClampInt(x0), TNumber::ClampInt(y0),
                             TNumber::ClampInt(std::max<int64_t>(0, x1 - x0)),
                             TNumber::ClampInt(std::max<int64_t>(0, y1 - y0)));
    }
    // Puts back the viewport saved in the constructor, so nested scopes unwind in reverse order.
    ~ClipScope() {
        if (active) {
            Platform().SetViewport(x, y, w, h);
        }
    }
    // Copying is disabled so the saved viewport is restored exactly once.
    ClipScope(const ClipScope&) = delete;
    ClipScope& operator=(const ClipScope&) = delete;

private:
    // False when no clip rectangle was given; then neither constructor nor destructor touches the
    // platform.
    bool active;
    int x = 0, y = 0, w = 0, h = 0;
};

// Sets pixels to 0 (all channels, so fully transparent) inside the rectangle after clamping it to
// the pixmap. A negative width or height counts as 0. Example: x -5, w 10 on a pixmap 8 wide
// clears columns 0 to 4.
void clearRect(TPixmap& pixels, int32_t x, int32_t y, int32_t w, int32_t h) {
    const int32_t x0 = std::max(x, 0), y0 = std::max(y, 0);
    const int64_t x1 = std::min<int64_t>(int64_t{x} + std::max(w, 0), pixels.Width());
    const int64_t y1 = std::min<int64_t>(int64_t{y} + std::max(h, 0), pixels.Height());
    for (int64_t py = y0; py < y1; ++py) {
        for (int64_t px = x0; px < x1; ++px) {
            pixels.WritePixel(static_cast<int>(px), static_cast<int>(py), 0);
        }
    }
}

// A null alignment means the top-left corner, 0 on both axes.
float alignX(const TVec2D* alignment) {
    return alignment != nullptr ? alignment->x : 0.0f;
}

float alignY(const TVec2D* alignment) {
    return alignment != nullptr ? alignment->y : 0.0f;
}

} // namespace

// --- creating ---

TSprite& TSprite::Init(std::shared_ptr<TSpritePack> newParent, const std::string& newName,
                       const TRectangle* newArea, const TRectangle* newOffset, int32_t newFrames,
                       const TVec2D* frameSize, int32_t newId) {
    // A null area or offset keeps the sprite's current rectangle rather than clearing it.
    name = newName;
    id = newId;
    parent = std::move(newParent);
    if (newArea != nullptr) {
        area = newArea->Copy();
    }
    if (newOffset != nullptr) {
        offset = newOffset->Copy();
    }
    // The frame size defaults to the whole area. With a frame count, the width is the area width
    // divided by the count and rounded up. Example: area width 100 and 3 frames give ceil(33.33) =
    // 34. A frame size with both components nonzero overrides both values.
    frameW = truncToInt(area->GetW());
    frameH = truncToInt(area->GetH());
    frames = newFrames;
    if (frames > 0) {
        frameW = truncToInt(std::ceil(area->GetW() / static_cast<float>(frames)));
    }
    if (frameSize != nullptr && frameSize->x != 0 && frameSize->y != 0) {
        frameW = truncToInt(frameSize->x);
        frameH = truncToInt(frameSize->y);
    }
    // The cached pixmaps belong to the old area, so they are dropped.
    _pix.reset();
    _opaquePix.reset();
    return *this;
}

// Wraps a single picture in a new pack named after the sprite plus "_pack", with the area covering
// the whole picture.
bool TSprite::InitFromImage(std::shared_ptr<TImage> image, const std::string& newName, int32_t newFrames) {
    if (!image) {
        TLogger::Log(LOG_FROM_IMAGE, "Image is null. Cannot create \"" + newName + "\".", LOG_ERROR);
        return false;
    }
    const TRectangle whole(0, 0, static_cast<float>(image->Width()), static_cast<float>(image->Height()));
    auto pack = TSpritePack::Create(std::move(image), newName + "_pack");
    Init(pack, newName, &whole, nullptr, newFrames, nullptr, 0);
    // Registration comes after Init, so the pack receives a fully set-up sprite. shared_from_this
    // requires this sprite to be owned by a std::shared_ptr already.
    pack->AddSprite(std::static_pointer_cast<TSprite>(shared_from_this()));
    return true;
}

// A config either names an existing pack under "parent" or gives a "url" to load. Area, margins,
// padding, colour, nine-patch and tile mode then come from plain keys, most defaulting to 0.
bool TSprite::InitFromConfig(const TData& config) {
    const int32_t flags = config.GetInt("flags", 0);
    const std::string url = config.GetString("url");
    const std::string spriteName = config.GetString("name", "unknownSprite");
    const int32_t frameCount = config.GetInt("frames", 0);
    int32_t configFrameW = config.GetInt("frameW", 0);
    int32_t configFrameH = config.GetInt("frameH", 0);
    // A given parent pack is reused as is; only when there is none is the picture loaded and a new
    // pack created.
    auto pack = ObjectAs<TSpritePack>(config.Get("parent"));
    if (!pack) {
        std::string why;
        auto image = ImageFile::LoadImage(url, flags, why);
        if (!image) {
            TLogger::Log(LOG_FROM_CONFIG,
                         "Image is null. Cannot create \"" + spriteName + "\" out of \"" + url + "\".",
                         LOG_ERROR);
            TLogger::Log(LOG_FROM_CONFIG, why, LOG_LOADING);
            return false;
        }
        // The frame size is derived only for a freshly loaded picture and only when frameW is
        // absent. Example: a 128-wide picture with 4 frames gives frameW 32 and frameH equal to
        // the picture height. A frameW without frameH leaves frameH 0, and Init then ignores the
        // pair.
        if (configFrameW == 0) {
            configFrameW = frameCount > 0 ? image->Width() / frameCount : image->Width();
            configFrameH = image->Height();
        }
        pack = TSpritePack::Create(image, spriteName + "_pack");
    }
    // A reused pack may have no picture; without one the area cannot be checked or cut.
    const auto packImage = pack->image;
    if (!packImage) {
        TLogger::Log(LOG_FROM_CONFIG, "Sprite \"" + spriteName + "\" has a pack without picture.", LOG_ERROR);
        return false;
    }

    // Margins are built only when some side is nonzero; otherwise Init receives null and keeps the
    // existing offset.
    const int32_t left = config.GetInt("offsetLeft"), right = config.GetInt("offsetRight");
    const int32_t top = config.GetInt("offsetTop"), bottom = config.GetInt("offsetBottom");
    std::shared_ptr<TRectangle> margins;
    if (left != 0 || right != 0 || top != 0 || bottom != 0) {
        margins = std::make_shared<TRectangle>();
        margins->setTLBR(static_cast<float>(top), static_cast<float>(left), static_cast<float>(bottom),
                         static_cast<float>(right));
    }
    // The area defaults to the whole pack picture. The bounds check below sums in 64 bits.
    // Example: in a 64 x 64 picture, x 48 with w 32 reaches 80 and the sprite is rejected.
    const int32_t ax = config.GetInt("x"), ay = config.GetInt("y");
    const int32_t aw = config.GetInt("w", packImage->Width()), ah = config.GetInt("h", packImage->Height());
    // An area that does not lie inside the picture would read and write
    // pixels that are not there.
    if (aw <= 0 || ah <= 0 || ax < 0 || ay < 0 || int64_t{ax} + aw > packImage->Width() ||
        int64_t{ay} + ah > packImage->Height()) {
        const std::string source = config.GetString("_xmlSource");
        TLogger::Log(LOG_FROM_CONFIG,
                     "Sprite \"" + spriteName + "\"" + (source.empty() ? "" : " of \"" + source + "\"") +
                         ": area " + std::to_string(ax) + ", " + std::to_string(ay) + ", " +
                         std::to_string(aw) + " x " + std::to_string(ah) + " lies outside its picture of " +
                         std::to_string(packImage->Width()) + " x " + std::to_string(packImage->Height()) +
                         ". Skipped.",
                     LOG_ERROR);
        return false;
    }
    const TRectangle spriteArea(static_cast<float>(ax), static_cast<float>(ay), static_cast<float>(aw),
                                static_cast<float>(ah));
    const TVec2D frameSize(static_cast<float>(configFrameW), static_cast<float>(configFrameH));
    // A frame size with a zero component is ignored by Init, which then keeps the size it derived
    // from area and frame count.
    Init(pack, spriteName, &spriteArea, margins.get(), frameCount, &frameSize, config.GetInt("id"));
    rotated = config.GetInt("rotated");
    padding->setTLBR(config.GetFloat("paddingTop"), config.GetFloat("paddingLeft"),
                     config.GetFloat("paddingBottom"), config.GetFloat("paddingRight"));
    // A tint is applied only when all of r, g and b are present (-1 marks absent), each capped at
    // 255. Colorize multiplies pixels in the shared pack picture, so other sprites reading the
    // same pixels see the change.
    const int32_t r = config.GetInt("r", -1), g = config.GetInt("g", -1), b = config.GetInt("b", -1);
    if (r >= 0 && g >= 0 && b >= 0) {
        const TColor color(std::min(r, 255), std::min(g, 255), std::min(b, 255), 1.0f);
        Colorize(&color);
    }
    // The nine-patch markers are read after Init, because they are found in the sprite's area.
    if (config.GetBool("ninePatch", 0)) {
        EnableNinePatch();
    }
    tileMode = config.GetInt("tileMode");
    // The sprite joins its pack only once every setting has been applied.
    pack->AddSprite(std::static_pointer_cast<TSprite>(shared_from_this()));
    return true;
}

// Replaces this sprite's area in frame 0 of the pack with frame 0 of the given image, multiplied
// by the colour.
void TSprite::SetImageContent(const TImage* image, const TColor* color) {
    if (image == nullptr || !parent || !parent->image) {
        return;
    }
    auto source = image->Frame(0);
    if (!source) {
        return;
    }
    auto colored = ImageHelper::ColorizePixmap(source.get(), color, COLORIZEMODE_MULTIPLY);
    // The area is cleared first, so transparent parts of the new content leave no trace of the old
    // pixels.
    auto pixels = parent->image->LockFrame(0);
    const int32_t x = truncToInt(area->GetX()), y = truncToInt(area->GetY());
    const int32_t w = truncToInt(area->GetW()), h = truncToInt(area->GetH());
    clearRect(*pixels, x, y, w, h);
    // Only the sprite's own area changes, whatever the size of the picture.
    auto cut = colored->Window(0, 0, w, h);
    ImageHelper::DrawImageOnImage(cut.get(), pixels.get(), x, y);
    // Pixels under the area changed, so both cached copies are stale.
    _pix.reset();
    _opaquePix.reset();
}

// --- properties ---

void TSprite::SetPadding(const TRectangle* rect) {
    // A null rectangle resets the padding to an empty rectangle instead of leaving it null, since
    // sizeAlong dereferences it.
    padding = rect != nullptr ? rect->Copy() : std::make_shared<TRectangle>();
}

// Created on first access, so callers always get a non-null rectangle.
std::shared_ptr<TRectangle> TSprite::GetNinePatchBorderDimension() {
    if (!ninePatch_borderDimension) {
        ninePatch_borderDimension = std::make_shared<TRectangle>();
    }
    return ninePatch_borderDimension;
}

std::shared_ptr<TRectangle> TSprite::GetNinePatchContentBorder() {
    if (!ninePatch_contentBorder) {
        ninePatch_contentBorder = std::make_shared<TRectangle>();
    }
    return ninePatch_contentBorder;
}

// Reads the nine-patch marker lines. which 1 scans the bottom row and right column; any other
// value scans the top row and left column. The result holds the length of the unmarked run before
// the marked run and the distance from the end of that run to the edge, with the 1-pixel marker
// frame excluded. Sides are 0 when nothing is marked.
std::shared_ptr<TRectangle> TSprite::ReadNinePatchMarker(int32_t which) {
    auto result = std::make_shared<TRectangle>();
    // The whole-area pixmap is cached in _pix until the area or its pixels change.
    if (!_pix) {
        _pix = GetPixmap(-1);
    }
    if (!_pix) {
        return result;
    }
    const int32_t W = _pix->Width(), H = _pix->Height();
    if (W <= 0 || H <= 0) {
        return result;
    }
    const int32_t row = which == 1 ? H - 1 : 0;
    const int32_t column = which == 1 ? W - 1 : 0;
    // A marker pixel is any pixel whose top byte, the alpha of an ARGB value, is above 0.
    const auto isSet = [this](int32_t x, int32_t y) { return (_pix->ReadPixel(x, y) >> 24) > 0; };

    int32_t left = 0, right = 0, top = 0, bottom = 0;
    // Example: W 10 with marked pixels at x 3 to 6 gives left 3 - 1 = 2; the first unmarked x2 is
    // 7, so right = 9 - 7 = 2. A run that reaches x = W - 2 leaves right at 0.
    for (int32_t x = 1; x <= W - 2; ++x) {
        if (isSet(x, row)) {
            left = x - 1;
            for (int32_t x2 = left + 1; x2 <= W - 2; ++x2) {
                if (!isSet(x2, row)) {
                    right = (W - 1) - x2;
                    break;
                }
            }
            break;
        }
    }
    // Same search down the marker column; here the inner scan may run to the last row.
    for (int32_t y = 1; y <= H - 2; ++y) {
        if (isSet(column, y)) {
            top = y - 1;
            for (int32_t y2 = top + 1; y2 <= H - 1; ++y2) {
                if (!isSet(column, y2)) {
                    bottom = (H - 1) - y2;
                    break;
                }
            }
            break;
        }
    }
    result->setTLBR(static_cast<float>(top), static_cast<float>(left), static_cast<float>(bottom),
                    static_cast<float>(right));
    return result;
}

// Reads both marker sets. When every side of both is 0, nine-patch stays off and 0 is returned.
int32_t TSprite::EnableNinePatch() {
    ninePatch_borderDimension = ReadNinePatchMarker(0);
    ninePatch_contentBorder = ReadNinePatchMarker(1);
    const TRectangle& b = *ninePatch_borderDimension;
    const TRectangle& c = *ninePatch_contentBorder;
    if (b.GetTop() == 0 && b.GetLeft() == 0 && b.GetBottom() == 0 && b.GetRight() == 0 && c.GetTop() == 0 &&
        c.GetLeft() == 0 && c.GetBottom() == 0 && c.GetRight() == 0) {
        ninePatchEnabled = 0;
        return 0;
    }
    // The centre is the area minus both borders and the two marker pixels. Example: area 20 x 20
    // with borders of 4 leaves 20 - (4 + 2 + 4) = 10 each way.
    ninePatch_centerDimension = std::make_shared<TVec2D>(area->GetW() - (b.GetLeft() + 2 + b.GetRight()),
                                                         area->GetH() - (b.GetTop() + 2 + b.GetBottom()));
    ninePatchEnabled = 1;
    return 1;
}

// --- pixels ---

std::shared_ptr<TImage> TSprite::drawImage() const {
    // Drawing uses the pack's GetImage, which a pack may override; the game sprite pack returns a
    // base picture while alternation is on. Pixel reads below use parent->image directly, so they
    // always see the stored picture.
    return parent ? parent->GetImage() : nullptr;
}

// Every pixel read in this file goes through frame 0 of the pack picture.
std::shared_ptr<const TPixmap> TSprite::packPixels() const {
    if (!parent || !parent->image) {
        return nullptr;
    }
    return parent->image->Frame(0);
}

std::shared_ptr<TPixmap> TSprite::window(float x, float y, float w, float h) const {
    auto pixels = packPixels();
    if (!pixels) {
        return nullptr;
    }
    // Coordinates are truncated before the window is cut.
    return pixels->Window(truncToInt(x), truncToInt(y), truncToInt(w), truncToInt(h));
}

// With no frames, or a negative frame, the whole area is returned. Otherwise frame n is the window
// frameW wide at area x + n * frameW with the full area height, so frames are taken from one row.
std::shared_ptr<TPixmap> TSprite::GetPixmap(int32_t frame) const {
    if (!packPixels()) {
        TLogger::Log("TSprite.GetPixmap()", "TSprite.GetPixmap() failed: invalid parent.GetImage()",
                     LOG_ERROR);
        return nullptr;
    }
    if (frames < 1 || frame < 0) {
        return window(area->GetX(), area->GetY(), area->GetW(), area->GetH());
    }
    // The frame offset is computed in double before being narrowed to float.
    return window(static_cast<float>(area->GetX() + static_cast<double>(frame) * frameW), area->GetY(),
                  static_cast<float>(frameW), area->GetH());
}

std::shared_ptr<TImage> TSprite::GetFrameImage(int32_t frame) const {
    // Unlike GetPixmap, this always uses frameW as the width; with no frames the window starts at
    // the area's left edge.
    const double x = area->GetX() + (frames < 1 ? 0.0 : static_cast<double>(frame) * frameW);
    auto pixels = window(static_cast<float>(x), area->GetY(), static_cast<float>(frameW), area->GetH());
    return pixels ? TImage::FromPixmap(*pixels, 0) : nullptr;
}

// A frame of 0 or more returns that frame. Otherwise the whole area is returned, or, for an active
// nine-patch that is not requested raw, the area inset by the border dimensions.
std::shared_ptr<TImage> TSprite::GetImage(int32_t frame, bool raw) const {
    if (frame >= 0) {
        return GetFrameImage(frame);
    }
    std::shared_ptr<TPixmap> pixels;
    if (raw || !ninePatchEnabled || !ninePatch_borderDimension) {
        pixels = window(area->GetX(), area->GetY(), area->GetW(), area->GetH());
    } else {
        const TRectangle& b = *ninePatch_borderDimension;
        pixels = window(area->GetX() + b.GetLeft(), area->GetY() + b.GetTop(),
                        area->GetW() - b.GetLeft() - b.GetRight(), area->GetH() - b.GetTop() - b.GetBottom());
    }
    return pixels ? TImage::FromPixmap(*pixels, 0) : nullptr;
}

std::shared_ptr<TImage> TSprite::GetImageCopy(bool asFrames) const {
    auto pixels = window(area->GetX(), area->GetY(), area->GetW(), area->GetH());
    if (!pixels) {
        return nullptr;
    }
    // Splits the area into separate frames only when there are at least two frames and a positive
    // frame size; otherwise it is one picture.
    if (asFrames && frames > 1 && frameW > 0 && frameH > 0) {
        return TImage::FromStrip(*pixels, frameW, frameH, 0, frames, -1, ImageFile::MASK_RGB);
    }
    return TImage::FromPixmap(*pixels, -1, ImageFile::MASK_RGB);
}

std::shared_ptr<TImage> TSprite::GetColorizedImage(const TColor* color, int32_t frame, int32_t mode) const {
    // Uses the non-raw image, so an active nine-patch is colourised without its borders.
    auto image = GetImage(frame, false);
    return ImageHelper::ColorizeImage(image.get(), color, 0, 0, 0, 0, -1, mode);
}

void TSprite::ClearImageData() {
    if (!parent || !parent->image) {
        return;
    }
    // The frame is locked for writing; the cleared pixels become transparent zeros.
    auto pixels = parent->image->LockFrame(0);
    clearRect(*pixels, truncToInt(area->GetX()), truncToInt(area->GetY()), truncToInt(area->GetW()),
              truncToInt(area->GetH()));
    _pix.reset();
    _opaquePix.reset();
}

void TSprite::Colorize(const TColor* color) {
    if (!parent || !parent->image) {
        return;
    }
    auto pixels = parent->image->LockFrame(0);
    const int32_t x = truncToInt(area->GetX()), y = truncToInt(area->GetY());
    auto current = pixels->Window(x, y, truncToInt(area->GetW()), truncToInt(area->GetH()));
    auto colored = ImageHelper::ColorizePixmap(current.get(), color, COLORIZEMODE_MULTIPLY);
    // The tinted window is pasted back at the area's origin, clamped to 0.
    pixels->Paste(*colored, std::max(x, 0), std::max(y, 0));
    _pix.reset();
    _opaquePix.reset();
}

int32_t TSprite::PixelIsOpaque(int32_t x, int32_t y) {
    // The cache holds the non-raw image, so coordinates are relative to the inset centre when
    // nine-patch is active.
    if (!_opaquePix) {
        auto image = GetImage(-1, false);
        auto frame = image ? image->Frame(0) : nullptr;
        _opaquePix = frame ? frame->Copy() : std::make_shared<TPixmap>();
    }
    // Out-of-range coordinates print a message and count as fully transparent.
    if (x < 0 || y < 0 || x >= _opaquePix->Width() || y >= _opaquePix->Height()) {
        std::printf("out of bounds: %d, %d\n", x, y);
        return 0;
    }
    // Returns the alpha of the pixel, so any nonzero result means the pixel is not fully
    // transparent.
    return ImageHelper::ARGB_Alpha(_opaquePix->ReadPixel(x, y));
}

void TSprite::DrawOnImage(TPixmap* target, int32_t x, int32_t y, int32_t frame, const TVec2D* alignment,
                          const TColor* tint) const {
    if (target == nullptr) {
        return;
    }
    // Software drawing into a pixmap. Without frames the frame number is ignored and the whole
    // area is drawn.
    const int32_t f = frames > 0 ? frame : -1;
    const float width = f == -1 ? area->GetW() : static_cast<float>(frameW);
    const float height = f == -1 ? area->GetH() : static_cast<float>(frameH);
    auto source = GetPixmap(f);
    if (!source) {
        return;
    }
    // Alignment moves the origin by a fraction of the drawn size, then the offset's left and top
    // are added. Example: x 100, alignment 0.5 and width 40 give 80 plus offset left.
    const int32_t px = truncToInt(x - alignX(alignment) * width) + truncToInt(offset->GetLeft());
    const int32_t py = truncToInt(y - alignY(alignment) * height) + truncToInt(offset->GetTop());
    ImageHelper::DrawImageOnImage(source.get(), target, px, py, tint);
}

// --- sizes ---

int32_t TSprite::sizeAlong(bool horizontal, bool withOffset) const {
    // A turned sprite's width runs along its area's height, and the other way round.
    const bool turned = rotated == 90 || rotated == -90;
    // With a 90 or -90 turn, the width is measured along the area's height. Example: area 50 x 30
    // turned 90 gives a width based on 30.
    const bool alongX = horizontal != turned;
    const TRectangle& o = *offset;
    const TRectangle& p = *padding;
    float v = alongX ? area->GetW() : area->GetH();
    // Offset margins are removed only on request; padding is always removed.
    if (withOffset) {
        v -= alongX ? o.GetLeft() + o.GetRight() : o.GetTop() + o.GetBottom();
    }
    v -= alongX ? p.GetLeft() + p.GetRight() : p.GetTop() + p.GetBottom();
    // Two marker pixels, one on each side, are not part of a nine-patch's visible size.
    if (ninePatchEnabled) {
        v -= 2;
    }
    return truncToInt(v);
}

int32_t TSprite::GetWidth(bool withOffset) const {
    return sizeAlong(true, withOffset);
}

int32_t TSprite::GetHeight(bool withOffset) const {
    return sizeAlong(false, withOffset);
}

// For an active nine-patch, the minimum is the sum of both borders and withOffset plays no part.
int32_t TSprite::GetMinWidth(bool withOffset) const {
    if (!ninePatchEnabled || !ninePatch_borderDimension) {
        return GetWidth(withOffset);
    }
    return truncToInt(ninePatch_borderDimension->GetLeft() + ninePatch_borderDimension->GetRight());
}

int32_t TSprite::GetMinHeight(bool withOffset) const {
    if (!ninePatchEnabled || !ninePatch_borderDimension) {
        return GetHeight(withOffset);
    }
    return truncToInt(ninePatch_borderDimension->GetTop() + ninePatch_borderDimension->GetBottom());
}

int32_t TSprite::frameColumns() const {
    // Columns are area width / frameW rounded up, at least 1. Example: 100 / 34 gives 3.
    if (frameW <= 0) {
        return 1;
    }
    return std::max(1, truncToInt(std::ceil(area->GetW() / static_cast<float>(frameW))));
}

// Frames wrap row by row. Example: frame 4 with 3 columns is row 1, column 1, at (frameW, frameH).
// Negative frames give 0, 0.
TVec2D TSprite::GetFramePos(int32_t frame) const {
    if (frame < 0 || frameW <= 0) {
        return TVec2D(0, 0);
    }
    const int32_t cols = frameColumns();
    const int32_t row = frame / cols;
    return TVec2D(static_cast<float>(int64_t{frame - cols * row} * frameW),
                  static_cast<float>(int64_t{row} * frameH));
}

// --- drawing ---

void TSprite::blit(const TImage& image, float x, float y, float w, float h, float sx, float sy, float sw,
                   float sh, float hx, float hy) const {
    // Rotation 0 is passed here; rotation is set separately on the platform by Draw.
    Platform().DrawSubImageRect(image, x, y, w, h, sx, sy, sw, sh, 0, hx, hy);
}

void TSprite::Draw(float x, float y, int32_t frame, const TVec2D* alignment, float scale, bool wholeArea) {
    const auto image = drawImage();
    if (!image) {
        return;
    }
    // The frame is used only when the sprite has frames, wholeArea is false and the frame is not
    // negative.
    const int32_t f = (frames > 0 && !wholeArea && frame >= 0) ? frame : -1;
    const float ax = alignX(alignment), ay = alignY(alignment);
    // The handle point is the alignment fraction of the area size, truncated.
    float hx = static_cast<float>(truncToInt(area->GetW() * ax));
    float hy = static_cast<float>(truncToInt(area->GetH() * ay));
    TPlatform& platform = Platform();
    // Scale and rotation are saved so they can be restored after the blit.
    float oldScaleX = 1, oldScaleY = 1;
    platform.GetScale(oldScaleX, oldScaleY);
    const float oldRotation = platform.GetRotation();
    if (scale != 1.0f) {
        platform.SetScale(scale, scale);
    }
    if (rotated != 0) {
        platform.SetRotation(static_cast<float>(-rotated));
        // A turned sprite swaps its handle axes. Example: rotated 90, ax 0.5, ay 0 give hx =
        // -trunc(W * -1) = W and hy = trunc(H * 0.5).
        if (rotated == -90) {
            hx = static_cast<float>(truncToInt(area->GetW() * (1 - ay)));
            hy = static_cast<float>(truncToInt(area->GetH() * (1 - ax)));
        } else if (rotated == 90) {
            hx = static_cast<float>(-truncToInt(area->GetW() * (ay - 1)));
            hy = static_cast<float>(truncToInt(area->GetH() * ax));
        }
    }
    // The handle moves back by 2 to match the source shrunk by the marker pixels below.
    if (ninePatchEnabled) {
        hx -= 2;
        hy -= 2;
    }
    // The offset's left and top shift the destination back, scaled with the sprite.
    const float dx = x - offset->GetLeft() * scale;
    const float dy = y - offset->GetTop() * scale;
    if (f == -1 || !hasFrames()) {
        float sx = area->GetX(), sy = area->GetY(), sw = area->GetW(), sh = area->GetH();
        // The source skips the 1-pixel marker frame on every side.
        if (ninePatchEnabled) {
            sx += 1, sy += 1, sw -= 2, sh -= 2;
        }
        blit(*image, dx, dy, sw, sh, sx, sy, sw, sh, hx, hy);
    } else {
        // The frame cell is found in the same row-major layout as GetFramePos, and the handle
        // comes from the frame size rather than the area.
        const int32_t cols = frameColumns();
        const int32_t row = f / cols, col = f - cols * row;
        const float fw = static_cast<float>(frameW), fh = static_cast<float>(frameH);
        blit(*image, dx, dy, fw, fh, area->GetX() + static_cast<float>(col) * fw,
             area->GetY() + static_cast<float>(row) * fh, fw, fh, static_cast<float>(truncToInt(ax * fw)),
             static_cast<float>(truncToInt(ay * fh)));
    }
    if (scale != 1.0f) {
        platform.SetScale(oldScaleX, oldScaleY);
    }
    if (rotated != 0) {
        platform.SetRotation(oldRotation);
    }
}

void TSprite::DrawResized(const TRectangle* target, const TRectangle* source, int32_t frame, bool wholeArea,
                          const TRectangle* clipRect, int32_t mode) {
    const auto image = drawImage();
    if (!image || target == nullptr) {
        return;
    }
    float tx = target->GetX(), ty = target->GetY(), tw = target->GetW(), th = target->GetH();
    float sx = 0, sy = 0, sw = 0, sh = 0;
    if (source != nullptr) {
        sx = source->GetX(), sy = source->GetY(), sw = source->GetW(), sh = source->GetH();
    }
    // Source coordinates are relative to the area. Without a frame, missing source sizes default
    // to the area size. With one, the source origin is replaced by the frame cell.
    const int32_t f = (frames > 0 && !wholeArea) ? frame : -1;
    if (f < 0 || frameW < 1 || frameH < 1) {
        if (sw <= 0) {
            sw = area->GetW();
        }
        if (sh <= 0) {
            sh = area->GetH();
        }
    } else {
        // Here the column count is rounded down, at least 1.
        const int32_t cols = std::max(1, TNumber::FloorInt(area->GetW() / static_cast<float>(frameW)));
        sx = static_cast<float>(int64_t{f % cols} * frameW);
        sy = static_cast<float>(int64_t{f / cols} * frameH);
        if (sw <= 0) {
            sw = static_cast<float>(frameW);
        }
        if (sh <= 0) {
            sh = static_cast<float>(frameH);
        }
    }
    // The source is capped to the area, and a missing target size takes the source size, which
    // draws at 1:1.
    sw = std::min(area->GetW(), sw);
    sh = std::min(area->GetH(), sh);
    if (tw <= 0) {
        tw = sw;
    }
    if (th <= 0) {
        th = sh;
    }
    const float oTop = offset->GetTop(), oLeft = offset->GetLeft(), oBottom = offset->GetBottom();
    // When the source starts at the area's top or left edge, the offset margin is drawn too,
    // growing target and source up or left. Otherwise the source just moves inward. The bottom
    // margin is added when the source reaches within it.
    if (oTop != 0 || oLeft != 0 || oBottom != 0 || offset->GetRight() != 0) {
        if (sy == 0) {
            ty -= oTop, th += oTop, sh += oTop;
        } else {
            sy += oTop;
        }
        if (sx == 0) {
            tx -= oLeft, tw += oLeft, sw += oLeft;
        } else {
            sx += oLeft;
        }
        if (area->GetH() - oBottom <= sh + sy) {
            sh += oBottom, th += oBottom;
        }
    }
    const TRectangle finalTarget(tx, ty, tw, th);
    const TRectangle finalSource(area->GetX() + sx, area->GetY() + sy, sw, sh);

    // Snaps the target to whole pixels, origin rounded down and size rounded up, and stretches the
    // source into it. Nothing is drawn for a non-positive size.
    const auto stretched = [&] {
        if (tw <= 0 || th <= 0 || sw <= 0 || sh <= 0) {
            return;
        }
        blit(*image, std::floor(tx), std::floor(ty), std::ceil(tw), std::ceil(th), finalSource.GetX(),
             finalSource.GetY(), sw, sh);
    };
    // Repeats the source at its own size, cutting the last column to the space left. Example:
    // width 50 with a 20-wide source gives tiles at 0, 20 and 40, with widths 20, 20 and 10.
    // dropPartialRow keeps only rows whose full height fits. MAX_TILES caps the number drawn.
    const auto tiled = [&](bool dropPartialRow) {
        const int32_t itw = truncToInt(std::ceil(tw)), ith = truncToInt(std::ceil(th));
        const int32_t stepW = truncToInt(sw), stepH = truncToInt(sh);
        // A source narrower than a pixel would never advance.
        if (itw < 0 || stepW < 1 || stepH < 1) {
            return;
        }
        const float ox = std::floor(tx), oy = std::floor(ty);
        // i and j are 64-bit so stepping past the end cannot overflow; a step landing exactly on
        // the end gives size 0 and is skipped.
        const int64_t lastRow = dropPartialRow ? int64_t{ith} - stepH : ith;
        int32_t tiles = 0;
        for (int64_t i = 0; i <= itw && tiles < MAX_TILES; i += stepW) {
            const int32_t cw = truncToInt(std::min<double>(sw, static_cast<double>(itw - i)));
            for (int64_t j = 0; j <= lastRow && tiles < MAX_TILES; j += stepH) {
                const int32_t rh = truncToInt(std::min<double>(sh, static_cast<double>(ith - j)));
                if (cw < 1 || rh < 1) {
                    continue;
                }
                ++tiles;
                blit(*image, ox + static_cast<float>(i), oy + static_cast<float>(j), static_cast<float>(cw),
                     static_cast<float>(rh), finalSource.GetX(), finalSource.GetY(), static_cast<float>(cw),
                     static_cast<float>(rh));
            }
        }
    };

    // Without a clip rectangle, the sprite's own tileMode decides and the mode argument is not
    // used.
    if (clipRect == nullptr) {
        if (tileMode == TILEMODE_UNDEFINED) {
            stretched();
        } else {
            // Tile mode 2 without a clip rectangle tiles too (rather than
            // drawing nothing).
            tiled(false);
        }
        return;
    }
    // A target wholly outside the clip draws nothing and leaves the viewport untouched.
    if (!clipRect->Intersects(&finalTarget)) {
        return;
    }
    ClipScope clip(clipRect);
    // A nonzero mode overrides tileMode; only TILEMODE_TILED tiles on this path.
    const int32_t effective = mode != 0 ? mode : tileMode;
    if (effective == TILEMODE_TILED) {
        tiled(true);
    } else {
        stretched();
    }
}

int32_t TSprite::DrawArea(float x, float y, float w, float h, int32_t frame, int32_t skipBorders,
                          const TRectangle* clipRect) {
    // -1 means the area's own size; any other non-positive size draws nothing.
    if (w == -1) {
        w = area->GetW();
    }
    if (h == -1) {
        h = area->GetH();
    }
    if (!(w > 0 && h > 0)) {
        return 0;
    }
    const int32_t f = frames > 0 ? frame : -1;
    // Without full nine-patch data, the area is drawn once, resized with the sprite's tile mode.
    if (!ninePatchEnabled || !ninePatch_borderDimension || !ninePatch_centerDimension) {
        const TRectangle target(x, y, w, h);
        DrawResized(&target, nullptr, f, false, nullptr, tileMode);
        return 0;
    }
    const TRectangle& B = *ninePatch_borderDimension;
    const float s = ninePatch_borderDimensionScale;
    const TVec2D& C = *ninePatch_centerDimension;
    const float bl = B.GetLeft(), br = B.GetRight(), bt = B.GetTop(), bb = B.GetBottom();

    // The centre must keep at least a fifth of the area's inner size, and never less than 2.
    // Example: area width 40, borders of 8 and scale 1 give 24 * 0.2 = 4.8, so w is at least 16 +
    // 4.8 = 20.8. The left border counts toward this minimum only when it is not skipped.
    const float mw = std::max(static_cast<float>(truncToInt(area->GetW() - (br + bl) * s)) * 0.2f, 2.0f);
    w = std::max(w, (br + bl * ((skipBorders & BORDER_LEFT) ? 0.0f : 1.0f)) * s + mw);
    const float mh = std::max(static_cast<float>(truncToInt(area->GetH() - (bb + bt) * s)) * 0.2f, 2.0f);
    h = std::max(h, (bb + bt) * s + mh);
    // A skipped side gives its border width to the centre and draws nothing there.
    float cw = w - (br + bl) * s;
    float ch = h - (bb + bt) * s;
    float dl = bl, dr = br, dt = bt, db = bb;
    if (skipBorders & BORDER_LEFT) {
        cw += bl * s, dl = 0;
    }
    if (skipBorders & BORDER_RIGHT) {
        cw += br * s, dr = 0;
    }
    if (skipBorders & BORDER_TOP) {
        ch += bt * s, dt = 0;
    }
    if (skipBorders & BORDER_BOTTOM) {
        ch += bb * s, db = 0;
    }

    // Column and row starts are truncated in sequence: border start, centre start = start plus
    // scaled border, far border = centre start plus centre size.
    const int32_t x0 = truncToInt(x), xc = truncToInt(dl * s + static_cast<float>(x0)),
                  xr = truncToInt(cw + static_cast<float>(xc));
    const int32_t y0 = truncToInt(y), yc = truncToInt(dt * s + static_cast<float>(y0)),
                  yb = truncToInt(static_cast<float>(yc) + ch);
    const float colX[3] = {static_cast<float>(x0), static_cast<float>(xc), static_cast<float>(xr)};
    const float colW[3] = {static_cast<float>(truncToInt(dl * s)), cw,
                           static_cast<float>(truncToInt(dr * s))};
    const float rowY[3] = {static_cast<float>(y0), static_cast<float>(yc), static_cast<float>(yb)};
    const float rowH[3] = {static_cast<float>(truncToInt(dt * s)), static_cast<float>(truncToInt(ch)),
                           static_cast<float>(truncToInt(db * s))};
    // Sources sit inside the marker frame, starting at 1. Example: bl 8, centre width 22 gives
    // columns at 1, 9 and 31.
    const float srcX[3] = {1, static_cast<float>(truncToInt(bl + 1)),
                           static_cast<float>(truncToInt(C.x + bl + 1))};
    const float srcW[3] = {bl, C.x, br};
    const float srcY[3] = {1, static_cast<float>(truncToInt(bt + 1)),
                           static_cast<float>(truncToInt(bt + 1 + C.y))};
    const float srcH[3] = {bt, C.y, bb};
    // A side is drawn when it has a border and is not skipped.
    const bool colDrawn[3] = {dl != 0, true, dr != 0};
    const bool rowDrawn[3] = {dt != 0, true, db != 0};

    // The viewport is narrowed once for all nine pieces; DrawResized narrows it again inside this
    // scope.
    ClipScope clip(clipRect);
    for (int row = 0; row < 3; ++row) {
        if (!rowDrawn[row]) {
            continue;
        }
        for (int col = 0; col < 3; ++col) {
            if (!colDrawn[col]) {
                continue;
            }
            const bool corner = row != 1 && col != 1;
            const TRectangle target(colX[col], rowY[row], colW[col], rowH[row]);
            const TRectangle source(srcX[col], srcY[row], srcW[col], srcH[row]);
            // Corners pass mode 0, which DrawResized reads as the sprite's own tileMode, the same
            // value the edges and centre pass.
            DrawResized(&target, &source, f, false, clipRect, corner ? 0 : tileMode);
        }
    }
    return 0;
}

void TSprite::DrawClipped(const TRectangle* target, const TVec2D* sourceOffset, int32_t frame) {
    if (target == nullptr) {
        return;
    }
    // A target of size 0 makes DrawResized take the source size, so the chosen part is drawn at
    // 1:1 without scaling.
    const TRectangle at(target->GetX(), target->GetY(), 0, 0);
    const float ox = sourceOffset != nullptr ? sourceOffset->x : 0.0f;
    const float oy = sourceOffset != nullptr ? sourceOffset->y : 0.0f;
    // The part is given relative to the area, starting at the source offset.
    const TRectangle part(ox, oy, target->GetW(), target->GetH());
    DrawResized(&at, &part, frame, false, nullptr, 0);
}

void TSprite::DrawInArea(float x, float y, const TRectangle* clipRect) {
    // The whole area is drawn unscaled at x, y, limited to the clip rectangle while the scope
    // lives.
    ClipScope clip(clipRect);
    Draw(x, y, -1, nullptr, 1.0f, false);
}

void TSprite::TileDrawHorizontal(float x, float y, float w, const TVec2D* alignment, float scale,
                                 int32_t frame) {
    const auto image = drawImage();
    // The per-tile step must be at least one pixel, or the loop would not advance.
    const float step = static_cast<float>(frameW) * scale;
    if (!image || !(scale > 0) || frameW < 1 || !(step >= 1)) {
        return;
    }
    // Every tile shows the same frame cell, taken from GetFramePos.
    const TVec2D p = GetFramePos(frames > 0 ? frame : -1);
    const float ax = alignX(alignment), ay = alignY(alignment);
    float cx = x - offset->GetLeft() * scale;
    float remaining = w;
    for (int32_t tiles = 0; remaining > 0 && tiles < MAX_TILES; ++tiles) {
        // Each segment is one frame wide, the last cut to what remains. Example: frameW 16, scale
        // 1 and w 40 give 16, 16 and 8. The destination advances by the segment times scale.
        const float seg = std::min(static_cast<float>(frameW), remaining);
        blit(*image, cx + static_cast<float>(truncToInt(ax * area->GetW())),
             y - static_cast<float>(truncToInt(ay * area->GetH())), seg, area->GetH(), area->GetX() + p.x,
             area->GetY() + p.y, seg, static_cast<float>(frameH));
        if (seg >= remaining) {
            break;
        }
        cx += seg * scale;
        remaining -= seg * scale;
    }
}

void TSprite::TileDrawVertical(float x, float y, float h, float scale) {
    const auto image = drawImage();
    // The scaled area height must reach one pixel so the loop advances.
    if (!image || !(scale > 0) || !(area->GetH() * scale >= 1) || area->GetW() < 1) {
        return;
    }
    float remaining = h;
    for (int32_t tiles = 0; remaining >= 1 && tiles < MAX_TILES; ++tiles) {
        const float seg = std::min(area->GetH(), remaining);
        // The whole area repeats downward; the last piece's height is the remainder rounded up.
        const float segH = std::ceil(seg);
        blit(*image, x + offset->GetLeft(), y + offset->GetTop(), area->GetW(), segH, area->GetX(),
             area->GetY(), area->GetW(), segH);
        if (seg >= remaining) {
            break;
        }
        // The next piece starts at the whole-pixel part of the scaled step.
        y += std::floor(seg * scale);
        remaining -= seg * scale;
    }
}

void TSprite::TileDraw(float x, float y, int32_t w, int32_t h, float scale) {
    const auto image = drawImage();
    if (!image || !(scale > 0) || !(area->GetW() * scale >= 1) || !(area->GetH() * scale >= 1)) {
        return;
    }
    int32_t tiles = 0;
    float cy = y;
    // A grid of whole-area tiles; h is rounded down and both axes advance by whole pixels of the
    // scaled tile size.
    float remainingH = std::floor(static_cast<float>(h));
    while (remainingH >= 1 && tiles < MAX_TILES) {
        const float sh = std::min(area->GetH(), remainingH);
        // Tile widths are rounded up, so the last tile in a row can reach past w by under a pixel.
        if (w >= 1) {
            float cx = x;
            float remainingW = static_cast<float>(w);
            while (remainingW > 0 && tiles < MAX_TILES) {
                const float sw = std::min(area->GetW(), remainingW);
                ++tiles;
                blit(*image, offset->GetLeft() + cx, offset->GetTop() + cy, std::ceil(sw), std::ceil(sh),
                     area->GetX(), area->GetY(), std::ceil(sw), std::ceil(sh));
                if (sw >= remainingW) {
                    break;
                }
                cx += std::floor(sw * scale);
                remainingW -= sw * scale;
            }
        } else {
            // With no width, rows still count toward MAX_TILES.
            ++tiles;
        }
        if (sh >= remainingH) {
            break;
        }
        // The next row starts at the whole-pixel part of the scaled height.
        cy += std::floor(sh * scale);
        remainingH -= sh * scale;
    }
}
