/*
 * Opens the window through the platform's back-buffer driver using the manager's current fields,
 * records GL2SDL as the renderer, and reports line smoothing for the OpenGL-family renderers.
 */
#include "framework/graphics/TGraphicsManagerNG.h"

#include "framework/log/TLogger.h"
#include "platform/TPlatform.h"

ORBIVANE_DEFINE_CLASS(TGraphicsManagerNG, NoMembers<TGraphicsManagerNG>)

int32_t TGraphicsManagerNG::_InitGraphicsDefault() {
    TLogger::Log("GraphicsManager.InitGraphics()", "SetGraphicsDriver \"GL2SDL\".", LOG_DEBUG);
    TPlatform& platform = Platform();
    platform.SelectDriver(GRAPHICS_BACKBUFFER);
    renderer = RENDERER_GL2SDL;
    // The depth is fullscreen times colorDepth: 0 for a window, and 16 full screen at the default
    // depth.
    platform.OpenGraphics(realWidth, realHeight, fullscreen * colorDepth, hertz, flags);
    return platform.HasGraphics() ? 1 : 0;
}

int32_t TGraphicsManagerNG::EnableSmoothLines() {
    return (renderer == RENDERER_OPENGL || renderer == RENDERER_BUFFEREDOPENGL || renderer == RENDERER_GL2SDL)
               ? 1
               : 0;
}
