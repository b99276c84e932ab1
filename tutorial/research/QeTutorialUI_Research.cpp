/*
 * Walks a player through buying a second perk set, filling it in the editor and choosing it for
 * single play. The steps form a chain: each highlights copies of lobby controls, usually beside a
 * speech box, and leaves the next step to a press handler or to the box's end callback, mostly
 * through NextStep. Where two methods share a step, the first calls the second without NextStep,
 * and the second starts by hiding the first's copies. Progress lives in the real lobby objects and
 * the player's data, looked up again as steps need them; the tour itself keeps only its three
 * template parts.
 */
#include "tutorial/research/QeTutorialUI_Research.h"

#include "core/QeLogger.h"
#include "core/QeObjectFinder.h"
#include "data/GameDB.h"
#include "data/tables/ProductDB.h"
#include "data/text/LocalizationDB.h"
#include "engine/runtime/Object.h"
#include "engine/runtime/SceneObject.h"
#include "engine/ui/UIBoxCollider.h"
#include "engine/ui/UILabel.h"
#include "lobby/experiment/QeUIL_Experiment.h"
#include "lobby/experiment/QeUIL_ExperimentPart_Perk.h"
#include "lobby/experiment/QeUIL_Experiment_Perk_Edit.h"
#include "lobby/experiment/QeUIL_Experiment_Perk_Edit_Select_Popup.h"
#include "lobby/matchmaking/QeUIL_GameReady.h"
#include "lobby/matchmaking/QeUIL_GameReadySetting.h"
#include "lobby/matchmaking/QeUIL_GameReadySetting_Popups.h"
#include "lobby/shell/QeUIL_LobbyGlobalUI.h"
#include "lobby/shell/QeUIL_LobbyGlobalUI_NaviBar.h"
#include "model/records/Product.h"
#include "model/state/QePlayerInfo.h"
#include "net/api/PerkApi.h"
#include "tutorial/OverSpeech.h"
#include "tutorial/QeTutorialUI_Dialogue.h"
#include "ui/screens/QeUIManager.h"
#include "ui/screens/QeUIPopupManager.h"
#include "ui/widgets/QeUIButton.h"

namespace
{
using Line = QeTutorialUI_Dialogue::MessageInfo;

// `shown` is the line's own hook. The steps use it on a last line to hand control from the speech
// box to the highlighted button; lines without a hook are text only.
Line ResearchLine(std::string key, std::function<void()> shown = nullptr)
{
    return {std::move(key), QeTutorialUI_Research::kSpeaker, QeTutorialUI_Research::kSpeakerPicture,
            std::move(shown)};
}

// Keeps the order of the keys and gives none of the lines a hook. A step that needs one on its
// last line builds the plain lines here and then pushes the hooked line itself.
std::vector<Line> ResearchLines(std::initializer_list<const char*> keys)
{
    std::vector<Line> lines;
    for (const char* key : keys)
        lines.push_back(ResearchLine(key));
    return lines;
}

// The lines are set before the box is placed: setting them puts the box back in its template's place.
void SpeakAtSide(QeTutorialUI_Dialogue* box, std::vector<Line> lines, E_DIRECTION side,
                 std::function<void()> end)
{
    // Without a box `end` is dropped and not called, so a step that goes on only through `end`
    // stays where it is.
    if (box == nullptr)
        return;
    box->AddMessage(std::move(lines), std::move(end));
    box->SetPositionSide(side);
}

// Beside a target, on its side with the offset (the box keeps itself on screen); placed after
// the lines are set, as setting them puts the box back in its template's place.
void SpeakBeside(QeTutorialUI_Dialogue* box, engine::SceneObject* target, E_DIRECTION dir, float addX,
                 float addY, std::vector<Line> lines, std::function<void()> end)
{
    if (box == nullptr)
        return;
    box->AddMessage(std::move(lines), std::move(end));
    // A null target still shows the lines, with the box left in its template's place. _Step_5
    // relies on this, as it passes the result of its search for "Sprite_Plus" unchecked.
    if (target != nullptr)
        box->SetPostionTarget(target, dir, addX, addY);
}

void SetLabel(engine::SceneObject* root, std::string_view name, const std::string& text)
{
    // A missing child, or one without a UILabel, is passed over without a log, and the text from
    // the template stays.
    if (engine::SceneObject* object = QeObjectFinder::FindChild(root, name))
    {
        if (auto* label = object->GetComponent<engine::ui::UILabel>())
            label->SetText(text);
    }
}

// Asked for at each call and not kept: the press handlers run long after their step was set up and
// need the manager's present editor, which may be null.
QeUIL_Experiment_Perk_Edit* Editor()
{
    return QeUIManager::Instance().p_experimentPerkEditUI();
}

engine::SceneObject* EditorObject()
{
    QeUIL_Experiment_Perk_Edit* editor = Editor();
    return editor != nullptr ? editor->Owner() : nullptr;
}

// Gives the real screen, found by its scene key. The steps copy it for the highlight, so a change
// made to the result would change the lobby's own screen.
engine::SceneObject* ResearchScreenObject()
{
    QeUIScene* screen = QeUIManager::Instance().GetSceneUI(QeE_UI_SCENE::L_Experiment);
    return screen != nullptr ? screen->Owner() : nullptr;
}
} // namespace

// ---- Set-up ----

void QeTutorialUI_Research::_Awake()
{
    engine::SceneObject* root = Owner();
    _goPurchasePopup = QeObjectFinder::FindChild(root, "PurchasePopup");
    _goMessagePopup = QeObjectFinder::FindChild(root, "MessageBoxPopup");
    _sprMark = QeObjectFinder::FindChild(root, "Sprite_Mark");
    // Any of the three may be missing from the template, so null is skipped here and tested again
    // at use: _Step_3 and OnPurchased end the tour without their box, while ShowEditorWithMark
    // just goes without the mark.
    for (engine::SceneObject* hidden : {_goPurchasePopup.Get(), _goMessagePopup.Get(), _sprMark.Get()})
    {
        if (hidden != nullptr)
            hidden->SetActive(false);
    }
    SetStartFunc([this] { _Step_1(); }, nullptr, 0.0f);
}

bool QeTutorialUI_Research::_SkipCondition()
{
    // _Step_2_2 leans on this condition: it takes "Item_01" for the cell that buys a set, which
    // holds only while the default set is the sole entry.
    return !QePlayerInfo::Instance().p_isDefaultPerk;
}

void QeTutorialUI_Research::CopyNaviBar()
{
    // Called after the step's main screen has been focused, as an addition to it. With no global
    // UI or no bar the step simply goes on without the bar's copy.
    if (auto* global = QeUIManager::Instance().p_lobbyGlobalUI())
    {
        if (QeUIL_LobbyGlobalUI_NaviBar* bar = global->p_lobbyNaviBar())
            (void)FocusUI(bar->Owner(), true);
    }
}

// `then` is taken by value because a coroutine keeps its parameters in its own frame: the caller's
// temporary lambda is gone by the time the wait ends, and a reference to it would dangle.
engine::Routine QeTutorialUI_Research::Co_After(double seconds, std::function<void()> then)
{
    co_await engine::WaitForSeconds{seconds};
    if (then)
        then();
}

// ---- Into the research screen and the purchase ----

void QeTutorialUI_Research::_Step_1()
{
    engine::SceneObject* button = FindUI(nullptr, "BTN_Experiment");
    if (button == nullptr)
        return;
    // The press only asks for the next step, and _Step_2_1 runs later from NextStep's callback.
    // That is why _Step_2_1 looks the research screen up itself and takes nothing from here.
    engine::SceneObject* copy = FocusUI(
        button, [this] { NextStep([this] { _Step_2_1(); }, nullptr, 0.3f); }, E_DIRECTION::None);
    engine::SceneObject* arrow = LocateGuideArrow(copy, E_DIRECTION::Top, 0.0f, 0.0f);
    // Looked at first: the third line frees the press.
    SetActiveColliderFocusUI(false);
    // The first two lines are plain and the hook sits on the third, so the button's colliders stay
    // off through lines one and two and come back as line three shows.
    std::vector<Line> lines =
        ResearchLines({"Tutorial_Research_Perk_scene1_1_1", "Tutorial_Research_Perk_scene1_1_2"});
    lines.push_back(ResearchLine("Tutorial_Research_Perk_scene1_1_3",
                                 [this]
                                 {
                                     // The two calls belong together: as the box is set not to
                                     // take touches, the button starts to take them. With only the
                                     // first, the player would have neither to press.
                                     if (QeTutorialUI_Dialogue* box = p_messageBox())
                                         box->DontTouch(true);
                                     SetActiveColliderFocusUI(true);
                                 }));
    // The box stands beyond the arrow when there is one, so that it does not cover it, and beside
    // the button's copy otherwise. The end callback is null because the press leads on here, not
    // the reading.
    SpeakBeside(p_messageBox(), arrow != nullptr ? arrow : copy, E_DIRECTION::Top, 0.0f, 50.0f,
                std::move(lines), nullptr);
    // Comes last in each step that uses it, once the box has its lines and its place.
    RaiseOverSpeech(*this, copy);
}

void QeTutorialUI_Research::_Step_2_1()
{
    engine::SceneObject* screen = ResearchScreenObject();
    if (screen == nullptr)
    {
        QeLogger::LogWarning("[QeTutorialUI_Research] no research screen: the tour ends");
        EndTutorial(nullptr);
        return;
    }
    (void)FocusUI(screen, true);
    CopyNaviBar();
    // The end callback calls _Step_2_2 directly, with no NextStep between, so the copies made here
    // are still up when it starts.
    SpeakAtSide(p_messageBox(),
                ResearchLines({"Tutorial_Research_Perk_scene2_1_1", "Tutorial_Research_Perk_scene2_1_2",
                               "Tutorial_Research_Perk_scene2_1_3"}),
                E_DIRECTION::BottomLeft, [this] { _Step_2_2(); });
}

void QeTutorialUI_Research::_Step_2_2()
{
    // Clears the copies of the screen and the bar left by _Step_2_1 before the single cell is
    // highlighted; otherwise they would still be showing around it.
    FocusUIAllHide();
    QeUIL_Experiment* research = QeUIManager::Instance().p_experimentUI();
    QeUIL_ExperimentPart_Perk* part = research != nullptr ? research->p_partPerk() : nullptr;
    // With the one default set the list's second entry is the empty cell that buys the next.
    engine::SceneObject* slot = FindUI(part != nullptr ? part->Owner() : nullptr, "Item_01");
    if (slot == nullptr)
        return;
    engine::SceneObject* copy = FocusUI(slot, true);
    // The handler goes to the tour's own purchase box and requests nothing. The purchase is sent
    // only from OnClick_Purchase.
    AddButtonUI(
        copy, slot, [this] { NextStep([this] { _Step_3(); }, nullptr, 0.0f); }, true);
    engine::SceneObject* arrow = LocateGuideArrow(copy, E_DIRECTION::Bottom, 0.0f, 0.0f);
    SpeakBeside(p_messageBox(), arrow != nullptr ? arrow : copy, E_DIRECTION::Bottom, 0.0f, -40.0f,
                {ResearchLine("Tutorial_Research_Perk_scene2_2_1",
                              [this]
                              {
                                  if (QeTutorialUI_Dialogue* box = p_messageBox())
                                      box->DontTouch(true);
                              })},
                nullptr);
    RaiseOverSpeech(*this, copy);
}

void QeTutorialUI_Research::_Step_3()
{
    engine::SceneObject* popup = _goPurchasePopup.Get();
    if (popup == nullptr)
    {
        QeLogger::LogWarning("[QeTutorialUI_Research] the template has no PurchasePopup: the tour ends");
        EndTutorial(nullptr);
        return;
    }
    // This box is the tour's own template part and not a copy of a lobby popup. It is hung under
    // the step's object and shown here, and OnPurchased hides it again.
    popup->SetParent(p_goStep(), false);
    popup->SetActive(true);
    SetPanelDepth(popup);
    SetLabel(popup, "Label_Message", LocalizationDB::Dynamic("HV_PERK_20"));
    // The price of the next set; without its product the label keeps its text.
    const std::string code =
        QeUIL_ExperimentPart_Perk::NextPerkProductId(QeUIL_ExperimentPart_Perk::p_curDataCount());
    // A missing product costs only the price text: the button below is wired either way, and the
    // request does not use `code`.
    if (const Varnholt::Model::Product* product = GameDB::TableOf(GameDB::product).Find(code))
        SetLabel(popup, "Label_Button",
                 std::to_string(QeUIL_ExperimentPart_Perk::RoundPrice(product->price)));
    else
        QeLogger::LogWarning("[QeTutorialUI_Research] no product {0}: the price is not shown", code);
    engine::SceneObject* button = QeUIButton::EventClick(
        popup, "Button_Purchase", [this] { OnClick_Purchase(); }, QeE_SOUND_FX_TYPE::UI_BTN);
    (void)LocateGuideArrow(button, E_DIRECTION::Top, 0.0f, 15.0f);
}

void QeTutorialUI_Research::OnClick_Purchase()
{
    // A failure only logs and never answers: the box stays and the press can be repeated.
    const engine::Ref<QeTutorialUI_Research> self(this);
    PerkApi::RequestAddNewPerk(
        [self](std::shared_ptr<PerkApi::PerkResult>)
        {
            // The result itself is not read. OnClick_Ok later takes the new set from the player's
            // own list.
            if (QeTutorialUI_Research* tour = self.Get())
                tour->OnPurchased();
        });
}

void QeTutorialUI_Research::OnPurchased()
{
    // Hidden before the message box is looked for, so the purchase button also goes away on the
    // path that ends the tour.
    if (engine::SceneObject* purchase = _goPurchasePopup.Get())
        purchase->SetActive(false);
    engine::SceneObject* box = _goMessagePopup.Get();
    if (box == nullptr)
    {
        QeLogger::LogWarning("[QeTutorialUI_Research] the template has no MessageBoxPopup: the tour ends");
        EndTutorial(nullptr);
        return;
    }
    box->SetParent(p_goStep(), false);
    box->SetActive(true);
    SetPanelDepth(box);
    // The Korean text is itself the lookup key, unlike "HV_PERK_20" in _Step_3, so rewording it
    // here would look up a different entry.
    SetLabel(box, "Label_Message", LocalizationDB::Dynamic("상품 구매 성공"));
    engine::SceneObject* ok = QeUIButton::EventClick(
        box, "BTN_OK", [this] { OnClick_Ok(); }, QeE_SOUND_FX_TYPE::UI_BTN);
    // The search starts at the button and not at the box, so that a child named "Label" elsewhere
    // in the box is not taken for the button's caption.
    SetLabel(ok, "Label", LocalizationDB::Dynamic("확인"));
    (void)LocateGuideArrow(ok, E_DIRECTION::Top, 0.0f, 15.0f);
}

void QeTutorialUI_Research::OnClick_Ok()
{
    // Does on the real screen what a player would do by hand: gives the perk part the list that
    // now holds the bought set, then opens the editor on it. _Step_4 needs that editor to exist.
    QeUIL_Experiment* research = QeUIManager::Instance().p_experimentUI();
    if (QeUIL_ExperimentPart_Perk* part = research != nullptr ? research->p_partPerk() : nullptr)
    {
        const auto& list = QePlayerInfo::Instance().p_perkPresetList;
        std::optional<PerkApi::PerkPreset> last;
        // The new set is taken to be the last one: with the default set and the bought one, back()
        // is the second entry. A null or empty list leaves `last` without a value, and back() is
        // not called on it.
        if (list && !list->empty())
            last = list->back();
        // The data go in before the edit press, so that the part already holds the new set when
        // the editor opens.
        part->SetData(list, last);
        part->OnClick_Btn_Edit(true);
    }
    NextStep([this] { _Step_4(); }, nullptr, 0.3f);
    if (engine::SceneObject* box = _goMessagePopup.Get())
        box->SetActive(false);
}

// ---- The editor ----

void QeTutorialUI_Research::_Step_4()
{
    engine::SceneObject* editor = EditorObject();
    // The editor was asked for in OnClick_Ok. If the perk part was missing there, nothing opened
    // it, and the tour may end here.
    if (editor == nullptr)
    {
        QeLogger::LogWarning("[QeTutorialUI_Research] no perk editor: the tour ends");
        EndTutorial(nullptr);
        return;
    }
    (void)FocusUI(editor, true);
    CopyNaviBar();
    SpeakAtSide(p_messageBox(), ResearchLines({"Tutorial_Research_Perk_scene3_1_1"}), E_DIRECTION::BottomLeft,
                [this] { NextStep([this] { _Step_5(); }, nullptr, 0.0f); });
}

void QeTutorialUI_Research::_Step_5()
{
    engine::SceneObject* left = FindUI(EditorObject(), "LeftInfo");
    if (left == nullptr)
        return;
    // The copy is taken before the real "Desc" is switched off further down, so the highlighted
    // panel keeps its description while the one behind it disappears.
    engine::SceneObject* copy = FocusUI(left, true);
    engine::SceneObject* icon = FindUI(copy, "Button_PerkIcon");
    if (icon == nullptr)
        return;
    // The button is put on the copy's icon and paired with the real icon, found by the same name
    // under `left`. The two searches must keep to the same name.
    AddButtonUI(
        icon, QeObjectFinder::FindChild(left, "Button_PerkIcon"),
        [this]
        {
            // Opens the perk choice on the real editor before the step changes, because _Step_6_1
            // searches for that popup by name and does nothing if it is not there.
            if (QeUIL_Experiment_Perk_Edit* editor = Editor())
                editor->OnClick_Btn_PerkIcon();
            NextStep([this] { _Step_6_1(); }, nullptr, 0.5f);
        },
        true);
    // The real description would show through beside the copy.
    if (engine::SceneObject* desc = QeObjectFinder::FindChild(left, "Desc"))
        desc->SetActive(false);
    SpeakBeside(p_messageBox(), QeObjectFinder::FindChild(copy, "Sprite_Plus"), E_DIRECTION::Right, 250.0f,
                55.0f,
                {ResearchLine("Tutorial_Research_Perk_scene3_2_1",
                              [this]
                              {
                                  if (QeTutorialUI_Dialogue* box = p_messageBox())
                                      box->DontTouch(true);
                              })},
                nullptr);
    (void)LocateGuideArrow(copy, E_DIRECTION::Top, 0.0f, -60.0f);
    RaiseOverSpeech(*this, icon);
}

void QeTutorialUI_Research::_Step_6_1()
{
    engine::SceneObject* popup = FindUI(nullptr, "UIL_Experiment_Perk_Edit_Select_Popup");
    if (popup == nullptr)
        return;
    // The whole popup is copied first, then the items in the copy, inactive ones included, are
    // given their own depth two below the top panel: with a top depth of 50 they would get 48.
    engine::SceneObject* copy = FocusUI(popup, true);
    // The items sit just below the arrow and the speech box.
    for (auto* item : copy->GetComponentsInChildren<QeUIL_Experiment_Perk_Edit_Select_Item>(true))
        SetPanelDepth(item->Owner(), p_topPanelDepth() - 2);
    // The player may take any time over the line, so the popup is held by Ref and may come back
    // null. It is the real popup and not `copy`, because _Step_6_2 has to press a real item.
    const engine::Ref<engine::SceneObject> real(popup);
    SpeakAtSide(p_messageBox(), ResearchLines({"Tutorial_Research_Perk_scene4_1_1"}), E_DIRECTION::TopLeft,
                [this, real] { _Step_6_2(real.Get()); });
}

void QeTutorialUI_Research::_Step_6_2(engine::SceneObject* popup)
{
    // Runs before the null test, so the popup's copy is taken down even when the real popup has
    // gone in the meantime.
    FocusUIAllHide();
    if (popup == nullptr)
        return;
    // Only the items under "Perk_Main" count. A search over the whole popup could take in perks of
    // other lists and shift the index used below.
    engine::SceneObject* main = QeObjectFinder::FindChild(popup, "Perk_Main");
    const auto items = main != nullptr
                           ? main->GetComponentsInChildren<QeUIL_Experiment_Perk_Edit_Select_Item>(true)
                           : std::vector<QeUIL_Experiment_Perk_Edit_Select_Item*>{};
    // The second item is the one highlighted, so two are needed: a list of one would make items[1]
    // read past the end.
    if (items.size() < 2)
    {
        // Nothing to press: the step stays, and the skip button is the way out.
        QeLogger::LogWarning("[QeTutorialUI_Research] the choice lists {0} main perks: none is highlighted",
                             items.size());
        return;
    }
    const engine::Ref<QeUIL_Experiment_Perk_Edit_Select_Item> item(items[1]);
    engine::SceneObject* copy = FocusUI(item->Owner(), false);
    AddButtonUI(
        copy, item->Owner(),
        [this, item]
        {
            // The press goes to the real item, so the choice lands in the real editor, which
            // _Step_7_1 then copies. Held by Ref, the item may be gone, and the tour then moves on
            // without it.
            if (QeUIL_Experiment_Perk_Edit_Select_Item* real = item.Get())
                real->OnClick_Btn();
            NextStep([this] { _Step_7_1(); }, nullptr, 0.0f);
        },
        true);
    // Untappable until the second line shows.
    SetActiveColliderFocusUI(false);
    std::vector<Line> lines = ResearchLines({"Tutorial_Research_Perk_scene4_1_2"});
    lines.push_back(ResearchLine("Tutorial_Research_Perk_scene4_1_3",
                                 [this]
                                 {
                                     if (QeTutorialUI_Dialogue* shown = p_messageBox())
                                         shown->DontTouch(true);
                                     SetActiveColliderFocusUI(true);
                                 }));
    // The null end callback leaves the item's press as the way forward, as the second line's hook
    // has just enabled it.
    SpeakAtSide(p_messageBox(), std::move(lines), E_DIRECTION::TopLeft, nullptr);
    RaiseOverSpeech(*this, copy);
}

void QeTutorialUI_Research::ShowEditorWithMark()
{
    engine::SceneObject* editor = EditorObject();
    if (editor == nullptr)
    {
        QeLogger::LogWarning("[QeTutorialUI_Research] no perk editor: the tour ends");
        EndTutorial(nullptr);
        return;
    }
    engine::SceneObject* copy = FocusUI(editor, true);
    // The one mark object is moved into the copy and not cloned. Without the mark, or without a
    // child named "Fill", the editor is shown plain and the step goes on.
    if (engine::SceneObject* mark = _sprMark.Get())
    {
        if (engine::SceneObject* fill = QeObjectFinder::FindChild(copy, "Fill"))
        {
            mark->SetParent(fill, false);
            // Set after SetParent because a local position is measured from the parent: the mark
            // sits 10 units above the origin of "Fill" and goes where "Fill" goes.
            mark->SetLocalPosition({0.0f, 10.0f, 0.0f});
            mark->SetActive(true);
        }
    }
    CopyNaviBar();
}

void QeTutorialUI_Research::_Step_7_1()
{
    ShowEditorWithMark();
    // _Step_7_2 starts 0.1 seconds after the last line, through a routine, and not inside the
    // box's end callback as the second halves of steps 2, 6 and 8 do.
    SpeakAtSide(p_messageBox(),
                ResearchLines({"Tutorial_Research_Perk_scene5_1_1", "Tutorial_Research_Perk_scene5_1_2",
                               "Tutorial_Research_Perk_scene5_1_3"}),
                E_DIRECTION::BottomLeft, [this] { StartRoutine(Co_After(0.1, [this] { _Step_7_2(); })); });
}

void QeTutorialUI_Research::_Step_7_2()
{
    FocusUIAllHide();
    // The slot is searched for under "Anchor_C" of the real editor, not in the copy just hidden,
    // so the new copy is made from the real slot.
    engine::SceneObject* anchor = FindUI(EditorObject(), "Anchor_C");
    engine::SceneObject* special = anchor != nullptr ? FindUI(anchor, "Perk_Special") : nullptr;
    if (special == nullptr)
        return;
    (void)FocusUI(special, true);
    SpeakAtSide(p_messageBox(), ResearchLines({"Tutorial_Research_Perk_scene5_2_1"}), E_DIRECTION::BottomLeft,
                [this] { NextStep([this] { _Step_8_1(); }, nullptr, 0.0f); });
}

void QeTutorialUI_Research::_Step_8_1()
{
    engine::SceneObject* anchor = FindUI(EditorObject(), "Anchor_C");
    engine::SceneObject* first = anchor != nullptr ? FindUI(anchor, "Perk_Normal_1") : nullptr;
    engine::SceneObject* second = first != nullptr ? FindUI(anchor, "Perk_Normal_2") : nullptr;
    // `second` is looked for only when `first` was found, and `first` only when the anchor was, so
    // this one test covers all three.
    if (second == nullptr)
        return;
    // Both slots are highlighted together, but the box is placed by the first alone. Neither takes
    // a press yet; this half ends on its line being read.
    engine::SceneObject* copy = FocusUI(first, true);
    (void)FocusUI(second, true);
    SpeakBeside(p_messageBox(), copy, E_DIRECTION::Top, 0.0f, 100.0f,
                ResearchLines({"Tutorial_Research_Perk_scene5_3_1"}), [this] { _Step_8_2(); });
}

void QeTutorialUI_Research::_Step_8_2()
{
    FocusUIAllHide();
    // The slot is copied again: the hidden copy of the first half goes, so that the step holds one
    // object of that name.
    for (const auto& hidden : p_focusUIList())
    {
        // An entry's object may already be gone, so Get() is tested before the name is read. The
        // copy of "Perk_Normal_2" is left in the list, hidden.
        if (engine::SceneObject* object = hidden.Get();
            object != nullptr && object->Name() == "Perk_Normal_1")
            engine::Destroy(object);
    }
    engine::SceneObject* copy = HighlightNormalSlot(
        "Perk_Normal_1", &QeUIL_Experiment_Perk_Edit::OnClick_Btn_PerkIconNormal1, [this] { _Step_9(); });
    // Null means that the slot or its icon was not found. The line is then not shown either, as it
    // would ask for a press on a button that is not there.
    if (copy == nullptr)
        return;
    engine::SceneObject* icon = QeObjectFinder::FindChild(copy, "Button_Icon");
    SpeakBeside(p_messageBox(), copy, E_DIRECTION::Top, 0.0f, 100.0f,
                {ResearchLine("Tutorial_Research_Perk_scene5_4_1",
                              [this]
                              {
                                  if (QeTutorialUI_Dialogue* box = p_messageBox())
                                      box->DontTouch(true);
                              })},
                nullptr);
    RaiseOverSpeech(*this, icon);
}

// Shared by steps 9 and 11. The perk is whichever visible cell comes first, so the tour does not
// depend on a certain perk being listed. `next` runs only from the cell's press, not on the early
// returns.
void QeTutorialUI_Research::OfferFirstPerk(std::function<void()> next)
{
    engine::SceneObject* popup = FindUI(nullptr, "UIL_Experiment_Perk_Edit_Select_Popup");
    if (popup == nullptr)
        return;
    // The first cell the choice shows: the hidden list of the other kind holds cells too.
    QeUIL_Experiment_Perk_Edit_Select_Item* first = nullptr;
    // The `false` leaves inactive cells out. With `true`, a cell of the hidden list could come
    // first and be highlighted though the player cannot see it.
    for (auto* item : popup->GetComponentsInChildren<QeUIL_Experiment_Perk_Edit_Select_Item>(false))
    {
        first = item;
        break;
    }
    if (first == nullptr)
    {
        QeLogger::LogWarning(
            "[QeTutorialUI_Research.FindUI] no UIL_Experiment_Perk_Edit_Select_Item: the tour ends");
        EndTutorial(nullptr);
        return;
    }
    (void)FocusUI(first->Owner(), std::move(next), E_DIRECTION::Top, 0.0f, 0.0f);
    // Offered whatever the list said: the server decides whether the set may hold it.
    first->SetData(PerkDataInfo{first->p_perk(), false});
}

void QeTutorialUI_Research::_Step_9()
{
    OfferFirstPerk([this] { NextStep([this] { _Step_10(); }, nullptr, 0.3f); });
}

// This slot has no speech of its own, so the returned copy is not needed, and only the arrow on
// the icon shows what to press.
void QeTutorialUI_Research::_Step_10()
{
    (void)HighlightNormalSlot("Perk_Normal_2", &QeUIL_Experiment_Perk_Edit::OnClick_Btn_PerkIconNormal2,
                              [this] { _Step_11(); });
}

// `slotName` and `press` must name the same slot: step 8 pairs "Perk_Normal_1" with
// OnClick_Btn_PerkIconNormal1 and step 10 pairs "Perk_Normal_2" with OnClick_Btn_PerkIconNormal2.
// Mixed up, one slot would be highlighted and the choice for the other opened.
engine::SceneObject* QeTutorialUI_Research::HighlightNormalSlot(const char* slotName,
                                                                void (QeUIL_Experiment_Perk_Edit::*press)(),
                                                                std::function<void()> next)
{
    engine::SceneObject* anchor = FindUI(EditorObject(), "Anchor_C");
    engine::SceneObject* slot = anchor != nullptr ? FindUI(anchor, slotName) : nullptr;
    if (slot == nullptr)
        return nullptr;
    engine::SceneObject* copy = FocusUI(slot, true);
    engine::SceneObject* icon = FindUI(copy, "Button_Icon");
    if (icon == nullptr)
        return nullptr;
    (void)LocateGuideArrow(icon, E_DIRECTION::Top, 0.0f, 0.0f);
    AddButtonUI(
        icon, QeObjectFinder::FindChild(slot, "Button_Icon"),
        [this, press, next = std::move(next)]
        {
            // The choice must be opened before the step changes, since OfferFirstPerk finds it by
            // the popup's name in the next step.
            if (QeUIL_Experiment_Perk_Edit* editor = Editor())
                (editor->*press)();
            // The captured `next` is const inside this lambda, so NextStep receives a copy and the
            // handler keeps its own.
            NextStep(next, nullptr, 0.3f);
        },
        true);
    return copy;
}

void QeTutorialUI_Research::_Step_11()
{
    OfferFirstPerk([this] { NextStep([this] { _Step_12(); }, nullptr, 0.3f); });
}

void QeTutorialUI_Research::_Step_12()
{
    // Copies the editor afresh, so the gauge and slots show the perks chosen since step 7.
    ShowEditorWithMark();
    SpeakAtSide(p_messageBox(), ResearchLines({"Tutorial_Research_Perk_scene6_1_1"}), E_DIRECTION::BottomLeft,
                [this] { NextStep([this] { _Step_13(); }, nullptr, 0.0f); });
}

// ---- Back to the lobby ----

void QeTutorialUI_Research::PressBack(std::function<void()> next)
{
    auto* global = QeUIManager::Instance().p_lobbyGlobalUI();
    QeUIL_LobbyGlobalUI_NaviBar* bar = global != nullptr ? global->p_lobbyNaviBar() : nullptr;
    engine::SceneObject* back = FindUI(bar != nullptr ? bar->Owner() : nullptr, "BTN_Back");
    if (back == nullptr)
        return;
    // The real button's own back is refused under the lock; TutorialOnBack is the one back taken.
    engine::SceneObject* copy = FocusUI(
        back,
        [this, next = std::move(next)]
        {
            // The screen goes back first and the step changes afterwards, because the next step
            // works on what is then open: step 13 leaves the editor for the research screen that
            // step 14 copies, and step 15 leaves that screen for the lobby.
            TutorialOnBack();
            // Called without a test, so a caller must pass a function that is not empty; calling
            // an empty std::function throws.
            next();
        },
        E_DIRECTION::None);
    (void)LocateGuideArrow(copy, E_DIRECTION::BottomRight, 20.0f, -20.0f);
}

void QeTutorialUI_Research::_Step_13()
{
    PressBack([this] { NextStep([this] { _Step_14(); }, nullptr, 0.5f); });
}

void QeTutorialUI_Research::_Step_14()
{
    engine::SceneObject* screen = ResearchScreenObject();
    if (screen == nullptr)
    {
        QeLogger::LogWarning("[QeTutorialUI_Research] no research screen: the tour ends");
        EndTutorial(nullptr);
        return;
    }
    (void)FocusUI(screen, true);
    CopyNaviBar();
    // Step 14 ends on the reading of its lines. The back button is offered only in _Step_15, so
    // the player cannot leave before the last line.
    SpeakAtSide(p_messageBox(),
                ResearchLines({"Tutorial_Research_Perk_scene7_1_1", "Tutorial_Research_Perk_scene7_1_2"}),
                E_DIRECTION::BottomLeft, [this] { NextStep([this] { _Step_15(); }, nullptr, 0.0f); });
}

void QeTutorialUI_Research::_Step_15()
{
    PressBack([this] { NextStep([this] { _Step_16(); }, nullptr, 0.3f); });
}

// ---- The game-ready screen ----

void QeTutorialUI_Research::_Step_16()
{
    // The handler only moves the tour on and opens nothing itself. A missing button leaves the
    // step without a highlight, as in the two steps that follow.
    if (engine::SceneObject* button = FindUI(nullptr, "Btn_GameReady"))
        (void)FocusUI(
            button, [this] { NextStep([this] { _Step_17(); }, nullptr, 0.3f); }, E_DIRECTION::Top, 0.0f,
            0.0f);
}

void QeTutorialUI_Research::_Step_17()
{
    if (engine::SceneObject* tab = FindUI(nullptr, "UIL_Tab_02"))
        (void)FocusUI(
            tab, [this] { NextStep([this] { _Step_18(); }, nullptr, 0.3f); }, E_DIRECTION::Top, 0.0f, 0.0f);
}

void QeTutorialUI_Research::_Step_18()
{
    if (engine::SceneObject* single = FindUI(nullptr, "Btn_Single"))
        (void)FocusUI(
            single, [this] { NextStep([this] { _Step_19(); }, nullptr, 1.0f); }, E_DIRECTION::Top, 0.0f,
            0.0f);
}

void QeTutorialUI_Research::_Step_19()
{
    QeUIL_GameReady* ready = QeUIManager::Instance().p_gameReadyUI();
    QeUIL_GameReadySetting* setting = ready != nullptr ? ready->p_gameReadySetting() : nullptr;
    engine::SceneObject* perk = FindUI(setting != nullptr ? setting->Owner() : nullptr, "Perk");
    if (perk == nullptr)
        return;
    (void)FocusUI(perk, true);
    // Looked for in the real part and not in its copy, so the press reaches the button that opens
    // the set list. The copy of "Perk" made above serves only as its surroundings.
    engine::SceneObject* change = FindUI(perk, "Btn_Change");
    if (change == nullptr)
        return;
    // The real button's press opens the set list with the player's sets.
    engine::SceneObject* copy = FocusUI(
        change, [this] { NextStep([this] { _Step_20(); }, nullptr, 0.3f); }, E_DIRECTION::None);
    (void)LocateGuideArrow(copy, E_DIRECTION::Top, 0.0f, 0.0f);
    // Switched off after both copies exist, and back on by the third line's hook.
    SetActiveColliderFocusUI(false);
    std::vector<Line> lines =
        ResearchLines({"Tutorial_Research_Perk_scene8_1_1", "Tutorial_Research_Perk_scene8_1_2"});
    lines.push_back(ResearchLine("Tutorial_Research_Perk_scene8_2_1",
                                 [this]
                                 {
                                     if (QeTutorialUI_Dialogue* box = p_messageBox())
                                         box->DontTouch(true);
                                     SetActiveColliderFocusUI(true);
                                 }));
    SpeakAtSide(p_messageBox(), std::move(lines), E_DIRECTION::BottomLeft, nullptr);
    RaiseOverSpeech(*this, copy);
}

void QeTutorialUI_Research::_Step_20()
{
    QeUIL_GameReadySetting_Perk_Popup* popup = QeUIPopupManager::Instance().p_gameReadySettingPerk();
    engine::SceneObject* list = popup != nullptr ? popup->Owner() : nullptr;
    // The list's second entry, the new set. Our list names its rows by the template and the index
    // alone; a row named as a cloned template's would be found first.
    engine::SceneObject* entry =
        list != nullptr ? QeObjectFinder::FindChild(list, "UIL_GameReadySetting_Perk_Item(Clone)1") : nullptr;
    // The trailing 1 counts from 0: the default set is row 0 and the bought one row 1. Both names
    // carry it, so a change of row has to be made in both.
    if (entry == nullptr)
        entry = FindUI(list, "UIL_GameReadySetting_Perk_Item1");
    if (entry == nullptr)
        return;
    engine::SceneObject* copy = FocusUI(
        entry, [this] { NextStep([this] { _Step_21(); }, nullptr, 0.3f); }, E_DIRECTION::None);
    (void)LocateGuideArrow(copy, E_DIRECTION::Top, 0.0f, 0.0f);
    SetActiveColliderFocusUI(false);
    std::vector<Line> lines = ResearchLines({"Tutorial_Research_Perk_scene8_3_1"});
    lines.push_back(ResearchLine("Tutorial_Research_Perk_scene8_3_2",
                                 [this]
                                 {
                                     if (QeTutorialUI_Dialogue* box = p_messageBox())
                                         box->DontTouch(true);
                                     SetActiveColliderFocusUI(true);
                                 }));
    // No end callback, as in step 19: choosing the row is what leads on, and the second line's
    // hook enables it.
    SpeakAtSide(p_messageBox(), std::move(lines), E_DIRECTION::BottomLeft, nullptr);
    RaiseOverSpeech(*this, copy);
}

void QeTutorialUI_Research::_Step_21()
{
    // The last step has to wait a frame halfway, which a plain callback cannot do, so its work is
    // in a coroutine started here.
    StartRoutine(Co_Step21());
}

engine::Routine QeTutorialUI_Research::Co_Step21()
{
    QePlayerInfo& player = QePlayerInfo::Instance();
    // Read before the first UpdateData, because that call may select another preset; read later,
    // it would give the changed choice.
    const auto remembered = player.p_selectPerkPreset();
    QeUIL_GameReady* gameReady = QeUIManager::Instance().p_gameReadyUI();
    // Held by Ref across the wait below: the copy can be destroyed during that frame, and Get()
    // then gives null where a plain pointer would dangle.
    engine::Ref<engine::SceneObject> copy(gameReady != nullptr ? FocusUI(gameReady->Owner(), true) : nullptr);
    if (copy)
    {
        if (auto* screen = copy->GetComponent<QeUIL_GameReady>())
            screen->UpdateData();
    }
    co_await engine::NextFrame{};
    // The refresh may have chosen another preset: the player's choice stands.
    (void)player.SetSelectPerkPreset(remembered);
    // The second UpdateData follows the restored choice, so the copy shows the preset the player
    // picked and not the one the first refresh may have chosen.
    if (engine::SceneObject* shown = copy.Get())
    {
        if (auto* screen = shown->GetComponent<QeUIL_GameReady>())
            screen->UpdateData();
        if (engine::SceneObject* title = QeObjectFinder::FindChild(shown, "SingleTitle"))
            title->SetActive(false);
        // Makes the copy something to look at only. It covers inactive children and comes after
        // the last refresh, so controls which that refresh switches on take no presses either.
        for (auto* collider : shown->GetComponentsInChildren<engine::ui::UIBoxCollider>(true))
            collider->SetEnabled(false);
    }
    CopyNaviBar();
    // Outside the test on the copy, so the closing lines, and with them EndTutorial, are reached
    // even when the screen could not be copied.
    SpeakAtSide(p_messageBox(),
                ResearchLines({"Tutorial_Research_Perk_scene8_4_1", "Tutorial_Research_Perk_scene8_4_2",
                               "Tutorial_Research_Perk_scene8_4_3"}),
                E_DIRECTION::BottomLeft, [this] { EndTutorial(nullptr); });
}
