#pragma once

#include "engine/json/RecordInfo.h"

#include <string>

namespace Varnholt::Model
{

// An external link of one platform in one language ("En" marks the default).
struct SnsLink
{
    std::string platform;
    std::string language;
    std::string link;
};
VH_JSON_RECORD(SnsLink, (platform, "plf"), (language, "lan"), (link, "lnk"))
VH_JSON_RECORD_EXTERN(SnsLink)

} // namespace Varnholt::Model
