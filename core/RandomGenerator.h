#pragma once

#include <string>

// Random keys of letters and digits, drawn from the platform's game random source. Not for secrets:
// use engine::StrongRandom for anything an attacker must not guess. Main thread only.
class RandomGenerator
{
public:
    // `length` characters, each drawn uniformly from A-Z, 0-9 and a-z; empty for length <= 0.
    static std::string MakeRandomKey(int length);
    // `length` decimal digits, each drawn uniformly; empty for length <= 0.
    static std::string MakeRandomNumberKey(int length);
};
