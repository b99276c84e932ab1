#pragma once

#include "engine/runtime/Component.h"

#include <cstdint>
#include <string>

// The match socket object's component and the static facade over it: the room entries of a
// rejoin. This form records the entry the object was made for; connecting the match client on it
// belongs to the match connection. Main thread only.
class Ingame_Socket : public engine::Component
{
public:
    // How the room is being entered.
    enum class Entry
    {
        None,
        // A running match resumed ("reJoinRoom").
        RejoinStarted,
        // A matched room entered with the seat key it was given.
        JoinMatched,
    };

    // The built-in template the network manager makes the object from.
    static constexpr const char* kTemplatePath = "Ingame_Socket";

    // Resumes a running match on the current socket object; false (logged) without one.
    static bool StartRejoinRoom(const std::string& battleHost, bool isRejoin, bool isChatRestricted);
    // Enters an already matched room on the current socket object; false (logged) without one.
    static bool JoinMatchedRoom(bool isRejoin, int64_t userNum, const std::string& roomKey,
                                const std::string& battleHost, const std::string& battleSeatKey);

    Entry p_entry() const { return _entry; }
    const std::string& p_battleHost() const { return _battleHost; }
    const std::string& p_roomKey() const { return _roomKey; }
    const std::string& p_battleSeatKey() const { return _battleSeatKey; }
    int64_t p_userNum() const { return _userNum; }
    bool p_isRejoin() const { return _isRejoin; }
    bool p_isChatRestricted() const { return _isChatRestricted; }

private:
    Entry _entry = Entry::None;
    std::string _battleHost;
    std::string _roomKey;
    std::string _battleSeatKey;
    int64_t _userNum = 0;
    bool _isRejoin = false;
    bool _isChatRestricted = false;
};
