#include "ExternRecords.h"

#include "engine/json/Record.h"

namespace externrecords
{

engine::Result<void> Price::AfterJsonRead(const engine::json::Node& object)
{
    codePrefix = currency.substr(0, 1);
    // An extra key the record does not declare, read through the view.
    if (auto read = engine::json::ReadMember(object, "prefix", codePrefix); read.IsError())
        return read.GetError();
    return {};
}

VH_JSON_RECORD_INSTANTIATE(Price)
VH_JSON_RECORD_INSTANTIATE(Offer)
VH_JSON_RECORD_INSTANTIATE(Offer::Window)

} // namespace externrecords
