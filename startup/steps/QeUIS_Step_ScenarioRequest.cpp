#include "startup/steps/QeUIS_Step_ScenarioRequest.h"

#include "core/QeLogger.h"
#include "model/state/QePlayerInfo.h"
#include "net/api/RequestDelegate.h"
#include "net/api/ScenarioApi.h"

void QeUIS_Step_ScenarioRequest::_Excute()
{
    SetStateUI("Doing request scenario info");
    const engine::Ref<QeUIS_Step_ScenarioRequest> self(this);
    auto retry = [self]
    {
        if (QeUIS_Step_ScenarioRequest* step = self.Get())
            step->DelayCall(
                [self]
                {
                    if (QeUIS_Step_ScenarioRequest* again = self.Get())
                        again->_Excute();
                },
                1.0f);
    };
    std::shared_ptr<Morwick::Http::HttpRequest> request = ScenarioApi::GetTaskList();
    if (!request)
    {
        QeLogger::LogError("[QeUIS_Step_ScenarioRequest] the cleared-scenario request cannot be made");
        retry();
        return;
    }
    // A failed exchange is this step's to retry: the central box would return to the start
    // scene and start the sequence a second time beside the retry. Server codes still reach the
    // central handling (an expired session, say).
    (void)RequestDelegate::request<ScenarioApi::TaskResult>(
        std::move(request), false,
        [self, retry](const std::optional<RequestDelegateError>& error,
                      const std::shared_ptr<ScenarioApi::TaskResult>& result)
        {
            QeUIS_Step_ScenarioRequest* step = self.Get();
            if (step == nullptr)
                return;
            if (error || result == nullptr)
            {
                QeLogger::LogError("[QeUIS_Step_ScenarioRequest] " +
                                   (error ? error->message : std::string("no cleared-scenario answer")));
                retry();
                return;
            }
            QePlayerInfo::Instance().p_tasksSummaries = result->tasks;
            step->End();
        });
}
