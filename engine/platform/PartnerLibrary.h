#pragma once

#include <any>
#include <map>
#include <string>
#include <vector>

namespace engine
{

// The publishing partner's native sign-in library: its seven entry points, with their arguments in the
// library's order. `activity` is the platform handle of the running application's current activity. The
// library reports sign-ins by a platform message to the object and method named by setLoginListener. Main
// thread.
class IPartnerLibrary
{
public:
    virtual ~IPartnerLibrary() = default;

    virtual void login(const std::any& activity, const std::string& customParams) = 0;
    virtual void logout(const std::any& activity, const std::string& customParams) = 0;
    virtual void setLoginListener(const std::any& activity, const std::string& gameObject,
                                  const std::string& listener) = 0;
    virtual void setData(const std::any& activity, const std::string& key, const std::string& value) = 0;
    [[nodiscard]] virtual std::string getData(const std::any& activity, const std::string& key,
                                              const std::string& value) = 0;
    virtual void setRoleData(const std::any& activity, const std::string& roleId, const std::string& roleName,
                             const std::string& roleLevel, const std::string& zoneId,
                             const std::string& zoneName) = 0;
    virtual void exit(const std::any& activity, const std::string& gameObject,
                      const std::string& listener) = 0;
};

// No partner library: every entry point does nothing (getData answers the empty text), so no
// sign-in is ever reported.
class AbsentPartnerLibrary final : public IPartnerLibrary
{
public:
    void login(const std::any&, const std::string&) override {}
    void logout(const std::any&, const std::string&) override {}
    void setLoginListener(const std::any&, const std::string&, const std::string&) override {}
    void setData(const std::any&, const std::string&, const std::string&) override {}
    std::string getData(const std::any&, const std::string&, const std::string&) override { return {}; }
    void setRoleData(const std::any&, const std::string&, const std::string&, const std::string&,
                     const std::string&, const std::string&) override
    {
    }
    void exit(const std::any&, const std::string&, const std::string&) override {}
};

// Records every entry-point call; getData answers from `data` (the empty text for other keys).
class RecordingPartnerLibrary final : public IPartnerLibrary
{
public:
    struct Call
    {
        std::string entryPoint;
        // The text arguments after the activity.
        std::vector<std::string> args;
        bool operator==(const Call&) const = default;
    };

    void login(const std::any& activity, const std::string& customParams) override;
    void logout(const std::any& activity, const std::string& customParams) override;
    void setLoginListener(const std::any& activity, const std::string& gameObject,
                          const std::string& listener) override;
    void setData(const std::any& activity, const std::string& key, const std::string& value) override;
    std::string getData(const std::any& activity, const std::string& key, const std::string& value) override;
    void setRoleData(const std::any& activity, const std::string& roleId, const std::string& roleName,
                     const std::string& roleLevel, const std::string& zoneId,
                     const std::string& zoneName) override;
    void exit(const std::any& activity, const std::string& gameObject, const std::string& listener) override;

    // The calls of one entry point, in order.
    std::vector<Call> CallsOf(const std::string& entryPoint) const;

    std::map<std::string, std::string> data;
    std::vector<Call> calls;
    // The activity handed to the last call.
    std::any lastActivity;
};

} // namespace engine
