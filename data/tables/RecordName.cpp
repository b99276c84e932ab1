/*
 * Maps a chapter to its title by handing a fixed Korean text to LocalizationDB as the lookup key,
 * so editing a literal here changes which entry is looked up.
 */
#include "data/tables/RecordName.h"

#include "data/text/LocalizationDB.h"

std::string RecordeNameExtension::GetName(RecordName record)
{
    switch (record)
    {
    case RecordName::PATTERN:
        return LocalizationDB::Dynamic("행동 패턴");
    case RecordName::WEAKNESS:
        return LocalizationDB::Dynamic("약점과 트라우마");
    case RecordName::LIKE:
        return LocalizationDB::Dynamic("좋아하는 것과 싫어하는 것");
    case RecordName::INTERVIEW:
        return LocalizationDB::Dynamic("주변 인터뷰");
    default:
        return std::string();
    }
}
