#pragma once

#include "platform/TNullPlatform.h"

#include <vector>

// The drawing calls of one kind recorded by the null platform, in order
// (sprite and glyph draws are SUB_IMAGE_RECT calls).
inline std::vector<TDrawCall> CallsOfKind(const TNullPlatform& platform, TDrawCall::Kind kind) {
    std::vector<TDrawCall> calls;
    for (const TDrawCall& call : platform.calls) {
        if (call.kind == kind) {
            calls.push_back(call);
        }
    }
    return calls;
}
