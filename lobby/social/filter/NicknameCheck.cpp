/*
 * Refuses a wished nickname that breaks one of six rules and tells the player why. The six tests
 * all run up front, one broken rule is picked from the table, and its title and message go to the
 * story popup or the message box, with the caller's callback tied to the confirmation. An accepted
 * name shows nothing and leaves the callback uncalled.
 */
#include "lobby/social/filter/NicknameCheck.h"

#include "core/StringUtil.h"
#include "data/text/LocalizationDB.h"
#include "data/text/SwearWordManager.h"
#include "engine/text/Utf.h"
#include "services/QeGameManager.h"
#include "ui/popup/PopUpControl.h"
#include "ui/screens/QeUIG_MessageBox.h"
#include "ui/screens/QeUIManager.h"

#include <string>

namespace
{

// Counted in the units of IsOverSizeANSI, not in characters: where a character takes two units, 16
// units are the 8 characters the message names.
constexpr int kMaxWidth = 16;

struct Rule
{
    bool broken;
    const char* message;
    const char* title;
};

} // namespace

bool NicknameCheck::IsException(std::string_view hopeNick, std::function<void()> callback)
{
    // Lowest precedence first: a later broken rule replaces the message of an earlier one.
    const Rule rules[] = {
        {StringUtil::IsIncludedLineFeed(hopeNick), "개행문자 입력은 불가능합니다.", "불가능한 닉네임"},
        {!StringUtil::IsValiddStr(hopeNick), "특수문자나 공백은 불가능합니다.", "불가능한 닉네임"},
        {SwearWordManager::Instance()->IsSwearWordNickName(hopeNick),
         "닉네임에 금지 단어가 포함되어 있습니다.", "경고"},
        {engine::Utf8ToUtf16(hopeNick).size() < 2, "최소 2글자 이상\\n 닉네임을 설정해주세요.",
         "글자수 미만"},
        {StringUtil::IsOverSizeANSI(hopeNick, kMaxWidth), "닉네임은 최대 8글자 입니다.", "글자수 초과"},
        {StringUtil::IsIncludedSpaceChar(hopeNick), "닉네임에 공백은 불가능합니다.", "불가능한 닉네임"},
    };
    // Stays null when no rule is broken. If the fourth and the sixth rule are both broken, it ends
    // on the sixth, the space message.
    const Rule* shown = nullptr;
    for (const Rule& rule : rules)
        if (rule.broken)
            shown = &rule;
    if (shown == nullptr)
        return false;

    if (QeGameManager::Instance().IsLoadedScene(QeE_GAMESCENE_TYPE::Story))
    {
        if (PopUpControl* popup = PopUpControl::inst())
            popup->Error(LocalizationDB::Dynamic(shown->title), LocalizationDB::Dynamic(shown->message),
                         [callback]
                         {
                             // The callback is optional, and calling an empty std::function would
                             // throw.
                             if (callback)
                                 callback();
                         });
        return true;
    }
    if (QeUIG_MessageBox* box = QeUIManager::Instance().p_messageBox())
        box->ShowMessageFromGameText(shown->message, shown->title, QeE_MESSAGE_BOX_TYPE::ERROR_OK,
                                     [callback](QeE_MESSAGE_BOX_CONFIRM_TYPE)
                                     {
                                         if (callback)
                                             callback();
                                     });
    return true;
}
