#pragma once

#include "data/tables/SkillEnums.h"

#include <memory>
#include <vector>

namespace engine
{
class SceneObject;
}

// What the key hints (CommandOverlay) and the match cursor's nodes ask of the match: where its
// panels stand, whether the item popup is open, which skills the player has, the battle's kind.
// The match installs its answers when its component kinds are registered (at boot, and in a test
// that registers them); until then the default answers as if no match ran: no panel is made,
// nothing is open, the player has no skill. Main thread only.

// The match panels the hints are moved into or placed over.
enum class InputMatchPanel
{
    InventoryStrip,
    ItemPopup,
    Rest,
    CharacterInfo,
};

class IInputMatch
{
public:
    virtual ~IInputMatch() = default;
    // The panel's object; null while the panel is not made. Valid within the calling frame.
    [[nodiscard]] virtual engine::SceneObject* PanelObject(InputMatchPanel panel) const = 0;
    // The item popup's action button `index` (0 use, 1 make, 2 abandon, 3 share); null when the
    // popup or the button is not made.
    [[nodiscard]] virtual engine::SceneObject* ItemPopupButton(int index) const = 0;
    [[nodiscard]] virtual bool IsItemPopupOpen() const = 0;
    // The inventory strip turns so that `slot` (0 to 5) is focused.
    virtual void TurnInventoryTo(int slot) = 0;
    // A battle of plain attacks is running.
    [[nodiscard]] virtual bool IsNormalAttackBattle() const = 0;
    // The activation kind of each skill of the player's character, in the character's order.
    [[nodiscard]] virtual std::vector<SkillActivateType> PlayerSkillTypes() const = 0;
};

class InputSeams
{
public:
    // Null puts the default back.
    static void InstallMatch(std::shared_ptr<IInputMatch> match);
    static void Reset();

    static IInputMatch& Match();
};
