/*
 * Keeps keyed byte blocks and a parallel list of display lines, replaced together by SetDatas and
 * searched in order by GetStringsBytes.
 */
#include "resources/sound/SoundStringsData.h"

#include "core/QeLogger.h"

void SoundStringsData::SetDatas(std::optional<std::vector<SoundStringRawData>> data)
{
    _stringsDatas = std::move(data);
    // Cleared before the null check, so passing no data also empties the display lines.
    _datas.clear();
    if (!_stringsDatas)
        return;
    for (const SoundStringRawData& entry : *_stringsDatas)
        _datas.push_back(entry.key + " / length = " + std::to_string(entry.stringsBytes.size()));
}

std::optional<std::vector<uint8_t>> SoundStringsData::GetStringsBytes(std::string_view key) const
{
    if (!_stringsDatas)
    {
        QeLogger::LogError("[SoundStringsData] strings data is null ");
        return std::nullopt;
    }
    for (const SoundStringRawData& entry : *_stringsDatas)
    {
        // With duplicate keys the first entry wins, and the caller gets a copy.
        if (entry.key == key)
            return entry.stringsBytes;
    }
    QeLogger::LogError("[SoundStringsData] not found key =  {0}", key);
    return std::nullopt;
}
