#pragma once

#include "framework/base/TClassBuilder.h"
#include "framework/base/TObject.h"

#include <cstdint>
#include <string>
#include <vector>

class TGame;
class TMatch;
class TSelection;
class TSpace;
class TVec2D;

// A 64-bit fingerprint of a match: FNV-1a over a fixed byte form of the
// whole simulation state (the game clock, the rules' counters, every
// player with its tech tree, computer player and statistics, every planet
// with its launch queue, every ship and missile with the exact bits of its
// position, the craft counters) and of the human's selection and hover as
// the player's controls (or the runner) keep them. Objects are visited in ID order, never in
// memory order, and numbers are written as little-endian bytes of their
// exact bits, so the same match gives the same value in every build. The
// headless runner prints it at the end of a match; two runs agree only
// when every detail of their matches agreed.
class TMatchChecksum : public TObject {
    ORBIVANE_CLASS(TMatchChecksum, TObject)
public:
    // The FNV-1a offset basis: an empty checksum.
    static constexpr uint64_t OFFSET_BASIS = 14695981039346656037ull;
    static constexpr uint64_t PRIME = 1099511628211ull;

    // Starts again from the offset basis.
    virtual void Clear();
    // Adds one byte.
    virtual void AddByte(uint8_t byte);
    // Adds the bytes of a value (integers little-endian, floats as their bits).
    virtual void AddInt(int32_t value);
    virtual void AddLong(int64_t value);
    virtual void AddFloat(float value);
    virtual void AddDouble(double value);
    // Adds the length, then the bytes of the text.
    virtual void AddText(const std::string& text);
    // Adds the count, then each value.
    virtual void AddInts(const std::vector<int32_t>& values);
    // Adds a presence mark, then x and y of a point (just the mark for none).
    virtual void AddVec(const TVec2D* vec);
    // Adds the match: game clock, game, players, statistics, space with the
    // seat's selection and hover (none without a seat), then the craft ID
    // counters.
    virtual void AddMatch(const TMatch& match, const TSelection* seat);
    // Adds what every savegame holds of the match: all of AddMatch but the
    // craft ID counters (savegames of earlier versions do not hold them).
    virtual void AddSavedState(const TMatch& match, const TSelection* seat);
    // The checksum so far.
    virtual uint64_t GetValue() const;
    // The checksum as 16 lower-case hexadecimal digits.
    virtual std::string GetText() const;

    // The match's checksum (AddMatch) as 16 hexadecimal digits.
    static std::string OfMatch(const TMatch& match, const TSelection* seat);
    // The checksum of what a savegame holds of the match, without a seat
    // (AddSavedState).
    static std::string OfSavedState(const TMatch& match);

    // The running value (the bits of the 64-bit unsigned hash).
    int64_t hash = static_cast<int64_t>(OFFSET_BASIS);

private:
    void addBytes(uint64_t bits, int32_t count);
    void addGame(const TGame& game);
    void addSpace(const TSpace* space, const TSelection* seat);
};
