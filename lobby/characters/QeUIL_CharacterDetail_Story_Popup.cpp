/*
 * Holds the entry button and the popup that switches between a story page, a grid of record
 * entries and one opened entry by turning scene objects on and off. _Awake finds the widgets and
 * has to run before _SetData, which resets the view, fills the story page and, for an unlocked
 * record, requests it. The reply is just stored; the record tab reads it when clicked, builds the
 * grid and gives each shown entry a callback to SetStory. The interview entry also starts a
 * routine that loads its picture, and leaving the page stops that routine.
 */
#include "lobby/characters/QeUIL_CharacterDetail_Story_Popup.h"

#include "core/QeLogger.h"
#include "core/TessFileHandler.h"
#include "data/GameDB.h"
#include "data/tables/CharacterDB.h"
#include "data/text/LocalizationDB.h"
#include "engine/assets/TextureAsset.h"
#include "engine/platform/Files.h"
#include "engine/runtime/SceneObject.h"
#include "engine/text/Format.h"
#include "engine/ui/UIBoxCollider.h"
#include "engine/ui/UIGrid.h"
#include "engine/ui/UILabel.h"
#include "engine/ui/UIScrollView.h"
#include "engine/ui/UISprite.h"
#include "engine/ui/UITable.h"
#include "engine/ui/UITexture.h"
#include "net/api/ApiConstants.h"
#include "net/api/CharacterApi.h"
#include "net/api/IApiErrorPresenter.h"
#include "resources/WebTextureCache.h"
#include "ui/screens/QeOverlayChildren.h"
#include "ui/widgets/QeE_TOOGLE_GROUP.h"
#include "ui/widgets/QeUIButton.h"
#include "ui/widgets/QeUITabButton.h"

namespace M = Varnholt::Model;
using RecordType = QeUIL_CharacterDetail_Story_Popup::QeE_RECORD_TYPE;

namespace
{

constexpr auto kGroup = QeE_TOOGLE_GROUP::L_Character_Detail_Story_Popup;
// 0x40 is 64, so each colour channel is 64 / 255, about 0.25: a dark grey at full opacity.
constexpr engine::Color kDisabled{0x40 / 255.0f, 0x40 / 255.0f, 0x40 / 255.0f, 1.0f};

void SetLabel(const engine::Ref<engine::ui::UILabel>& label, const std::string& text)
{
    if (engine::ui::UILabel* shown = label.Get())
        shown->SetText(text);
}

void Show(const engine::Ref<engine::SceneObject>& object, bool shown)
{
    QeOverlayChildren::SetActive(object.Get(), shown);
}

void ToTop(const engine::Ref<engine::ui::UIScrollView>& scroll)
{
    if (engine::ui::UIScrollView* view = scroll.Get())
        view->ResetPosition();
}

// The search resumes behind the inserted text, so a replacement that itself contains the searched
// text is not replaced again. The searched text must not be empty, as an empty one matches
// everywhere.
std::string Replaced(std::string text, std::string_view from, std::string_view to)
{
    for (size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size()))
        text.replace(at, from.size(), to);
    return text;
}

} // namespace

// ---- Entry button ----

void QeUIL_CharacterDetail_Story_Item::Awake()
{
    (void)QeOverlayChildren::Find(Owner(), "Label", _label);
    // The click handler goes through this Ref and does nothing when it no longer yields the item.
    const engine::Ref<QeUIL_CharacterDetail_Story_Item> self(this);
    (void)QeUIButton::EventClick(Owner(),
                                 [self]
                                 {
                                     if (auto* item = self.Get())
                                         item->OnClick();
                                 });
}

// Collider and tint change together, so an entry that cannot be opened is also grey.
void QeUIL_CharacterDetail_Story_Item::SetTappable(bool tappable)
{
    if (auto* collider = Owner()->GetComponent<engine::ui::UIBoxCollider>())
        collider->SetEnabled(tappable);
    if (auto* sprite = Owner()->GetComponent<engine::ui::UISprite>())
        sprite->SetColor(tappable ? engine::Color::White() : engine::Color::Grey());
}

void QeUIL_CharacterDetail_Story_Item::SetData(bool isComplete, const std::string& label, int recordType,
                                               ClickAction onClick)
{
    _isComplete = isComplete;
    _recordType = recordType;
    _onClick = std::move(onClick);
    SetLabel(_label, label);
    // Completion decides here whether the entry can be opened, so EnableButton has to be called
    // after SetData to have an effect.
    SetTappable(isComplete);
}

void QeUIL_CharacterDetail_Story_Item::EnableButton()
{
    SetTappable(true);
}

void QeUIL_CharacterDetail_Story_Item::OnClick()
{
    // The click is wired in Awake, before SetData has stored an action, so the action can still be
    // empty.
    if (_onClick)
        _onClick(_recordType);
}

// ---- Popup ----

void QeUIL_CharacterDetail_Story_Popup::_Awake()
{
    engine::SceneObject* root = Owner();
    const engine::Ref<QeUIL_CharacterDetail_Story_Popup> self(this);
    // Wraps a member function into a click handler. The handler holds a Ref instead of a bare
    // pointer and does nothing when the popup is gone.
    auto on = [self](void (QeUIL_CharacterDetail_Story_Popup::*method)())
    {
        return [self, method]
        {
            if (auto* popup = self.Get())
                (popup->*method)();
        };
    };
    (void)QeUITabButton::EventClick(kGroup, root, "Tab_Story",
                                    on(&QeUIL_CharacterDetail_Story_Popup::OnClick_Tab_Story));
    _tabRecord = engine::Ref<engine::SceneObject>(QeUITabButton::EventClick(
        kGroup, root, "Tab_Record", on(&QeUIL_CharacterDetail_Story_Popup::OnClick_Tab_Record)));
    // Both labels of a tab get the same text, so the wording does not change with the tab's state.
    for (const auto& [tab, key] : {std::pair{"Tab_Story", "이야기"}, std::pair{"Tab_Record", "실험 일지"}})
        if (engine::SceneObject* object = QeOverlayChildren::Child(root, tab))
            for (const char* name : {"Label", "Label_Selected"})
            {
                engine::Ref<engine::ui::UILabel> label;
                (void)QeOverlayChildren::Find(object, name, label);
                SetLabel(label, LocalizationDB::Dynamic(key));
            }
    _gridRecord = engine::Ref<engine::SceneObject>(QeOverlayChildren::Child(root, "Grid_Record"));
    _content = engine::Ref<engine::SceneObject>(QeOverlayChildren::Child(root, "Content"));
    // The three pages and the back button are looked up below Content. Hiding Content therefore
    // hides them too, and showing one of them needs Content shown as well.
    if (engine::SceneObject* content = _content.Get())
    {
        _story = engine::Ref<engine::SceneObject>(QeOverlayChildren::Child(content, "Story"));
        _profile = engine::Ref<engine::SceneObject>(QeOverlayChildren::Child(content, "Record_Profile"));
        _interview = engine::Ref<engine::SceneObject>(QeOverlayChildren::Child(content, "Record_Interview"));
        _back = engine::Ref<engine::SceneObject>(QeUIButton::EventClick(
            content, "Button_Back", on(&QeUIL_CharacterDetail_Story_Popup::OnClick_Btn_Back)));
    }
    if (engine::SceneObject* story = _story.Get())
    {
        (void)QeOverlayChildren::Find(story, "Label_Title", _storyTitle);
        (void)QeOverlayChildren::Find(story, "Label_Content", _storyContent);
        (void)QeOverlayChildren::Find(story, "Table", _storyTable);
        (void)QeOverlayChildren::Find(story, "ScrollView", _storyScroll);
    }
    if (engine::SceneObject* profile = _profile.Get())
    {
        (void)QeOverlayChildren::Find(profile, "Texture_Image", _profileImage);
        (void)QeOverlayChildren::Find(profile, "Label_Title", _profileTitle);
        (void)QeOverlayChildren::Find(profile, "Label_Content", _profileContent);
        (void)QeOverlayChildren::Find(profile, "Table", _profileTable);
        (void)QeOverlayChildren::Find(profile, "ScrollView", _profileScroll);
    }
    if (engine::SceneObject* interview = _interview.Get())
    {
        (void)QeOverlayChildren::Find(interview, "Texture_Image", _interviewImage);
        (void)QeOverlayChildren::Find(interview, "Label_Content", _interviewContent);
        (void)QeOverlayChildren::Find(interview, "ScrollView", _interviewScroll);
        // The same object is looked up twice: as a scene object to be shown and hidden, and as a
        // label whose text is set once here.
        _error = engine::Ref<engine::SceneObject>(QeOverlayChildren::Child(interview, "Label_Error"));
        engine::Ref<engine::ui::UILabel> error;
        (void)QeOverlayChildren::Find(interview, "Label_Error", error);
        SetLabel(error, LocalizationDB::Dynamic("사진을 불러오지 못했습니다."));
    }
    // Takes over entries already placed in the grid, so that OnClick_Tab_Record creates just the
    // shortfall. Their child order becomes their record index.
    if (engine::SceneObject* grid = _gridRecord.Get())
        for (size_t i = 0; i < grid->ChildCount(); ++i)
            if (auto* item = grid->Child(i)->GetComponent<QeUIL_CharacterDetail_Story_Item>())
                _items.emplace_back(item);
}

// Brings the popup back to the story tab whatever was open before. Routines are stopped first, so
// that a picture load from the last showing does not go on into the new one.
void QeUIL_CharacterDetail_Story_Popup::Reset()
{
    StopAllRoutines();
    (void)QeUITabButton::ActiveTabButtonUI(kGroup, "Tab_Story");
    // Stays locked until _SetData has read the new data; a payload of another type leaves it
    // locked.
    EnableRecordTab(false);
    Show(_gridRecord, false);
    Show(_content, true);
    Show(_story, true);
    Show(_profile, false);
    Show(_interview, false);
    Show(_error, false);
    Show(_back, false);
}

void QeUIL_CharacterDetail_Story_Popup::EnableRecordTab(bool enable)
{
    // Set before the tab is looked up, because OnClick_Tab_Record checks this flag itself and does
    // not rely on the collider alone.
    _recordTabEnabled = enable;
    engine::SceneObject* tab = _tabRecord.Get();
    if (tab == nullptr)
        return;
    if (auto* collider = tab->GetComponent<engine::ui::UIBoxCollider>())
        collider->SetEnabled(enable);
    engine::Ref<engine::ui::UILabel> label;
    if (engine::ui::UILabel* shown = QeOverlayChildren::Find(tab, "Label", label))
        shown->SetColor(enable ? engine::Color::White() : kDisabled);
}

void QeUIL_CharacterDetail_Story_Popup::_SetData(const std::any& data)
{
    // Runs before the payload is checked, so even an unusable payload leaves a clean starting
    // view.
    Reset();
    const auto* given = std::any_cast<PopupData>(&data);
    if (given == nullptr)
        return;
    _data = *given;
    // A record is one class's: another class's entries must never open from it.
    if (_record && _recordClass != _data.characterClass)
    {
        _record.reset();
        _recordClass = 0;
    }
    FillStory();
    EnableRecordTab(_data.isUnlockRecord || _isDebugMode);
    // Debug mode opens the tab but does not cause a request; that depends on the unlock alone.
    if (!_data.isUnlockRecord)
        return;
    const engine::Ref<QeUIL_CharacterDetail_Story_Popup> self(this);
    // Travels with the request, because _data may describe another class when the reply comes. If
    // the popup was opened for class 3 and then for class 5, the reply for 3 is dropped in
    // OnRecord.
    const int characterClass = _data.characterClass;
    CharacterApi::RequestCharacterRecord(characterClass,
                                         [self, characterClass](std::shared_ptr<M::CharacterRecord> record)
                                         {
                                             if (auto* popup = self.Get())
                                                 popup->OnRecord(characterClass, std::move(record));
                                         });
}

void QeUIL_CharacterDetail_Story_Popup::OnRecord(int characterClass,
                                                 std::shared_ptr<M::CharacterRecord> record)
{
    // A null reply leaves a record that is already held untouched.
    if (record == nullptr)
        return;
    // A late reply after the popup was opened for another class.
    if (characterClass != _data.characterClass)
    {
        QeLogger::Log(
            "[QeUIL_CharacterDetail_Story_Popup] dropped the record of class {0}: class {1} is shown",
            characterClass, _data.characterClass);
        return;
    }
    // Runs before the copy, so that whatever it sets up in the record is carried over into
    // _record.
    record->createRecord();
    _record = *record;
    // Stored next to the record so that _SetData can tell whose it is. The grid is not rebuilt
    // here; its labels and completion states are read from the record when OnClick_Tab_Record
    // runs.
    _recordClass = characterClass;
}

// Visibility is set before the row is looked up, so a class without a row still lands on the story
// page, with its texts left as they were.
void QeUIL_CharacterDetail_Story_Popup::FillStory()
{
    Show(_gridRecord, false);
    Show(_profile, false);
    Show(_interview, false);
    Show(_back, false);
    Show(_content, true);
    Show(_story, true);
    const CharacterClassData* row = GameDB::TableOf(GameDB::character).Find(_data.characterClass);
    if (row == nullptr)
        return;
    SetLabel(_storyTitle, row->Title().value_or(std::string()));
    // Argument 3, the code, stands in the first line beside the name. Name "A", code "X1", profile
    // "P" and story "S" give a coloured "A (X1)", then "P", a blank line and "S". The name may
    // hold a backslash and an n as two characters; they become a space to keep it on one line.
    SetLabel(_storyContent,
             engine::Format("[77CAFF]{0} ({3})[-]\n{1}\n\n{2}", Replaced(row->FullName(), "\\n", " "),
                            row->Profile(), row->Story(), row->Code()));
    // Laid out after the texts are set, since their height depends on them; the scroll position is
    // reset last.
    if (engine::ui::UITable* table = _storyTable.Get())
        table->Reposition();
    ToTop(_storyScroll);
}

void QeUIL_CharacterDetail_Story_Popup::OnClick_Tab_Story()
{
    StopAllRoutines();
    FillStory();
}

// Gives one of three texts: the bare title, the localised "select" text of a finished entry, or
// the title with its progress. An index outside the diary gives an empty string.
std::string QeUIL_CharacterDetail_Story_Popup::EntryLabel(int index, const CharacterDiaryData& diary,
                                                          const M::CharacterRecord* record)
{
    if (index < 0 || static_cast<size_t>(index) >= diary.characterDiaries.size())
        return std::string();
    const CharacterDairy& entry = diary.characterDiaries[static_cast<size_t>(index)];
    const std::string title = entry.GetRecordString();
    const auto* counts = record != nullptr && record->CollectCounts() ? &*record->CollectCounts() : nullptr;
    // Entry 0 shows its title without progress, and so does an entry for which no count is known.
    if (index == 0 || counts == nullptr || static_cast<size_t>(index) >= counts->size())
        return title;
    const int count = (*counts)[static_cast<size_t>(index)];
    const auto& completions = record->RecordCompletions();
    // A completion list that is absent or too short counts as not complete.
    const bool complete = completions && static_cast<size_t>(index) < completions->size() &&
                          (*completions)[static_cast<size_t>(index)];
    // Both conditions must hold. With factor 5, a count of 5 and the completion flag, index 2 uses
    // the key ending in "select_2"; a count of 3 gives the title with "(3/5)" below it, and 5
    // without the flag still gives "(5/5)".
    if (count >= entry.factor && complete)
        return LocalizationDB::Dynamic(engine::Format("lobby_scenario/record/select_{0}", index));
    return engine::Format("{2}\n({0}/{1})", count, entry.factor, title);
}

void QeUIL_CharacterDetail_Story_Popup::OnClick_Tab_Record()
{
    if (!_recordTabEnabled)
        return;
    StopAllRoutines();
    Show(_gridRecord, true);
    Show(_content, false);
    Show(_story, false);
    const CharacterDiaryData* diary = GameDB::TableOf(GameDB::character).FindDiaryData(_data.characterClass);
    if (diary == nullptr)
        return;
    engine::SceneObject* grid = _gridRecord.Get();
    // The clamp matters because a negative size cast to size_t would become huge and the loop
    // would create entries almost without end.
    while (grid != nullptr && _items.size() < static_cast<size_t>(std::max(0, diary->size)))
    {
        auto* item = CreateUI<QeUIL_CharacterDetail_Story_Item>(grid, "UIL_CharacterDetail_Story_Item");
        // A failed creation ends the loop, since the item count would not grow and the condition
        // would stay true.
        if (item == nullptr)
            break;
        item->Owner()->SetName("Record_" + std::to_string(_items.size()));
        _items.emplace_back(item);
    }
    const M::CharacterRecord* record = _record ? &*_record : nullptr;
    const engine::Ref<QeUIL_CharacterDetail_Story_Popup> self(this);
    for (size_t i = 0; i < _items.size(); ++i)
    {
        QeUIL_CharacterDetail_Story_Item* item = _items[i].Get();
        if (item == nullptr)
            continue;
        // Surplus entries from a class with more records are hidden and kept for reuse: with 7
        // items and a size of 5, items 5 and 6 are switched off.
        if (static_cast<int>(i) >= diary->size)
        {
            QeOverlayChildren::SetActive(item->Owner(), false);
            continue;
        }
        // Debug mode treats every entry as complete. Otherwise an entry counts as complete just
        // when the record has a flag for it and that flag is set.
        bool complete = _isDebugMode;
        if (!complete && record != nullptr && record->RecordCompletions() &&
            i < record->RecordCompletions()->size())
            complete = (*record->RecordCompletions())[i];
        QeOverlayChildren::SetActive(item->Owner(), true);
        // The position in the grid doubles as the record type, so the order of the diary has to
        // match the values of QeE_RECORD_TYPE that SetStory receives.
        item->SetData(complete, EntryLabel(static_cast<int>(i), *diary, record), static_cast<int>(i),
                      [self](int kind)
                      {
                          if (auto* popup = self.Get())
                              popup->SetStory(kind);
                      });
        if (_isDebugMode)
            item->EnableButton();
    }
    // Laid out last, once it is settled which entries are shown.
    if (grid != nullptr)
        if (auto* layout = grid->GetComponent<engine::ui::UIGrid>())
            layout->Reposition();
}

void QeUIL_CharacterDetail_Story_Popup::SetStory(int recordType)
{
    Show(_gridRecord, false);
    Show(_content, true);
    Show(_back, true);
    Show(_story, false);
    // The interview has a page of its own with a downloaded picture; the other record types share
    // the profile page, which shows the class's default skin.
    if (recordType == static_cast<int>(RecordType::INTERVIEW))
    {
        Show(_interview, true);
        Show(_profile, false);
        Show(_error, false);
        // Switched off until the load succeeds, so that the picture of an earlier class is not
        // seen under this text.
        if (engine::ui::UITexture* image = _interviewImage.Get())
            image->SetEnabled(false);
        SetLabel(_interviewContent,
                 LocalizationDB::GetCharacterContent(_data.characterClass, RecordType::INTERVIEW));
        ToTop(_interviewScroll);
        // An earlier load must not finish into the same image, so it is stopped before the new one
        // starts.
        StopAllRoutines();
        (void)StartRoutine(LoadInterview(_data.characterClass));
        return;
    }
    Show(_profile, true);
    Show(_interview, false);
    const CharacterClassData* row = GameDB::TableOf(GameDB::character).Find(_data.characterClass);
    // Without a class row the image keeps its present texture, and the title below becomes empty.
    if (engine::ui::UITexture* image = _profileImage.Get(); image != nullptr && row != nullptr)
    {
        image->SetMainTexture(row->DefaultSkin());
        // The crop is looked up by the default skin's code and belongs to that skin's texture, so
        // texture and rectangle have to be changed together.
        const CharacterCropRect crop = CharacterDB::GetStoryCharacterRect(row->defaultSkinCode);
        image->SetUVRect(engine::Rect::FromMinSize({crop.x, crop.y}, {crop.width, crop.height}));
    }
    SetLabel(_profileTitle, row != nullptr ? row->FullName() : std::string());
    SetLabel(_profileContent,
             LocalizationDB::GetCharacterContent(_data.characterClass, static_cast<RecordType>(recordType)));
    if (engine::ui::UITable* table = _profileTable.Get())
        table->Reposition();
    ToTop(_profileScroll);
}

// Returns to the grid as it was last filled; labels and completion states are not read again here.
void QeUIL_CharacterDetail_Story_Popup::OnClick_Btn_Back()
{
    StopAllRoutines();
    Show(_gridRecord, true);
    Show(_content, false);
    Show(_profile, false);
    Show(_interview, false);
    Show(_back, false);
}

std::string QeUIL_CharacterDetail_Story_Popup::RecordArtFolder()
{
    return TessFileHandler::GetWritablePath() + "/ExperimentRecord/RecordArt";
}

// D3 pads the class number to three digits, so class 7 gives "Interview_007". The local name has
// no extension, unlike the address built in InterviewAddress.
std::string QeUIL_CharacterDetail_Story_Popup::InterviewFile(int characterClass)
{
    return RecordArtFolder() + engine::Format("/Interview_{0:D3}", characterClass);
}

// Class 7 gives the web resource base followed by "/ExperimentRecord/RecordArt/Interview_007.png".
std::string QeUIL_CharacterDetail_Story_Popup::InterviewAddress(int characterClass)
{
    return engine::Format("{0}{1}{2}", ApiConstants::GetWebResourceURL(), "/ExperimentRecord/RecordArt",
                          engine::Format("/Interview_{0:D3}.png", characterClass));
}

engine::Routine QeUIL_CharacterDetail_Story_Popup::LoadInterview(int characterClass)
{
    IApiErrorPresenter::Current().ShowLoading(10);
    const std::string folder = RecordArtFolder();
    // A folder that cannot be made is logged and the download is still tried.
    if (!engine::Files::IsDirectory(folder))
        if (auto made = engine::Files::CreateDirectories(folder); !made)
            QeLogger::LogError("[QeUIL_CharacterDetail_Story_Popup] the record art folder cannot be made");
    const std::string localFile = InterviewFile(characterClass);
    std::string error;
    std::shared_ptr<const WebTextureCache::WebTexture> picture;
    // The routine pauses here until the download is done. The callback just notes the outcome in
    // the two locals, and the code below acts on it.
    co_await WebTextureCache::Instance()->DownLoadTexture(
        InterviewAddress(characterClass), localFile, true,
        [&error, &picture](const std::string& failure,
                           std::shared_ptr<const WebTextureCache::WebTexture> texture)
        {
            error = failure;
            picture = std::move(texture);
        });
    // An error text, no result or a result without a texture all count as failure; the image then
    // stays off, as SetStory left it.
    if (!error.empty() || picture == nullptr || picture->texture == nullptr)
        Show(_error, true);
    else
    {
        // An earlier release kept the picture under its extension; only the plain name stays.
        if (const std::string stale = localFile + ".png"; engine::Files::Exists(stale))
            (void)engine::Files::Delete(stale);
        if (engine::ui::UITexture* image = _interviewImage.Get())
        {
            // The image gets its own copy of the texture asset and does not share the object held
            // by the download result. It is enabled after the new texture is in place.
            image->SetMainTexture(std::make_shared<const engine::TextureAsset>(*picture->texture));
            image->SetEnabled(true);
        }
    }
    IApiErrorPresenter::Current().HideLoading();
}
