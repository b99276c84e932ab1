/*
 * Checks a wished nickname in two separate stages. The local stage walks a fixed list of rules and
 * returns the keys and type of the first broken one, showing nothing itself. The server stage
 * starts a routine on the global object, which sends the request, waits for its answer and then
 * runs one of the caller's two callbacks. Neither stage calls the other, so a caller that wants
 * both runs the local one first.
 */
#include "lobby/social/filter/QeNickCheckManager.h"

#include "core/QeGlobalObject.h"
#include "core/QeLogger.h"
#include "core/StringUtil.h"
#include "data/text/SwearWordManager.h"
#include "engine/text/Utf.h"
#include "model/state/QePlayerInfo.h"
#include "net/api/RequestDelegate.h"
#include "net/api/UserApi.h"

namespace
{

constexpr int kMaxWidth = 16;
const char* const kImpossibleTitle = "불가능한 닉네임";

// The parameters are taken by value because the coroutine frame keeps them across the wait, when
// the caller's own strings and functions may be gone.
engine::Routine CheckNickname(std::string nickname, std::function<void()> callback,
                              QeNickCheckManager::ErrorCallback errorCallback)
{
    std::shared_ptr<Morwick::Http::HttpRequest> req = UserApi::checkExistNickName(nickname);
    if (!req)
    {
        if (errorCallback)
            errorCallback(RequestDelegateError{RequestDelegateError::Type::exception, "no request"},
                          nickname);
        co_return;
    }
    // Transport failures stay here: the caller shows what a failed check means for its screen. The
    // answer is kept in shared state, as the waiter's routine may outlive this one.
    struct Answer
    {
        // Set only when the waiter calls back. If the waiting routine ends without that call, both
        // fields keep their defaults and neither callback runs, so silence is not mistaken for a
        // free name.
        bool answered = false;
        std::optional<RequestDelegateError> error;
    };
    auto answer = std::make_shared<Answer>();
    const engine::Routine waiting = RequestDelegate::request<UserApi::ExistNickNameResult>(
        req, false,
        [answer](const std::optional<RequestDelegateError>& error,
                 const std::shared_ptr<UserApi::ExistNickNameResult>&)
        {
            answer->answered = true;
            answer->error = error;
        });
    co_await waiting;
    if (answer->error)
    {
        if (errorCallback)
            errorCallback(*answer->error, nickname);
    }
    else if (answer->answered && callback)
        callback();
}

} // namespace

// Returns at the first broken rule, so the order of the tests decides the message. Callers can
// tell a pass by the two empty optionals or by NONE.
QeNickCheckManager::Result QeNickCheckManager::IsException(std::string_view hopeNick,
                                                           std::function<void()> callback) const
{
    (void)callback;
    const auto refused = [](const char* message, const char* title, QeE_NickCheckType type) {
        return Result{std::string(message), std::string(title), type};
    };
    // Has to come before the length test, which an empty text with its size of 0 would also break.
    if (hopeNick.empty())
        return refused("불가능한 닉네임 설명", kImpossibleTitle, QeE_NickCheckType::EMPTY);
    if (StringUtil::IsIncludedLineFeed(hopeNick))
        return refused("개행문자 입력은 불가능합니다.", kImpossibleTitle,
                       QeE_NickCheckType::INCLUDE_LINE_FEED);
    if (!StringUtil::IsValiddStr(hopeNick))
        return refused("특수문자나 공백은 불가능합니다.", kImpossibleTitle, QeE_NickCheckType::INVALID);
    if (SwearWordManager::Instance()->IsSwearWordNickName(hopeNick))
        return refused("닉네임에 금지 단어가 포함되어 있습니다.", "경고", QeE_NickCheckType::SWEAR_WORD);
    // Counts UTF-16 units, not bytes: one Hangul syllable is three bytes in UTF-8 but one unit
    // here, so it is refused as too short.
    if (engine::Utf8ToUtf16(hopeNick).size() <= 1)
        return refused("최소 2글자 이상\\n 닉네임을 설정해주세요.", "글자수 미만",
                       QeE_NickCheckType::MIN_LENGTH);
    if (StringUtil::IsOverSizeANSI(hopeNick, kMaxWidth))
        return refused("닉네임은 최대 8글자 입니다.", "글자수 초과", QeE_NickCheckType::OVER_SIZE);
    if (StringUtil::IsDoubleSpaceChar(hopeNick) || StringUtil::IsStartSpaceChar(hopeNick))
        return refused("닉네임에 공백은 불가능합니다.", kImpossibleTitle, QeE_NickCheckType::INVALID_SPACE);
    // Without a loaded user there is no current name to compare with, and the rule is skipped.
    const auto& user = QePlayerInfo::Instance().p_user();
    if (user != nullptr && user->nickname == hopeNick)
        return refused("사용하고 있는 닉네임입니다.", "존재하는 닉네임", QeE_NickCheckType::USING_NICK_NAME);
    return Result{std::nullopt, std::nullopt, QeE_NickCheckType::NONE};
}

void QeNickCheckManager::CheckNicknameProgress(const std::string& inputText, std::function<void()> callback,
                                               ErrorCallback errorCallback) const
{
    // The routine needs a host to run on. Without one the failure is reported before this method
    // returns, not later from a routine.
    QeGlobalObject* host = QeGlobalObject::Instance();
    if (host == nullptr)
    {
        QeLogger::LogError("[QeNickCheckManager.CheckNicknameProgress] no global object to run on");
        if (errorCallback)
            errorCallback(RequestDelegateError{RequestDelegateError::Type::exception, "no global object"},
                          inputText);
        return;
    }
    (void)host->StartRoutine(CheckNickname(inputText, std::move(callback), std::move(errorCallback)));
}
