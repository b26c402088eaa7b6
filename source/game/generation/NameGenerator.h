#pragma once

#include <string>

class TRandom;

// Generated names of planets and galaxies, drawn from a seeded generator
// (so a map's seed reproduces them).

// Three syllables from the syllable tables (the third one in about one of
// five names from the apostrophe endings), full stops removed, the first
// letter capitalised. Draws: syllable 1, syllable 2, the 0..100 choice of
// the third table, syllable 3.
std::string GenerateRandomName(TRandom& random);

// A random name with a suffix word ("Cloud", "Star System", ...), or in
// about one of twenty galaxies a prefix word ("Alpha", "Crux", ...) instead.
std::string GenerateGalaxyName(TRandom& random);
