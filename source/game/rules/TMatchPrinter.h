#pragma once

#include "framework/base/TClassBuilder.h"
#include "framework/base/TObject.h"

#include <cstdint>
#include <string>

class TMatch;

// The text the headless runner (and the game with --dump-start) prints: the match as set up (galaxy,
// players, planets, stars), the trace lines of planets and players at a
// moment of the match, and the closing line of a match. Lines are
// `key=value` pairs separated by single spaces; texts are quoted, floats
// use "%g" (set-up) or "%.9g" (traces) in the C locale. Everything goes to
// standard output, or into `buffer` when one is given (matches played side
// by side print their lines in order afterwards).
class TMatchPrinter : public TObject {
    ORBIVANE_CLASS(TMatchPrinter, TObject)
public:
    // The galaxy line, one line per player, per planet (ID order) and per background star.
    virtual void DumpStart(const TMatch& match);
    // "view x= y=": the view's offset into the playfield.
    virtual void DumpView(const TMatch& match);
    // One line per planet (ID order), then one per player (ID order), at the match's game time.
    virtual void Trace(const TMatch& match);
    // Writes a line (a line break is added).
    virtual void WriteLine(const std::string& line);
    // Hands everything written so far to the output.
    virtual void Flush();

    // A text quoted, with backslashes and quotes escaped.
    static std::string Quote(const std::string& text);
    // A float in "%g" and in "%.9g".
    static std::string Short(float value);
    static std::string Exact(float value);

    // Where the lines go instead of standard output (not owned), or null.
    std::string* buffer = nullptr;
};
