#pragma once

class TNullPlatform;

// The platform every window-less benchmark draws on, made on the first call:
// the null platform with a 640 x 400 display open, silent audio and the
// game's asset tree loaded.
TNullPlatform* OpenBenchPlatform();
