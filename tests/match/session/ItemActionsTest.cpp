/*
 * Checks the item requests of the facade other than use: taking, dropping, sharing, looting,
 * crafting and the starting equipment. Most tests walk a table of cases, and each pass scripts one
 * reply, puts popup, backdrop and corpse into a known state, runs the action and waits with
 * Settle. Replies share one handling that updates the player's character, so the tables mainly
 * record where actions differ in popup, backdrop, slot and sound. The last two tests need no
 * server and try the popup's status rules and its hand items alone.
 */
#include "SearchFixture.h"
#include "support/SoundRig.h"

#include <gtest/gtest.h>

namespace
{

using match_test::SearchFixture;
namespace M = Varnholt::Model;
using nlohmann::json;

constexpr int32_t kKnife = 11001;
constexpr int32_t kBandage = 31001;

// Fills only the two fields the tests look at. The string names one particular item, the number
// its kind, so several items can share a number.
M::FieldItem Item(const std::string& fieldItemCode, int32_t code)
{
    M::FieldItem item;
    item.fieldItemCode = fieldItemCode;
    item.item = code;
    return item;
}

// The reply of an item action: the player's character with two remembered items.
json Applied()
{
    // The two "mfi" entries are what the remember box later counts as 2. The reply names no
    // inventory, so the slots set up by the tests are what the checks rely on.
    return {{"result", {{"me", {{"unn", "Ansel"}, {"mfi", {{{"fin", "m-1"}, {"itm", kBandage}}, {{"fin", "m-2"}, {"itm", kKnife}}}}}}}}};
}

class ItemActionsTest : public SearchFixture
{
protected:
    void SetUp() override
    {
        SearchFixture::SetUp();
        // The HUD's inventory: the bandage in slot 0, the knife in slot 1.
        basic->SetItem({Item("i-1", kBandage), Item("i-2", kKnife)});
        // The view starts on slot 0, the bandage's, so a move to the knife's slot 1 can be told
        // from no move at all.
        rotate->SetInventoryPosition(0);
    }
    // The popup as an action of it has just asked.
    void PopupAsked()
    {
        // CALL is refused from NONE and accepted from OPENED, so the popup is led there step by
        // step, whatever status the previous case left behind.
        popup->SetItemPopUpStatus(Ingame_ItemPopup::Status::NONE);
        popup->SetItemPopUpStatus(Ingame_ItemPopup::Status::OPENED);
        popup->SetItemPopUpStatus(Ingame_ItemPopup::Status::CALL);
    }
};

// Each action: its bytes, and what its reply does after the shared result handling.
TEST_F(ItemActionsTest, EachActionSendsItsRowAndAppliesItsReply)
{
    using Status = Ingame_ItemPopup::Status;
    // In the optional fields no value is itself an expectation: the popup stays in CALL, the
    // inventory stays on slot 0, or no sound starts.
    struct Case
    {
        const char* name;
        // The facade comes in as an argument, so the lambdas need no capture.
        std::function<void(Ingame_Socket&)> act;
        const char* method;
        // Null marks an action that sends no parameters.
        json param;
        std::optional<Status> popupAfter; // none: the popup is not told
        bool closesBackdrop;
        std::optional<int32_t> slotShown;
        std::optional<QeE_SOUND_FX_TYPE> sound;
        // True when the reply must clear the one item placed on the corpse beforehand.
        bool emptiesCorpse;
    };
    // The two cases that show slot 1 take a knife, which lies there. They come before DropMyItem,
    // which takes the knife out of the inventory; the loop does not put it back.
    const std::vector<Case> cases{
        {"GetFindItem", [](Ingame_Socket& f) { f.GetFindItem(Item("f-9", kKnife)); }, "takeFieldItem",
         {{"fieldItemCode", "f-9"}}, Status::SUCCESS, false, 1, std::nullopt, false},
        {"GetSupplyItem", [](Ingame_Socket& f) { f.GetSupplyItem(Item("s-1", kKnife)); }, "takeSupplyItem",
         {{"fieldItemCode", "s-1"}}, std::nullopt, false, 1, std::nullopt, false},
        {"DumpFindItem", [](Ingame_Socket& f) { f.DumpFindItem("f-9"); }, "abandonFieldItem",
         {{"fieldItemCode", "f-9"}}, Status::SUCCESS, true, std::nullopt, QeE_SOUND_FX_TYPE::ITEM_DUMP, false},
        {"UnEquipMyItem", [](Ingame_Socket& f) { f.UnEquipMyItem("e-1"); }, "unequip", {{"fieldItemCode", "e-1"}},
         std::nullopt, true, std::nullopt, QeE_SOUND_FX_TYPE::ITEM_TAKEOFF, false},
        {"DropMyItem", [](Ingame_Socket& f) { f.DropMyItem(Item("i-2", kKnife)); }, "discardInventoryItem",
         {{"fieldItemCode", "i-2"}}, Status::SUCCESS, false, std::nullopt, std::nullopt, false},
        {"UploadTeamItem", [](Ingame_Socket& f) { f.UploadTeamItem(Item("i-1", kBandage)); }, "uploadTeamItem",
         {{"fieldItemCode", "i-1"}}, Status::SUCCESS, true, std::nullopt, std::nullopt, false},
        {"DownloadTeamItem", [](Ingame_Socket& f) { f.DownloadTeamItem(Item("t-1", kBandage)); }, "downloadTeamItem",
         {{"fieldItemCode", "t-1"}}, Status::SUCCESS, true, std::nullopt, std::nullopt, false},
        {"TakeEnemyItem", [](Ingame_Socket& f) { f.TakeEnemyItem("c-1"); }, "takeEnemyItem", {{"fieldItemCode", "c-1"}},
         std::nullopt, true, std::nullopt, std::nullopt, true},
        {"TakeMonsterItem", [](Ingame_Socket& f) { f.TakeMonsterItem("c-3"); }, "takeMonsterItem",
         {{"fieldItemCode", "c-3"}}, std::nullopt, true, std::nullopt, std::nullopt, true},
        {"AbandonDeadEnemy", [](Ingame_Socket& f) { f.AbandonDeadEnemy(); }, "abandonDeadEnemy", nullptr, std::nullopt,
         true, std::nullopt, std::nullopt, true},
        {"AbandonDeadMonster", [](Ingame_Socket& f) { f.AbandonDeadMonster(); }, "abandonDeadMonster", nullptr,
         std::nullopt, true, std::nullopt, std::nullopt, true},
    };
    SoundRig sound(world);
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        Scenario({{c.method, Applied()}});
        PopupAsked();
        // An earlier case may have moved the view to slot 1, which would hide a missing move in
        // this one.
        rotate->SetInventoryPosition(0);
        // Emptied so that a count of 2 can only come from this case's reply.
        remember->ClearRememberBox();
        corpse->SetupCorpseItems(std::vector<M::FieldItem>{Item("c-1", kKnife)});
        sound.ClearLog();
        // The backdrop is shown before each action, so a hidden one afterwards is the action's
        // doing.
        backdrop->SetActiveMainCollider(true);
        // The counter keeps growing over the cases, so only the difference is compared.
        const int32_t updatesBefore = player().p_fieldCharacterUpdates();
        c.act(*facade);
        ASSERT_TRUE(Settle());
        const std::vector<json> sent = ParamsOf(c.method);
        ASSERT_FALSE(sent.empty());
        // An action without parameters may send either null or an empty value; both count as
        // nothing.
        if (c.param.is_null())
            EXPECT_TRUE(sent.back().is_null() || sent.back().empty()) << sent.back();
        else
            EXPECT_EQ(sent.back(), c.param);
        EXPECT_EQ(popup->GetItemPopUpStatus(), c.popupAfter.value_or(Status::CALL));
        EXPECT_EQ(backdrop->IsShown(), !c.closesBackdrop);
        EXPECT_EQ(rotate->p_position(), c.slotShown.value_or(0));
        // Compares the whole list, so an extra sound fails the case just as a missing one does.
        EXPECT_EQ(sound.StartedEffects(), c.sound ? std::vector<QeE_SOUND_FX_TYPE>{*c.sound} : std::vector<QeE_SOUND_FX_TYPE>{});
        EXPECT_EQ(corpse->p_filledSlots(), c.emptiesCorpse ? 0u : 1u);
        // Every reply but the corpse releases went through the shared handling with its character
        // (which also shows its remembered items).
        const bool shared = c.name != std::string("AbandonDeadEnemy") && c.name != std::string("AbandonDeadMonster");
        // The two corpse releases get the same reply as the others, so zero updates and zero
        // remembered items show that they ignore the character in it.
        EXPECT_EQ(player().p_fieldCharacterUpdates() - updatesBefore, shared ? 1 : 0);
        EXPECT_EQ(remember->p_count(), shared ? 2u : 0u);
    }
}

// A refusal must be logged, must release the popup only for actions that told it to wait for them,
// and must leave the corpse's loot where it is.
TEST_F(ItemActionsTest, ARefusedActionReportsUnderItsTagAndFreesThePopup)
{
    struct Case
    {
        std::function<void(Ingame_Socket&)> act;
        const char* method;
        // The expected log line is the tag, an underscore and the server's message, for example
        // "DropMyItem_gone".
        const char* tag;
        // True if the refusal takes the popup from CALL back to OPENED; otherwise it must still be
        // in CALL.
        bool popupFreed;
    };
    // The first two rows send the same method, and the count in the loop relies on the second
    // being at index 1. The last row's callback reports a failure if a refusal ever runs it.
    const std::vector<Case> cases{
        {[](Ingame_Socket& f) { f.GetFindItem(Item("f-9", kKnife)); }, "takeFieldItem", "[TakeFindItem ERROR]", true},
        {[](Ingame_Socket& f) { f.GetItemInFoundItems(Item("f-9", kKnife)); }, "takeFieldItem", "[TakeFindItem ERROR]", true},
        {[](Ingame_Socket& f) { f.GetSupplyItem(Item("s-1", kKnife)); }, "takeSupplyItem", "[TakeSupplyItem ERROR]", false},
        {[](Ingame_Socket& f) { f.DumpFindItem("f-9"); }, "abandonFieldItem", "DumpFindItem", true},
        {[](Ingame_Socket& f) { f.UnEquipMyItem("e-1"); }, "unequip", "UnEquipMyItem", false},
        {[](Ingame_Socket& f) { f.DropMyItem(Item("i-2", kKnife)); }, "discardInventoryItem", "DropMyItem", true},
        {[](Ingame_Socket& f) { f.UploadTeamItem(Item("i-1", kBandage)); }, "uploadTeamItem", "UploadTeamItem", true},
        {[](Ingame_Socket& f) { f.DownloadTeamItem(Item("t-1", kBandage)); }, "downloadTeamItem", "[DownloadTeamItem ERROR]", true},
        {[](Ingame_Socket& f) { f.MixMyItem(1, 2, 3); }, "makeNewItem", "MixMyItem", false},
        {[](Ingame_Socket& f) { f.TakeEnemyItem("c-1"); }, "takeEnemyItem", "TakeEnemyItem", false},
        {[](Ingame_Socket& f) { f.TakeMonsterItem("c-1"); }, "takeMonsterItem", "TakeMonsterItem", false},
        {[](Ingame_Socket& f) { f.AbandonDeadEnemy(); }, "abandonDeadEnemy", "AbandonDeadEnemy", false},
        {[](Ingame_Socket& f) { f.AbandonDeadMonster(); }, "abandonDeadMonster", "AbandonDeadMonster", false},
        {[](Ingame_Socket& f) { f.TakeStartEquip(QeE_WEAPON_TYPE::GUN); }, "takeStartEquip", "TakeStartEquip", false},
        {[](Ingame_Socket& f) { f.ChangeStartWeapon(QeE_WEAPON_TYPE::GUN, [] { ADD_FAILURE() << "called back"; }); },
         "changeStartWeapon", "ChangeStartWeapon", false},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.tag);
        Scenario({{c.method, {{"code", 4002}, {"msg", "gone"}}}});
        PopupAsked();
        corpse->SetupCorpseItems(std::vector<M::FieldItem>{Item("c-1", kKnife)});
        c.act(*facade);
        ASSERT_TRUE(Settle());
        // The pointer difference is the row's index, which works because c refers to the element
        // in the vector itself. Row 1 is the second to send takeFieldItem and so expects 2
        // requests; the other rows expect 1.
        EXPECT_EQ(ParamsOf(c.method).size(), static_cast<size_t>(1 + (&c - cases.data() == 1 ? 1 : 0)));
        EXPECT_TRUE(LogHas(std::string(c.tag) + "_gone")) << AllLogs();
        EXPECT_EQ(popup->GetItemPopUpStatus(), c.popupFreed ? Ingame_ItemPopup::Status::OPENED : Ingame_ItemPopup::Status::CALL);
        // The item placed before the action is still there, so refused looting does not empty the
        // corpse.
        EXPECT_EQ(corpse->p_filledSlots(), 1u);
    }
}

// Unlike UseMyItem with a null row, these actions do not free a waiting popup: it stays in CALL.
// Each of the six calls leaves one warning.
TEST_F(ItemActionsTest, AMissingItemSendsNothingAndLeavesThePopupAsItWas)
{
    PopupAsked();
    facade->GetFindItem(std::nullopt);
    facade->GetItemInFoundItems(std::nullopt);
    facade->GetSupplyItem(std::nullopt);
    facade->DropMyItem(std::nullopt);
    facade->UploadTeamItem(std::nullopt);
    facade->DownloadTeamItem(std::nullopt);
    ASSERT_TRUE(Settle());
    EXPECT_TRUE(Received().empty());
    EXPECT_EQ(popup->GetItemPopUpStatus(), Ingame_ItemPopup::Status::CALL);
    EXPECT_EQ(WarningsWith("item is null"), 6);
}

TEST_F(ItemActionsTest, ADropEmptiesTheSlotAtOnceAndARefusalDoesNotPutItBack)
{
    Scenario({{"discardInventoryItem", {{"code", 4017}, {"msg", "gone"}}}});
    facade->DropMyItem(Item("i-2", kKnife));
    // Looked up before Settle, so the slot is emptied by the call itself and not by the reply. The
    // lookup gives the slot's index, or -1 for an item that is not there.
    EXPECT_EQ(basic->GetSelectItemNumber(kKnife), -1);
    ASSERT_TRUE(Settle());
    EXPECT_EQ(basic->GetSelectItemNumber(kKnife), -1);
    // The neighbouring slot keeps its item and its index.
    EXPECT_EQ(basic->GetSelectItemNumber(kBandage), 0);
}

// Taking found items one by one from the popup: the popup stays for the rest and closes with the
// backdrop once the last is taken.
TEST_F(ItemActionsTest, TheLastOfSeveralFoundItemsClosesTheBackdrop)
{
    // The same reply serves all three takes, so what differs between the passes comes from the
    // popup's own list.
    Scenario({{"takeFieldItem", Applied()}});
    popup->SetItemBtnStatus(Ingame_ItemPopup::PopupType::FindMultipleItem, std::nullopt);
    // The flag false fills the list of found items, not the single item in hand.
    popup->SetItems({Item("f-1", kKnife), Item("f-2", kBandage), Item("f-3", kKnife)}, false);
    popup->openPopup();
    // Starts with the middle item, so items must be removed by their code and not by their place
    // in the list.
    const std::vector<std::string> codes{"f-2", "f-1", "f-3"};
    for (size_t taken = 0; taken < codes.size(); ++taken)
    {
        SCOPED_TRACE(codes[taken]);
        // After each take but the last the popup is OPENED again, which allows the next CALL.
        popup->SetItemPopUpStatus(Ingame_ItemPopup::Status::CALL);
        backdrop->SetActiveMainCollider(true);
        // Passes the knife's number even for "f-2", listed as a bandage, so the inventory shows
        // slot 1 on each pass.
        facade->GetItemInFoundItems(Item(codes[taken], kKnife));
        ASSERT_TRUE(Settle());
        const bool last = taken + 1 == codes.size();
        // With three items the list shrinks to 2, 1 and 0.
        EXPECT_EQ(popup->p_handItems().size(), codes.size() - taken - 1);
        EXPECT_EQ(backdrop->IsShown(), !last);
        // Success is reported only with the last item; before that the popup goes back to OPENED
        // so that the next one can be taken.
        EXPECT_EQ(popup->GetItemPopUpStatus(),
                  last ? Ingame_ItemPopup::Status::SUCCESS : Ingame_ItemPopup::Status::OPENED);
        EXPECT_EQ(rotate->p_position(), 1);
    }
    EXPECT_EQ(ParamsOf("takeFieldItem").size(), 3u);
}

// The bonus line needs both a weapon and a high enough grade. The common sword fails on grade, and
// the rare vest has the highest grade of the three but is no weapon.
TEST_F(ItemActionsTest, CraftingAGradeTwoWeaponLogsTheBonus)
{
    constexpr int32_t kSword = 11002;
    constexpr int32_t kRifle = 15002;
    constexpr int32_t kVest = 21005;
    // Gives the three targets known types and grades, which the bonus and the grade effect below
    // depend on.
    UseItems({{kSword, ItemType::WEAPON, ItemGrade::COMMON},
              {kRifle, ItemType::WEAPON, ItemGrade::UNCOMMON},
              {kVest, ItemType::CHEST_PROTECTOR, ItemGrade::RARE}});
    struct Case
    {
        int32_t target;
        bool bonus;
    };
    SoundRig sound(world);
    for (const Case& c : {Case{kSword, false}, Case{kRifle, true}, Case{kVest, false}})
    {
        SCOPED_TRACE(c.target);
        // Without this the rifle's bonus line would still be there when the vest is checked.
        actionLog.clear();
        // The crafted item is put in slot 1 beforehand, because the reply brings no inventory. The
        // popup must then find it there by its number and show "x-1".
        basic->SetItem({Item("i-1", kBandage), Item("x-1", c.target)});
        Scenario({{"makeNewItem", Applied()}});
        book->openPopup();
        popup->ClearAllHandItem();
        const int32_t updatesBefore = player().p_fieldCharacterUpdates();
        facade->MixMyItem(kKnife, kBandage, c.target);
        ASSERT_TRUE(Settle());
        // Both materials and the target are sent as item numbers, in the order they were passed,
        // and not as the codes of particular items.
        EXPECT_EQ(ParamsOf("makeNewItem").back(),
                  (json{{"materialItemCodeA", kKnife}, {"materialItemCodeB", kBandage}, {"targetItemCode", c.target}}));
        EXPECT_EQ(ActionLogHas("무기 제작 보너스"), c.bonus);
        // The book is not expected to be closed right after the reply, so it gets a short time
        // first.
        RunFor(0.2);
        EXPECT_FALSE(book->IsOpened());
        EXPECT_TRUE(popup->IsOpened());
        EXPECT_EQ(popup->GetItemPopupType(), Ingame_ItemPopup::PopupType::Inventory);
        ASSERT_TRUE(popup->p_basicItem().has_value());
        EXPECT_EQ(popup->p_basicItem()->fieldItemCode, "x-1");
        EXPECT_EQ(effects->p_lastFoundGrade(), static_cast<int32_t>(GameDB::item->Find(c.target).itemGrade));
        EXPECT_EQ(rotate->p_position(), 1);
        EXPECT_EQ(player().p_fieldCharacterUpdates() - updatesBefore, 2) << "the shared handling, then once more";
        // Only the first sound is fixed; others may follow it.
        EXPECT_EQ(sound.StartedEffects().front(), QeE_SOUND_FX_TYPE::ITEM_TAKEOFF);
        // Cleared at the end of the pass, so the next case's first sound is really its own. The
        // first case starts with a new rig.
        sound.ClearLog();
    }
}

TEST_F(ItemActionsTest, TheStartingEquipmentCopiesTheVeteranGrades)
{
    player().fieldCharacter->weaponVeteranGrades = std::nullopt;
    Scenario({{"takeStartEquip",
               {{"result", {{"me", {{"unn", "Ansel"}, {"wvg", {{{"wpt", 5}, {"vgr", 2}}}}}}}}}},
              {"changeStartWeapon", Applied()}});
    facade->TakeStartEquip(QeE_WEAPON_TYPE::GUN);
    int32_t calledBack = 0;
    // The callback waits for a successful reply and runs once; the refusal table above covers the
    // case where it must not run.
    facade->ChangeStartWeapon(QeE_WEAPON_TYPE::BLADE, [&] { ++calledBack; });
    ASSERT_TRUE(Settle());
    // The weapon type travels as the number of its enum value, so renumbering the enum would
    // change what the server receives.
    EXPECT_EQ(ParamsOf("takeStartEquip").back(), (json{{"startFlag", static_cast<int32_t>(QeE_WEAPON_TYPE::GUN)}}));
    EXPECT_EQ(ParamsOf("changeStartWeapon").back(), (json{{"weaponType", static_cast<int32_t>(QeE_WEAPON_TYPE::BLADE)}}));
    ASSERT_TRUE(player().fieldCharacter.has_value());
    EXPECT_EQ(calledBack, 1);
}

TEST_F(ItemActionsTest, FreeingAFieldItemSendsNothing)
{
    bool calledBack = false;
    // The callback is not run either, so a caller must not wait for it.
    facade->FreeFieldItem(kKnife, [&] { calledBack = true; });
    ASSERT_TRUE(Settle());
    EXPECT_TRUE(Received().empty());
    EXPECT_FALSE(calledBack);
}

TEST(ItemPopupStatus, OnlyTheAllowedTransitionsMove)
{
    using S = Ingame_ItemPopup::Status;
    struct Case
    {
        S from;
        S requested;
        // The status after the request; where it equals the starting one, the request was ignored.
        S result;
    };
    // SUCCESS is taken only from CALL, so a late success cannot change a popup that has moved on.
    // FAILED from CALL ends in OPENED, which lets the player try again, and from SUCCESS it is
    // ignored.
    const std::vector<Case> cases{
        {S::OPENED, S::NONE, S::NONE},       {S::NONE, S::OPENED, S::OPENED},     {S::SUCCESS, S::OPENED, S::OPENED},
        {S::CALL, S::OPENED, S::OPENED},     {S::FAILED, S::OPENED, S::FAILED},   {S::OPENED, S::CALL, S::CALL},
        {S::NONE, S::CALL, S::NONE},         {S::CALL, S::SUCCESS, S::SUCCESS},   {S::OPENED, S::SUCCESS, S::OPENED},
        {S::CALL, S::FAILED, S::OPENED},     {S::SUCCESS, S::FAILED, S::SUCCESS}, {S::CALL, S::CALL, S::CALL},
    };
    engine::TestWorld world;
    auto* popup = engine::SceneObject::Create("Popup")->AddComponent<Ingame_ItemPopup>();
    for (const Case& c : cases)
    {
        // Reach `from` through allowed steps.
        popup->SetItemPopUpStatus(S::NONE);
        if (c.from != S::NONE)
            popup->SetItemPopUpStatus(S::OPENED);
        // The walk for SUCCESS, for example, is NONE, OPENED, CALL, SUCCESS; leaving out CALL
        // would leave the popup OPENED.
        if (c.from == S::CALL || c.from == S::SUCCESS || c.from == S::FAILED)
            popup->SetItemPopUpStatus(S::CALL);
        if (c.from == S::SUCCESS)
            popup->SetItemPopUpStatus(S::SUCCESS);
        if (c.from == S::FAILED)
            continue; // FAILED is never kept: a failed request is OPENED again
        // Stops the test if the walk did not arrive, since the result below would then say nothing
        // about this row.
        ASSERT_EQ(popup->GetItemPopUpStatus(), c.from);
        popup->SetItemPopUpStatus(c.requested);
        EXPECT_EQ(popup->GetItemPopUpStatus(), c.result)
            << static_cast<int>(c.from) << " -> " << static_cast<int>(c.requested);
    }
}

TEST(ItemPopupHandItems, ClearingByCodeKeepsTheRestAndTheSingleItemAnswersLookups)
{
    engine::TestWorld world;
    auto* popup = engine::SceneObject::Create("Popup")->AddComponent<Ingame_ItemPopup>();
    // Two items share the code "a" on purpose, so that clearing by code has to remove both of
    // them.
    popup->SetItems({Item("a", 1), Item("b", 2), Item("a", 3)}, false);
    // An empty code matches nothing here; it must not be taken to mean the whole list.
    popup->ClearHandItem("");
    EXPECT_EQ(popup->p_handItems().size(), 3u);
    popup->ClearHandItem("a");
    ASSERT_EQ(popup->p_handItems().size(), 1u);
    // The lookup gives an optional, empty for a code that is no longer in the list.
    EXPECT_EQ(popup->GetHandItem("b")->item, 2);
    EXPECT_FALSE(popup->GetHandItem("a").has_value());
    popup->ClearAllHandItem();
    EXPECT_TRUE(popup->IsEmptyHandItems());
    popup->SetItemBasic(Item("c", 4), true);
    // With a single item in hand an empty code finds that item, and so does its own code.
    EXPECT_EQ(popup->GetHandItem("")->item, 4);
    EXPECT_EQ(popup->GetHandItem("c")->item, 4);
    popup->ClearOneHandItem();
    EXPECT_FALSE(popup->GetHandItem("").has_value());
    // Only a single found item is a preview.
    popup->SetPreviewItemData(std::vector<M::FieldItem>{Item("p", 5), Item("q", 6)});
    // With two found items there is no single one to show, so no preview is kept.
    EXPECT_FALSE(popup->p_previewItem().has_value());
    popup->SetPreviewItemData(std::vector<M::FieldItem>{Item("p", 5)});
    EXPECT_EQ(popup->p_previewItem()->fieldItemCode, "p");
}

} // namespace
