#pragma once

// The broadcast rooms' state the match connection reads.
class QeBroadcastManager
{
public:
    // True while a broadcast ready room is being created or entered.
    static inline bool IsReadyRoomProgress = false;
};
