#pragma once

#include "engine/reflect/Enum.h"
#include "model/records/PlayMode.h"

#include <algorithm>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace Varnholt::Model
{

// The room options listed in the room-setting combo boxes.
VH_ENUM(RoomMode, int32_t, Classic = 0, Team = 1)
VH_ENUM(Reward, int32_t, None = 0, Gem = 1)
VH_ENUM(OpenType, int32_t, Public = 0, Private = 1)
VH_ENUM(ObserverType, int32_t, None = 0, Observer = 1)

// Room options as they travel in room requests.
struct ReadyRoomTypeExtension
{
    static constexpr int32_t EMPTY_CODE = 99;
    static constexpr const char* EMPTY_WORD = "Empty";

    // TEAM_PRIVATE is 1; every other mode 0.
    static int32_t ConvertPlayMode(PlayMode mode);
    // 1 is TEAM_PRIVATE; every other code HIDDEN.
    static PlayMode ConvertPlayMode(int32_t code);
    static int32_t ConvertObserver(bool observer) { return observer ? 1 : 0; }
    static bool ConvertObserver(int32_t code) { return code == 1; }

    // The member names of T by ascending value (read unsigned, as the combo boxes list them).
    template <typename T> static std::vector<std::string> GetRoomModList()
    {
        std::vector<std::pair<std::string_view, T>> entries;
        for (const auto& entry : engine::Enum<T>::Entries())
            entries.emplace_back(entry.name, entry.value);
        std::stable_sort(entries.begin(), entries.end(),
                         [](const auto& a, const auto& b)
                         {
                             using U = std::make_unsigned_t<typename engine::Enum<T>::Underlying>;
                             return static_cast<U>(engine::Enum<T>::ToUnderlying(a.second)) <
                                    static_cast<U>(engine::Enum<T>::ToUnderlying(b.second));
                         });
        std::vector<std::string> names;
        for (const auto& [name, value] : entries)
            names.emplace_back(name);
        return names;
    }
    // The value of T's member of that name; EMPTY_CODE when T has none.
    template <typename T> static int32_t ConvertTypeCode(std::string_view word)
    {
        const auto value = engine::Enum<T>::FromName(word);
        return value ? static_cast<int32_t>(engine::Enum<T>::ToUnderlying(*value)) : EMPTY_CODE;
    }
    // The name of T's member with that value; EMPTY_WORD when T has none.
    template <typename T> static std::string ConvertTypeWord(int32_t code)
    {
        const auto value = engine::Enum<T>::FromNumber(code);
        return value ? std::string(engine::Enum<T>::Name(*value)) : std::string(EMPTY_WORD);
    }
};

} // namespace Varnholt::Model
