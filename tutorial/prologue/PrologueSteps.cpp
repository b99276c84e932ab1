/*
 * Builds the prologue's step table once and walks one step of it at a time through continuations.
 * Small factories make the actions and waits, BuildSteps composes them into rows numbered by
 * position, and FindStep looks a row up by that number. RunStep chains the set-up actions, the
 * overlay's Show with its decorations, and the closing actions, then asks for the row's number
 * plus one. Control moves on only when the overlay calls back. The continuations hold plain
 * pointers to the row and to the Operations object, so both must outlive the step.
 */
#include "tutorial/prologue/PrologueSteps.h"

#include "services/QePluginLogManager.h"

#include <cstdio>
#include <memory>
#include <utility>

namespace prologue
{
namespace
{

using Event = QePluginLogManager::QeE_EVENT_LOG_TYPE;

// The search and the attack preparation name the enemy by this same text, so the attack falls on
// the enemy that the search met.
constexpr const char* kEnemy = "14M-RFT02";

// Pads to three digits: 6 gives "ingame_guide_006". The buffer has room for the prefix and any
// int.
std::string Guide(int number)
{
    char key[32];
    std::snprintf(key, sizeof key, "ingame_guide_%03d", number);
    return key;
}

Action Make(Act act, int number = 0, float value = 0.0f, std::string text = {}, bool flag = false,
            float after = 0.0f)
{
    Action action;
    action.act = act;
    action.number = number;
    action.value = value;
    action.text = std::move(text);
    action.flag = flag;
    action.after = after;
    return action;
}
// The event type travels as a plain int in `number`, so whoever carries out the action has to cast
// it back.
Action Ev(Event event)
{
    return Make(Act::Event, static_cast<int>(event));
}
Action Do(Act act, int number = 0, float value = 0.0f)
{
    return Make(act, number, value);
}
Action Named(Act act, std::string text)
{
    return Make(act, 0, 0.0f, std::move(text));
}
// A negative health leaves the enemy's health alone: SearchEnemy(-1) only meets it, while
// SearchEnemy(50) sets it to 50 first.
Action SearchEnemy(int health)
{
    return Make(Act::AddSearchEnemy, health, 0.0f, kEnemy);
}
// PlayerAttack carries no damage of its own, so this has to run earlier. The table puts it in the
// set-up actions, before the attack button can be pressed.
Action Prep(int damage, bool kill = false)
{
    return Make(Act::AttackPrep, damage, 0.0f, kEnemy, kill);
}
// Takes the experience in percent and stores a fraction: Level(6, 20) becomes level 6 with 0.2.
Action Level(int level, int percent)
{
    return Make(Act::Level, level, static_cast<float>(percent) / 100.0f);
}
Action OffDef(int offence, int defence)
{
    return Make(Act::OffDef, offence, static_cast<float>(defence));
}

// A highlight of a control: the guide key (0: none) and the keep-dim flag.
Step Highlight(std::string target, int guide, bool dim = false)
{
    Step step;
    step.wait = Wait::Highlight;
    step.target = std::move(target);
    step.guide = guide > 0 ? Guide(guide) : std::string();
    step.dim = dim;
    return step;
}
// The base for waits that need no target. A guide number of 0 leaves the key empty, so no guide
// line shows.
Step Kind(Wait wait, int guide, bool dim = false)
{
    Step step;
    step.wait = wait;
    step.guide = guide > 0 ? Guide(guide) : std::string();
    step.dim = dim;
    return step;
}
Step Slot(int slot, int guide)
{
    Step step = Kind(Wait::Slot, guide);
    step.slot = slot;
    return step;
}
Step Search(SearchKind kind, int guide)
{
    Step step = Kind(Wait::Search, guide);
    step.search = kind;
    return step;
}
// Leaving out `last` means a single line: Bubble(1) gives key 001 alone, and Bubble(4, 5) gives
// 004 and 005.
Step Bubble(int first, int last = 0)
{
    Step step;
    step.wait = Wait::Bubble;
    step.bubbles = BubbleKeys(first, last > 0 ? last : first);
    return step;
}
// Built as a bubble for its keys, then switched to the portrait wait, with the dimming always on.
Step Portrait(int first, int last)
{
    Step step = Bubble(first, last);
    step.wait = Wait::PortraitBubble;
    step.dim = true;
    return step;
}
// The default wait is None, so such a step ends by itself. Any pause has to come from its `next`
// delay, such as the 2 s after an enemy attack.
Step Nothing()
{
    return Step{};
}
Step Story(std::string story)
{
    Step step;
    step.wait = Wait::Story;
    step.target = std::move(story);
    return step;
}

// Returns a reference to the caller's temporary, which lives only until the end of the full
// expression. The result must therefore be passed straight to `add`, which moves it into the
// table, and not be kept in a reference.
Step&& With(Step&& step, std::vector<Action> before, std::vector<Action> then, float next)
{
    step.before = std::move(before);
    step.then = std::move(then);
    step.next = next;
    return std::move(step);
}
Step&& Decorated(Step&& step, std::vector<Action> decorate)
{
    step.decorate = std::move(decorate);
    return std::move(step);
}

std::vector<Step> BuildSteps()
{
    const std::string popup1 = "ItemPopup/Btn_01";
    std::vector<Step> steps;
    // The number is taken before the row is stored, so the first row is 1 and steps[n - 1] is step
    // n. Inserting a row renumbers all rows after it.
    auto add = [&steps](Step&& step)
    {
        step.number = static_cast<int>(steps.size()) + 1;
        steps.push_back(std::move(step));
    };
    // The first half: search, inventory, fight, map, rest.
    add(With(Search(SearchKind::FristItem, 1), {Do(Act::UnmuteEffects), Do(Act::AddSearchItem, 51013)},
             {Ev(Event::Play1FirstSearch)}, 0.3f));
    add(With(Highlight(popup1, 2), {}, {Ev(Event::Play1FirstInventory)}, 0.0f));
    add(With(Bubble(1), {}, {}, 0.0f));
    add(With(Nothing(), {Do(Act::EnemyAttack, 30)}, {}, 2.0f));
    add(With(Bubble(2), {}, {}, 0.0f));
    add(With(Search(SearchKind::Enemy, 3), {SearchEnemy(-1)}, {}, 2.5f));
    add(With(Highlight("FirstAttackBtn", 4), {Prep(20)},
             {Ev(Event::Play1FirstAttack), Do(Act::PlayerAttack), Level(6, 20), Do(Act::Punch, 71)}, 2.0f));
    add(With(Nothing(), {Do(Act::EnemyAttack, 30)}, {}, 2.0f));
    add(With(Bubble(3), {}, {}, 0.0f));
    // WaitMiniMap holds the step open until the panel is shown, so the next step finds its
    // mini-map area even with a delay of 0.
    add(With(Highlight("FieldBtn1", 0), {}, {Do(Act::HideHighlights), Do(Act::WaitMiniMap)}, 0.0f));
    add(With(Highlight("MiniMap/17", 5), {}, {Do(Act::Stamina, -5)}, 2.0f));
    add(With(Bubble(4, 5), {}, {}, 0.0f));
    add(With(Highlight("FieldBtn2", 0), {}, {}, 0.5f));
    // The closing actions run in order: resting goes on until health reaches 60, and only then
    // does EndCasting take the gauge down.
    add(With(Highlight("Rest/Btn_02", 6), {},
             {Ev(Event::Play1FirstMoveHeal), Do(Act::HideHighlights), Named(Act::GuideLine, Guide(6)),
              Do(Act::WaitHealth, 60), Do(Act::EndCasting)},
             0.0f));
    add(With(Bubble(6, 8), {}, {}, 0.0f));
    // Items: use, search, equip, craft.
    add(With(Slot(2, 7), {}, {}, 0.3f));
    add(With(Highlight(popup1, 7), {}, {}, 0.0f));
    add(With(Bubble(9, 10), {}, {}, 0.0f));
    add(With(Search(SearchKind::Item, 8), {Do(Act::AddSearchItem, 51012)}, {}, 0.3f));
    add(With(Portrait(11, 12), {}, {}, 0.3f));
    add(With(Highlight("ItemPopup/Btn_03", 9), {}, {}, 0.0f));
    add(With(Search(SearchKind::Item, 10), {Do(Act::AddSearchItem, 51010)}, {}, 0.3f));
    add(With(Portrait(13, 14), {}, {}, 0.0f));
    add(With(Highlight(popup1, 0, true), {}, {}, 0.0f));
    add(With(Slot(4, 11), {}, {}, 0.3f));
    add(With(Kind(Wait::MakeList, 12, true), {}, {}, 0.0f));
    add(With(Kind(Wait::Recipe, 0, true), {}, {}, 0.0f));
    add(With(Kind(Wait::Make, 0), {}, {}, 0.3f));
    // OpenSlot opens the item popup without the player and waits until it is opaque, so the make
    // list highlighted next is already on screen.
    add(With(Kind(Wait::MakeList, 13, true), {Named(Act::OpenSlot, "Inven_04")}, {Ev(Event::Play1FirstMake)},
             0.0f));
    add(With(Kind(Wait::Recipe, 0, true), {}, {}, 0.0f));
    add(With(Kind(Wait::Make, 0), {}, {}, 0.3f));
    add(With(Highlight(popup1, 14), {Named(Act::OpenSlot, "Inven_04"), Do(Act::FoundItem)}, {}, 0.0f));
    add(With(Bubble(15, 18), {}, {}, 0.0f));
    add(With(Slot(2, 0), {Do(Act::RotateInventory, 2)}, {}, 0.3f));
    add(With(Kind(Wait::MakeList, 15, true), {}, {}, 0.0f));
    add(With(Kind(Wait::Recipe, 0, true), {}, {}, 0.0f));
    add(With(Kind(Wait::Make, 0), {}, {}, 0.3f));
    add(With(Highlight(popup1, 16), {Named(Act::OpenSlot, "Inven_05")},
             {OffDef(30, 82), Do(Act::WeaponOffence, 24)}, 0.0f));
    add(With(Bubble(19, 21), {}, {}, 0.0f));
    // The character panel and the navigator.
    add(Decorated(With(Highlight("myCharacter", 17, true), {}, {}, 0.0f),
                  {Do(Act::CopyInfoStatus), Do(Act::CursorAt, 0, 120.0f)}));
    add(Decorated(With(Highlight("CharInfo/Equip_1", 18, true), {Do(Act::ShowStats)}, {}, 0.0f),
                  {Do(Act::ShowEquipWeapon)}));
    add(With(Kind(Wait::MakeList, 18, true), {}, {}, 0.0f));
    add(With(Kind(Wait::Recipe, 18, true), {}, {}, 0.0f));
    add(With(Portrait(22, 23), {Do(Act::CopyMakeTree)}, {}, 0.0f));
    add(With(Highlight("MakeItem/Btn_Target", 19, true), {Do(Act::CopyMakeTree)},
             {Ev(Event::Play1FirstNavigation)}, 0.3f));
    add(With(Highlight("FieldBtn1", 20), {Do(Act::FieldInfo), Do(Act::CopyNavigator)},
             {Do(Act::HideHighlights), Do(Act::WaitMiniMap)}, 0.0f));
    add(With(Highlight("MiniMap/15", 20), {}, {Do(Act::Stamina, -5)}, 2.0f));
    add(With(Search(SearchKind::Item, 20), {Do(Act::AddSearchItem, 51004)}, {}, 0.3f));
    add(With(Highlight(popup1, 20, true), {}, {}, 0.0f));
    add(With(Slot(5, 20), {}, {}, 0.3f));
    add(With(Kind(Wait::MakeList, 20, true), {}, {}, 0.0f));
    add(With(Kind(Wait::Recipe, 20, true), {}, {}, 0.0f));
    add(With(Kind(Wait::Make, 20), {}, {}, 0.3f));
    add(With(Highlight(popup1, 21), {Named(Act::OpenSlot, "Inven_05"), Do(Act::FoundItem)},
             {OffDef(36, 82), Do(Act::WeaponOffence, 36)}, 0.0f));
    add(With(Bubble(24, 25), {}, {}, 0.0f));
    // The alarm repeats every 4 s and would outlast the bubbles, so the closing actions stop it
    // before the screen is covered.
    add(With(Bubble(26, 29), {Do(Act::StartNoisy)},
             {Ev(Event::Play1End), Do(Act::Stamina, -5), Do(Act::StopRoutines), Do(Act::Cover, 0, 0.5f)},
             0.0f));
    // The second half, after the story between them: a fight to the kill and its loot.
    add(With(Story("Tutorial_2"), {Do(Act::Background, 4), Do(Act::Cover, 0, 0.0f)},
             {Ev(Event::TutorialStory2), Make(Act::Reveal, 0, 0.5f, {}, false, 0.3f)}, 0.3f));
    add(With(Bubble(30), {}, {Ev(Event::Play2Start)}, 0.0f));
    // The numbers of this fight belong together: the enemy starts at 50, the next step's attack
    // deals 30, and the second search therefore sets 20. The last attack deals 30 with the kill
    // flag. Changing one means changing the others.
    add(With(Search(SearchKind::Enemy, 22), {SearchEnemy(50)}, {}, 2.5f));
    add(With(Highlight("FirstAttackBtn", 0), {Prep(30)},
             {Do(Act::PlayerAttack), Level(6, 40), Do(Act::Punch, 72)}, 2.0f));
    add(With(Nothing(), {Named(Act::GuideLine, Guide(22)), Do(Act::EnemyAttack, 30)}, {}, 2.0f));
    add(With(Search(SearchKind::Enemy, 22), {SearchEnemy(20)}, {}, 2.5f));
    add(With(Highlight("FirstAttackBtn", 0), {Prep(30, true)},
             {Do(Act::PlayerAttack), Level(6, 60), Do(Act::Punch, 73), Do(Act::AliveCount, 3)}, 2.0f));
    add(With(Portrait(31, 33), {}, {Ev(Event::Play2FirstBlood)}, 0.0f));
    // The real slot is hidden while its highlighted copy stands in for it, and shown again after
    // the touch. Both actions must name the same slot, or the real one stays hidden.
    add(Decorated(With(Highlight("Corpse/Inven_04", 23, true), {Named(Act::HideCorpseSlot, "Inven_04")},
                       {Named(Act::ShowCorpseSlot, "Inven_04")}, 0.0f),
                  {Do(Act::CopyAtScaleOne)}));
    add(With(Highlight("Corpse/btn_Get", 23), {}, {}, 0.3f));
    add(With(Slot(5, 23), {}, {}, 0.3f));
    // OffDef sets both values, so the unchanged offence of 36 is repeated while defence goes from
    // 82 to 94.
    add(With(Highlight(popup1, 23), {Named(Act::OpenSlot, "Inven_05")}, {OffDef(36, 94)}, 0.0f));
    add(With(Bubble(34), {}, {Ev(Event::Play2FirstRouting)}, 0.0f));
    add(With(Bubble(35, 37), {Do(Act::StartGunShot)}, {Ev(Event::Play2End), Do(Act::StopRoutines)}, 0.0f));
    // EndPrologue never calls back, so the chain stops there. The negative delay marks the end as
    // well: RunStep asks for no step after it.
    add(With(Nothing(), {Do(Act::Cover, 0, 0.5f)}, {Do(Act::EndPrologue)}, -1.0f));
    return steps;
}

// Runs actions[index..] one after another, then `done`. The list lives in the static table.
void RunActions(const std::vector<Action>& actions, size_t index, Operations& operations,
                std::function<void()> done)
{
    // This is also the path of an empty list, whose `done` runs at once.
    if (index >= actions.size())
    {
        done();
        return;
    }
    Operations* ops = &operations;
    const std::vector<Action>* list = &actions;
    // The next action starts inside the continuation, so a waiting action holds back the rest of
    // the list. `done` is handed on by move, which is why the lambda is mutable and why the
    // overlay must call each continuation only once: a second call would pass on a moved-from
    // function.
    operations.Do(actions[index], [list, index, ops, done = std::move(done)]() mutable
                  { RunActions(*list, index + 1, *ops, std::move(done)); });
}

} // namespace

// Both ends are included, and a `last` below `first` gives an empty list.
std::vector<std::string> BubbleKeys(int first, int last)
{
    std::vector<std::string> keys;
    for (int n = first; n <= last; ++n)
    {
        char key[48];
        std::snprintf(key, sizeof key, "speechbubble_char_tallec_%03d", n);
        keys.emplace_back(key);
    }
    return keys;
}

const std::vector<Step>& Steps()
{
    // Built on the first call and not changed afterwards, so pointers to its rows and action lists
    // stay valid while a step waits for the player.
    static const std::vector<Step> steps = BuildSteps();
    return steps;
}

const Step* FindStep(int number)
{
    const std::vector<Step>& steps = Steps();
    // The range is checked on the signed number before the cast: 0 and 72 give null, 1 gives the
    // first row.
    if (number < 1 || number > static_cast<int>(steps.size()))
        return nullptr;
    return &steps[static_cast<size_t>(number - 1)];
}

// Keeps the step's address until the wait and all its actions are over, so the step should be a
// row of the table and not a temporary.
void RunStep(const Step& step, Operations& operations)
{
    Operations* ops = &operations;
    const Step* row = &step;
    RunActions(step.before, 0, operations,
               [row, ops]
               {
                   // A wait may end at once; the decorations still come first.
                   auto ended = std::make_shared<bool>(false);
                   // The closing actions need both the wait ended and the decorations done, in
                   // either order, and whichever comes second calls `finish`. For Wait::None, Show
                   // calls back at once: `ended` is set while `shown` is still false, and the
                   // decoration callback finishes. For a later touch `shown` is already true, so
                   // the wait's callback does. The flags are shared because the callbacks can
                   // outlive this lambda.
                   auto shown = std::make_shared<bool>(false);
                   auto finish = [row, ops]
                   {
                       RunActions(row->then, 0, *ops,
                                  [row, ops]
                                  {
                                      // A delay of 0 still asks for the next step; only a negative
                                      // one ends the walk.
                                      if (row->next >= 0.0f)
                                          ops->GoToStep(row->number + 1, row->next);
                                  });
                   };
                   ops->Show(*row,
                             [ended, shown, finish]
                             {
                                 // A second report of the same wait is ignored; otherwise closing
                                 // actions such as a stamina loss of 5 would be applied twice.
                                 if (*ended)
                                     return;
                                 *ended = true;
                                 if (*shown)
                                     finish();
                             });
                   RunActions(row->decorate, 0, *ops,
                              [ended, shown, finish]
                              {
                                  *shown = true;
                                  if (*ended)
                                      finish();
                              });
               });
}

} // namespace prologue
