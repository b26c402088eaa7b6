#pragma once

#include "framework/base/TClassBuilder.h"
#include "framework/base/TObject.h"
#include "framework/geometry/TRectangle.h"
#include "framework/geometry/TVec2D.h"
#include "platform/TImage.h"
#include "platform/TPixmap.h"

#include <cstdint>
#include <memory>
#include <string>

class TColor;
class TData;
class TSpritePack;

// Alignments are the ALIGN_* vectors of TVec2D.h; a null alignment means ALIGN_LEFT_TOP.

// A picture of the game: a named rectangle (`area`) inside its pack's
// image, optionally divided into animation frames laid out left to right,
// row after row. Offsets shift where it is drawn, paddings shrink its
// reported size, and a nine-patch sprite carries a one-pixel frame of
// marker pixels (top/left: the stretchable middle, bottom/right: the
// content insets) so buttons and windows stretch without distorting their
// corners.
//
// Drawing never copies pixels: every draw is one or more source-rectangle
// draws from the pack image through the platform, in the current colour,
// alpha, blend, scale, rotation, origin and viewport. Pixel work (markers,
// opacity tests, recolouring) reads and writes the pack's pixels, clipped
// to the image, so sprites can be made and recoloured on the loader thread.
//
// Hostile numbers from asset files are harmless: frame widths of 0 or less
// mean "no frames", areas outside the image are refused by InitFromConfig,
// and tile loops draw nothing when a step would advance less than a pixel.
// Sprite-sheet failures are logged and reported through results, never
// thrown.
class TSprite : public TObject {
    ORBIVANE_CLASS(TSprite, TObject)
public:
    static constexpr int32_t NINEPATCH_MARKER_WIDTH = 1;
    static constexpr int32_t BORDER_NONE = 0;
    static constexpr int32_t BORDER_LEFT = 1;
    static constexpr int32_t BORDER_RIGHT = 2;
    static constexpr int32_t BORDER_TOP = 4;
    static constexpr int32_t BORDER_BOTTOM = 8;
    static constexpr int32_t BORDER_ALL = 15;
    static constexpr int32_t TILEMODE_UNDEFINED = 0;
    static constexpr int32_t TILEMODE_STRETCHED = 1;
    static constexpr int32_t TILEMODE_TILED = 2;
    // No tile loop draws more tiles than this in one call.
    static constexpr int32_t MAX_TILES = 1 << 16;

    // Margins applied when drawing (four-sides view: top, left, bottom, right).
    std::shared_ptr<TRectangle> offset = std::make_shared<TRectangle>();
    // Inner spacing subtracted by GetWidth/GetHeight (four-sides view).
    std::shared_ptr<TRectangle> padding = std::make_shared<TRectangle>();
    // The rectangle in the pack image, in pixels.
    std::shared_ptr<TRectangle> area = std::make_shared<TRectangle>();
    int32_t id = 0;
    std::string name;
    int32_t frameW = 0;
    int32_t frameH = 0;
    // 0 or less: a single image.
    int32_t frames = 0;
    // 0, 90 or -90: the area holds the picture turned by this angle.
    int32_t rotated = 0;
    std::shared_ptr<TSpritePack> parent;
    // The whole area's pixels, read once for the nine-patch markers.
    std::shared_ptr<TPixmap> _pix;
    int32_t tileMode = TILEMODE_UNDEFINED;
    int32_t ninePatchEnabled = 0;
    std::shared_ptr<TVec2D> ninePatch_centerDimension;
    std::shared_ptr<TRectangle> ninePatch_borderDimension;
    std::shared_ptr<TRectangle> ninePatch_contentBorder;
    float ninePatch_borderDimensionScale = 1.0f;

    TSprite() = default;

    // --- creating ---
    // Stores name, id and parent; copies area and (when given) offset.
    // frameW/H are the area's size, frameW = ceil(w / frames) for frames > 0;
    // a frameSize with both parts non-zero overrides them.
    virtual TSprite& Init(std::shared_ptr<TSpritePack> newParent, const std::string& newName,
                          const TRectangle* newArea, const TRectangle* newOffset, int32_t newFrames,
                          const TVec2D* frameSize, int32_t newId);
    // A sprite over the whole image in a new pack named name + "_pack".
    // False (logged) for a null image.
    virtual bool InitFromImage(std::shared_ptr<TImage> image, const std::string& newName, int32_t newFrames);
    // From a configuration record (keys "url", "name", "frames", "frameW",
    // "x", "y", "w", "h", the offsets and paddings, "r", "g", "b",
    // "ninePatch", "tileMode", "rotated", "parent" ...). Without "parent" the
    // picture is loaded from "url" into a new pack. False (logged, the file
    // named) when the picture cannot be loaded or the area does not lie
    // inside it; the sprite is then not added to any pack.
    virtual bool InitFromConfig(const TData& config);
    // Replaces the sprite's pixels in the pack image by the image
    // recoloured with the colour (null colour: unchanged), cut to the area.
    virtual void SetImageContent(const TImage* image, const TColor* color);

    // --- properties ---
    virtual const std::string& GetName() const { return name; }
    virtual void SetPadding(const TRectangle* rect);
    virtual int32_t IsNinePatchEnabled() const { return ninePatchEnabled; }
    // Reads the markers; 1 when nine-patch is on (some marker was found).
    virtual int32_t EnableNinePatch();
    virtual std::shared_ptr<TRectangle> GetNinePatchBorderDimension();
    virtual std::shared_ptr<TRectangle> GetNinePatchContentBorder();
    // 0: the stretch markers (top row, left column); 1: the content markers
    // (bottom row, right column). Four-sides rectangle of the borders.
    virtual std::shared_ptr<TRectangle> ReadNinePatchMarker(int32_t which);

    // --- pixels ---
    // A new image (flags 0) of a frame (frame >= 0), of the whole area
    // (raw), or of the area without its nine-patch borders.
    virtual std::shared_ptr<TImage> GetImage(int32_t frame, bool raw) const;
    virtual std::shared_ptr<TImage> GetFrameImage(int32_t frame) const;
    // A copy of the pixels of a frame (the whole area for frame < 0 or
    // without frames), clipped to the pack image.
    virtual std::shared_ptr<TPixmap> GetPixmap(int32_t frame) const;
    // An independent image of the whole area; a strip of frames when asked
    // and the sprite has more than one. Magenta is made transparent.
    virtual std::shared_ptr<TImage> GetImageCopy(bool asFrames) const;
    virtual std::shared_ptr<TImage> GetColorizedImage(const TColor* color, int32_t frame, int32_t mode) const;
    // Makes the area transparent in the pack image.
    virtual void ClearImageData();
    // Recolours the area in place (grey pixels take the colour, mode multiply).
    virtual void Colorize(const TColor* color);
    // Alpha (0-255) of the pixel at (x, y) of the picture without nine-patch
    // borders; outside it prints "out of bounds: x, y" and gives 0.
    virtual int32_t PixelIsOpaque(int32_t x, int32_t y);
    // Composites a frame onto a pixmap at (x, y) moved by the alignment and
    // the offset, tinted.
    virtual void DrawOnImage(TPixmap* target, int32_t x, int32_t y, int32_t frame, const TVec2D* alignment,
                             const TColor* tint) const;

    // --- sizes ---
    virtual int32_t GetMinWidth(bool withOffset) const;
    virtual int32_t GetMinHeight(bool withOffset) const;
    virtual int32_t GetWidth(bool withOffset) const;
    virtual int32_t GetHeight(bool withOffset) const;
    // Position of a frame inside the area; (0, 0) for a negative frame.
    virtual TVec2D GetFramePos(int32_t frame) const;

    // --- drawing ---
    // Into the area (x, y, w, h) (w or h of -1: the area's size); nine-patch
    // sprites keep their corners and stretch or tile edges and centre.
    // `skipBorders` (BORDER_*) leaves sides out. Returns 0.
    virtual int32_t DrawArea(float x, float y, float w, float h, int32_t frame = -1, int32_t skipBorders = 0,
                             const TRectangle* clipRect = nullptr);
    // A source part (null: the whole area or frame) stretched or tiled into the target.
    virtual void DrawResized(const TRectangle* target, const TRectangle* source, int32_t frame = -1,
                             bool wholeArea = false, const TRectangle* clipRect = nullptr, int32_t mode = 0);
    // A part of the sprite unscaled: target size from target, source position from sourceOffset.
    virtual void DrawClipped(const TRectangle* target, const TVec2D* sourceOffset, int32_t frame = -1);
    // Draw limited to a clip rectangle.
    virtual void DrawInArea(float x, float y, const TRectangle* clipRect);
    virtual void TileDrawHorizontal(float x, float y, float w, const TVec2D* alignment = nullptr,
                                    float scale = 1.0f, int32_t frame = -1);
    virtual void TileDrawVertical(float x, float y, float h, float scale = 1.0f);
    virtual void TileDraw(float x, float y, int32_t w, int32_t h, float scale = 1.0f);
    // The basic draw: a frame (or the area) at (x, y) shifted by alignment,
    // scaled about the aligned point.
    virtual void Draw(float x, float y, int32_t frame = -1, const TVec2D* alignment = nullptr,
                      float scale = 1.0f, bool wholeArea = false);

private:
    // The image sprites draw from (null without pack).
    std::shared_ptr<TImage> drawImage() const;
    // The pixels the sprite's pixel work reads and writes (frame 0 of the
    // pack's own image), or null.
    std::shared_ptr<const TPixmap> packPixels() const;
    // A copy of the rectangle of the pack pixels, clipped to them.
    std::shared_ptr<TPixmap> window(float x, float y, float w, float h) const;
    // One source-rectangle draw of the drawing image.
    void blit(const TImage& image, float x, float y, float w, float h, float sx, float sy, float sw, float sh,
              float hx = 0, float hy = 0) const;
    // GetWidth (horizontal) or GetHeight.
    int32_t sizeAlong(bool horizontal, bool withOffset) const;
    // The columns of frames in the area (at least 1).
    int32_t frameColumns() const;
    bool hasFrames() const { return frames > 0 && frameW > 0 && frameH > 0; }
    // The picture without nine-patch borders, read once (PixelIsOpaque).
    std::shared_ptr<TPixmap> _opaquePix;
};
