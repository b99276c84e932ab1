#pragma once

#include "engine/json/RecordInfo.h"
#include "model/records/Goods.h"
#include "model/records/QuestEnums.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace Varnholt::Model
{
struct QuestProgress;
}

// One quest: what it counts (its type with two parameters and a goal), how often it renews, who
// may take it, and what it gives.
class QuestData
{
public:
    int32_t questId = 0;
    int32_t groupId = 0;
    // 0, no member, until the payload says.
    Varnholt::Model::QuestType type{};
    int32_t param1 = 0;
    int32_t param2 = 0;
    // The goal; 0 for quests without a count.
    int32_t count = 0;
    Varnholt::Model::QuestRenewalType questRenewalType = Varnholt::Model::QuestRenewalType::NONE;
    Varnholt::Model::QuestTarget questTarget = Varnholt::Model::QuestTarget::NONE;
    std::optional<Varnholt::Model::Goods> rewardGoods;
    Varnholt::Model::QuestSceneType questScenetype = Varnholt::Model::QuestSceneType::NONE;
    Varnholt::Model::QuestGroupName questGroupName = Varnholt::Model::QuestGroupName::NONE;
    Varnholt::Model::QuestDifficulty questDifficulty = Varnholt::Model::QuestDifficulty::NONE;
    std::optional<Varnholt::Model::Goods> bonusGoods;

    // "QuestTitle_{type number}", localised.
    std::string getQuestTypeTitle() const;
    // The quest's sentence from the type's text ("Quest_{type}", with a variant for a few types)
    // formatted with the parameters as the type shows them. A parameter that names no row of its
    // table gives that table's empty answer inside the sentence.
    std::string getQuestProgressLabel() const;
    // The sentence followed by " ({curCount}/{count})" when the quest has a goal.
    std::string getQuestProgressLabel(int32_t curCount) const;

    // The text key of the sentence.
    std::string LabelKey() const;
};
VH_JSON_RECORD(QuestData, (questId, "qid"), (groupId, "gid"), (type, "t"), (param1, "p1"), (param2, "p2"),
               (count, "cnt"), (questRenewalType, "rt"), (questTarget, "qt"), (rewardGoods, "rgs"),
               (questScenetype, "st"), (questGroupName, "qgn"), (questDifficulty, "qd"), (bonusGoods, "bgs"))
VH_JSON_RECORD_EXTERN(QuestData)

// The quest table ("quest"): every quest, in payload order. Lookups of an id without a row answer
// "quest data not found" (texts), NONE or the empty text; nothing throws.
class QuestDB
{
public:
    static constexpr std::string_view kNotFound = "quest data not found";

    struct Model
    {
        std::vector<QuestData> questData;
        VH_JSON_FRIEND_RECORD(Model, (questData))
        VH_JSON_FRIEND_RECORD_EXTERN(Model)
    };

    std::vector<QuestData> questData;

    QuestDB() = default;
    explicit QuestDB(Model model) : questData(std::move(model.questData)) {}

    // The first row with the id; null when none.
    const QuestData* Find(int32_t questId) const;
    // The label of the progress's quest, with the progress against the goal when isIncludeCount.
    std::string getQuestProgressLabel(const Varnholt::Model::QuestProgress& progress, bool isIncludeCount) const;
    // The quest type's title; logs the quest's row first.
    std::string GetQuestTypeTitle(const Varnholt::Model::QuestProgress& progress) const;
    Varnholt::Model::QuestRenewalType GetQuestRenewalType(int32_t questId) const;
    // The sprite of the quest's reward goods; empty without a row or reward.
    std::string GetQuestRewardBoxSprite(int32_t questId) const;
};
