#pragma once

#include "core/SingletonSceneObject.h"
#include "data/tables/CosmeticTypes.h"
#include "engine/runtime/Ref.h"
#include "engine/runtime/Subscription.h"
#include "engine/ui/EventList.h"
#include "model/records/LabGoods.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace engine
{
class ObjectTemplate;
} // namespace engine

class SDCharacter;

// One cached avatar: the room it belongs to (0 once cleared), its row, its avatar and object.
struct AvatarInfo
{
    int64_t labNum = 0;
    AvatarType avatar;
    engine::Ref<SDCharacter> character;
    engine::Ref<engine::SceneObject> gameObject;
    bool foundResource = false;

    void Clear() { labNum = 0; }
};

// The avatars of the avatar room being shown: made from the avatar template on first use per
// avatar code and then only shown and hidden, so an avatar belongs to one room at a time. A room
// shows at most four. Saves a room's avatars with the room. A scene singleton of the avatar
// room; the template is the layout's "template" (an object template name, "SDCharacter" by
// default). Main thread only.
class SDCharacterManager : public SingletonSceneObject<SDCharacterManager>
{
public:
    static constexpr int32_t MAX_AVATAR_COUNT = 4;

    // Hides every avatar, then shows the room's avatars from its components.
    void Replace(int64_t labNum,
                 const std::optional<std::vector<Varnholt::Model::LabComponentGoods>>& avatarGoods);
    // Hides every shown avatar; the cache keeps them.
    void Clear();
    // Shows the avatar in the current room (moving it from another room); the room's limit is
    // the caller's to check. A missing model shows a box and caches nothing.
    void AddAvatar(const AvatarType& avatar);
    [[nodiscard]] bool IsAvailableInLab(int64_t labNum) const;
    // Every busy avatar shown is put back on the floor.
    void ResetCurrent();
    void RemoveAvater(int32_t avatarCode);
    [[nodiscard]] bool Exist(int64_t labNum, int32_t avatarCode) const;
    // Rewrites the room's avatar components from the shown avatars and saves the room. A shown
    // avatar whose goods the player no longer owns is left out, logged.
    void Commit(int64_t labNum);

    [[nodiscard]] engine::Subscription AddOnAvatarListUpdate(std::function<void()> listener)
    {
        return onAvatarListUpdate.Add(std::move(listener));
    }
    [[nodiscard]] const std::vector<AvatarInfo>& CacheAvatars() const { return cacheAvatars; }
    [[nodiscard]] int64_t CurrentLabNum() const { return currentLabNum; }
    void SetTemplate(std::shared_ptr<engine::ObjectTemplate> avatarTemplate)
    {
        sd_template = std::move(avatarTemplate);
    }

    void ReadProperties(const engine::PropertyReader& read) override;

private:
    [[nodiscard]] AvatarInfo* Cached(int32_t avatarCode);
    [[nodiscard]] const AvatarInfo* Cached(int32_t avatarCode) const;

    std::shared_ptr<engine::ObjectTemplate> sd_template;
    std::string _templateName = "SDCharacter";
    std::vector<AvatarInfo> cacheAvatars;
    engine::ui::EventList<> onAvatarListUpdate;
    int64_t currentLabNum = 0;
};
