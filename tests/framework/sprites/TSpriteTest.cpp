/*
 * Exercises TSprite and TSpritePack on a null platform fixture that records every draw call.
 * Helpers build a pack over a uniformly filled picture and register sprites on it through Init and
 * AddSprite. Another helper paints nine-patch marker pixels straight into the pack's image before
 * enabling nine-patch mode. Each test draws or queries a sprite, then checks either the
 * SUB_IMAGE_RECT calls picked out by imageDraws or pixels read back from the pack's picture, which
 * all sprites on a pack share. Recorded calls are cleared between draws within a test, so each
 * check sees only its own draws.
 */
#include "framework/sprites/TSprite.h"
#include "framework/data/TData.h"
#include "framework/geometry/TColor.h"
#include "framework/sprites/TSpritePack.h"
#include "support/NullPlatformFixture.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace {

// Default fill for makePack and the nine-patch body; its top byte 0xFF is the alpha that
// PixelIsOpaque reports for untouched pixels.
constexpr uint32_t OPAQUE_GREY = 0xFF808080u;
// Written onto the otherwise zero-cleared edge rows and columns of the nine-patch, so the markers
// differ from the pixels around them.
constexpr uint32_t MARKER = 0xFF000000u;

// A pack over a w x h picture, every pixel `fill`.
std::shared_ptr<TSpritePack> makePack(int w, int h, uint32_t fill = OPAQUE_GREY) {
    // Frame 0 is locked and filled here; tests later read the same pixels back through
    // image->Frame(0).
    auto image = TImage::Create(w, h, 1, 0);
    image->LockFrame(0)->ClearPixels(fill);
    return TSpritePack::Create(image, "pack");
}

std::shared_ptr<TSprite> addSprite(const std::shared_ptr<TSpritePack>& pack, const std::string& name, float x,
                                   float y, float w, float h, int frames = 0) {
    auto sprite = std::make_shared<TSprite>();
    const TRectangle area(x, y, w, h);
    // The area is given in picture coordinates; a positive frame count splits it, e.g. 4 frames
    // over a width of 64 give frameW 16.
    sprite->Init(pack, name, &area, nullptr, frames, nullptr, 0);
    // Registration makes the pack the sprite's parent and lets GetSprite find it by name; a
    // case-insensitive duplicate name is refused.
    pack->AddSprite(sprite);
    return sprite;
}

// The 12 x 12 nine-patch of the game's widgets: markers at 4..7 on the top
// row and the left column, content markers at 2..9 on the bottom row and
// the right column.
std::shared_ptr<TSprite> makeNinePatch(const std::shared_ptr<TSpritePack>& pack) {
    auto pixels = pack->image->LockFrame(0);
    // Clearing first leaves the one-pixel edge frame transparent wherever no marker is written.
    pixels->ClearPixels(0);
    // The body fills 1..10 in both directions, the 10 x 10 picture inside the marker frame.
    for (int y = 1; y < 11; ++y) {
        for (int x = 1; x < 11; ++x) {
            pixels->WritePixel(x, y, OPAQUE_GREY);
        }
    }
    // Stretch markers over 4..7 split the inner span 1..10 into a border of 3 (1..3), a centre of
    // 4 (4..7) and a border of 3 (8..10) on each axis.
    for (int i = 4; i <= 7; ++i) {
        pixels->WritePixel(i, 0, MARKER);
        pixels->WritePixel(0, i, MARKER);
    }
    // Content markers over 2..9 leave one pixel of the inner span 1..10 outside the content on
    // each side, which gives the content border of 1.
    for (int i = 2; i <= 9; ++i) {
        pixels->WritePixel(i, 11, MARKER);
        pixels->WritePixel(11, i, MARKER);
    }
    // The sprite covers the whole 12 x 12 including the marker frame; the tests then expect that
    // frame left out of its width (10).
    auto sprite = addSprite(pack, "button", 0, 0, 12, 12);
    sprite->EnableNinePatch();
    return sprite;
}

class TSpriteTest : public NullPlatformFixture {
protected:
    // Keeps only SUB_IMAGE_RECT calls, so state changes and other recorded calls do not shift the
    // counts and indexes the tests check.
    std::vector<TDrawCall> imageDraws() const {
        std::vector<TDrawCall> result;
        for (const auto& call : null->calls) {
            if (call.kind == TDrawCall::SUB_IMAGE_RECT) {
                result.push_back(call);
            }
        }
        return result;
    }
};

// GetSprite compares names without case and answers the first sprite for an unknown name; a pack
// with no picture and no sprites answers nullptr.
TEST_F(TSpriteTest, PackFindsSpritesIgnoringCaseAndFallsBackToTheFirst) {
    auto pack = makePack(32, 16);
    auto first = addSprite(pack, "Ship", 0, 0, 16, 16);
    auto second = addSprite(pack, "planet", 16, 0, 16, 16);
    EXPECT_EQ(pack->GetSprite("PLANET"), second);
    EXPECT_EQ(pack->GetSprite("nothing"), first);
    EXPECT_EQ(TSpritePack::Create(nullptr, "empty")->GetSprite("x"), nullptr);

    // A second sprite of the same name is not added, but the call succeeds.
    auto twin = std::make_shared<TSprite>();
    const TRectangle area(0, 0, 4, 4);
    // "ship" differs from the registered "Ship" only in case, so the case-insensitive check treats
    // it as a duplicate; Init with a null pack leaves parent empty.
    twin->Init(nullptr, "ship", &area, nullptr, 0, nullptr, 0);
    EXPECT_EQ(pack->AddSprite(twin), 1);
    EXPECT_EQ(pack->LiveSprites().size(), 2u);
    EXPECT_EQ(twin->parent, nullptr);
}

// Four frames over a 64-wide area give 16-wide frames in a row, and frame 2 is taken from area x 8
// plus 2 * 16, i.e. 40.
TEST_F(TSpriteTest, FramesDivideTheAreaAndPickTheirSource) {
    auto pack = makePack(128, 64);
    auto sprite = addSprite(pack, "anim", 8, 4, 64, 16, 4);
    EXPECT_EQ(sprite->frameW, 16);
    EXPECT_EQ(sprite->frameH, 16);
    sprite->Draw(100, 50, 2);
    auto draws = imageDraws();
    ASSERT_EQ(draws.size(), 1u);
    EXPECT_FLOAT_EQ(draws[0].sx, 8 + 32);
    EXPECT_FLOAT_EQ(draws[0].sy, 4);
    EXPECT_FLOAT_EQ(draws[0].sw, 16);
    // GetFramePos is relative to the area and wraps past the row: frame 5 is column 5 % 4 = 1 (x
    // 16) on row 5 / 4 = 1 (y 16).
    EXPECT_EQ(sprite->GetFramePos(5).x, 16);
    EXPECT_EQ(sprite->GetFramePos(5).y, 16);
}

TEST_F(TSpriteTest, DrawPutsTheAlignedPointOnThePositionAndRestoresTheState) {
    auto pack = makePack(32, 32);
    auto sprite = addSprite(pack, "planet", 0, 0, 11, 11);
    // setTLBR takes top, left, bottom, right, so this sets top 1 and left 2.
    sprite->offset->setTLBR(1, 2, 0, 0);
    sprite->Draw(50, 60, -1, ALIGN_CENTER_CENTER.get(), 2.0f);
    auto draws = imageDraws();
    ASSERT_EQ(draws.size(), 1u);
    // The left offset 2 and top offset 1 are scaled by 2 and subtracted; the centre handle of the
    // 11 x 11 area is 5, half of 11 with the fraction dropped.
    EXPECT_FLOAT_EQ(draws[0].x, 50 - 2 * 2);
    EXPECT_FLOAT_EQ(draws[0].y, 60 - 1 * 2);
    EXPECT_FLOAT_EQ(draws[0].hx, 5);
    EXPECT_FLOAT_EQ(draws[0].hy, 5);
    // The scale is recorded with the draw call, yet the platform's scale afterwards is back to 1,
    // so Draw restores what it changed.
    EXPECT_FLOAT_EQ(draws[0].state.scaleX, 2.0f);
    float sx = 0, sy = 0;
    null->GetScale(sx, sy);
    EXPECT_FLOAT_EQ(sx, 1.0f);
}

TEST_F(TSpriteTest, SizesSubtractOffsetsAndPaddingAlongTheTurnedAxes) {
    // Area 40 x 20; offset left 1, right 2, top 3, bottom 4; padding left 5, top 6.
    struct Case {
        int32_t rotated;
        bool withOffset;
        int32_t width, height;
    };
    // Unrotated, width loses padding left 5 and, with offsets, left plus right 3; height loses top
    // 6 and top plus bottom 7. At 90 or -90 degrees the axes swap, e.g. -90 with offsets gives
    // width 20 - 6 - 7 = 7.
    const Case cases[] = {
        {0, false, 40 - 5, 20 - 6},
        {0, true, 40 - 5 - 3, 20 - 6 - 7},
        {90, false, 20 - 6, 40 - 5},
        {-90, true, 20 - 6 - 7, 40 - 5 - 3},
    };
    auto sprite = addSprite(makePack(64, 64), "sized", 0, 0, 40, 20);
    sprite->offset->setTLBR(3, 1, 4, 2);
    sprite->padding->setTLBR(6, 5, 0, 0);
    for (const Case& c : cases) {
        // The same sprite is reused and only the rotation field changes, so offsets and padding
        // stay fixed across cases.
        sprite->rotated = c.rotated;
        EXPECT_EQ(sprite->GetWidth(c.withOffset), c.width) << c.rotated << " " << c.withOffset;
        EXPECT_EQ(sprite->GetHeight(c.withOffset), c.height) << c.rotated << " " << c.withOffset;
    }
}

TEST_F(TSpriteTest, NinePatchMarkersGiveBordersCentreAndContent) {
    auto sprite = makeNinePatch(makePack(12, 12));
    ASSERT_EQ(sprite->IsNinePatchEnabled(), 1);
    const TRectangle& border = *sprite->ninePatch_borderDimension;
    // Each border is 3 and the centre 4, from the stretch markers at 4..7; the content border of 1
    // comes from the markers at 2..9.
    EXPECT_EQ(border.GetLeft(), 3);
    EXPECT_EQ(border.GetRight(), 3);
    EXPECT_EQ(border.GetTop(), 3);
    EXPECT_EQ(border.GetBottom(), 3);
    EXPECT_EQ(sprite->ninePatch_centerDimension->x, 4);
    EXPECT_EQ(sprite->ninePatch_centerDimension->y, 4);
    EXPECT_EQ(sprite->ninePatch_contentBorder->GetLeft(), 1);
    EXPECT_EQ(sprite->ninePatch_contentBorder->GetRight(), 1);
    // Width drops the one-pixel marker frame on both sides (12 - 2 = 10); the minimum width is the
    // two borders, 3 + 3 = 6.
    EXPECT_EQ(sprite->GetWidth(false), 10);
    EXPECT_EQ(sprite->GetMinWidth(false), 6);

    // Without markers nine-patch stays off.
    auto plain = addSprite(makePack(12, 12), "plain", 0, 0, 12, 12);
    EXPECT_EQ(plain->EnableNinePatch(), 0);
    EXPECT_EQ(plain->IsNinePatchEnabled(), 0);
}

TEST_F(TSpriteTest, NinePatchKeepsCornersAndHasAMinimumSize) {
    auto sprite = makeNinePatch(makePack(12, 12));
    // Nine pieces come in rows from top-left to bottom-right; the centre stretches to 100 - 3 - 3
    // = 94 by 40 - 3 - 3 = 34.
    sprite->DrawArea(10, 20, 100, 40);
    auto draws = imageDraws();
    ASSERT_EQ(draws.size(), 9u);
    // Corners keep 3 x 3 and come from inside the marker frame.
    EXPECT_FLOAT_EQ(draws[0].x, 10);
    EXPECT_FLOAT_EQ(draws[0].w, 3);
    EXPECT_FLOAT_EQ(draws[0].h, 3);
    EXPECT_FLOAT_EQ(draws[0].sx, 1);
    EXPECT_FLOAT_EQ(draws[0].sy, 1);
    // The bottom-right corner sits 3 pixels inside the far edges: 10 + 100 - 3 and 20 + 40 - 3.
    EXPECT_FLOAT_EQ(draws[8].x, 10 + 97);
    EXPECT_FLOAT_EQ(draws[8].y, 20 + 37);
    EXPECT_FLOAT_EQ(draws[8].w, 3);
    // The centre stretches its 4 x 4 source over the rest.
    EXPECT_FLOAT_EQ(draws[4].w, 94);
    EXPECT_FLOAT_EQ(draws[4].h, 34);
    // The centre's source begins after the frame and the left border, 1 + 3 = 4.
    EXPECT_FLOAT_EQ(draws[4].sx, 4);
    EXPECT_FLOAT_EQ(draws[4].sw, 4);

    null->calls.clear();
    // A 5 x 5 request is below the minimum; the checks below expect the bottom-right corner to end
    // at 8 in both directions rather than at 5.
    sprite->DrawArea(0, 0, 5, 5);
    draws = imageDraws();
    ASSERT_EQ(draws.size(), 9u);
    EXPECT_FLOAT_EQ(draws[8].x + draws[8].w, 8);
    EXPECT_FLOAT_EQ(draws[8].y + draws[8].h, 8);

    null->calls.clear();
    // With BORDER_LEFT only six of the nine pieces are drawn, and the first one recorded belongs
    // to the centre column.
    sprite->DrawArea(0, 0, 100, 40, -1, TSprite::BORDER_LEFT);
    draws = imageDraws();
    ASSERT_EQ(draws.size(), 6u);
    EXPECT_FLOAT_EQ(draws[0].x, 0);  // the centre column starts at the left edge
    EXPECT_FLOAT_EQ(draws[0].w, 97); // and takes the left border's width
}

TEST_F(TSpriteTest, TileModesChooseStretchedOrTiledDrawing) {
    auto pack = makePack(64, 64);
    auto sprite = addSprite(pack, "pattern", 0, 0, 10, 10);
    const TRectangle target(0, 0, 25, 25);
    // tileMode 1 makes DrawResized repeat the 10 x 10 source over the 25 x 25 target instead of
    // stretching it.
    sprite->tileMode = 1;
    sprite->DrawResized(&target, nullptr);
    EXPECT_EQ(imageDraws().size(), 9u); // 10 + 10 + 5 in both directions

    null->calls.clear();
    const TRectangle clip(0, 0, 100, 100);
    // With 0 as the last argument and a clip covering the target, the test expects one draw the
    // full 25 wide, the source stretched rather than tiled.
    sprite->DrawResized(&target, nullptr, -1, false, &clip, 0);
    ASSERT_EQ(imageDraws().size(), 1u);
    EXPECT_FLOAT_EQ(imageDraws()[0].w, 25);

    null->calls.clear();
    const TRectangle outside(200, 200, 10, 10);
    // A clip entirely outside the target suppresses every draw.
    sprite->DrawResized(&target, nullptr, -1, false, &outside, 0);
    EXPECT_TRUE(imageDraws().empty());
}

TEST_F(TSpriteTest, TiledLoopsDrawPartialRowsOnlyWithoutAClip) {
    struct Case {
        float sourceH;
        bool clipped;
        std::vector<float> rowHeights;
    };
    // Unclipped, the height 25 is covered by rows of 10, 10 and a partial 5. Clipped in
    // TILEMODE_TILED, the partial row is dropped. A 30-high source, taller than the target, draws
    // no row at all.
    const std::vector<Case> cases = {
        {10, false, {10, 10, 5}},
        {10, true, {10, 10}},
        {30, true, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "source " << c.sourceH << (c.clipped ? " clipped" : ""));
        null->calls.clear();
        auto sprite = addSprite(makePack(64, 64), "tile", 0, 0, 10, c.sourceH);
        sprite->tileMode = c.clipped ? TSprite::TILEMODE_TILED : 1;
        const TRectangle target(0, 0, 10, 25);
        const TRectangle clip(0, 0, 320, 200);
        sprite->DrawResized(&target, nullptr, -1, false, c.clipped ? &clip : nullptr, 0);
        std::vector<float> heights;
        for (const auto& draw : imageDraws()) {
            heights.push_back(draw.h);
        }
        EXPECT_EQ(heights, c.rowHeights);
    }
}

TEST_F(TSpriteTest, HostileGeometryDrawsNothingAndEnds) {
    auto pack = makePack(64, 64);
    // Frames wider than the area, a frame width of 0, zero-size areas and
    // non-positive scales: every draw returns without dividing by zero or looping.
    auto wide = addSprite(pack, "wide", 0, 0, 8, 8);
    // Three frames of width 20 cannot fit in an 8-wide area.
    wide->frames = 3;
    wide->frameW = 20;
    auto zeroFrame = addSprite(pack, "zeroframe", 0, 0, 8, 8);
    zeroFrame->frames = 2;
    // A frame width of 0 would break any division by the frame width.
    zeroFrame->frameW = 0;
    auto empty = addSprite(pack, "empty", 0, 0, 0, 0);
    const TRectangle target(0, 0, 50, 50);
    for (const auto& sprite : {wide, zeroFrame, empty}) {
        SCOPED_TRACE(sprite->name);
        null->calls.clear();
        // Frame 5 lies past the frame count of every sprite here.
        sprite->Draw(0, 0, 5);
        sprite->DrawResized(&target, nullptr, 5);
        sprite->tileMode = 1;
        sprite->DrawResized(&target, nullptr, 5);
        sprite->DrawArea(0, 0, 50, 50, 5);
        // Scales of 0 and -1, and a tiny 0.001, over lengths of 1000 check that tiling loops end
        // rather than advancing by nothing, backwards or almost not at all.
        sprite->TileDrawHorizontal(0, 0, 1000, nullptr, 0.0f, 1);
        sprite->TileDrawVertical(0, 0, 1000, -1.0f);
        sprite->TileDraw(0, 0, 1000, 1000, 0.001f);
        // The empty sprite draws nothing but its one zero-size plain draw.
        if (sprite == empty) {
            EXPECT_EQ(imageDraws().size(), 1u);
        }
    }
    EXPECT_EQ(wide->GetFramePos(2).x, 0); // one column: frames run downwards
    // In the single column, frame 2 lies two area heights of 8 down, 2 * 8 = 16.
    EXPECT_EQ(wide->GetFramePos(2).y, 16);
    // A zero frame width puts frames at x 0 rather than dividing by it.
    EXPECT_EQ(zeroFrame->GetFramePos(1).x, 0);
}

TEST_F(TSpriteTest, TileDrawsCoverTheLengthWithAShortLastPiece) {
    auto sprite = addSprite(makePack(64, 64), "rule", 0, 0, 10, 4);
    // Pieces start at 0, 10 and 20, and the last is cut to 25 - 20 = 5.
    sprite->TileDrawHorizontal(0, 0, 25);
    auto draws = imageDraws();
    ASSERT_EQ(draws.size(), 3u);
    EXPECT_FLOAT_EQ(draws[2].x, 20);
    EXPECT_FLOAT_EQ(draws[2].w, 5);

    null->calls.clear();
    sprite->TileDraw(0, 0, 25, 6);
    draws = imageDraws();
    ASSERT_EQ(draws.size(), 6u); // 3 columns x 2 rows (4 + 2)
    // The second row is cut to 6 - 4 = 2.
    EXPECT_FLOAT_EQ(draws[5].h, 2);
}

TEST_F(TSpriteTest, PixelAccessStaysInsideTheSpriteAndThePicture) {
    auto pack = makePack(16, 8);
    // The sprite's area is picture columns 4..7 and rows 0..3, so picture pixel (5, 1) is sprite
    // pixel (1, 1).
    auto sprite = addSprite(pack, "dot", 4, 0, 4, 4, 1);
    pack->image->LockFrame(0)->WritePixel(5, 1, 0x40FFFFFFu);
    // PixelIsOpaque answers the alpha byte of the pixel, 0x40 here and 0xFF for the grey fill.
    EXPECT_EQ(sprite->PixelIsOpaque(1, 1), 0x40);
    EXPECT_EQ(sprite->PixelIsOpaque(0, 0), 0xFF);
    EXPECT_EQ(sprite->PixelIsOpaque(4, 0), 0); // x equal to the width is outside
    EXPECT_EQ(sprite->PixelIsOpaque(-1, 0), 0);

    // An area reaching past the picture is clipped: nothing outside is touched.
    auto overhanging = addSprite(pack, "over", 12, 4, 100, 100);
    overhanging->ClearImageData();
    EXPECT_EQ(pack->image->Frame(0)->ReadPixel(12, 4), 0u);
    // The pixel just left of the area keeps the fill, so the clearing starts exactly at column 12.
    EXPECT_EQ(pack->image->Frame(0)->ReadPixel(11, 4), OPAQUE_GREY);
    EXPECT_EQ(overhanging->GetPixmap(-1)->Width(), 4);
}

TEST_F(TSpriteTest, RecolouringChangesThePackForEverySpriteOnIt) {
    auto pack = makePack(8, 4, 0xFFFFFFFFu);
    auto left = addSprite(pack, "left", 0, 0, 4, 4);
    // Both sprites cover the same 4 x 4 area of one picture, so a change made through one is seen
    // through the other.
    auto alias = addSprite(pack, "alias", 0, 0, 4, 4);
    const TColor red(255, 0, 0);
    left->Colorize(&red);
    // White recoloured with red reads back as opaque red.
    EXPECT_EQ(alias->GetPixmap(-1)->ReadPixel(0, 0), 0xFFFF0000u);
    EXPECT_EQ(pack->image->Frame(0)->ReadPixel(4, 0), 0xFFFFFFFFu); // outside the area: unchanged

    auto stamp = TImage::Create(10, 10, 1, 0);
    stamp->LockFrame(0)->ClearPixels(0xFF808080u);
    const TColor blue(0, 0, 255);
    // The 10 x 10 stamp is written into the 4 x 4 area with blue; the stamp's grey level 0x80 ends
    // up in the blue channel only.
    alias->SetImageContent(stamp.get(), &blue);
    EXPECT_EQ(left->GetPixmap(-1)->ReadPixel(3, 3) & 0x00FFFFFFu, 0x000080u);
    EXPECT_EQ(pack->image->Frame(0)->ReadPixel(4, 0), 0xFFFFFFFFu);
}

TEST_F(TSpriteTest, PartsAndCopiesComeFromTheRightPixels) {
    auto pack = makePack(32, 8, 0);
    auto pixels = pack->image->LockFrame(0);
    for (int x = 0; x < 32; ++x) {
        pixels->WritePixel(x, 0, 0xFF000000u | static_cast<uint32_t>(x)); // blue = column
    }
    // Three frames over 24 columns starting at 8 give 8-column frames: 8..15, 16..23 and 24..31.
    auto strip = addSprite(pack, "strip", 8, 0, 24, 8, 3);
    strip->offset->setTLBR(1, 2, 0, 0);

    // A clipped part: the source offset moves inside the area, the target keeps its size.
    const TRectangle target(50, 60, 5, 3);
    const TVec2D part(4, 0);
    strip->DrawClipped(&target, &part);
    auto draws = imageDraws();
    ASSERT_EQ(draws.size(), 1u);
    EXPECT_FLOAT_EQ(draws[0].sx, 8 + 4 + 2); // the left offset shifts a part not at the left edge
    EXPECT_FLOAT_EQ(draws[0].sw, 5);
    EXPECT_FLOAT_EQ(draws[0].w, 5);

    // Compositing a frame onto a pixmap: aligned right, moved by the offset.
    auto canvas = TPixmap::Create(40, 10);
    // Frame 1 is drawn with its right edge at x 20, so it starts at 20 - 8 = 12; the left offset 2
    // moves it to 14 and the top offset puts it on row 1.
    strip->DrawOnImage(canvas.get(), 20, 0, 1, ALIGN_RIGHT_TOP.get(), nullptr);
    EXPECT_EQ(canvas->ReadPixel(20 - 8 + 2, 1), 0xFF000000u | 16u); // frame 1 starts at column 16
    // Column 13 stays empty, so nothing of the frame lands before its shifted start.
    EXPECT_EQ(canvas->ReadPixel(20 - 8 + 1, 1), 0u);

    // Copies are independent and keep their frames.
    auto copy = strip->GetImageCopy(true);
    ASSERT_EQ(copy->FrameCount(), 3);
    // Frame 2 of the copy starts at picture column 24.
    EXPECT_EQ(copy->Frame(2)->ReadPixel(0, 0), 0xFF000000u | 24u);
    strip->ClearImageData();
    EXPECT_EQ(copy->Frame(2)->ReadPixel(0, 0), 0xFF000000u | 24u);
    // ClearImageData zeroed the pack's picture inside the strip's area.
    EXPECT_EQ(pack->image->Frame(0)->ReadPixel(24, 0), 0u);
}

TEST_F(TSpriteTest, InitFromConfigRefusesAreasOutsideThePicture) {
    auto pack = makePack(32, 32);
    struct Case {
        int x, y, w, h;
        bool ok;
    };
    // Areas need a positive size within the 32 x 32 picture. 16 + 17 runs one column past it, x -1
    // starts before it and width 0 is empty. 2000000000 + 2000000000 exceeds the 32-bit int range
    // and must still be refused.
    const std::vector<Case> cases = {
        {0, 0, 32, 32, true}, {16, 16, 16, 16, true}, {16, 16, 17, 16, false},
        {-1, 0, 4, 4, false}, {0, 0, 0, 4, false},    {2000000000, 0, 2000000000, 4, false},
    };
    for (const auto& c : cases) {
        TData config;
        config.AddString("name", "child");
        config.Add("parent", pack);
        config.AddNumber("x", c.x).AddNumber("y", c.y).AddNumber("w", c.w).AddNumber("h", c.h);
        auto sprite = std::make_shared<TSprite>();
        EXPECT_EQ(sprite->InitFromConfig(config), c.ok) << c.x << "," << c.y << " " << c.w << "x" << c.h;
        // The parent is set only when initialisation succeeds.
        EXPECT_EQ(sprite->parent != nullptr, c.ok);
    }
}

TEST_F(TSpriteTest, StandaloneSpritesOwnTheirPackAndMissingPicturesFail) {
    auto image = TImage::Create(40, 10, 1, 0);
    auto sprite = std::make_shared<TSprite>();
    // Four frames over a 40-wide picture give frameW 10; the sprite gets its own pack, named after
    // it with "_pack" appended, and is registered there.
    ASSERT_TRUE(sprite->InitFromImage(image, "strip", 4));
    EXPECT_EQ(sprite->parent->name, "strip_pack");
    EXPECT_EQ(sprite->frameW, 10);
    EXPECT_EQ(sprite->parent->GetSprite("strip"), sprite);

    // A null picture and a url whose picture cannot be loaded both make initialisation fail.
    EXPECT_FALSE(std::make_shared<TSprite>()->InitFromImage(nullptr, "nothing", 1));
    TData config;
    config.AddString("url", "tests/data/no_such_picture.png");
    EXPECT_FALSE(std::make_shared<TSprite>()->InitFromConfig(config));
}

} // namespace
