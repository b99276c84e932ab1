#pragma once

#include "engine/json/RecordInfo.h"

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

// Records whose reading and writing live in ExternRecords.cpp alone, as the game's records do.
namespace externrecords
{

struct Price
{
    std::string currency;
    int64_t amount = 0;

    // Derived from the code after the fields were read, from the document's own view.
    std::string codePrefix;
    engine::Result<void> AfterJsonRead(const engine::json::Node& object);
};
VH_JSON_RECORD(Price, (currency, "cur"), (amount, "amt"))
VH_JSON_RECORD_EXTERN(Price)

struct Offer : Price
{
    int32_t stock = 0;
    std::vector<Price> alternatives;
    std::map<int32_t, std::string> labels;

    struct Window
    {
        std::optional<engine::json::Instant> from;
        VH_JSON_FRIEND_RECORD(Window, (from, "f"))
        VH_JSON_FRIEND_RECORD_EXTERN(Window)
    };
    Window window;
};
VH_JSON_RECORD_DERIVED(Offer, Price, (stock, "stk"), (alternatives, "alt"), (labels, "lab"), (window, "win"))
VH_JSON_RECORD_EXTERN(Offer)

// Not extern: read wherever it is used, on top of its extern base.
struct LocalOffer : Offer
{
    bool local = false;
};
VH_JSON_RECORD_DERIVED(LocalOffer, Offer, (local, "loc"))

} // namespace externrecords
