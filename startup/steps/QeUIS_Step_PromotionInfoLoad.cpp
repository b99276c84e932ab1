/*
 * Chains a notice request, the storing of its answer and one picture load, and ends the step when
 * the chain is through. _Awake has to find the loader before _Excute runs, or the picture is
 * skipped. Every run takes a new number from _request, and the callbacks compare theirs with it,
 * so answers that belong to an earlier run are dropped.
 */
#include "startup/steps/QeUIS_Step_PromotionInfoLoad.h"

#include "core/QeLogger.h"
#include "core/QeObjectFinder.h"
#include "model/state/QePlayerInfo.h"
#include "net/api/NoticeApi.h"
#include "resources/QeTextureLoader.h"

void QeUIS_Step_PromotionInfoLoad::_Awake()
{
    engine::SceneObject* child = QeObjectFinder::FindChild(Owner(), "TextureLoader");
    _textureLoader =
        engine::Ref<QeTextureLoader>(child != nullptr ? child->GetComponent<QeTextureLoader>() : nullptr);
    if (!_textureLoader)
        QeLogger::LogError("Not found child in " + Name() + " : TextureLoader");
}

void QeUIS_Step_PromotionInfoLoad::_Excute()
{
    SetStateUI("Doing down promotion info and resources");
    const uint64_t request = ++_request;
    const engine::Ref<QeUIS_Step_PromotionInfoLoad> self(this);
    NoticeApi::RequestNotice(
        Varnholt::Model::NoticeType::PROMOTION,
        [self, request](std::shared_ptr<NoticeApi::NoticeResult> result)
        {
            QeUIS_Step_PromotionInfoLoad* step = self.Get();
            if (step == nullptr || step->_request != request)
                return;
            if (result == nullptr)
                step->OnNotices(false, {});
            else
                step->OnNotices(true, std::move(result->notices));
        },
        [self, request]
        {
            QeUIS_Step_PromotionInfoLoad* step = self.Get();
            if (step == nullptr || step->_request != request)
                return;
            // The repeat goes through _Excute, which raises _request again; from then on,
            // callbacks of the failed request no longer match.
            step->DelayCall(
                [self]
                {
                    if (QeUIS_Step_PromotionInfoLoad* again = self.Get())
                        again->_Excute();
                },
                1.0f);
        });
}

// A null result arrives here as not answered and resets the stored notices, while an answered but
// empty list is stored as such. Both end the step at once, which also keeps list.front() below
// from being called on an empty list.
void QeUIS_Step_PromotionInfoLoad::OnNotices(bool answered, std::vector<Varnholt::Model::Notice> notices)
{
    QePlayerInfo& player = QePlayerInfo::Instance();
    if (!answered)
        player.p_promotionNotice.reset();
    else
        player.p_promotionNotice = std::move(notices);
    if (!player.p_promotionNotice || player.p_promotionNotice->empty())
    {
        End();
        return;
    }
    // A reference into the player state, so the new ids stay there: three notices get 0, 1 and 2,
    // replacing the ids they came with.
    std::vector<Varnholt::Model::Notice>& list = *player.p_promotionNotice;
    for (size_t index = 0; index < list.size(); ++index)
        list[index].id = static_cast<int32_t>(index);

    QeTextureLoader* loader = _textureLoader.Get();
    if (loader == nullptr)
    {
        // Without the loader the picture waits for the lobby; the notices are kept.
        QeLogger::LogError(
            "[QeUIS_Step_PromotionInfoLoad] no texture loader; the first picture is not loaded");
        End();
        return;
    }
    const engine::Ref<QeUIS_Step_PromotionInfoLoad> self(this);
    // The texture itself is ignored here; the callback just ends the step, provided that no newer
    // run has begun.
    const uint64_t request = _request;
    (void)StartRoutine(loader->LoadTexture(
        list.front(),
        [self, request](const std::shared_ptr<const engine::Texture2D>&)
        {
            QeUIS_Step_PromotionInfoLoad* step = self.Get();
            if (step != nullptr && step->_request == request)
                step->End();
        },
        true));
}
