/*
 * Describes five server calls on preset groups: list them, save one preset, and add, reset or
 * rename a group. Each starts from a constexpr endpoint that fixes the method, path and answer
 * type, goes through a builder that fills in the path or body, and ends in a Request wrapper that
 * takes the callback. The GET calls carry any input in the path, the two POST calls in a JSON
 * body.
 */
#pragma once

#include "model/records/NavPreset.h"
#include "net/api/ApiEndpoint.h"
#include "net/api/CommunityApi.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

// The crafting navigator's preset groups. No wrapper stores anything: the preset screen keeps the
// groups itself.
class NavPresetApi
{
public:
    // All groups with their presets.
    struct listResult : CommunityRequsetResult
    {
        std::vector<NavPresetGroup> navPresetGroups;
        // Names the base record too, because listResult inherits CommunityRequsetResult; a new
        // member of listResult itself goes into the list here.
        VH_JSON_FRIEND_RECORD_DERIVED(listResult, CommunityRequsetResult, (navPresetGroups))
        VH_JSON_FRIEND_RECORD_EXTERN(listResult)
    };
    // The group just added.
    struct AddGroupResult
    {
        // Held by value: unlike an optional, it cannot show that the answer had no group.
        NavPresetGroup navPresetGroup;
        VH_JSON_FRIEND_RECORD(AddGroupResult, (navPresetGroup))
        VH_JSON_FRIEND_RECORD_EXTERN(AddGroupResult)
    };
    // The group after a reset or a rename.
    struct ResetGroupResult
    {
        NavPresetGroup navPresetGroup;
        VH_JSON_FRIEND_RECORD(ResetGroupResult, (navPresetGroup))
        VH_JSON_FRIEND_RECORD_EXTERN(ResetGroupResult)
    };

    static constexpr ApiEndpoint<listResult> kList{ApiMethod::GET, "/navpreset"};
    // Answers with the same record as kList, so one callback can serve both loading and saving.
    static constexpr ApiEndpoint<listResult> kChangePresetItem{ApiMethod::POST, "/navpreset/preset"};
    // {0} takes the first argument given to Send: the name "Iron" gives
    // "/navpreset/group/add/Iron".
    static constexpr ApiEndpoint<AddGroupResult> kAddGroup{ApiMethod::GET, "/navpreset/group/add/{0}"};
    static constexpr ApiEndpoint<ResetGroupResult> kResetGroup{ApiMethod::GET, "/navpreset/group/reset/{0}"};
    static constexpr ApiEndpoint<ResetGroupResult> kChangeGroupName{ApiMethod::POST, "/navpreset/group"};

    [[nodiscard]] static std::shared_ptr<Morwick::Http::HttpRequest> list() { return kList.Send(); }
    [[nodiscard]] static std::shared_ptr<Morwick::Http::HttpRequest>
    changePresetItem(const NavPreset& navPreset);
    // The name as one percent-encoded path segment.
    [[nodiscard]] static std::shared_ptr<Morwick::Http::HttpRequest> addGroup(const std::string& groupName)
    {
        // Encoding keeps a slash in the name from splitting the path: "A/B" goes out as "A%2FB".
        return kAddGroup.Send({groupName});
    }
    [[nodiscard]] static std::shared_ptr<Morwick::Http::HttpRequest>
    resetGroup(const NavPresetGroup& navPresetGroup)
    {
        // Sends the id alone. Other changes made to the group passed in do not reach the server.
        return kResetGroup.Send({navPresetGroup.groupId});
    }
    [[nodiscard]] static std::shared_ptr<Morwick::Http::HttpRequest>
    changeGroupName(const NavPresetGroup& navPresetGroup);

    // Each in the family's usual form: the callback, when given, gets the result on success only.
    static void RequestList(std::function<void(std::shared_ptr<listResult>)> resCallback);
    static void RequestChangePresetItem(const NavPreset& preset,
                                        std::function<void(std::shared_ptr<listResult>)> resCallback);
    static void RequestAddGroup(const std::string& groupName,
                                std::function<void(std::shared_ptr<AddGroupResult>)> resCallback);
    static void RequestResetGroup(const NavPresetGroup& navPresetGroup,
                                  std::function<void(std::shared_ptr<ResetGroupResult>)> resCallback);
    static void RequestChangeGroupName(const NavPresetGroup& navPresetGroup,
                                       std::function<void(std::shared_ptr<ResetGroupResult>)> resCallback);
};
