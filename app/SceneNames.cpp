/*
 * Turns a scene's name into the number of its enum value, the same number RegisterGameScenes
 * registers it under. The short names are tried first, then the enum's own names, and an unknown
 * name gives nullopt.
 */
#include "app/SceneNames.h"

#include "core/QeE_GAMESCENE_TYPE.h"
#include "engine/reflect/Enum.h"

#include <algorithm>
#include <cctype>
#include <utility>

std::optional<int> SceneByName(std::string_view name)
{
    const auto same = [](std::string_view a, std::string_view b)
    {
        // The sizes are compared first because this form of std::equal reads as many characters
        // from b as a has.
        return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(),
                                                  [](char x, char y) {
                                                      // std::tolower is undefined for negative values
                                                      // other than EOF, which a plain char can hold, hence
                                                      // the casts.
                                                      return std::tolower(static_cast<unsigned char>(x)) ==
                                                             std::tolower(static_cast<unsigned char>(y));
                                                  });
    };
    static constexpr std::pair<std::string_view, QeE_GAMESCENE_TYPE> kShortNames[] = {
        {"start", QeE_GAMESCENE_TYPE::StartScene},
        {"lobby", QeE_GAMESCENE_TYPE::LobbyScene},
        {"ingame", QeE_GAMESCENE_TYPE::Ingame},
        {"observer", QeE_GAMESCENE_TYPE::Observer},
        {"story", QeE_GAMESCENE_TYPE::Story},
        {"ilvenne", QeE_GAMESCENE_TYPE::IlvenneStory},
        {"prologue", QeE_GAMESCENE_TYPE::PrologueTutorial},
    };
    for (const auto& [shortName, scene] : kShortNames)
    {
        if (same(name, shortName))
            return engine::Enum<QeE_GAMESCENE_TYPE>::ToUnderlying(scene);
    }
    for (const auto& entry : engine::Enum<QeE_GAMESCENE_TYPE>::Entries())
    {
        if (same(name, entry.name))
            return engine::Enum<QeE_GAMESCENE_TYPE>::ToUnderlying(entry.value);
    }
    return std::nullopt;
}
