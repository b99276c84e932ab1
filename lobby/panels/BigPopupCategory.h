#pragma once

#include "engine/reflect/Enum.h"

#include <cstdint>

// The key of a view of the big popup control.
VH_ENUM(BigPopupCategory, int32_t, LeagueView = 0, MatchingReadyView = 1, SettingView = 2, MailListView = 3,
        ProfileView = 4, ItemView = 5, MapView = 6, MonsterView = 7, Admin = 8, TermsAgree = 9,
        EventView = 10, BanView = 11, VoteView = 12, BroadcastSettingView = 13, BroadcastReadyView = 14,
        IlvennePassView = 15, IlvennePassStoryView = 16, TextView = 17)
