/*
 * Shows the nickname, research level and experience bar on the result screen and animates one
 * match's gain. Init turns the experience before and after into levels and bar shares, and must
 * run before Show, which starts a chain: NextMove starts a tween through MoveBar, and a tween that
 * fills a level ends in OnLevelFilled, which calls NextMove again until upCount is 0. Skip cuts
 * the chain and writes the end state held in currentLevel and currentExpValue.
 */
#include "match/presentation/result/IngameUserInfo.h"

#include "data/GameDB.h"
#include "data/tables/ResearchLevelDB.h"
#include "engine/anim/Ease.h"
#include "engine/anim/Tween.h"
#include "engine/runtime/SceneObject.h"
#include "engine/ui/UILabel.h"
#include "engine/ui/UIProgressBar.h"
#include "engine/ui/UISprite.h"
#include "engine/ui/UIWidget.h"
#include "match/hud/HudChildren.h"
#include "model/records/BattleResult.h"
#include "model/records/User.h"
#include "model/state/QePlayerInfo.h"
#include "resources/sound/QeSoundManager.h"

#include <algorithm>
#include <cmath>
#include <string>

namespace
{
const ResearchLevelDB& Levels()
{
    return GameDB::TableOf(GameDB::researcherLevel);
}
} // namespace

// With minimums of 100 for this level and 300 for the next, 150 experience gives 50 / 200 = 0.25.
// The differences are taken in 64 bits, as two 32-bit values can lie further apart than 32 bits
// hold.
float IngameUserInfo::ExpShare(const ResearchLevelDB& levels, int32_t exp, int32_t atLevel)
{
    const ResearcherLevelData* row = levels.GetLevelData(atLevel);
    const ResearcherLevelData* next = levels.GetNextLevelData(atLevel);
    if (row == nullptr || next == nullptr)
        return 1.0f;
    const int64_t gained = static_cast<int64_t>(exp) - row->minExp;
    if (gained < 1)
        return 0.0f;
    const int64_t span = static_cast<int64_t>(next->minExp) - row->minExp;
    if (span <= 0)
        return 1.0f;
    return std::min(1.0f, static_cast<float>(static_cast<double>(gained) / static_cast<double>(span)));
}

void IngameUserInfo::Awake()
{
    Bind();
    SetBar(0.0f);
    if (engine::ui::UIWidget* whole = widget.Get())
        whole->SetAlpha(0.0f);
}

void IngameUserInfo::Bind()
{
    // The flag is set once an owner exists, so a call that comes too early does nothing and a
    // later one can still bind.
    if (_bound || Owner() == nullptr)
        return;
    _bound = true;
    const hud_children::Binder bind(*this, "IngameUserInfo");
    effectLevelUp = engine::Ref<engine::SceneObject>(bind.Object("Effect_LevelUp"));
    effectLevelUpBar = engine::Ref<engine::SceneObject>(bind.Object("Effect_LevelUpBar"));
    nickName = engine::Ref<engine::ui::UILabel>(bind.Get<engine::ui::UILabel>("Label_NickName"));
    level = engine::Ref<engine::ui::UILabel>(bind.Get<engine::ui::UILabel>("Label_Level"));
    leftLevelIcon = engine::Ref<engine::ui::UISprite>(bind.Get<engine::ui::UISprite>("Spr_LevelIcon_Left"));
    rightLevelIcon = engine::Ref<engine::ui::UISprite>(bind.Get<engine::ui::UISprite>("Spr_LevelIcon_Right"));
    silderExp = engine::Ref<engine::ui::UIProgressBar>(bind.Get<engine::ui::UIProgressBar>("Slider_Exp"));
    widget = engine::Ref<engine::ui::UIWidget>(bind.Get<engine::ui::UIWidget>(""));
}

void IngameUserInfo::Init(bool isScenario, const Varnholt::Model::BattleResult& result)
{
    Bind();
    if (engine::ui::UILabel* name = nickName.Get())
    {
        name->Owner()->SetLocalPosition(isScenario ? tutorialNickNamePos : basicNickNamePos);
        if (const auto& user = QePlayerInfo::Instance().p_user())
            name->SetText(user->nickname);
    }
    // Scenario play stops here: levels and upCount are not touched, and the alpha stays at the 0
    // that Awake gave it.
    if (isScenario)
        return;
    const ResearchLevelDB& levels = Levels();
    beforeLevel = levels.GetLevel(result.beforeResearcherExp);
    currentLevel = levels.GetLevel(result.researcherExp);
    if (engine::ui::UIWidget* whole = widget.Get())
        whole->SetAlpha(1.0f);
    // The experience never goes down; a level lower than before animates no level.
    upCount = std::max(0, currentLevel - beforeLevel);
    isUp = false;
    ShowLevel(beforeLevel);
    SetBar(ExpShare(levels, result.beforeResearcherExp, beforeLevel));
    currentExpValue = ExpShare(levels, result.researcherExp, currentLevel);
    // At level maxLevel - 1 the bar is pinned full, whatever share the experience gave.
    if (currentLevel == levels.maxLevel - 1)
    {
        SetBar(1.0f);
        currentExpValue = 1.0f;
    }
}

engine::Routine IngameUserInfo::Show()
{
    // Copied first because OnLevelFilled lowers upCount as the bar moves. Two levels gained wait 2
    // * 0.5 + 1 = 2 s; a hidden widget starts no move but waits just the same.
    const int32_t levels = upCount;
    const engine::ui::UIWidget* whole = widget.Get();
    if (whole != nullptr && whole->Alpha() > 0.0f)
        NextMove();
    co_await engine::WaitForSeconds{levels * fastDuration + normalDuration};
}

void IngameUserInfo::Skip()
{
    // This may stop FlashBar between switching the flash on and off, so the flash is switched off
    // by hand below. Tweens are ended separately, by the owner that MoveBar set as their target.
    StopAllRoutines();
    if (Owner() != nullptr)
        engine::Tweens::Kill(Owner());
    if (engine::SceneObject* flash = effectLevelUpBar.Get())
        flash->SetActive(false);
    upCount = 0;
    beforeLevel = currentLevel;
    ShowLevel(currentLevel);
    SetBar(currentExpValue);
}

float IngameUserInfo::p_barValue() const
{
    const engine::ui::UIProgressBar* bar = silderExp.Get();
    return bar != nullptr ? bar->Value() : 0.0f;
}

float IngameUserInfo::p_alpha() const
{
    const engine::ui::UIWidget* whole = widget.Get();
    return whole != nullptr ? whole->Alpha() : 0.0f;
}

// ---- The bar's moves ----

void IngameUserInfo::NextMove()
{
    // From level 3 to 5, upCount 2 gives two full fills, showing 4 and then 5, before the last
    // move to currentExpValue.
    if (upCount > 0)
    {
        MoveBar(1.0f, fastDuration, true);
        return;
    }
    if (isUp)
    {
        ShowLevel(currentLevel);
        if (engine::SceneObject* effect = effectLevelUp.Get())
            effect->SetActive(true);
    }
    MoveBar(currentExpValue, normalDuration, false);
}

void IngameUserInfo::MoveBar(float to, float duration, bool levelUp)
{
    // The callbacks ask the Ref again on each call and do nothing once it is empty. The move
    // starts at the bar's present value: the old share for the first level, 0 for the later ones.
    engine::Ref<IngameUserInfo> self(this);
    engine::Tween move = engine::Tweens::Value(p_barValue(), to, duration,
                                               [self](float value)
                                               {
                                                   if (IngameUserInfo* info = self.Get())
                                                       info->SetBar(value);
                                               })
                             .SetTarget(Owner())
                             .SetEase(engine::Ease::Linear);
    if (levelUp)
        move.OnComplete(
            [self]
            {
                if (IngameUserInfo* info = self.Get())
                    info->OnLevelFilled();
            });
}

void IngameUserInfo::OnLevelFilled()
{
    QeSoundManager::Instance().PlayFx(QeE_SOUND_FX_TYPE::EFFECT_LEVELUP);
    isUp = true;
    // The count falls and the bar empties before NextMove, which picks the next move by the one
    // and starts it from the other.
    --upCount;
    SetBar(0.0f);
    ++beforeLevel;
    ShowLevel(beforeLevel);
    StartRoutine(FlashBar());
    NextMove();
}

engine::Routine IngameUserInfo::FlashBar()
{
    if (engine::SceneObject* flash = effectLevelUpBar.Get())
        flash->SetActive(true);
    // At 0.3 s the flash is off again before the next 0.5 s fill can end and switch it on.
    co_await engine::WaitForSeconds{barEffectDuration};
    if (engine::SceneObject* flash = effectLevelUpBar.Get())
        flash->SetActive(false);
}

void IngameUserInfo::ShowLevel(int32_t shown)
{
    if (engine::ui::UILabel* label = level.Get())
        label->SetText(std::to_string(shown));
    const std::string icon = ResearchLevelDB::GetLevelIconName(shown);
    for (const engine::Ref<engine::ui::UISprite>& held : {leftLevelIcon, rightLevelIcon})
        if (engine::ui::UISprite* sprite = held.Get())
            sprite->SetSpriteName(icon);
}

void IngameUserInfo::SetBar(float value)
{
    if (engine::ui::UIProgressBar* bar = silderExp.Get())
        bar->SetValue(value);
}
