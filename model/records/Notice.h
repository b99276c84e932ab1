/*
 * Holds one notice as plain data and ties each member to a short JSON key. Nothing here downloads,
 * checks or draws; code that shows the notice reads the members directly. Members sent without a
 * value keep their defaults only as far as the record reader allows it, so the zeros and empty
 * texts below describe a freshly made notice.
 */
#pragma once

#include "engine/json/RecordInfo.h"
#include "model/records/NoticeType.h"

#include <cstdint>
#include <optional>
#include <string>

namespace Varnholt::Model
{

// A notice popup: its text, a picture (downloaded and checked against its hash) and up to two link
// buttons placed where the notice says.
struct Notice
{
    int32_t id = 0;
    NoticeType type = NoticeType::NONE;
    std::string locale;
    std::string title;
    std::string content;
    std::string bigSizeImage;
    int32_t buttonValue = 0;
    std::string linkInformationButtonFirst;
    std::string linkInformationButtonSecond;
    std::string firstButtonInText;
    std::string secondButtonInText;
    int32_t widthButtonFirst = 0;
    int32_t hightButtonFirst = 0;
    int32_t widthButtonSecond = 0;
    int32_t hightButtonSecond = 0;
    int32_t posXButtonFirst = 0;
    int32_t posYButtonFirst = 0;
    int32_t posXButtonSecond = 0;
    int32_t posYButtonSecond = 0;
    std::string imageHash;
    std::string subType;
    // Empty until a creation date is set, so test it before dereferencing; unlike the numbers
    // above, it has no zero that stands for "none".
    std::optional<engine::json::Instant> createDtm;
};
// The quoted texts are the JSON keys and follow no single pattern: hightButtonSecond is "hwp",
// posXButtonFirst "pxp". Never derive one from another.
VH_JSON_RECORD(Notice, (id, "id"), (type, "typ"), (locale, "loc"), (title, "tit"), (content, "ctt"),
               (bigSizeImage, "bsi"), (buttonValue, "bvl"), (linkInformationButtonFirst, "lif"),
               (linkInformationButtonSecond, "lis"), (firstButtonInText, "fbt"), (secondButtonInText, "sbt"),
               (widthButtonFirst, "wfp"), (hightButtonFirst, "hfp"), (widthButtonSecond, "wsp"),
               (hightButtonSecond, "hwp"), (posXButtonFirst, "pxp"), (posYButtonFirst, "pyf"),
               (posXButtonSecond, "pxs"), (posYButtonSecond, "pys"), (imageHash, "ihs"), (subType, "styp"),
               (createDtm, "cdt"))
VH_JSON_RECORD_EXTERN(Notice)

} // namespace Varnholt::Model
