#include "observer/ObserverBackKey.h"

#include "input/BackKeyHandlers.h"
#include "match/session/Ingame_Socket.h"
#include "model/records/DeadReasonResult.h"
#include "observer/Observer_EndEffect.h"
#include "observer/screens/WatchingFrame.h"

#include <memory>

namespace
{

class ObserverBackKey final : public IBackKeyObserver
{
public:
    // A banner whose end was asked for is on its way out (still fading) and leaves the key to the
    // result.
    bool AnswerEnded() override
    {
        if (Observer_EndEffect* end = Observer_EndEffect::Instance();
            end != nullptr && end->IsOpened() && !end->p_isClickedBtnEnd())
        {
            end->OnClickEnd();
            return true;
        }
        if (Observer_Result* result = Observer_Result::Instance(); result != nullptr && result->IsOpened())
        {
            result->OnClickLeft();
            return true;
        }
        return false;
    }

    // The session goes first (no replay runs on), then the room is left, whenever the exit answers.
    void StopWatching() override
    {
        if (Ingame_Socket* socket = Ingame_Socket::Instance())
            socket->ExitObserver(
                Varnholt::Model::DeadReasonResult(Varnholt::Model::DeadReasonResult::Type::Observer),
                [] { SpectateCommonUI::ExitRoom(); });
    }

    void LeaveRoom() override { SpectateCommonUI::ExitRoom(); }
};

} // namespace

void InstallObserverBackKey()
{
    BackKeyHandlers::InstallObserver(std::make_shared<ObserverBackKey>());
}
