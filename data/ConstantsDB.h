#pragma once

#include "core/QeSingleton.h"
#include "engine/json/RecordInfo.h"

#include <cstdint>

// The server table of loose numeric constants ("constants"). The class is its own model: the
// table's payload is read into a ConstantsDB, and the table is built from it by copying.
class ConstantsDB : public QeSingleton<ConstantsDB>
{
public:
    using Model = ConstantsDB;

    // Hours published by the server; no screen reads it.
    int32_t FREE_GRP_ROULETTE_HOURS = 0;

    ConstantsDB() = default;
    // The table built from its model: the model's values.
    ConstantsDB(const ConstantsDB& model)
        : QeSingleton<ConstantsDB>(), FREE_GRP_ROULETTE_HOURS(model.FREE_GRP_ROULETTE_HOURS)
    {
    }
    ConstantsDB& operator=(const ConstantsDB& model)
    {
        FREE_GRP_ROULETTE_HOURS = model.FREE_GRP_ROULETTE_HOURS;
        return *this;
    }
    ~ConstantsDB() override = default;

    VH_JSON_FRIEND_RECORD(ConstantsDB, (FREE_GRP_ROULETTE_HOURS))
    VH_JSON_FRIEND_RECORD_EXTERN(ConstantsDB)
};
