/*
 * Runs the vote ceremony from the result list to the end view. SetData turns the list into a day
 * series per finalist card, a placing and the final standings, and must come before the animation,
 * which OnOpened starts a second later. The cards then count on their own and write into
 * character_votes, which Update caps and sums. When the first placed card stops, OnCardStopped
 * moves the animator to "End" after a pause, and entering that state shows the end view. Delayed
 * calls and callbacks hold a Ref, so they do nothing once the ceremony is gone.
 */
#include "lobby/tournament/Award_Master.h"

#include "core/QeLogger.h"
#include "core/StringUtil.h"
#include "core/SupportLanguage.h"
#include "data/text/LocalizationDB.h"
#include "engine/anim/Animator.h"
#include "engine/anim/ParticleSystem.h"
#include "engine/assets/TextureAsset.h"
#include "engine/runtime/NamedCall.h"
#include "engine/runtime/SceneObject.h"
#include "engine/ui/UILabel.h"
#include "engine/ui/UITexture.h"
#include "lobby/tournament/AwardParts.h"
#include "resources/QeResourceManager.h"
#include "resources/sound/QeE_SOUND_FX_TYPE.h"
#include "resources/sound/QeSoundEnums.h"
#include "resources/sound/QeSoundManager.h"
#include "ui/kit/TessTweenButton.h"

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <numeric>

namespace
{
using Effect = VoteApi::VoteResultEffect;
using ResultType = Effect::VoteResultType;

// Pads to three digits, as the picture paths and text keys expect: 7 becomes "007".
std::string ClassNumber(int characterClass)
{
    char digits[16];
    std::snprintf(digits, sizeof digits, "%03d", characterClass);
    return digits;
}

// A built-in picture sized to its pixels; an empty picture when the app lacks it (logged).
void ShowBuiltIn(engine::ui::UITexture* widget, const std::string& path)
{
    if (widget == nullptr)
        return;
    // The cast gives null both when nothing was loaded and when the asset is not a texture.
    auto texture =
        std::dynamic_pointer_cast<engine::TextureAsset>(QeResourceManager::Instance().LoadBuiltIn(path));
    if (texture == nullptr)
        QeLogger::LogWarning("[Award_Master] no built-in picture " + path);
    // Set even when null, so that the picture of an earlier ceremony does not stay on the widget.
    widget->SetMainTexture(texture);
    if (texture != nullptr)
        widget->MakePixelPerfect();
}

void SetText(engine::ui::UILabel* label, const std::string& text)
{
    if (label != nullptr)
        label->SetText(text);
}

// Null when the path leads nowhere or its object has no label. The root itself must not be null.
engine::ui::UILabel* LabelAt(engine::SceneObject* root, std::string_view path)
{
    engine::SceneObject* object = root->Find(path);
    return object != nullptr ? object->GetComponent<engine::ui::UILabel>() : nullptr;
}
} // namespace

void Award_Master::_Awake()
{
    engine::SceneObject* root = Owner();
    // The lists are rebuilt from the layout, so they are emptied first to keep idx starting at 0.
    award_characters.clear();
    award_character_textures.clear();
    anim = engine::Ref<engine::Animator>(root->GetComponent<engine::Animator>());
    if (engine::Animator* animator = anim.Get())
    {
        const engine::Ref<Award_Master> me(this);
        // The end view belongs to the "End" state: shown as it begins, hidden on a new start.
        _stateEntered = animator->OnStateEnter(
            [me](int layer, const std::string& state)
            {
                // States of other layers are ignored; on layer 0, entering any state but "End"
                // hides the end view.
                if (Award_Master* master = me.Get(); master != nullptr && layer == 0)
                    master->ShowEndView(state == "End");
            });
    }
    if (engine::SceneObject* cards = root->Find("Character"))
        for (engine::SceneObject* child : cards->Children())
            if (auto* card = child->GetComponent<Award_Character>())
            {
                // The index is taken before the card is added, so cards are numbered 0, 1, 2 in
                // child order. The same number selects the card's slot in character_votes.
                card->idx = static_cast<int>(award_characters.size());
                award_characters.emplace_back(card);
                award_character_textures.emplace_back(card->Owner()->GetComponent<engine::ui::UITexture>());
            }
    // A wrong number of cards is only logged, and setup goes on with those found.
    if (award_characters.size() != kCards)
        QeLogger::LogError("[Award_Master] the layout holds " + std::to_string(award_characters.size()) +
                           " cards, not 3");
    totalvote_label = engine::Ref<engine::ui::UILabel>(LabelAt(root, "totalvote"));
    wintext_label = engine::Ref<engine::ui::UILabel>(LabelAt(root, "blackbg/win_text"));
    _blackBg = engine::Ref<engine::SceneObject>(root->Find("blackbg"));
    if (engine::SceneObject* effect = root->Find("particle"))
        particle = engine::Ref<engine::ParticleSystem>(effect->GetComponent<engine::ParticleSystem>());
    _endView = engine::Ref<engine::SceneObject>(root->Find("end"));
    if (engine::SceneObject* picture = root->Find("end/character"))
        subject_cha_texture =
            engine::Ref<engine::ui::UITexture>(picture->GetComponent<engine::ui::UITexture>());
    subject_name_label = engine::Ref<engine::ui::UILabel>(LabelAt(root, "end/name"));
    close_btn_obj = engine::Ref<engine::SceneObject>(root->Find("end/close_tex"));
    if (engine::SceneObject* close = close_btn_obj.Get())
        if (auto* button = close->GetComponent<TessTweenButton>())
        {
            const engine::Ref<Award_Master> me(this);
            button->SetClickCallback(
                [me]
                {
                    if (Award_Master* master = me.Get())
                        master->close();
                });
        }
    for (engine::ui::UILabel* label :
         {totalvote_label.Get(), subject_name_label.Get(), LabelAt(root, "end/totalvote")})
        if (label != nullptr && !LocalizationDB::googleFont.empty())
            label->SetFont(LocalizationDB::googleFont);
}

// Leaves out cards that no longer exist. A position in the result therefore equals the card's idx
// only while none is gone.
std::vector<Award_Character*> Award_Master::Cards() const
{
    std::vector<Award_Character*> cards;
    for (const auto& card : award_characters)
        if (card)
            cards.push_back(card.Get());
    return cards;
}

// The cards from first place to last, as SetData placed them; empty before the first SetData.
std::vector<Award_Character*> Award_Master::PlaceOrder() const
{
    std::vector<Award_Character*> cards;
    for (const auto& card : award_objs)
        if (card)
            cards.push_back(card.Get());
    return cards;
}

// Null until SetData has placed at least one card. Cards compare themselves with this result to
// learn whether they won, so the layout's object names must match the card order.
Award_Character* Award_Master::FirstPlaced() const
{
    if (award_objs.empty() || !award_objs.front())
        return nullptr;
    // Found by the card's object name, "Character1" to "Character3" for cards 0 to 2.
    engine::SceneObject* cards = Owner()->Find("Character");
    engine::SceneObject* first =
        cards != nullptr ? cards->Find("Character" + std::to_string(award_objs.front()->idx + 1)) : nullptr;
    return first != nullptr ? first->GetComponent<Award_Character>() : nullptr;
}

void Award_Master::SetData(const std::vector<Effect>& datas)
{
    open();
    days = 0;
    character_votes.fill(0);
    vote_results.clear();
    award_objs.clear();
    kingvote.clear();
    // An end call still waiting from an earlier ceremony would cut the new one short, so it is
    // cancelled.
    if (_endCall != 0)
        CancelInvoke(_endCall);
    _endCall = 0;

    // Finalists: the day-10 totals, highest first; equal totals keep the list's order.
    std::vector<const Effect*> finals;
    // A class is a finalist if it has a running count for day 10. The pointers refer into datas
    // and are used only within this call.
    for (const Effect& data : datas)
        if (data.voteResultType == ResultType::VOTE_ING && data.order == kDays)
            finals.push_back(&data);
    std::stable_sort(finals.begin(), finals.end(),
                     [](const Effect* a, const Effect* b) { return a->voteCount > b->voteCount; });
    if (finals.size() > kCards)
    {
        QeLogger::LogWarning("[Award_Master] " + std::to_string(finals.size()) +
                             " finalists; the ceremony shows the first 3");
        finals.resize(kCards);
    }
    std::vector<Award_Character*> cards = Cards();
    for (size_t i = 0; i < cards.size(); ++i)
    {
        Award_Character* card = cards[i];
        // Finalists are dealt to the cards highest first, so card 0 gets the highest day-10 total.
        // With two finalists, the third card is hidden.
        const bool finalist = i < finals.size();
        // A card without a finalist stays hidden.
        card->Owner()->SetActive(finalist);
        if (!finalist)
            continue;
        const Varnholt::Model::QeE_CharacterClass characterClass = finals[i]->characterClass;
        // One entry more than there are days: index 0 stays 0 as the start of the count, and a day
        // number is its own index.
        std::vector<int> series(kDays + 1, 0);
        std::vector<bool> seen(kDays + 1, false);
        // The range test keeps the index inside the series, and the first entry for a day wins
        // over later ones.
        for (const Effect& data : datas)
            if (data.voteResultType == ResultType::VOTE_ING && data.characterClass == characterClass &&
                data.order >= 1 && data.order <= kDays && !seen[static_cast<size_t>(data.order)])
            {
                series[static_cast<size_t>(data.order)] = data.voteCount;
                seen[static_cast<size_t>(data.order)] = true;
            }
        // Day 1 falls back to the 0 at index 0. Counts of 100 on day 3 and 180 on day 5 with day 4
        // missing give 100, 100, 180. Day 10 is present, since it is what made the class a
        // finalist.
        for (int d = 1; d <= kDays; ++d)
            if (!seen[static_cast<size_t>(d)])
            {
                // A missing day repeats the day before, so the curve never jumps back.
                QeLogger::LogWarning("[Award_Master] no count of day " + std::to_string(d) + " for class " +
                                     std::to_string(static_cast<int>(characterClass)));
                series[static_cast<size_t>(d)] = series[static_cast<size_t>(d - 1)];
            }
        // Added in card order, so vote_results[i] belongs to cards[i]; the placing below and the
        // cap in Update rely on this.
        vote_results.push_back(series);
        ShowBuiltIn(card->Picture(),
                    "Award/texture/AwardCharacterCard_" + ClassNumber(static_cast<int>(characterClass)));
    }

    // Placing by the day-10 totals; the losing cards count along the winner's curve.
    std::vector<size_t> order(vote_results.size());
    std::iota(order.begin(), order.end(), size_t{0});
    std::stable_sort(order.begin(), order.end(),
                     [this](size_t a, size_t b) { return vote_results[a][kDays] > vote_results[b][kDays]; });
    // Order holds card positions. With one day-10 entry per class the cards are already sorted,
    // and this gives 0, 1, 2.
    for (size_t place : order)
        award_objs.emplace_back(cards[place]);
    if (!order.empty())
        kingvote = vote_results[order.front()];
    for (size_t i = 0; i < vote_results.size(); ++i)
    {
        const bool first = !order.empty() && order.front() == i;
        // Each card gets its own total but the winner's series. With totals of 900, 700 and 400
        // all three rise together, the third stops on passing 400, the second on passing 700, and
        // the winner goes on to the end.
        cards[i]->Prepare(static_cast<float>(vote_results[i][kDays]), duration,
                          first ? vote_results[i] : kingvote);
    }

    // The end view's standings, lines 1 to 6 by their order.
    champ_vote.fill(0.0f);
    champ_award.fill(0);
    champ_totalvote = 0.0f;
    std::vector<const Effect*> ends;
    for (const Effect& data : datas)
    {
        if (data.voteResultType != ResultType::VOTE_END)
            continue;
        // The order less one is used as an index below, so lines outside 1 to kEndLines must be
        // dropped here.
        if (data.order < 1 || data.order > kEndLines)
        {
            QeLogger::LogWarning("[Award_Master] an end line of order " + std::to_string(data.order) +
                                 " is left out");
            continue;
        }
        ends.push_back(&data);
    }
    std::stable_sort(ends.begin(), ends.end(),
                     [](const Effect* a, const Effect* b) { return a->order < b->order; });
    for (const Effect* line : ends)
    {
        // Order 1 goes to index 0, which the bar with award_number 0 reads. Lines not in the list
        // keep the zeros set above.
        champ_award[static_cast<size_t>(line->order - 1)] = line->rank;
        champ_vote[static_cast<size_t>(line->order - 1)] = static_cast<float>(line->voteCount);
        champ_totalvote += static_cast<float>(line->voteCount);
    }

    // The champion: the first line of the standings; none without one.
    if (ends.empty())
    {
        // Without a champion, the picture and both texts are cleared so that nothing of an earlier
        // ceremony remains; the cards are already prepared and can still count.
        QeLogger::LogWarning("[Award_Master] no final standings: no champion");
        subject_num = 0;
        if (engine::ui::UITexture* picture = subject_cha_texture.Get())
            picture->SetMainTexture(nullptr);
        SetText(subject_name_label.Get(), "");
        SetText(wintext_label.Get(), "");
        return;
    }
    // The lowest order present decides, not the rank or the vote count.
    const auto champion = ends.front()->characterClass;
    subject_num = static_cast<int>(champion);
    ShowBuiltIn(subject_cha_texture.Get(), "Award/texture/AwardFinalCharacter_" + ClassNumber(subject_num));
    // The name is asked for in English whatever language is in use, while the win text below goes
    // through LocalizationDB::Dynamic.
    SetText(subject_name_label.Get(),
            LocalizationDB::GetTextFromDB_Force(SupportLanguage::English,
                                                "Character/FullName/" + ClassNumber(subject_num)));
    std::string member(engine::Enum<Varnholt::Model::QeE_CharacterClass>::Name(champion));
    // The text key uses the enum member's name in capitals. The character is taken as unsigned
    // because toupper is undefined for negative values other than EOF.
    std::transform(member.begin(), member.end(), member.begin(),
                   [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
    SetText(wintext_label.Get(), LocalizationDB::Dynamic("VOTE_SEASON7_" + member));
}

// Waits one second before the animation starts.
void Award_Master::OnOpened()
{
    const engine::Ref<Award_Master> me(this);
    (void)Invoke(
        [me]
        {
            if (Award_Master* master = me.Get())
                master->StartAnimation();
        },
        1.0);
}

// Sums the cards' counts afresh each frame. A card reporting 905 with a final count of 900 adds
// 900, and the capped value is stored back.
void Award_Master::Update()
{
    std::vector<Award_Character*> cards = Cards();
    int64_t total = 0;
    for (size_t i = 0; i < cards.size() && i < character_votes.size(); ++i)
    {
        // A card's count may overshoot its final count within a frame; the total never does.
        if (i < vote_results.size())
            character_votes[i] = std::min(character_votes[i], vote_results[i][kDays]);
        total += character_votes[i];
    }
    SetText(totalvote_label.Get(), StringUtil::GetNumberToDigit(total));
    // The day follows the winner's card, as the others stop counting earlier. With nobody placed,
    // the day is left as it is.
    if (const Award_Character* first = FirstPlaced())
        days = first->days;
}

void Award_Master::StartAnimation()
{
    if (engine::Animator* animator = anim.Get())
        animator->Play("Start");
}

// Starts all placed cards in the same call, so that they climb the shared curve side by side.
void Award_Master::votestart()
{
    for (Award_Character* card : PlaceOrder())
        card->startvote();
}

void Award_Master::soundfx(int sound)
{
    QeSoundManager::Instance().PlayFx(static_cast<QeE_SOUND_FX_TYPE>(sound));
}

void Award_Master::loopfx(int sound)
{
    (void)sound;
}

void Award_Master::playfx()
{
    if (engine::ParticleSystem* effect = particle.Get())
        effect->Play();
}

void Award_Master::playvoice()
{
    // Uses the class number SetData stored for the champion, which is 0 when there is none.
    QeSoundManager::Instance().PlayVoice(QeE_VOICE_TYPE::CHARACTER, subject_num, QeE_CHARACTER_SITUATION::WIN,
                                         "", false);
}

void Award_Master::ring()
{
    // The heartbeat lasts eleven day lengths, one more than the count: at 0.5 s a day it is
    // stopped after 5.5 s, while the ten days take about 5 s.
    QeSoundManager::Instance().PlayFx(QeE_SOUND_FX_TYPE::EFFECT_HEARTBEAT);
    (void)Invoke([] { QeSoundManager::Instance().StopHeartBeatFx(); }, duration * 11.0);
}

void Award_Master::ringring()
{
    // Six strokes half a second apart: the first at once, the last after 2.5 s.
    for (int beat = 0; beat < 6; ++beat)
    {
        if (beat == 0)
            QeSoundManager::Instance().PlayFx(QeE_SOUND_FX_TYPE::RESULT_NUMBER);
        else
            (void)Invoke([] { QeSoundManager::Instance().PlayFx(QeE_SOUND_FX_TYPE::RESULT_NUMBER); },
                         0.5 * beat);
    }
}

void Award_Master::StopSounds()
{
    QeSoundManager& sound = QeSoundManager::Instance();
    sound.StopHeartBeatFx();
    sound.StopFx();
    sound.StopBgm();
}

// Jumps to "End" without waiting for the count; the state callback from _Awake then shows the end
// view.
void Award_Master::skip()
{
    StopSounds();
    if (engine::Animator* animator = anim.Get())
        animator->Play("End");
}

void Award_Master::reset()
{
    character_votes.fill(0);
    for (Award_Character* card : Cards())
    {
        // White takes back the grey that stopcount gave the losing cards.
        if (engine::ui::UITexture* picture = card->Picture())
            picture->SetColor(engine::Color::White());
        SetText(card->CountLabel(), "0");
    }
    SetText(totalvote_label.Get(), "0");
    days = 1;
    if (engine::ParticleSystem* effect = particle.Get())
    {
        effect->Stop();
        effect->Clear();
    }
}

// Each card reports its stop, but only the winner's leads on. Three seconds later the sounds end
// and the animator enters "End".
void Award_Master::OnCardStopped(const Award_Character& card)
{
    if (&card != FirstPlaced())
        return;
    const engine::Ref<Award_Master> me(this);
    _endCall = Invoke(
        [me]
        {
            if (Award_Master* master = me.Get())
            {
                // The call has run, so its handle is cleared and SetData has nothing to cancel.
                master->_endCall = 0;
                master->StopSounds();
                if (engine::Animator* animator = master->anim.Get())
                    animator->Play("End");
            }
        },
        3.0);
}

void Award_Master::ShowEndView(bool shown)
{
    if (engine::SceneObject* end = _endView.Get())
        end->SetActive(shown);
    if (engine::SceneObject* black = _blackBg.Get())
        black->SetActive(shown);
}

// The button sits below the end view, so it is inactive, and the key does nothing, while that view
// is hidden.
void Award_Master::ReturnBack()
{
    // The back key waits for the end view's close button.
    if (close_btn_obj && close_btn_obj->ActiveInHierarchy())
        close();
}

void Award_Master::OnClosed()
{
    // Counts, colours and the end view go back to their starting state here, so the next opening
    // does not begin with the old result.
    reset();
    ShowEndView(false);
    // StopSounds silences the music at the end of a ceremony, so the lobby's is started again.
    QeSoundManager::Instance().PlayBgm(QeE_LobbyBgmType::LOBBY);
    QeSoundManager::Instance().StopFx();
}

const engine::NamedCallTable* Award_Master::NamedCalls() const
{
    // The strings are the names these methods are called by, so renaming a method must leave its
    // string alone. Names not listed here are left to the base panel's table.
    static const engine::NamedCallTable table{
        {engine::NamedCall("StartAnimation", &Award_Master::StartAnimation),
         engine::NamedCall("votestart", &Award_Master::votestart),
         engine::NamedCall("soundfx", &Award_Master::soundfx),
         engine::NamedCall("loopfx", &Award_Master::loopfx),
         engine::NamedCall("playfx", &Award_Master::playfx),
         engine::NamedCall("playvoice", &Award_Master::playvoice),
         engine::NamedCall("ring", &Award_Master::ring),
         engine::NamedCall("ringring", &Award_Master::ringring),
         engine::NamedCall("skip", &Award_Master::skip), engine::NamedCall("reset", &Award_Master::reset)},
        Lobby_PanelBase::NamedCalls()};
    return &table;
}
