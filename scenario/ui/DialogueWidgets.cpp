/*
 * Runs a speech box, a conversation box and a list of answers through taps and per-frame updates.
 * Setting a text fills the labels, restarts the typewriter and enters Typing; Update moves on to
 * TypeFinished once the typewriter stops. A tap during Typing completes the text, a later one
 * enters Idle, and Update then fades the box out after a short wait and returns it to Disable. The
 * speech box needs Init before its first text, because its Awake looks up no parts, while the
 * other two widgets find theirs in Awake. The answer list has no such states: Show clears the
 * result, and a pick stores its number and closes the list.
 */
#include "scenario/ui/DialogueWidgets.h"

#include "core/QeLogger.h"
#include "data/text/LocalizationDB.h"
#include "engine/runtime/NamedCall.h"
#include "engine/runtime/SceneObject.h"
#include "engine/runtime/Time.h"
#include "engine/ui/UIBoxCollider.h"
#include "engine/ui/UIEventTrigger.h"
#include "engine/ui/UILabel.h"
#include "engine/ui/UISprite.h"
#include "engine/ui/UITexture.h"
#include "resources/QeResourceManager.h"
#include "scenario/ui/ScenarioTypewriter.h"
#include "ui/kit/EffectControl.h"

namespace ScenarioUI
{

namespace
{

// A missing child is logged and gives an empty Ref; a child that lacks the component gives an
// empty one without a log. Callers therefore test Get() before use, and a widget with a part
// missing keeps working without it. The owner itself must not be null.
template <class T> engine::Ref<T> Part(engine::SceneObject* owner, std::string_view path)
{
    engine::SceneObject* object = owner->Find(path);
    if (object == nullptr)
    {
        QeLogger::LogWarning("[ScenarioUI] {0} has no {1}", owner->Name(), path);
        return {};
    }
    return engine::Ref<T>(object->GetComponent<T>());
}

// Passes null through, so a label or sprite that was not found can go straight into a list of
// objects.
engine::SceneObject* ObjectOf(const engine::Component* component)
{
    return component != nullptr ? component->Owner() : nullptr;
}

// An empty string counts as blank too, since the search finds nothing. Only these four ASCII
// characters are skipped, so a full-width space counts as text.
bool IsBlank(const std::string& text)
{
    return text.find_first_not_of(" \t\r\n") == std::string::npos;
}

// A hidden box must not take the taps meant for the screen under it: its touch area (the whole
// screen) works only while the box shows something.
void SetTappable(engine::SceneObject* object, bool tappable)
{
    if (object == nullptr)
        return;
    // The boxes call this on each Update, so the collider is touched only when its setting really
    // changes.
    if (auto* collider = object->GetComponent<engine::ui::UIBoxCollider>();
        collider != nullptr && collider->Enabled() != tappable)
        collider->SetEnabled(tappable);
}

// The panel's fade; an instant one (0 s) sets the alpha at once.
void FadePanel(engine::SceneObject* panel, float duration, float alpha)
{
    if (panel != nullptr)
        EffectControl::Play_Alpha(panel, duration, alpha);
}

} // namespace

// ---- DialogueUI ----

const engine::NamedCallTable* DialogueUI::NamedCalls() const
{
    // Built once and shared by all instances: it holds member pointers, not objects. The base
    // class's table is passed along with it.
    static const engine::NamedCallTable table{{engine::NamedCall("OnClick", &DialogueUI::OnClick)},
                                              engine::Component::NamedCalls()};
    return &table;
}

void DialogueUI::Awake()
{
    _taps.push_back(engine::ui::UIEventTrigger::Get(Owner())->onClick.Add([this] { OnClick(); }));
    SetTappable(Owner(), false);
}

void DialogueUI::Init()
{
    dialoguePanel = engine::Ref<engine::SceneObject>(Owner());
    nameLable = Part<engine::ui::UILabel>(Owner(), "Label_Name");
    faceSprite = Part<engine::ui::UISprite>(Owner(), "Spr_CharProfile");
    faceTexture = Part<engine::ui::UITexture>(Owner(), "Tex_CharProfile");
    textLabel = Part<engine::ui::UILabel>(Owner(), "Scroll View/Label_Text");
    typewriter = Part<ScenarioTypewriter>(Owner(), "Scroll View/Label_Text");
    if (ScenarioTypewriter* typing = typewriter.Get())
        typing->SetEnabled(false);
    if (engine::SceneObject* panel = dialoguePanel.Get())
        EffectControl::Play_Alpha(panel, 0.0f, 0.0f);
    state = State::Disable;
}

void DialogueUI::SetPosition(float x, float y)
{
    Owner()->SetLocalPosition({x, y, 0.0f});
    // The collider's centre is relative to the box, so the opposite offset cancels the move. With
    // an unscaled box at (100, -50), the centre becomes (-100, 50) and the touch area stays around
    // the parent's origin.
    if (auto* collider = Owner()->GetComponent<engine::ui::UIBoxCollider>())
        collider->SetCenter({-x, -y});
}

void DialogueUI::SetFace(const std::string& name)
{
    // Without an underscore, cut is npos and first is the whole name. A bare "CharProfile"
    // therefore still passes the test below, while a bare "Resource" is turned away by the extra
    // check on cut.
    const size_t cut = name.find('_');
    const std::string first = name.substr(0, cut);
    if (first == "CharProfile")
    {
        if (engine::ui::UISprite* sprite = faceSprite.Get())
        {
            sprite->SetSpriteName(name);
            sprite->SetAlpha(1.0f);
        }
        // Sprite and texture are two separate faces; showing one sets the other's alpha to 0, so
        // they do not appear together.
        if (engine::ui::UITexture* texture = faceTexture.Get())
            texture->SetAlpha(0.0f);
        return;
    }
    // Only the part between the first and second underscore counts: in "Resource_12_b", cut is 8
    // and the next underscore is at 11, giving 11 - 8 - 1 = 2 characters, "12". With no second
    // underscore the length is huge and substr stops at the end of the name.
    if (first == "Resource" && cut != std::string::npos)
    {
        // The picture is looked up by name in the asset store, never read from a path.
        const std::string second = name.substr(cut + 1, name.find('_', cut + 1) - cut - 1);
        if (engine::ui::UITexture* texture = faceTexture.Get())
        {
            texture->SetMainTexture(QeResourceManager::Instance().LoadTexture("Resource_" + second, true));
            texture->SetAlpha(1.0f);
        }
        if (engine::ui::UISprite* sprite = faceSprite.Get())
            sprite->SetAlpha(0.0f);
        return;
    }
    QeLogger::LogError("[DialogueUI] 유효하지 않은 face 이름입니다.");
}

void DialogueUI::SetDialogue(const std::string& name, const std::string& text, std::function<void()> endCall)
{
    // Checked before the callback is stored, so the endCall of an ignored text is never run.
    if (state == State::Died)
        return;
    // A callback still waiting from the previous text is replaced without being called.
    _endCall = std::move(endCall);
    // The typewriter is off while the label's text changes, and is restarted below once the new
    // text is in place.
    if (ScenarioTypewriter* typing = typewriter.Get())
        typing->SetEnabled(false);
    if (engine::ui::UILabel* label = nameLable.Get())
    {
        label->SetText(LocalizationDB::Dynamic(name));
        // The test is on the looked-up text, not on the key, so a key whose translation is blank
        // hides the name as well.
        if (!IsBlank(label->Text()))
        {
            label->Owner()->SetActive(true);
            EffectControl::Play_Alpha(label->Owner(), 0.3f, 1.0f);
        }
        else
            label->Owner()->SetActive(false);
    }
    if (engine::ui::UILabel* label = textLabel.Get())
        label->SetText(LocalizationDB::Dynamic(text));
    if (ScenarioTypewriter* typing = typewriter.Get())
    {
        typing->SetEnabled(true);
        typing->ResetToBeginning();
    }
    FadePanel(dialoguePanel.Get(), 0.1f, 1.0f);
    state = State::Typing;
}

void DialogueUI::OnClick()
{
    const double now = engine::Time::RealtimeSinceStartup();
    // A dropped tap does not move _delayTime, so the second counts from the last accepted tap.
    // With taps at 10.0, 10.6 and 11.1, the first and third are taken. The guard also carries over
    // from one text to the next, as SetDialogue does not reset it.
    if (_delayTime && now - *_delayTime < kTapGuardSeconds)
        return;
    _delayTime = now;
    if (state == State::TypeFinished)
    {
        state = State::Idle;
        fadeOutTime = engine::Time::GameTime() + FadeOutInterval;
    }
    else if (state == State::Typing)
    {
        if (ScenarioTypewriter* typing = typewriter.Get())
            typing->Finish();
        state = State::TypeFinished;
    }
}

void DialogueUI::Update()
{
    // Reads the state as the frame begins, so a change made below, or by Close or Clear, reaches
    // the collider at the next Update.
    SetTappable(Owner(), state != State::Disable && state != State::Died);
    switch (state)
    {
    case State::Idle:
        if (engine::Time::GameTime() > fadeOutTime)
        {
            FadePanel(dialoguePanel.Get(), 0.3f, 0.0f);
            state = State::Disable;
            if (_endCall)
            {
                // The callback may call SetDialogue, which stores a new _endCall and enters
                // Typing. The state is therefore set and the member emptied before the call; doing
                // either afterwards would wipe out the new text's values. The explicit nullptr is
                // needed because a moved-from std::function has an unspecified content.
                const std::function<void()> call = std::move(_endCall);
                _endCall = nullptr;
                call();
            }
        }
        break;
    case State::TypeFinished:
        if (ScenarioTypewriter* typing = typewriter.Get(); typing != nullptr && typing->Enabled())
            typing->SetEnabled(false);
        break;
    case State::Typing:
        // A missing typewriter counts as finished, otherwise the box would stay in Typing until a
        // tap.
        if (ScenarioTypewriter* typing = typewriter.Get(); typing == nullptr || !typing->IsActive())
            state = State::TypeFinished;
        break;
    default:
        break;
    }
}

void DialogueUI::Clear()
{
    FadePanel(dialoguePanel.Get(), 0.1f, 0.0f);
    if (engine::ui::UISprite* sprite = faceSprite.Get())
        sprite->SetAlpha(0.0f);
    if (engine::ui::UITexture* texture = faceTexture.Get())
        texture->SetAlpha(0.0f);
    if (ScenarioTypewriter* typing = typewriter.Get())
        typing->SetEnabled(false);
    if (engine::ui::UILabel* label = nameLable.Get())
        label->SetText({});
    if (engine::ui::UILabel* label = textLabel.Get())
        label->SetText({});
    // Update does nothing for Died, so a callback still waiting is not run after Clear.
    state = State::Died;
}

void DialogueUI::Close()
{
    FadePanel(dialoguePanel.Get(), 0.0f, 0.0f);
    // Unlike Died, Disable lets the next SetDialogue open the box again. Update runs the end
    // callback only from Idle, so closing this way does not call it.
    state = State::Disable;
}

// ---- ConversationUI ----

const engine::NamedCallTable* ConversationUI::NamedCalls() const
{
    static const engine::NamedCallTable table{{engine::NamedCall("OnClick", &ConversationUI::OnClick)},
                                              engine::Component::NamedCalls()};
    return &table;
}

void ConversationUI::Awake()
{
    _taps.push_back(engine::ui::UIEventTrigger::Get(Owner())->onClick.Add([this] { OnClick(); }));
    SetTappable(Owner(), false);
    conversationPanel = engine::Ref<engine::SceneObject>(Owner());
    nameLable = Part<engine::ui::UILabel>(Owner(), "Label_Name");
    nameSprite = Part<engine::ui::UISprite>(Owner(), "Spr_NameLine");
    textLabel = Part<engine::ui::UILabel>(Owner(), "Scroll View/Label_Text");
    typewriter = Part<ScenarioTypewriter>(Owner(), "Scroll View/Label_Text");
    // The arrow is needed as an object, not as a component, so it is looked up directly and its
    // absence is not logged.
    nextArrow = engine::Ref<engine::SceneObject>(Owner()->Find("Spr_Arrow"));
    if (engine::SceneObject* arrow = nextArrow.Get())
        arrow->SetActive(false);
    EffectControl::Play_Alpha(Owner(), 0.0f, 0.0f);
}

void ConversationUI::SetConversation(const std::string& name, const std::string& text)
{
    if (engine::ui::UILabel* label = nameLable.Get())
        label->SetText(name);
    if (engine::ui::UILabel* label = textLabel.Get())
        label->SetText(text);
    const bool named = !IsBlank(name);
    for (engine::SceneObject* part : {ObjectOf(nameLable.Get()), ObjectOf(nameSprite.Get())})
    {
        if (part == nullptr)
            continue;
        part->SetActive(named);
        // The fade also brings back the name line's alpha, which Idle and Close set to 0.
        if (named)
            EffectControl::Play_Alpha(part, 0.3f, 1.0f);
    }
    if (ScenarioTypewriter* typing = typewriter.Get())
    {
        typing->SetEnabled(true);
        typing->ResetToBeginning();
    }
    FadePanel(conversationPanel.Get(), 0.1f, 1.0f);
    state = State::Typing;
}

void ConversationUI::OnClick()
{
    // There is no time guard here: two quick taps complete the text and then start the closing.
    if (state == State::TypeFinished)
    {
        state = State::Idle;
        fadeOutTime = engine::Time::GameTime() + FadeOutInterval;
    }
    else if (state == State::Typing)
    {
        if (ScenarioTypewriter* typing = typewriter.Get())
            typing->Finish();
        state = State::TypeFinished;
    }
}

void ConversationUI::Update()
{
    SetTappable(Owner(), state != State::Disable);
    engine::SceneObject* arrow = nextArrow.Get();
    switch (state)
    {
    // The contents are cleared from the first Idle frame on, before the wait of 0.1 s is over, so
    // the panel that fades out is already empty.
    case State::Idle:
        if (engine::ui::UILabel* label = nameLable.Get())
            label->SetText({});
        if (engine::ui::UILabel* label = textLabel.Get())
            label->SetText({});
        if (engine::ui::UISprite* line = nameSprite.Get())
            line->SetAlpha(0.0f);
        if (arrow != nullptr)
            arrow->SetActive(false);
        if (engine::Time::GameTime() > fadeOutTime)
        {
            FadePanel(conversationPanel.Get(), 0.3f, 0.0f);
            state = State::Disable;
        }
        break;
    case State::TypeFinished:
        // A hidden arrow marks the first frame after the typing, so showing it and stopping the
        // typewriter happen once per text.
        if (arrow != nullptr && !arrow->ActiveSelf())
        {
            arrow->SetActive(true);
            if (ScenarioTypewriter* typing = typewriter.Get())
                typing->SetEnabled(false);
        }
        break;
    case State::Typing:
        // A new text can arrive while the arrow of the previous one is still showing.
        if (arrow != nullptr && arrow->ActiveSelf())
            arrow->SetActive(false);
        if (ScenarioTypewriter* typing = typewriter.Get(); typing == nullptr || !typing->IsActive())
            state = State::TypeFinished;
        break;
    default:
        break;
    }
}

void ConversationUI::Close()
{
    if (engine::ui::UILabel* label = nameLable.Get())
        label->SetText({});
    if (engine::ui::UILabel* label = textLabel.Get())
        label->SetText({});
    if (engine::ui::UISprite* line = nameSprite.Get())
        line->SetAlpha(0.0f);
    if (engine::SceneObject* arrow = nextArrow.Get())
        arrow->SetActive(false);
    FadePanel(conversationPanel.Get(), 0.3f, 0.0f);
    state = State::Disable;
}

// ---- ChoiceUI ----

const engine::NamedCallTable* ChoiceUI::NamedCalls() const
{
    // The bound operations take no argument, so each answer has its own wrapper that supplies its
    // number.
    static const engine::NamedCallTable table{{engine::NamedCall("Select1", &ChoiceUI::Select1),
                                               engine::NamedCall("Select2", &ChoiceUI::Select2),
                                               engine::NamedCall("Select3", &ChoiceUI::Select3)},
                                              engine::Component::NamedCalls()};
    return &table;
}

void ChoiceUI::Awake()
{
    static constexpr const char* kNames[3] = {"Select_01", "Select_02", "Select_03"};
    for (int i = 0; i < 3; ++i)
    {
        select[i] = engine::Ref<engine::SceneObject>(Owner()->Find(kNames[i]));
        selectLabel[i] = Part<engine::ui::UILabel>(Owner(), std::string(kNames[i]) + "/Label_Name");
        if (engine::SceneObject* answer = select[i].Get())
        {
            // The index is captured by value, because the loop variable is gone when a tap
            // arrives. Answers are numbered from 1, which leaves 0 to mean that nothing is picked
            // yet.
            _taps.push_back(
                engine::ui::UIEventTrigger::Get(answer)->onClick.Add([this, i] { Select(i + 1); }));
            SetTappable(answer, false);
        }
    }
}

void ChoiceUI::SetText(const std::string& text, int index)
{
    if (index < 0 || index > 2)
        return;
    if (engine::ui::UILabel* label = selectLabel[index].Get())
        label->SetText(LocalizationDB::Dynamic(text));
}

void ChoiceUI::Show(int count)
{
    result = 0;
    // The answers' places by count, the hidden ones switched off.
    static constexpr float kLayout[3][3] = {
        {-140.0f, 0.0f, 0.0f}, {-80.0f, -200.0f, 0.0f}, {-20.0f, -140.0f, -260.0f}};
    // Keeps count - 1 within the layout's rows; a list already on screen stays as it is.
    if (count < 1 || count > 3)
        return;
    for (int i = 0; i < 3; ++i)
    {
        engine::SceneObject* answer = select[i].Get();
        if (answer == nullptr)
            continue;
        answer->SetActive(i < count);
        SetTappable(answer, i < count);
        // Row count - 1 holds the heights: two answers sit at -80 and -200, three at -20, -140 and
        // -260. Each group is thus centred on -140, with 120 between neighbours.
        if (i < count)
            answer->SetLocalPosition({0.0f, kLayout[count - 1][i], 0.0f});
    }
    EffectControl::Play_Alpha(Owner(), 0.5f, 1.0f);
}

void ChoiceUI::Select(int answer)
{
    // Close leaves the result alone, so the pick can be read until the next Show; a list closed
    // without a pick still reads 0.
    result = answer;
    Close();
}

void ChoiceUI::Close()
{
    // The touch areas go off at once while the fade takes half a second, so a tap on the fading
    // list cannot replace the answer.
    for (const engine::Ref<engine::SceneObject>& answer : select)
        SetTappable(answer.Get(), false);
    EffectControl::Play_Alpha(Owner(), 0.5f, 0.0f);
}

} // namespace ScenarioUI
