/*
 * Turns adaptation points and boost counts into fractions, label text, limits and costs, with
 * PreviewChange built on ToBuy.
 */
#include "lobby/characters/PromotionRules.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace PromotionRules
{

float Fraction(int exp, int maxExp)
{
    return maxExp >= 1 ? static_cast<float>(exp) / static_cast<float>(maxExp) : 100.0f;
}

std::string PercentNumber(float percent)
{
    if (percent > 0.0f && percent < 1.0f)
    {
        char buffer[16];
        std::snprintf(buffer, sizeof buffer, "%.1f", static_cast<double>(percent));
        return buffer;
    }
    return std::to_string(static_cast<long long>(std::trunc(percent)));
}

int Projected(int exp, int maxExp, int count)
{
    return std::clamp(exp + kAmpleExp * count, 0, std::max(0, maxExp));
}

bool WithinLimit(int exp, int maxExp, int count)
{
    // With exp 90 and maxExp 100, one boost gives 115, within 124, and is allowed; a second gives
    // 140 and is refused.
    return exp + kAmpleExp * count <= maxExp + kAmpleExp - 1;
}

int ToBuy(int count, int owned)
{
    return std::clamp(count - owned, 0, std::max(0, count));
}

int PreviewChange(int before, int after, int owned, int price)
{
    // With 3 owned at price 100, going from 2 to 5 raises ToBuy from 0 to 2 and returns -200.
    return -(ToBuy(after, owned) - ToBuy(before, owned)) * price;
}

} // namespace PromotionRules
