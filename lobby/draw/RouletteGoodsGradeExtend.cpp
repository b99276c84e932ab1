/*
 * Turns a grade's text into the sort order, name, colours and band that draw views show. The
 * order, name and colour getters all go through RowOf, which picks one row of a constant table, so
 * they agree on what counts as a known grade. BandOf compares the text itself and does not read
 * that table. Nothing here holds changing state.
 */
#include "lobby/draw/RouletteGoodsGradeExtend.h"

#include "data/text/LocalizationDB.h"
#include "model/records/RouletteRecords.h"

#include <array>
#include <limits>

namespace
{
struct GradeRow
{
    std::string_view grade;
    int32_t order;
    const char* nameKey;
    engine::Rgba32 glow;
    engine::Rgba32 border;
    engine::Rgba32 label;
};

constexpr engine::Rgba32 kGoldGlow{255, 178, 11, 255};
constexpr engine::Rgba32 kGoldBorder{255, 231, 154, 255};
constexpr engine::Rgba32 kGoldLabel{255, 215, 56, 255};
constexpr engine::Rgba32 kBlueGlow{111, 165, 255, 255};
constexpr engine::Rgba32 kWhite{255, 255, 255, 255};
constexpr engine::Rgba32 kBlueLabel{42, 192, 255, 255};
constexpr engine::Rgba32 kGrey{143, 143, 143, 255};

// SS and S share a name key and colours and differ only in order, 5 against 4, so sorting
// separates them though they look alike; B, C and D do the same with 2, 1 and 0.
constexpr std::array<GradeRow, 6> kRows{{
    {"SS", 5, "전설", kGoldGlow, kGoldBorder, kGoldLabel},
    {"S", 4, "전설", kGoldGlow, kGoldBorder, kGoldLabel},
    {"A", 3, "영웅", {215, 131, 238, 255}, {249, 216, 251, 255}, {208, 94, 255, 255}},
    {"B", 2, "희귀", kBlueGlow, kWhite, kBlueLabel},
    {"C", 1, "희귀", kBlueGlow, kWhite, kBlueLabel},
    {"D", 0, "희귀", kBlueGlow, kWhite, kBlueLabel},
}};
// The order lies below D's 0, so "NONE" ranks under the known grades. Compare it with < or >:
// negating it, or subtracting 1, overflows int32_t.
constexpr GradeRow kCommon{"", std::numeric_limits<int32_t>::min(), "일반", kGrey, kGrey, kWhite};

const GradeRow& RowOf(std::string_view grade)
{
    for (const GradeRow& row : kRows)
        if (row.grade == grade)
            return row;
    return kCommon;
}
} // namespace

namespace RouletteGoodsGradeExtend
{
int32_t GetOrder(std::string_view grade)
{
    return RowOf(grade).order;
}
std::string GetGradeName(std::string_view grade)
{
    return LocalizationDB::Dynamic(RowOf(grade).nameKey);
}
engine::Rgba32 GetGlowColor(std::string_view grade)
{
    return RowOf(grade).glow;
}
engine::Rgba32 GetBorderColor(std::string_view grade)
{
    return RowOf(grade).border;
}
engine::Rgba32 GetLabelColor(std::string_view grade)
{
    return RowOf(grade).label;
}

int32_t GetOrder(const RouletteGoodsGradeData& grade)
{
    return GetOrder(grade.grade);
}
std::string GetGradeName(const RouletteGoodsGradeData& grade)
{
    return GetGradeName(grade.grade);
}
engine::Rgba32 GetGlowColor(const RouletteGoodsGradeData& grade)
{
    return GetGlowColor(grade.grade);
}
engine::Rgba32 GetBorderColor(const RouletteGoodsGradeData& grade)
{
    return GetBorderColor(grade.grade);
}
engine::Rgba32 GetLabelColor(const RouletteGoodsGradeData& grade)
{
    return GetLabelColor(grade.grade);
}

// A grade added to kRows also needs a case here, or it gets a name and colours but stays in
// Band::None.
Band BandOf(std::string_view grade)
{
    if (grade == RouletteGoodsGrade::SS || grade == RouletteGoodsGrade::S)
        return Band::Legend;
    if (grade == RouletteGoodsGrade::A)
        return Band::Hero;
    if (grade == RouletteGoodsGrade::B || grade == RouletteGoodsGrade::C || grade == RouletteGoodsGrade::D)
        return Band::Rare;
    return Band::None;
}
} // namespace RouletteGoodsGradeExtend
