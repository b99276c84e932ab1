/*
 * Holds the season-pass reward rows and answers questions about an episode's chapters, steps and
 * points by scanning them in table order. The constructor takes over the parsed rows and makes one
 * pass to gather the skin tickets; the const lookups then read those two lists. Returned pointers
 * lead into the lists, so they last only while the table and its vectors stay unchanged. An
 * episode without rows yields an empty list, null, 0 or empty text.
 */
#include "data/tables/IlvennePassDB.h"

#include "engine/json/Record.h"
#include "data/tables/GameTable.h"

#include <algorithm>

using Varnholt::Model::Goods;
using Varnholt::Model::GoodsType;

IlvennePassDB::IlvennePassDB(Model model) : ilvennePass(std::move(model.ilvennePass))
{
    for (const IlvennePassData& row : ilvennePass)
    {
        // A row may carry no goods, so the optional is tested before it is read. The ticket is
        // copied, so GetSkinTicket's pointers lead into the ticket list, not into the reward rows.
        if (row.goods && row.goods->goodsType() == GoodsType::LIVE2D_SKIN_TICKET)
            listLive2dSkinTicket.push_back(*row.goods);
    }
}

std::vector<const IlvennePassData*> IlvennePassDB::Get(int32_t episode, int32_t chapter) const
{
    return GameTable::FindAll(ilvennePass, [episode, chapter](const IlvennePassData& r)
                              { return r.episode == episode && r.chapter == chapter; });
}

std::vector<int32_t> IlvennePassDB::GetChapterList(int32_t episode) const
{
    std::vector<int32_t> chapters;
    for (const IlvennePassData& row : ilvennePass)
    {
        if (row.episode == episode && std::find(chapters.begin(), chapters.end(), row.chapter) == chapters.end())
            chapters.push_back(row.chapter);
    }
    return chapters;
}

int32_t IlvennePassDB::GetStep(int32_t episode, int32_t point) const
{
    // Table order decides: with rows of 100 points (step 1) and then 200 points (step 2), 150
    // points give step 1.
    const IlvennePassData* row = GameTable::FindLast(
        ilvennePass, [episode, point](const IlvennePassData& r) { return r.episode == episode && r.point <= point; });
    return row ? row->step : 0;
}

const IlvennePassData* IlvennePassDB::GetIlvennePassData(int32_t episode, int32_t step) const
{
    // Where a free and a paid row share the step, the one earlier in the table is returned.
    return GameTable::FindFirst(ilvennePass,
                                [episode, step](const IlvennePassData& r) { return r.episode == episode && r.step == step; });
}

bool IlvennePassDB::IsClearEpisode(int32_t episode, int32_t point) const
{
    // Also true for an episode with no rows; IsExistEpisode tells the two cases apart.
    return !GameTable::Any(ilvennePass,
                           [episode, point](const IlvennePassData& r) { return r.episode == episode && r.point > point; });
}

bool IlvennePassDB::IsExistEpisode(int32_t episode) const
{
    return GameTable::Any(ilvennePass, [episode](const IlvennePassData& r) { return r.episode == episode; });
}

int32_t IlvennePassDB::GetHighStepCount(int32_t episode) const
{
    int32_t highest = 0;
    for (int32_t chapter : GetChapterList(episode))
    {
        // Chapters are counted apart: 3 paid rows in one and 5 in another give 5, not 8.
        const auto count = std::count_if(ilvennePass.begin(), ilvennePass.end(), [episode, chapter](const IlvennePassData& r)
                                         { return r.episode == episode && r.chapter == chapter && r.paid; });
        highest = std::max(highest, static_cast<int32_t>(count));
    }
    return highest;
}

std::string IlvennePassDB::GetDate(int32_t episode) const
{
    const IlvennePassData* row =
        GameTable::FindFirst(ilvennePass, [episode](const IlvennePassData& r) { return r.episode == episode; });
    return row ? row->date : std::string();
}

std::vector<const IlvennePassData*> IlvennePassDB::GetEpisodeData(int32_t episode) const
{
    return GameTable::FindAll(ilvennePass, [episode](const IlvennePassData& r) { return r.episode == episode; });
}

const Goods* IlvennePassDB::GetSkinTicket(int32_t skinCode) const
{
    return GameTable::FindFirst(listLive2dSkinTicket,
                                [skinCode](const Goods& ticket) { return ticket.GetIntSubType() == skinCode; });
}

// The one reading and writing of the records the header declares.
VH_JSON_RECORD_INSTANTIATE(IlvennePassData)
VH_JSON_RECORD_INSTANTIATE(IlvennePassDB::Model)
