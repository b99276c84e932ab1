#pragma once

#include "engine/assets/TextAsset.h"
#include "engine/runtime/Component.h"
#include "engine/runtime/Ref.h"
#include "engine/runtime/SceneObject.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// The bytes of one strings bank, under a key.
struct SoundStringRawData
{
    std::string key;
    std::vector<uint8_t> stringsBytes;
    // The text asset the bytes came from.
    std::shared_ptr<const engine::TextAsset> strings;
};

// An older store of strings-bank bytes by key, on a scene object. The bank loader reads its banks
// through the resource manager instead; nothing of the running client fills or reads this store.
class SoundStringsData : public engine::Component
{
public:
    static constexpr std::string_view path = "SoundStringsData";

    // Keeps the entries and rebuilds the display lines: each key, " / length = " and its byte count.
    void SetDatas(std::optional<std::vector<SoundStringRawData>> data);
    // The bytes stored under exactly that key (case-sensitive); none, logged, when there is no
    // store or no such key.
    std::optional<std::vector<uint8_t>> GetStringsBytes(std::string_view key) const;

    const std::optional<std::vector<SoundStringRawData>>& stringsDatas() const { return _stringsDatas; }
    const std::vector<std::string>& datas() const { return _datas; }

private:
    std::optional<std::vector<SoundStringRawData>> _stringsDatas;
    std::vector<std::string> _datas;
};

// Holds the store and a reference to an object, with no behaviour of its own.
class SoundStringsDataLoader : public engine::Component
{
public:
    engine::Ref<engine::SceneObject> path;
    engine::Ref<SoundStringsData> soundStringsData;
};
