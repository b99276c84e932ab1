#pragma once

#include "engine/text/ColorText.h"

#include <cstdint>
#include <string>
#include <string_view>

struct RouletteGoodsGradeData;

// The grade names a draw's goods carry, compared as exact, case-sensitive text.
namespace RouletteGoodsGrade
{
inline constexpr const char* SS = "SS";
inline constexpr const char* S = "S";
inline constexpr const char* A = "A";
inline constexpr const char* B = "B";
inline constexpr const char* C = "C";
inline constexpr const char* D = "D";
inline constexpr const char* NONE = "NONE";
} // namespace RouletteGoodsGrade

// What every draw view says of a grade: its sort order (higher is better), its name and its three
// colours. One row a known grade; any other text (a lower-case "ss", "NONE") takes the common row.
namespace RouletteGoodsGradeExtend
{
// The smallest 32-bit integer for a grade that is none of the six.
int32_t GetOrder(std::string_view grade);
// The grade's name, looked up in the text table.
std::string GetGradeName(std::string_view grade);
engine::Rgba32 GetGlowColor(std::string_view grade);
engine::Rgba32 GetBorderColor(std::string_view grade);
engine::Rgba32 GetLabelColor(std::string_view grade);

int32_t GetOrder(const RouletteGoodsGradeData& grade);
std::string GetGradeName(const RouletteGoodsGradeData& grade);
engine::Rgba32 GetGlowColor(const RouletteGoodsGradeData& grade);
engine::Rgba32 GetBorderColor(const RouletteGoodsGradeData& grade);
engine::Rgba32 GetLabelColor(const RouletteGoodsGradeData& grade);

// The three bands the views group grades in: the legend band (SS, S), the hero band (A), the
// rare band (B, C, D); other grades belong to none.
enum class Band
{
    None,
    Legend,
    Hero,
    Rare,
};
Band BandOf(std::string_view grade);
} // namespace RouletteGoodsGradeExtend
