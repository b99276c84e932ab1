#pragma once

#include <functional>
#include <string>
#include <vector>

// The prologue's 71 steps as data. Each step runs its set-up actions (some of which wait, such as
// opening a slot's item popup), then shows what it waits for (a highlighted control, a search, a
// speech bubble, a story) and, once the player has done it, runs its closing actions and asks for
// the next step after its delay. One runner walks a step; the overlay carries out each action, so
// the table can be read, and tested, without a match screen.
namespace prologue
{

// What the overlay does for one action. Actions marked "waits" call their continuation later.
enum class Act
{
    Event,           // analytics event `number` (sent only while the account has no nickname)
    UnmuteEffects,   // effect sounds back on
    AddSearchItem,   // the next search finds item `number`
    AddSearchEnemy,  // the next search meets enemy `text`; `number` >= 0 sets its health first
    AttackPrep,      // the player's next attack on `text` deals `number`, `flag` kills
    PlayerAttack,    // the prepared attack plays
    EnemyAttack,     // the enemy hits the player for `number`
    Level,           // level `number`, experience `value` (0..1)
    Punch,           // punch familiarity `number`
    OffDef,          // offence `number`, defence `value`
    WeaponOffence,   // the equipped weapon's offence becomes `number`
    Stamina,         // stamina changes by `number`
    HideHighlights,  // the step's highlights are hidden
    WaitMiniMap,     // waits: until the mini-map panel is shown
    WaitHealth,      // waits: until health is at least `number`
    EndCasting,      // the casting gauge ends and the blood effect fades out
    GuideLine,       // the guide line shows key `text`
    OpenSlot,        // waits: the item popup of inventory slot `text` opens and is opaque
    FoundItem,       // the found-item effect of a rare item
    RotateInventory, // the inventory ring turns to position `number`
    CopyInfoStatus,  // the status tween beside the portrait shown without touch, on layer "Top"
    CursorAt,        // the cursor moves to (`number`, `value`) on the highlight
    ShowStats,       // the character-info stats: item offence 24, defence 63, hit damage -6
    ShowEquipWeapon, // the highlighted equipment slot shows the weapon, its button sprite hidden
    CopyMakeTree,    // the crafting tree shown without touch, its "Box" hidden
    FieldInfo,       // the second half of the restriction: step 3 with its areas
    CopyNavigator,   // the crafting navigator shown without touch, its "panel" on layer "Top"
    HideCorpseSlot,  // the corpse panel's real slot `text` hidden
    ShowCorpseSlot,  // the corpse panel's real slot `text` shown again
    CopyAtScaleOne,  // the highlight's copy at scale 1
    AliveCount,      // the HUD's alive count becomes `number`
    StartNoisy,      // the noisy alarm starts (every 4 s)
    StartGunShot,    // the gunshot alarm starts (every 4 s)
    StopRoutines,    // every routine of the overlay stops (the alarms end)
    Cover,           // waits: the screen is covered over `value` s (0: at once)
    Reveal,          // the screen is revealed over `value` s after `after` s (not awaited)
    Background,      // map background and HUD place become area `number`
    EndPrologue,     // waits forever: the last story, the clear request and the lobby
};

struct Action
{
    Act act = Act::Event;
    int number = 0;
    float value = 0.0f;
    std::string text;
    bool flag = false;
    float after = 0.0f;
};

// What a step shows and waits for.
enum class Wait
{
    None,           // nothing: the closing actions follow at once
    Highlight,      // `SetTargetFocusUI` on `target`
    Slot,           // `SetInvenTargetFocusUI` on slot `slot`
    MakeList,       // `SetItemPopupMakeButtonTarget`
    Recipe,         // `SetItemMakePopupHighRankButtonTaget` with index 1
    Make,           // `SetItemMakePopupMakeButtonTarget`
    Search,         // `SetSearchUI` of kind `search`
    Bubble,         // `SetMessageBoxUI` with `bubbles`
    PortraitBubble, // `SetProfileMessageBoxUI` with `bubbles`, the screen kept dimmed
    Story,          // the story `target` (ended by the story)
};

// The search kinds of `SetSearchUI`, with the overlay's numbers.
enum class SearchKind
{
    FristItem = 0,
    Item = 1,
    Enemy = 2,
};

struct Step
{
    int number = 0;
    std::vector<Action> before;
    Wait wait = Wait::None;
    // A control's name for Highlight (see PrologueTarget in the overlay), the story for Story.
    std::string target;
    int slot = 0;
    SearchKind search = SearchKind::Item;
    // The guide line's key; empty shows none.
    std::string guide;
    // The screen stays dimmed after the touch.
    bool dim = false;
    std::vector<std::string> bubbles;
    // Run right after the highlight is made, before the touch.
    std::vector<Action> decorate;
    std::vector<Action> then;
    // The delay of the next step; negative: the prologue ends with this step.
    float next = 0.0f;
};

// The 71 steps in order, `Steps()[n - 1]` being step n. Built once.
const std::vector<Step>& Steps();
// Step n, or null outside 1..71.
const Step* FindStep(int number);

// What the runner asks of the overlay.
class Operations
{
public:
    using Done = std::function<void()>;
    virtual ~Operations() = default;
    // Carries out one action; `done` runs when it has finished (at once unless the action waits).
    virtual void Do(const Action& action, Done done) = 0;
    // Shows what the step waits for; `done` runs once when the wait ends (for Wait::None at once).
    virtual void Show(const Step& step, Done done) = 0;
    // Asks the overlay base for step `number` after `delay` seconds.
    virtual void GoToStep(int number, float delay) = 0;
};

// Walks one step: set-up actions in order, each after the last has finished, then the wait and,
// right after it is shown, the decorations; once the wait ends the closing actions, then the next
// step with the step's delay (none after the last step).
void RunStep(const Step& step, Operations& operations);

// The bubble keys a to b of the speech lines, "speechbubble_char_tallec_{a:000}" ...
std::vector<std::string> BubbleKeys(int first, int last);

} // namespace prologue
