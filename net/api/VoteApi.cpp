/*
 * Builds the vote-casting request, the one in this class that carries a body, and instantiates the
 * JSON code for the header's result records in a single translation unit.
 */
#include "net/api/VoteApi.h"

#include "engine/json/Record.h"
#include "net/api/ApiBody.h"

std::shared_ptr<Morwick::Http::HttpRequest>
VoteApi::VoteCharacters(int32_t phase, int64_t userNum,
                        const Varnholt::Model::VoteOptionParam& voteOptionParam)
{
    // The path arguments follow the placeholders: phase fills {0} and userNum fills {1}.
    return kVoteCharacters.Send({phase, userNum}, ApiBodyOf(voteOptionParam));
}

// The one reading and writing of the records the header declares.
VH_JSON_RECORD_INSTANTIATE(VoteApi::PhaseListResult)
VH_JSON_RECORD_INSTANTIATE(VoteApi::CharacterRankListResult)
VH_JSON_RECORD_INSTANTIATE(VoteApi::UserRankListResult)
VH_JSON_RECORD_INSTANTIATE(VoteApi::VoteAllResult)
VH_JSON_RECORD_INSTANTIATE(VoteApi::VoteCharactersResult)
VH_JSON_RECORD_INSTANTIATE(VoteApi::VoteCountRankListResult)
VH_JSON_RECORD_INSTANTIATE(VoteApi::RefundListResult)
VH_JSON_RECORD_INSTANTIATE(VoteApi::VoteResultEffect)
VH_JSON_RECORD_INSTANTIATE(VoteApi::VoteResultEffectList)
