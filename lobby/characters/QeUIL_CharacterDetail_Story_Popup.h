#pragma once

#include "engine/reflect/Enum.h"
#include "engine/runtime/Component.h"
#include "engine/runtime/Ref.h"
#include "engine/runtime/Routine.h"
#include "model/records/Character.h"
#include "ui/screens/QeUIPopup.h"

#include <functional>
#include <optional>
#include <string>
#include <vector>

class CharacterDiaryData;

namespace engine::ui
{
class UILabel;
class UIScrollView;
class UISprite;
class UITable;
class UITexture;
} // namespace engine::ui

// One entry button of the experiment record (template "UIL_CharacterDetail_Story_Item"): a sprite
// and a collider on its own object and a "Label". Complete entries are coloured and tappable,
// the others grey. Main thread only.
class QeUIL_CharacterDetail_Story_Item : public engine::Component
{
public:
    using ClickAction = std::function<void(int recordType)>;

    void SetData(bool isComplete, const std::string& label, int recordType, ClickAction onClick);
    // Tappable and coloured whatever the completeness.
    void EnableButton();

    bool p_isComplete() const { return _isComplete; }
    int p_recordType() const { return _recordType; }
    void OnClick();

protected:
    void Awake() override;

private:
    void SetTappable(bool tappable);

    bool _isComplete = false;
    int _recordType = 0;
    ClickAction _onClick;
    engine::Ref<engine::ui::UILabel> _label;
};

// The story and record popup of a character class (popup CharacterDetail_Story, template
// "UIL_CharacterDetail_Story_Popup"): the story tab (title, name, profile and story), and, for a
// class the player owns, the experiment record: entries unlocked by play, each opening a profile
// page or the interview page with a picture from the web-resource server, kept in the writable
// folder's "ExperimentRecord/RecordArt". The record is asked for at each opening; it belongs to
// one class: an opening for another class forgets the record held, and a record that arrives for a
// class no longer shown is dropped. Main thread only.
class QeUIL_CharacterDetail_Story_Popup : public QeUIPopup
{
public:
    VH_NESTED_ENUM(QeE_RECORD_TYPE, int32_t, PROFILE = 0, PATTERN = 1, WEAKNESS = 2, LIKE = 3, INTERVIEW = 4)

    struct PopupData
    {
        int characterClass = 0;
        bool isUnlockRecord = false;
    };

    static constexpr const char* kDisabledTabColor = "404040";

    void _Awake() override;
    void _SetData(const std::any& data) override;
    void _Close() override {}

    void OnClick_Tab_Story();
    void OnClick_Tab_Record();
    void SetStory(int recordType);
    void OnClick_Btn_Back();
    void EnableRecordTab(bool enable);

    // The entry's label: its title; once complete the text of "lobby_scenario/record/select_{i}";
    // before that the title with the progress "(count/needed)" on a second line.
    static std::string EntryLabel(int index, const CharacterDiaryData& diary,
                                  const Varnholt::Model::CharacterRecord* record);

    bool p_isRecordTabEnabled() const { return _recordTabEnabled; }
    const std::optional<Varnholt::Model::CharacterRecord>& p_record() const { return _record; }
    const std::vector<engine::Ref<QeUIL_CharacterDetail_Story_Item>>& p_items() const { return _items; }
    // The interview loader's folder and file for a class, and its address on the web-resource base.
    static std::string RecordArtFolder();
    static std::string InterviewFile(int characterClass);
    static std::string InterviewAddress(int characterClass);

    bool _isDebugMode = false;

private:
    void Reset();
    void FillStory();
    void OnRecord(int characterClass, std::shared_ptr<Varnholt::Model::CharacterRecord> record);
    engine::Routine LoadInterview(int characterClass);

    PopupData _data;
    std::optional<Varnholt::Model::CharacterRecord> _record;
    // The class the record held belongs to.
    int _recordClass = 0;
    bool _recordTabEnabled = false;
    std::vector<engine::Ref<QeUIL_CharacterDetail_Story_Item>> _items;

    engine::Ref<engine::SceneObject> _tabRecord;
    engine::Ref<engine::SceneObject> _gridRecord;
    engine::Ref<engine::SceneObject> _content;
    engine::Ref<engine::SceneObject> _story;
    engine::Ref<engine::SceneObject> _profile;
    engine::Ref<engine::SceneObject> _interview;
    engine::Ref<engine::SceneObject> _error;
    engine::Ref<engine::SceneObject> _back;
    engine::Ref<engine::ui::UILabel> _storyTitle;
    engine::Ref<engine::ui::UILabel> _storyContent;
    engine::Ref<engine::ui::UITable> _storyTable;
    engine::Ref<engine::ui::UIScrollView> _storyScroll;
    engine::Ref<engine::ui::UITexture> _profileImage;
    engine::Ref<engine::ui::UILabel> _profileTitle;
    engine::Ref<engine::ui::UILabel> _profileContent;
    engine::Ref<engine::ui::UITable> _profileTable;
    engine::Ref<engine::ui::UIScrollView> _profileScroll;
    engine::Ref<engine::ui::UITexture> _interviewImage;
    engine::Ref<engine::ui::UILabel> _interviewContent;
    engine::Ref<engine::ui::UIScrollView> _interviewScroll;
};
