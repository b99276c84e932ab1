/*
 * Holds the rules the community tabs share: which server codes open a message box, how stored
 * lists are replaced and sorted, and how leagues, titles, points and times are shown. The code
 * functions build on each other, with ShowCodeBox using FindCode and CodeText over one fixed
 * table. The display functions read the game tables and tolerate a table that is not loaded.
 * Nothing here keeps state of its own beyond the constant code table.
 */
#include "lobby/social/community/CommunityShared.h"

#include "data/GameDB.h"
#include "data/tables/LeagueDB.h"
#include "data/tables/ProductDB.h"
#include "data/text/LocalizationDB.h"
#include "engine/platform/Services.h"
#include "engine/platform/WallClock.h"
#include "engine/runtime/SceneObject.h"
#include "engine/text/Format.h"
#include "engine/ui/UISprite.h"
#include "model/records/LeagueExtension.h"
#include "model/state/QePlayerInfo.h"
#include "ui/screens/QeUIG_MessageBox.h"
#include "ui/screens/QeUIManager.h"
#include "ui/widgets/DateTimeString.h"

#include <algorithm>
#include <chrono>

namespace M = Varnholt::Model;

namespace community
{

// Built on first use and never changed afterwards, so the row pointers FindCode returns stay
// valid.
const std::vector<AnsweredCode>& CodeTable()
{
    static const std::vector<AnsweredCode> table = {
        {10151, "FAILED_FIND_USER", "HV_CM_041", true},
        {10152, "ALREADY_REGISTED_FRIEND", "HV_CM_059", false},
        {10153, "ALREADY_ACCEPT_FRIEND", "HV_CM_060", false},
        {10154, "ALREADY_CANCELED_REQUE", "HV_CM_012", false},
        {10155, "FULL_COUNT_FRIEND", "HV_CM_065", true},
        {10156, "NO_MORE_ADD_FRIEND", "HV_CM_013", false},
        {10157, "NO_MORE_DELETE_FRIEND", "HV_CM_051", false},
        {10158, "REJECT_ADD_FRIEND_STATUS_USER", "HV_CM_045", false},
        {10159, "CANNOT_SEND_SAME_REQUEST", "HV_CM_043", false},
        {10160, "CANNOT_FIND_GAME_ROOM", "HV_CM_012", false},
        {10161, "FULL_GAME_ROOM", "HV_CM_012", false},
        {10162, "CANNOT_ADD_MYSELF", "HV_CM_058", false},
    };
    return table;
}

const AnsweredCode* FindCode(int32_t code)
{
    for (const AnsweredCode& row : CodeTable())
        if (row.code == code)
            return &row;
    return nullptr;
}

std::string CodeText(int32_t code, const std::string& name)
{
    const AnsweredCode* row = FindCode(code);
    if (row == nullptr)
        return {};
    // Code 10151 has its text formatted with the name, while 10162 takes its text as it is and
    // ignores the name.
    return row->formatsName ? LocalizationDB::StringFormat(row->textKey, name)
                            : LocalizationDB::Dynamic(row->textKey);
}

bool ShowCodeBox(int32_t code, std::initializer_list<int32_t> answered, const std::string& name,
                 std::function<void()> onClosed)
{
    // A code must be both in the caller's list and in the table; without the second test a listed
    // but unknown code would open an empty box. On false, onClosed is never called, so the caller
    // has to carry on by itself.
    if (std::find(answered.begin(), answered.end(), code) == answered.end() || FindCode(code) == nullptr)
        return false;
    QeUIG_MessageBox* box = QeUIManager::Instance().p_messageBox();
    if (box == nullptr)
        return false;
    // The confirm type is ignored: onClosed runs whichever way the box reports back.
    box->ShowMessage(CodeText(code, name), QeE_MESSAGE_BOX_TYPE::OK,
                     [onClosed = std::move(onClosed)](QeE_MESSAGE_BOX_CONFIRM_TYPE)
                     {
                         if (onClosed)
                             onClosed();
                     });
    return true;
}

void ShowListFailure()
{
    if (QeUIG_MessageBox* box = QeUIManager::Instance().p_messageBox())
        // The key holds a backslash and an "n", not a line break.
        box->ShowMessageFromGameText("서버 요청이 실패했습니다.\\n네트워크 상태를 점검해주세요.", "알림",
                                     QeE_MESSAGE_BOX_TYPE::ERROR_OK);
}

namespace
{
// The stored list is cleared before the answer is copied, so `answer` must not point at `stored`
// itself or the data is lost. The stable sort keeps entries with equal times in the order the
// server sent them.
template <class T> void ReplaceSortedList(std::vector<T>& stored, const std::vector<T>* answer)
{
    stored.clear();
    if (answer != nullptr)
        stored = *answer;
    std::stable_sort(stored.begin(), stored.end(),
                     [](const T& x, const T& y) { return QePlayerInfo::SortByDateTime(x, y) < 0; });
}
} // namespace

// The two plain overloads let the header offer this with the record types only forward declared,
// while the template stays in this unit.
void ReplaceSorted(std::vector<FriendInformation>& stored, const std::vector<FriendInformation>* answer)
{
    ReplaceSortedList(stored, answer);
}

void ReplaceSorted(std::vector<RequestInformation>& stored, const std::vector<RequestInformation>* answer)
{
    ReplaceSortedList(stored, answer);
}

int64_t OwnUserNum()
{
    const auto& user = QePlayerInfo::Instance().p_user();
    return user != nullptr ? user->userNum : 0;
}

std::string LeagueIconName(M::League league, bool isBatch)
{
    return M::LeagueExtension::GetIconName(isBatch ? M::League::NONE : league);
}

// The row is looked up for the real league even when the icon shows NONE for a placement player.
// Without a row the icon is hidden. The mark is hidden too when `hideMarkWithoutRow` is true, and
// otherwise keeps both its sprite and its visibility.
bool ApplyLeague(engine::ui::UISprite* icon, engine::ui::UISprite* levelMark, M::League league, bool isBatch,
                 bool hideMarkWithoutRow)
{
    const bool hasRow = GameDB::league != nullptr && GameDB::league->Find(league) != nullptr;
    if (icon != nullptr)
    {
        icon->SetSpriteName(LeagueIconName(league, isBatch));
        if (icon->Owner() != nullptr)
            icon->Owner()->SetActive(hasRow);
    }
    if (levelMark != nullptr)
    {
        // hasRow also proves that the league table is loaded, which makes this call possible.
        if (hasRow)
            levelMark->SetSpriteName(GameDB::league->GetLevelMarkSprite(league));
        if (levelMark->Owner() != nullptr && (hasRow || hideMarkWithoutRow))
            levelMark->Owner()->SetActive(hasRow);
    }
    return hasRow;
}

void ApplyTitle(engine::ui::UISprite* title, int32_t researcherTitleCode)
{
    if (title == nullptr)
        return;
    const ResearcherTitleType* row =
        GameDB::product != nullptr ? GameDB::product->FindResearcherTitle(researcherTitleCode) : nullptr;
    // A missing table, a missing row and a row with code 0 all hide the title, and the sprite then
    // keeps its previous name.
    const bool shown = row != nullptr && row->p_code > 0;
    if (shown)
        title->SetSpriteName(row->p_texture);
    if (title->Owner() != nullptr)
        title->Owner()->SetActive(shown);
}

std::string RankPointText(M::League league, bool isBatch, int32_t rankPoint)
{
    // The comparison relies on the numeric order of the League values: everything below FOX5 gets
    // the dash.
    if (isBatch || static_cast<int32_t>(league) < static_cast<int32_t>(M::League::FOX5))
        return "-";
    // Without a loaded league table the server's number is shown unconverted.
    const int32_t points =
        GameDB::league != nullptr ? GameDB::league->GetPointFromServer(true, rankPoint) : rankPoint;
    return std::to_string(points);
}

std::string LastLoginText(const std::optional<engine::json::Instant>& when)
{
    if (!when)
        return {};
    using namespace std::chrono;
    const engine::LocalTime local = engine::Services::WallClock()->Zone().ToLocal(*when);
    // Flooring to the day splits the local time into a date and a time of day. The minutes are
    // floored as well, so 23:59:40 on 7 November 2026 reads "2026. 11. 07 23:59".
    const local_days day = floor<days>(local);
    const year_month_day date{day};
    const hh_mm_ss<minutes> clock{floor<minutes>(local - day)};
    return engine::Format("{0}. {1:00}. {2:00} {3:00}:{4:00}", static_cast<int>(date.year()),
                          static_cast<int>(static_cast<unsigned>(date.month())),
                          static_cast<int>(static_cast<unsigned>(date.day())),
                          static_cast<int>(clock.hours().count()), static_cast<int>(clock.minutes().count()));
}

std::string ElapsedText(const std::optional<engine::json::Instant>& when)
{
    // A missing time is replaced by the current one, which makes the elapsed time about zero.
    return DateTimeString::GetElapsedTime(when.value_or(engine::Services::WallClock()->UtcNow()));
}

} // namespace community
