#pragma once

#include "framework/base/TClassBuilder.h"
#include "framework/base/TObject.h"

#include <cstdint>
#include <memory>

class TPixmap;

// The mapping of the designed (virtual) area onto the window: uniform
// scaling with black bars where the aspect ratios differ. Drawing at virtual
// (0, 0) lands at the corner of the designed area; nothing is drawn into the
// bars.
class TVirtualGfx : public TObject {
    ORBIVANE_CLASS(TVirtualGfx, TObject)
public:
    // A mapping of that virtual size; it becomes the current one.
    static std::shared_ptr<TVirtualGfx> Create(int32_t w, int32_t h);
    // The current mapping, created with 800 x 600 when missing.
    static TVirtualGfx& getInstance();
    // Reads the desktop size; must run before the window opens.
    void Init();
    // Maps a virtual area of vwidth x vheight onto the open window.
    static void SetVirtualGraphics(int32_t vwidth, int32_t vheight, int32_t monitorAspect);
    // Drawing in real pixels over the whole window.
    static void ResetVirtualGraphicsArea();
    // Drawing in virtual pixels, clipped to the designed area.
    static void SetupVirtualGraphicsArea();
    // The pointer in virtual pixels, kept inside the designed area.
    float VMouseX() const;
    float VMouseY() const;
    int32_t VirtualWidth() const { return vwidth; }
    int32_t VirtualHeight() const { return vheight; }
    // The back-buffer pixels of a virtual rectangle (the designed area only, never the bars).
    std::shared_ptr<TPixmap> VirtualGrabPixmap(int32_t x, int32_t y, int32_t w, int32_t h) const;

    int32_t vwidth = 800;
    int32_t vheight = 600;
    int32_t effectiveVWidth = 800;
    int32_t effectiveVHeight = 600;
    int32_t vxoff = 0;
    int32_t vyoff = 0;
    float vscale = 1.0f;

    static inline int32_t DTInitComplete = 0;
    static inline int32_t DTW = 0;
    static inline int32_t DTH = 0;

private:
    static std::shared_ptr<TVirtualGfx>& instance();
};
