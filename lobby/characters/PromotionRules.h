#pragma once

#include <string>

// The arithmetic of a character's adaptation toward its next grade, shared by the promotion row of
// the stat part and the boost popup. Pure functions.
namespace PromotionRules
{

// Adaptation points one boost gives.
inline constexpr int kAmpleExp = 25;

// The fraction of the grade's maximum gathered; a grade without a maximum (below 1) counts as 100.
float Fraction(int exp, int maxExp);
// A percent as the labels write it: one decimal between 0 and 1 exclusive, else cut to an integer.
std::string PercentNumber(float percent);
// Adaptation after n boosts, kept within 0..maxExp.
int Projected(int exp, int maxExp, int count);
// May the boost count become n: the last boost may overflow the maximum, but never a whole one.
bool WithinLimit(int exp, int maxExp, int count);
// Boosts to pay for when n are administered and `owned` are held.
int ToBuy(int count, int owned);
// What the gold counter's preview moves by when the count changes from `before` to `after`: the
// change in cost, negative when more is to be paid.
int PreviewChange(int before, int after, int owned, int price);

} // namespace PromotionRules
