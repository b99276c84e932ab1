#pragma once

#include "model/records/BattleOptionParam.h"
#include "model/records/IngameServerInfo.h"
#include "model/records/UserTutorial.h"
#include "net/api/ApiEndpoint.h"
#include "net/api/ApiResultContainer.h"

#include <cstdint>
#include <vector>

namespace Varnholt::Net::REST
{

namespace Tutorial
{
struct Tutorial_Start
{
    Varnholt::Model::UserTutorial userTutorial;
    Varnholt::Model::IngameServerInfo ingameServerInfo;
    VH_JSON_FRIEND_RECORD(Tutorial_Start, (userTutorial), (ingameServerInfo))
    VH_JSON_FRIEND_RECORD_EXTERN(Tutorial_Start)
};
struct Tutorial_Clear
{
    bool reward = false;
    VH_JSON_FRIEND_RECORD(Tutorial_Clear, (reward))
    VH_JSON_FRIEND_RECORD_EXTERN(Tutorial_Clear)
};
} // namespace Tutorial

// The answer of the tutorial list, handed to the tutorial table.
struct Tutorial_List
{
    std::vector<Varnholt::Model::UserTutorial> userTutorialList;
    VH_JSON_FRIEND_RECORD(Tutorial_List, (userTutorialList))
    VH_JSON_FRIEND_RECORD_EXTERN(Tutorial_List)
};

// The tutorial progress. Each call hands its request straight to the waiter with the caller's
// own callback, without the loading overlay; a request that cannot be built is logged ("HttpRequest
// is null.") and nothing is called back.
class API
{
public:
    static constexpr ApiEndpoint<Tutorial_List> kTutorialList{ApiMethod::GET, "/tutorial/list"};
    static constexpr ApiEndpoint<Tutorial::Tutorial_Start> kGetTutorialStart{ApiMethod::GET,
                                                                             "/tutorial/start/{0}"};
    static constexpr ApiEndpoint<Tutorial::Tutorial_Start> kPostTutorialStart{ApiMethod::POST,
                                                                              "/tutorial/startBattle/{0}"};
    static constexpr ApiEndpoint<Tutorial::Tutorial_Clear> kTutorialClear{ApiMethod::GET,
                                                                          "/tutorial/clear/{0}"};

    static void REQ_GET_Tutorial_List(ResponseCallback<Tutorial_List> response);
    static void REQ_GET_Tutorial_Start(int32_t tutorialNum,
                                       ResponseCallback<Tutorial::Tutorial_Start> response);
    static void REQ_POST_Tutorial_Start(int32_t tutorialNum, const Varnholt::Model::BattleOptionParam& param,
                                        ResponseCallback<Tutorial::Tutorial_Start> response);
    static void REQ_GET_Tutorial_Clear(int32_t tutorialNum,
                                       ResponseCallback<Tutorial::Tutorial_Clear> response);
};

} // namespace Varnholt::Net::REST
