#pragma once

// The build stamp "dd.mm.yy HH:MM", fixed when the build was configured.
const char* GetEmbeddedBuildStamp();
