/*
 * Joins two enum member names and a last part into a slash-separated key and returns the text
 * found for it.
 */
#include "data/text/LocalizationControl.h"

#include "data/text/LocalizationDB.h"

std::string LocalizationControl::GetTextData(eTextPath_01 ePath01, eTextPath_02 ePath02,
                                             std::string_view szLastPath)
{
    sb.clear();
    sb.append(engine::Enum<eTextPath_01>::Name(ePath01))
        .append("/")
        .append(engine::Enum<eTextPath_02>::Name(ePath02))
        .append("/")
        .append(szLastPath);
    return LocalizationDB::Dynamic(sb);
}
