/*
 * Declares the vote endpoints, the records their answers are read into, and the builders that fill
 * in each path. A builder passes its arguments to the matching endpoint constant's Send in
 * placeholder order and returns the request, so the constant ties together method, path and answer
 * type. The class holds no state of its own, and the builders do not depend on each other.
 */
#pragma once

#include "engine/reflect/Enum.h"
#include "model/records/CharacterClass.h"
#include "model/records/VoteOptionParam.h"
#include "model/records/VotePhase.h"
#include "model/records/VoteRanks.h"
#include "net/api/ApiEndpoint.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

// Which vote statistics: of one character in a phase, or of all.
VH_ENUM(VoteStatisticsType, int32_t, NONE = 0, PHASE_CHARACTER = 1, PHASE_TOTAL = 2)

// The character vote event on the game server: phases, character and voter rankings, casting
// votes, results, statistics, the result presentation and refunds. Builders only; they stand as
// the vote area's interface.
class VoteApi
{
public:
    struct PhaseListResult
    {
        std::vector<Varnholt::Model::VotePhase> phaseList;
        // The member list drives the JSON form, so a new field must be added here as well as
        // declared. The EXTERN line below pairs with an INSTANTIATE line in VoteApi.cpp, and a new
        // record needs both.
        VH_JSON_FRIEND_RECORD(PhaseListResult, (phaseList))
        VH_JSON_FRIEND_RECORD_EXTERN(PhaseListResult)
    };
    struct CharacterRankListResult
    {
        // Both lists share one element type, so only the member name tells them apart in the
        // answer.
        std::vector<Varnholt::Model::VoteCharacterRank> voteCharacterRankList;
        std::vector<Varnholt::Model::VoteCharacterRank> aliveCharacterRankList;
        VH_JSON_FRIEND_RECORD(CharacterRankListResult, (voteCharacterRankList), (aliveCharacterRankList))
        VH_JSON_FRIEND_RECORD_EXTERN(CharacterRankListResult)
    };
    struct UserRankListResult
    {
        std::vector<Varnholt::Model::VoteUserRank> voteUserRankList;
        // A single record beside the list, so a voter's own entry can be read without searching
        // voteUserRankList.
        Varnholt::Model::VoteUserRank myVoteUserRank;
        VH_JSON_FRIEND_RECORD(UserRankListResult, (voteUserRankList), (myVoteUserRank))
        VH_JSON_FRIEND_RECORD_EXTERN(UserRankListResult)
    };
    struct VoteAllResult
    {
        std::vector<Varnholt::Model::VoteResult> voteResultList;
        std::vector<Varnholt::Model::VoteCountRank> voteCountRankList;
        // One value, not a list, of the same type as the entries of voteCountRankList.
        Varnholt::Model::VoteCountRank myVoteCountRank;
        VH_JSON_FRIEND_RECORD(VoteAllResult, (voteResultList), (voteCountRankList), (myVoteCountRank))
        VH_JSON_FRIEND_RECORD_EXTERN(VoteAllResult)
    };
    struct VoteCharactersResult
    {
        // Stays 0 until an answer has been read into the record.
        int32_t voteCount = 0;
        VH_JSON_FRIEND_RECORD(VoteCharactersResult, (voteCount))
        VH_JSON_FRIEND_RECORD_EXTERN(VoteCharactersResult)
    };
    struct VoteCountRankListResult
    {
        std::vector<Varnholt::Model::VoteStatistics> voteStatisticsList;
        VH_JSON_FRIEND_RECORD(VoteCountRankListResult, (voteStatisticsList))
        VH_JSON_FRIEND_RECORD_EXTERN(VoteCountRankListResult)
    };
    // The receipt's meaning is the server's.
    struct RefundListResult
    {
        std::string receipt;
        VH_JSON_FRIEND_RECORD(RefundListResult, (receipt))
        VH_JSON_FRIEND_RECORD_EXTERN(RefundListResult)
    };
    // One line of the vote award panel.
    struct VoteResultEffect
    {
        VH_NESTED_ENUM(VoteResultType, int32_t, NONE = 0, VOTE_ING = 1, VOTE_END = 2)

        VoteResultType voteResultType = VoteResultType::NONE;
        // Carried as a plain number beside rank; nothing in this record sorts by it.
        int32_t order = 0;
        Varnholt::Model::QeE_CharacterClass characterClass = Varnholt::Model::QeE_CharacterClass::None;
        int32_t voteCount = 0;
        int32_t rank = 0;
        // Each member is paired with a short JSON name, such as rank with "rnk", unlike the other
        // records here, which list the member alone. Renaming a member is therefore harmless to
        // the format, while changing the quoted text is not.
        VH_JSON_FRIEND_RECORD(VoteResultEffect, (voteResultType, "vrt"), (order, "odr"), (characterClass, "cls"),
                              (voteCount, "vct"), (rank, "rnk"))
        VH_JSON_FRIEND_RECORD_EXTERN(VoteResultEffect)
    };
    struct VoteResultEffectList
    {
        // The elements are records themselves, so VoteResultEffect has to be declared before this
        // struct.
        std::vector<VoteResultEffect> voteResultEffectList;
        VH_JSON_FRIEND_RECORD(VoteResultEffectList, (voteResultEffectList))
        VH_JSON_FRIEND_RECORD_EXTERN(VoteResultEffectList)
    };

    static constexpr ApiEndpoint<PhaseListResult> kPhaseList{ApiMethod::GET, "/vote/phase"};
    static constexpr ApiEndpoint<CharacterRankListResult> kCharacterRankList{ApiMethod::GET,
                                                                             "/vote/rankCharacter/{0}"};
    // {0} takes a character class and {1} a user number; this ranking has no phase in its path.
    static constexpr ApiEndpoint<UserRankListResult> kUserRankList{ApiMethod::GET, "/vote/rankUser/{0}/{1}"};
    // The only POST among these endpoints; a failed vote is therefore not repeated automatically,
    // because HttpRequest retries no POST.
    static constexpr ApiEndpoint<VoteCharactersResult> kVoteCharacters{ApiMethod::POST,
                                                                        "/vote/selectCharacter/{0}/{1}"};
    static constexpr ApiEndpoint<VoteAllResult> kVoteAllResult{ApiMethod::GET, "/vote/allResult/{0}"};
    static constexpr ApiEndpoint<VoteResultEffectList> kResultEffectInfo{ApiMethod::GET, "/vote/resultEffectInfo"};
    // {0} takes the statistics type and {1} the character class, which is 0 for the whole-vote
    // type.
    static constexpr ApiEndpoint<VoteCountRankListResult> kStatistics{ApiMethod::GET, "/vote/statistics/{0}/{1}"};
    static constexpr ApiEndpoint<RefundListResult> kRefundList{ApiMethod::GET, "/vote/refundList/{0}"};

    [[nodiscard]] static std::shared_ptr<Morwick::Http::HttpRequest> GetPhaseList() { return kPhaseList.Send(); }
    [[nodiscard]] static std::shared_ptr<Morwick::Http::HttpRequest> GetCharacterRankList(int32_t phase)
    {
        return kCharacterRankList.Send({phase});
    }
    // The class is taken as a plain number, not as the enum used in VoteResultEffect, so a caller
    // holding the enum converts it first.
    [[nodiscard]] static std::shared_ptr<Morwick::Http::HttpRequest> GetUserRankList(int32_t characterClass,
                                                                                     int64_t userNum)
    {
        return kUserRankList.Send({characterClass, userNum});
    }
    // Defined in VoteApi.cpp, where the option record is turned into the request body.
    [[nodiscard]] static std::shared_ptr<Morwick::Http::HttpRequest>
    VoteCharacters(int32_t phase, int64_t userNum, const Varnholt::Model::VoteOptionParam& voteOptionParam);
    [[nodiscard]] static std::shared_ptr<Morwick::Http::HttpRequest> GetVoteAllResult(int64_t userNum)
    {
        return kVoteAllResult.Send({userNum});
    }
    [[nodiscard]] static std::shared_ptr<Morwick::Http::HttpRequest> GetVoteResultEffectInfo()
    {
        return kResultEffectInfo.Send();
    }
    // The type by name; the whole-vote statistics take no character (0 whatever is passed).
    [[nodiscard]] static std::shared_ptr<Morwick::Http::HttpRequest> GetCharacterRankList(VoteStatisticsType type,
                                                                                          int32_t characterClass)
    {
        // This overload asks kStatistics, not kCharacterRankList, although it shares the name of
        // the phase overload. With (PHASE_TOTAL, 7) the second argument becomes 0; with
        // (PHASE_CHARACTER, 7) it stays 7.
        return kStatistics.Send({type, type == VoteStatisticsType::PHASE_TOTAL ? 0 : characterClass});
    }
    [[nodiscard]] static std::shared_ptr<Morwick::Http::HttpRequest> getRefundList(int64_t transid)
    {
        return kRefundList.Send({transid});
    }
};
