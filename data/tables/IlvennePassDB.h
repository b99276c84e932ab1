#pragma once

#include "engine/json/RecordInfo.h"
#include "model/records/Goods.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

// One reward slot of a pass episode: a free or a paid row of a step, reached at `point` pass
// points. Keys are the field names.
class IlvennePassData
{
public:
    int32_t episode = 0;
    int32_t chapter = 0;
    int32_t step = 0;
    int32_t point = 0;
    bool paid = false;
    std::optional<Varnholt::Model::Goods> goods;
    std::string date;
};
VH_JSON_RECORD(IlvennePassData, (episode), (chapter), (step), (point), (paid), (goods), (date))
VH_JSON_RECORD_EXTERN(IlvennePassData)

// The season-pass table ("ilvennePass"): every reward slot of every episode, in table order, and
// the animated-skin tickets the episodes give. No lookup fails on an episode without rows.
class IlvennePassDB
{
public:
    struct Model
    {
        std::vector<IlvennePassData> ilvennePass;
        VH_JSON_FRIEND_RECORD(Model, (ilvennePass))
        VH_JSON_FRIEND_RECORD_EXTERN(Model)
    };

    std::vector<IlvennePassData> ilvennePass;
    std::vector<Varnholt::Model::Goods> listLive2dSkinTicket;

    IlvennePassDB() = default;
    explicit IlvennePassDB(Model model);

    std::vector<const IlvennePassData*> Get(int32_t episode, int32_t chapter) const;
    // Distinct chapters in order of first appearance.
    std::vector<int32_t> GetChapterList(int32_t episode) const;
    // The step of the last row (table order) whose threshold the points reach; 0 below the first.
    int32_t GetStep(int32_t episode, int32_t point) const;
    const IlvennePassData* GetIlvennePassData(int32_t episode, int32_t step) const;
    // No row of the episode lies above the points.
    bool IsClearEpisode(int32_t episode, int32_t point) const;
    bool IsExistEpisode(int32_t episode) const;
    // The most paid rows one chapter of the episode has.
    int32_t GetHighStepCount(int32_t episode) const;
    std::string GetDate(int32_t episode) const;
    std::vector<const IlvennePassData*> GetEpisodeData(int32_t episode) const;
    // The first ticket whose subtype, read as a number, is the skin code.
    const Varnholt::Model::Goods* GetSkinTicket(int32_t skinCode) const;
    bool IsSkinWithTicket(int32_t skinCode) const { return GetSkinTicket(skinCode) != nullptr; }
};
