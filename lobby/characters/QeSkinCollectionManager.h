#pragma once

#include "model/state/AccountSeams.h"
#include "net/api/UserApi.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

class CharacterSkinData;

// The player's unrewarded skin collections as the server last reported them, for one sign-in (the
// player info makes one at each sign-in): whether the navigation bar shows the collection red dot,
// and whether the player owns a skin. Made through make_shared (an answer reaches the manager only
// while it still exists). Main thread only.
class QeSkinCollectionManager final : public ISkinCollectionManager,
                                      public std::enable_shared_from_this<QeSkinCollectionManager>
{
public:
    using UserCollection = Varnholt::Model::UserCollection;
    using Callback = std::function<void(std::shared_ptr<UserCollectionResult>)>;

    // Registers this manager as the one the player info makes at each sign-in.
    static void Install();
    // The signed-in player's manager, or null before a sign-in (or with another kind installed).
    static std::shared_ptr<QeSkinCollectionManager> Current();

    const std::vector<UserCollection>& CollectionProgress() const override { return _listProgress; }
    [[nodiscard]] const std::vector<UserCollection>& p_listProgress() const { return _listProgress; }

    // Asks for "/colletions/list" (transport failures come back here rather than to the central
    // box; no overlay of its own). The answer hides the loading overlay; an error is logged and
    // changes nothing, and `call` does not run; otherwise the list is taken, `call` runs with the
    // result, and in the lobby scene the navigation bar redraws its red dots. `onFailure`, when
    // given, runs after a failure that reached here.
    void RequestSkinCollection(Callback call, std::function<void()> onFailure = {});
    // A missing or empty list changes nothing; otherwise the progress becomes its unrewarded
    // entries, in order.
    void SetProgressList(const std::vector<UserCollection>& list);
    // The red-dot rule: some unrewarded collection is complete, by the server's count or by the
    // skins the player owns.
    [[nodiscard]] bool GetSkinCollectionReward() const;
    [[nodiscard]] bool IsHaveSkin(int32_t skinCode) const;
    // Default skins are owned with a free or bought character; other skins when owned and neither
    // on trial nor for experience.
    [[nodiscard]] bool GetHaveSkin(const CharacterSkinData* data) const;
    // Takes the first entry of that collection off the list (in the lobby the red dots redraw);
    // an unknown code changes nothing.
    void RemoveSkinCollectionList(int32_t code);

private:
    std::vector<UserCollection> _listProgress;
};
