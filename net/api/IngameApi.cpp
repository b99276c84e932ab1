/*
 * Turns a player's battle options into the POST requests that ask for a match seat, through a
 * queue, a team's room or a private room. Each function picks one endpoint constant from the
 * header, fills its path placeholders and attaches the options as the body. The request is
 * returned at once; reading the answer is left to the caller.
 */
#include "net/api/IngameApi.h"

#include "engine/json/Record.h"
#include "net/api/ApiBody.h"

std::shared_ptr<Morwick::Http::HttpRequest>
IngameApi::RequestMatchingNormal(const Varnholt::Model::BattleOptionParam& battleOptionParam)
{
    return kMatchingNormal.Send({}, ApiBodyOf(battleOptionParam));
}

std::shared_ptr<Morwick::Http::HttpRequest>
IngameApi::RequestMatchingRank(const Varnholt::Model::BattleOptionParam& battleOptionParam)
{
    return kMatchingRank.Send({}, ApiBodyOf(battleOptionParam));
}

std::shared_ptr<Morwick::Http::HttpRequest>
IngameApi::RequestMatchingTeam(const Varnholt::Model::BattleOptionParam& battleOptionParam)
{
    return kMatchingTeam.Send({}, ApiBodyOf(battleOptionParam));
}

std::shared_ptr<Morwick::Http::HttpRequest>
IngameApi::RequestJoinMatchingTeam(const Varnholt::Model::BattleOptionParam& battleOptionParam,
                                   const std::string& roomKey)
{
    return kJoinMatchingTeam.Send({roomKey}, ApiBodyOf(battleOptionParam));
}

std::shared_ptr<Morwick::Http::HttpRequest>
IngameApi::RequestCreatePrivateRoom(const Varnholt::Model::BattleOptionParam& battleOptionParam,
                                    PlayMode playMode)
{
    // The mode goes into {0} as its number, not its name, so mode 2 gives "/ingame/create/2".
    return kCreatePrivateRoom.Send({ApiPathArg::Number(playMode)}, ApiBodyOf(battleOptionParam));
}

std::shared_ptr<Morwick::Http::HttpRequest>
IngameApi::RequestJoinPrivateRoom(const Varnholt::Model::BattleOptionParam& battleOptionParam,
                                  PlayMode playMode, const std::string& roomKey)
{
    // Argument order is placeholder order: the mode fills {0} and roomKey fills {1}.
    return kJoinPrivateRoom.Send({ApiPathArg::Number(playMode), roomKey}, ApiBodyOf(battleOptionParam));
}

// The one reading and writing of the records the header declares.
VH_JSON_RECORD_INSTANTIATE(IngameApi::IngameEnterableResult)
