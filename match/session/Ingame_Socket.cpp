#include "match/session/Ingame_Socket.h"

#include "core/QeLogger.h"
#include "lobby/matchmaking/QeNetworkManager.h"

bool Ingame_Socket::StartRejoinRoom(const std::string& battleHost, bool isRejoin, bool isChatRestricted)
{
    Ingame_Socket* socket = QeNetworkManager::Instance().p_socket();
    if (socket == nullptr)
    {
        QeLogger::LogError("[Ingame_Socket] StartRejoinRoom without a match socket object");
        return false;
    }
    socket->_entry = Entry::RejoinStarted;
    socket->_battleHost = battleHost;
    socket->_isRejoin = isRejoin;
    socket->_isChatRestricted = isChatRestricted;
    QeLogger::Log("[Ingame_Socket] StartRejoinRoom host " + battleHost);
    return true;
}

bool Ingame_Socket::JoinMatchedRoom(bool isRejoin, int64_t userNum, const std::string& roomKey,
                                    const std::string& battleHost, const std::string& battleSeatKey)
{
    Ingame_Socket* socket = QeNetworkManager::Instance().p_socket();
    if (socket == nullptr)
    {
        QeLogger::LogError("[Ingame_Socket] JoinMatchedRoom without a match socket object");
        return false;
    }
    socket->_entry = Entry::JoinMatched;
    socket->_isRejoin = isRejoin;
    socket->_userNum = userNum;
    socket->_roomKey = roomKey;
    socket->_battleHost = battleHost;
    socket->_battleSeatKey = battleSeatKey;
    // The room and seat keys admit the player to the room: they stay out of the log.
    QeLogger::Log("[Ingame_Socket] JoinMatchedRoom host " + battleHost);
    return true;
}
