/*
 * Looks up a lab record and sends it to the server under a loading overlay. The outcome arrives
 * through done: from the callback once there is an answer, or from the last branch when the
 * request could not be started. Each of these paths also hides the overlay.
 */
#include "lobby/decoration/SavedLab.h"

#include "core/QeLogger.h"
#include "model/state/QeInvenManager.h"
#include "model/state/QePlayerInfo.h"
#include "net/api/IApiErrorPresenter.h"
#include "net/api/InvenApi.h"
#include "net/api/RequestDelegate.h"

#include <memory>
#include <optional>

namespace
{

constexpr double kLoadingSeconds = 10.0;

} // namespace

// The result points into the inventory's own list, which a successful Save rearranges, so look it
// up again rather than keeping it.
Varnholt::Model::LabGoods* SavedLab::Find(QeInvenManager& inven, int64_t labNum)
{
    for (Varnholt::Model::LabGoods& lab : inven.Labs())
    {
        if (lab.labNum == labNum)
            return &lab;
    }
    return nullptr;
}

void SavedLab::Save(const Varnholt::Model::LabGoods& lab, const std::string& tag, Done done)
{
    IApiErrorPresenter::Current().ShowLoading(kLoadingSeconds);
    // The callback needs its own copy, because the caller's lab may have changed or gone by the
    // time the answer arrives.
    const Varnholt::Model::LabGoods sent = lab;
    const engine::Routine waiter = RequestDelegate::request<InvenApi::LabResult>(
        InvenApi::SaveLab(sent),
        [sent, tag, done](const std::optional<RequestDelegateError>& error,
                          std::shared_ptr<InvenApi::LabResult>)
        {
            IApiErrorPresenter::Current().HideLoading();
            if (error)
            {
                QeLogger::LogError(tag + " " + error->message);
                if (done)
                    done(false);
                return;
            }
            // The inventory's own record goes last, as it is now: edits made while the save was
            // on its way stay (the next save sends them); a record gone meanwhile comes back as sent.
            if (const std::shared_ptr<QeInvenManager>& inven = QePlayerInfo::Instance().p_invenManager())
            {
                const Varnholt::Model::LabGoods* held = inven->GetLab(sent.labNum);
                // Copied before UpdateLab, since held points into the inventory that the call
                // changes.
                const Varnholt::Model::LabGoods stored = held != nullptr ? *held : sent;
                inven->UpdateLab(stored);
            }
            if (done)
                done(true);
        });
    if (!waiter.IsValid())
    {
        IApiErrorPresenter::Current().HideLoading();
        QeLogger::LogError(tag + " the lab could not be sent");
        if (done)
            done(false);
    }
}
