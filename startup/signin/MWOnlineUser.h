#pragma once

#include <cstdint>
#include <string>

// The partner account as the partner's library reports it.
class MWOnlineUser
{
public:
    MWOnlineUser() = default;
    MWOnlineUser(int64_t id, std::string channelId, std::string channelUserId, std::string userName,
                 std::string token, std::string productCode)
        : _id(id), _channelId(std::move(channelId)), _channelUserId(std::move(channelUserId)),
          _userName(std::move(userName)), _token(std::move(token)), _productCode(std::move(productCode))
    {
    }

    [[nodiscard]] int64_t getId() const { return _id; }
    void setId(int64_t id) { _id = id; }
    [[nodiscard]] const std::string& getChannelId() const { return _channelId; }
    void setChannelId(std::string channelId) { _channelId = std::move(channelId); }
    [[nodiscard]] const std::string& getChannelUserId() const { return _channelUserId; }
    void setChannelUserId(std::string channelUserId) { _channelUserId = std::move(channelUserId); }
    [[nodiscard]] const std::string& getUserName() const { return _userName; }
    void setUserName(std::string userName) { _userName = std::move(userName); }
    [[nodiscard]] const std::string& getToken() const { return _token; }
    void setToken(std::string token) { _token = std::move(token); }
    [[nodiscard]] const std::string& getProductCode() const { return _productCode; }
    void setProductCode(std::string productCode) { _productCode = std::move(productCode); }

private:
    int64_t _id = 0;
    std::string _channelId;
    std::string _channelUserId;
    std::string _userName;
    std::string _token;
    std::string _productCode;
};
