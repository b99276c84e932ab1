#pragma once

#include "engine/json/RecordInfo.h"
#include "model/records/Goods.h"

#include <cstdint>
#include <string>
#include <vector>

// The records of the draws (roulettes) that the product payload carries, and the drawn goods that
// purchase results report.

// The grade of a draw reward and the credit given for it.
struct RouletteGoodsGradeData
{
    std::string grade;
    int32_t credit = 0;
};
VH_JSON_RECORD(RouletteGoodsGradeData, (grade, "grd"), (credit, "crd"))
VH_JSON_RECORD_EXTERN(RouletteGoodsGradeData)

// A goods of a draw with its grade; `refundGrp` is the point currency refunded when it was
// already owned.
struct RouletteGoods : Varnholt::Model::Goods
{
    RouletteGoodsGradeData rouletteGoodsGrade;
    bool seasonLimit = false;
    int32_t refundGrp = 0;
};
VH_JSON_RECORD_DERIVED(RouletteGoods, Varnholt::Model::Goods, (rouletteGoodsGrade, "rgg"),
                       (seasonLimit, "slm"), (refundGrp, "rfg"))
VH_JSON_RECORD_EXTERN(RouletteGoods)

// One goods of a draw and its chance.
struct RoulettePmf
{
    RouletteGoods goods;
    double ratio = 0.0;
};
VH_JSON_RECORD(RoulettePmf, (goods, "key"), (ratio, "value"))
VH_JSON_RECORD_EXTERN(RoulettePmf)

// A draw and its schedule; `type` is the member name of its QeE_ROULETTE_TYPE.
struct RouletteData
{
    std::string type;
    bool isSeasonGotcha = false;
    engine::json::Instant startDtm{};
    engine::json::Instant endDtm{};
    std::vector<RoulettePmf> pmf;
};
VH_JSON_RECORD(RouletteData, (type, "t"), (isSeasonGotcha, "ad"), (startDtm, "sd"), (endDtm, "ed"),
               (pmf, "pmf"))
VH_JSON_RECORD_EXTERN(RouletteData)
