/*
 * Turns the jobs of a scenario script into calls on the sound manager, the picture pool, the door
 * animation and the talk widgets. Start reads the job's values from its JobContext and sets the
 * effect going, Update reports whether the job has ended, and Release lets go of what the class
 * holds. Timed jobs set their deadline first: fades, tints, moves and turns then hand the motion
 * to EffectControl for the same length of time, while resizing, noise and shaking are worked out
 * afresh in each Update. Picture jobs ask the pool for a widget by the job's id.
 */
#include "scenario/methods/PresentationMethods.h"

#include "core/QeEnum.h"
#include "core/QeLogger.h"
#include "core/SupportLanguage.h"
#include "data/text/LocalizationDB.h"
#include "engine/anim/WidgetTweens.h"
#include "engine/platform/Device.h"
#include "engine/platform/Services.h"
#include "engine/runtime/SceneObject.h"
#include "engine/runtime/Time.h"
#include "engine/ui/Material.h"
#include "engine/ui/UITexture.h"
#include "match/presentation/DoorAnimationManager.h"
#include "model/records/FieldType.h"
#include "resources/QeResourceManager.h"
#include "resources/sound/QeSoundEnums.h"
#include "resources/sound/QeSoundManager.h"
#include "scenario/JobContext.h"
#include "scenario/ScenarioManager.h"
#include "scenario/ScreenCapture.h"
#include "scenario/UITexturePool.h"
#include "scenario/ui/DialogueWidgets.h"
#include "ui/kit/EffectControl.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace Scenario::ScenarioMethods
{

namespace
{

// Cuts at each separator and keeps empty fields, so even an empty text gives one field and callers
// may read fields[0] unchecked. "Map_3" gives "Map" and "3"; "Map_" gives "Map" and an empty
// string.
std::vector<std::string> Split(const std::string& text, char at)
{
    std::vector<std::string> fields;
    size_t start = 0;
    for (;;)
    {
        const size_t cut = text.find(at, start);
        fields.push_back(text.substr(start, cut == std::string::npos ? std::string::npos : cut - start));
        if (cut == std::string::npos)
            return fields;
        start = cut + 1;
    }
}

// Throws ScenarioError when there is no pool or no widget, so callers use the reference without a
// check. ImgSize asks again in each Update rather than keep the reference between frames.
engine::ui::UITexture& Picture(const JobContext& context)
{
    UITexturePool* pool = UITexturePool::Instance();
    if (pool == nullptr)
        throw ScenarioError("no picture pool in this scene");
    engine::ui::UITexture* widget = pool->GetTexture(context.GetValue<std::string>("id"));
    if (widget == nullptr)
        throw ScenarioError("the picture pool lent no widget");
    return *widget;
}

// Adds the job's x to the target's position but subtracts its y: a target at (100, 50) with x 20
// and y 30 gives (120, 20, 0). Stacking does not go through the third coordinate; Img and ImgMove
// pass the job's z to SetDepth.
engine::Vector3 TargetPlace(ScenarioManager& manager, const JobContext& context)
{
    const engine::Vector2 target = manager.GetTargetPosition(context.GetValue<std::string>("target"), true);
    return {target.x + context.GetValue<float>("x"), target.y - context.GetValue<float>("y"), 0.0f};
}

// Pictures come from the asset store by name; a name that resolves to nothing gives the resource
// manager's placeholder.
std::shared_ptr<engine::TextureAsset> LoadPicture(const std::string& name)
{
    return QeResourceManager::Instance().LoadTexture(name, true);
}

// Constructors call this, so an absent object is logged and returned as null instead of thrown.
// The talk classes then throw from Start, while Img goes on without its screen capture.
template <class T> T* FindWidget(ScenarioManager& manager, std::string_view path)
{
    engine::SceneObject* object = manager.Owner()->Find(path);
    if (object == nullptr)
    {
        // A bare manager (the lobby's) has no widgets; a job that needs one fails when it starts.
        QeLogger::Debug(
            QeLogMessage("[ScenarioManager] no " + std::string(path) + " under the scenario manager"));
        return nullptr;
    }
    return object->GetComponent<T>();
}

} // namespace

bool TimedMethod::Update(JobContext&)
{
    return engine::Time::GameTime() >= endTime;
}

void TimedMethod::StartTimer(const JobContext& context)
{
    // Converts ms to the clock's seconds: 1500 ms started at 10.0 ends at 11.5. With ms 0 the
    // deadline is the present moment, so the next Update ends the job.
    endTime = engine::Time::GameTime() + context.GetValue<float>("ms") / 1000.0;
}

// ---- Sound ----

void Bgm::Start(JobContext& context)
{
    const std::string src = context.GetValue<std::string>("src");
    if (src.find('_') != std::string::npos)
    {
        // The '_' found above guarantees at least two fields, so fields[1] exists. Later fields
        // are ignored: "Map_A_B" is read like "Map_A".
        const std::vector<std::string> fields = Split(src, '_');
        if (fields[0] != "Map")
        {
            // A prefix other than "Map" is logged and the music stays as it was; the job does not
            // throw.
            QeLogger::LogError("[ScenarioMethod.Bgm] Src 파라미터에 문제가 있습니다.");
            return;
        }
        const auto field = QeEnum::Convert<FieldType>(std::string_view(fields[1]));
        QeSoundManager::Instance().PlayBgm(static_cast<int32_t>(field));
        return;
    }
    QeSoundManager::Instance().PlayBgm(QeEnum::Convert<QeE_LobbyBgmType>(std::string_view(src)));
}

void BgmOff::Start(JobContext&)
{
    QeSoundManager::Instance().StopBgm();
}

void Se::Start(JobContext& context)
{
    QeSoundManager::Instance().PlayFx(QeEnum::Convert<QeE_SOUND_FX_TYPE>(context.GetValue("src")));
}

// ---- Pictures ----

Img::Img(ScenarioManager& manager) : TimedMethod(manager)
{
    capture = engine::Ref<ScreenCapture>(FindWidget<ScreenCapture>(manager, "ImgPool"));
    if (ScreenCapture* screen = capture.Get())
    {
        if (const auto device = engine::Services::Device())
        {
            // The size is read once, at construction, so a later change of resolution does not
            // reach the capture through this instance.
            screen->width = device->ScreenWidth();
            screen->height = device->ScreenHeight();
        }
    }
}

// The kind before the first '_' decides how the asset name is built: "MobFull_7" loads
// "MobFull_7", whereas "Background_7" loads plain "7". Texture, place and size are settled before
// the fade begins, so the widget is complete when it starts to show.
void Img::Start(JobContext& context)
{
    StartTimer(context);
    engine::ui::UITexture& widget = Picture(context);
    const std::vector<std::string> fields = Split(context.GetValue<std::string>("src"), '_');
    bool pixelPerfect = false;
    // A src without '_' names no asset: the widget keeps its present texture, yet is still placed,
    // sized and faded in.
    if (fields.size() >= 2)
    {
        const std::string& kind = fields[0];
        std::shared_ptr<engine::TextureAsset> picture;
        bool loads = true;
        if (kind == "Resource")
            picture = LoadPicture("Resource_" + fields[1]);
        else if (kind == "ResourceMat" || kind == "Background")
            picture = LoadPicture(fields[1]);
        else if (kind == "MobFull")
            picture = LoadPicture("MobFull_" + fields[1]);
        else if (kind == "CharFull")
            picture = LoadPicture("CharFull_" + fields[1]);
        else if (kind == "Scenario")
        {
            if (fields.size() < 3)
                throw ScenarioError("[Img] a Scenario picture needs three fields: " +
                                    context.GetValue<std::string>("src"));
            // The asset name takes the third field and skips the second: "Scenario_1_07" loads
            // "Scenario_Cut_07".
            picture = LoadPicture("Scenario_Cut_" + fields[2]);
        }
        else if (kind == "Logo")
        {
            // The picture follows the current language. The second field has to be present to get
            // here, but its value is not read.
            const SupportLanguage logo = SupportLanguageExtension::GetSupportedLogo(LocalizationDB::language);
            picture = LoadPicture("Varnholt_Logo_" + std::string(engine::Enum<SupportLanguage>::Name(logo)));
            pixelPerfect = logo == SupportLanguage::ChineseSimplified;
        }
        else if (kind == "Screen")
        {
            // Without a capture component the widget is still placed and shown, with whatever
            // texture it already has.
            if (ScreenCapture* screen = capture.Get())
                screen->Capture(&widget);
            widget.SetAlpha(context.GetValue<float>("a"));
            widget.SetDepth(context.GetValue<int32_t>("z"));
            widget.SetColor(engine::Color(1.0f, 1.0f, 1.0f, 1.0f));
            widget.Owner()->SetLocalPosition(TargetPlace(Manager(), context));
            // There is no fade to wait for, so Update ends the job at its next call whatever ms
            // says.
            atOnce = true;
            return;
        }
        else
            loads = false;
        // An unknown kind skips this block and leaves the widget's texture and material alone, but
        // the job carries on with placing and fading.
        if (loads)
        {
            widget.SetMaterial(nullptr);
            widget.SetMainTexture(picture);
        }
    }
    widget.Owner()->SetLocalPosition(TargetPlace(Manager(), context));
    widget.SetDepth(context.GetValue<int32_t>("z"));
    // Sizing rules in order of priority: the logo's own pixel size, then width and height as given
    // when "absolute" is exactly "true", then percentages of the texture's size. In the last case
    // a widget without a texture keeps its size.
    if (pixelPerfect)
        widget.MakePixelPerfect();
    else if (context.GetValue("absolute") == std::optional<std::string>("true"))
    {
        widget.SetWidth(context.GetValue<int32_t>("width"));
        widget.SetHeight(context.GetValue<int32_t>("height"));
    }
    else if (const auto& texture = widget.MainTexture())
    {
        // Multiplying before dividing matters in integer arithmetic: 333 x 50 / 100 is 166,
        // whereas taking 50 / 100 first would give 0.
        widget.SetWidth(texture->Width() * context.GetValue<int32_t>("width") / 100);
        widget.SetHeight(texture->Height() * context.GetValue<int32_t>("height") / 100);
    }
    // The widget is made fully transparent before the tween starts; otherwise one that was already
    // visible would show the new picture at its old opacity first.
    widget.SetAlpha(0.0f);
    widget.SetColor(engine::Color(1.0f, 1.0f, 1.0f, 0.0f));
    EffectControl::Play_Alpha(widget.Owner(), context.GetValue<float>("ms") / 1000.0f,
                              context.GetValue<float>("a"));
}

bool Img::Update(JobContext& context)
{
    return atOnce || TimedMethod::Update(context);
}

void Img::Release()
{
    // This empties the whole pool, not just the widget of this job, so pictures that other jobs
    // put up go with it.
    if (UITexturePool* pool = UITexturePool::Instance())
        pool->ReleaseAllTexture();
}

void ImgAlpha::Start(JobContext& context)
{
    StartTimer(context);
    EffectControl::Play_Alpha(Picture(context).Owner(), context.GetValue<float>("ms") / 1000.0f,
                              context.GetValue<float>("a"));
}

void ImgColor::Start(JobContext& context)
{
    StartTimer(context);
    // The script gives channels from 0 to 255 and the engine wants 0 to 1, so 51 becomes 0.2. The
    // target's alpha is fixed at 1.
    const engine::Color to(static_cast<float>(context.GetValue<int32_t>("r")) / 255.0f,
                           static_cast<float>(context.GetValue<int32_t>("g")) / 255.0f,
                           static_cast<float>(context.GetValue<int32_t>("b")) / 255.0f, 1.0f);
    EffectControl::Play_Color(Picture(context).Owner(), context.GetValue<float>("ms") / 1000.0f, to);
}

void ImgMove::Start(JobContext& context)
{
    StartTimer(context);
    engine::ui::UITexture& widget = Picture(context);
    // The depth changes at once, before the slide, so the picture travels in its new layer from
    // the start.
    widget.SetDepth(context.GetValue<int32_t>("z"));
    EffectControl::Play_Position(widget.Owner(), context.GetValue<float>("ms") / 1000.0f,
                                 TargetPlace(Manager(), context));
}

void ImgRotate::Start(JobContext& context)
{
    StartTimer(context);
    // The script's angle is negated: r 90 becomes a turn of -90 degrees about z.
    EffectControl::Play_Rotation(Picture(context).Owner(), context.GetValue<float>("ms") / 1000.0f,
                                 engine::Quaternion::Euler({0.0f, 0.0f, -context.GetValue<float>("r")}));
}

void ImgSize::Start(JobContext& context)
{
    StartTimer(context);
    id = context.GetValue<std::string>("id");
    engine::ui::UITexture& widget = Picture(context);
    // The size at the start is kept because Update interpolates from it; reading the widget's
    // current size each frame would compound the steps.
    oriWidth = widget.Width();
    oriHeight = widget.Height();
    if (context.GetValue("absolute") == std::optional<std::string>("true"))
    {
        width = context.GetValue<int32_t>("width");
        height = context.GetValue<int32_t>("height");
    }
    else
    {
        // A picture without a texture takes its size as the whole.
        const auto& texture = widget.MainTexture();
        const int pictureWidth = texture ? texture->Width() : 0;
        const int pictureHeight = texture ? texture->Height() : 0;
        // Percentages refer to the texture, not to the widget's current size: a 400 wide texture
        // at 50 gives 200 even if the widget was already scaled.
        width = pictureWidth * context.GetValue<int32_t>("width") / 100;
        height = pictureHeight * context.GetValue<int32_t>("height") / 100;
    }
    startTime = engine::Time::GameTime();
}

bool ImgSize::Update(JobContext& context)
{
    if (TimedMethod::Update(context))
        return true;
    // The factor is seconds since the start, not the share of ms: the target comes after one
    // second whatever ms says, and a shorter job stops part way, keeping its last size.
    const double factor = std::clamp(engine::Time::GameTime() - startTime, 0.0, 1.0);
    engine::ui::UITexture& widget = Picture(context);
    // Linear interpolation, cut to whole pixels: from 100 to 300, a quarter of a second in, the
    // width is 100 + 200 x 0.25 = 150.
    widget.SetWidth(static_cast<int>(oriWidth + (width - oriWidth) * factor));
    widget.SetHeight(static_cast<int>(oriHeight + (height - oriHeight) * factor));
    return false;
}

// Writes one state of the effect to the picture. Unlike Picture it returns quietly when the pool
// or widget is absent, so the noise job runs out its time without an error.
void Noise::Apply(float uvOffset, float strength, float gray)
{
    UITexturePool* pool = UITexturePool::Instance();
    if (pool == nullptr)
        return;
    engine::ui::UITexture* widget = pool->GetTexture(id);
    if (widget == nullptr)
        return;
    engine::Material& material = widget->MaterialInstance();
    material.SetFloat("_GrayScale", gray);
    material.SetFloat("_Noise", strength);
    widget->SetUVRect(engine::Rect{0.0f, uvOffset, 1.0f, 1.0f + uvOffset});
}

void Noise::Start(JobContext& context)
{
    StartTimer(context);
    id = context.GetValue<std::string>("id");
    uvY = context.GetValue<float>("speed");
    noise = context.GetValue<float>("level");
    duration = context.GetValue<float>("ms") / 1000.0;
    startTime = engine::Time::GameTime();
    // The picture turns grey at once, with no noise yet; Update builds the noise up from there.
    Apply(0.0f, 0.0f, 1.0f);
}

bool Noise::Update(JobContext& context)
{
    if (TimedMethod::Update(context))
    {
        // Grey, noise and texture offset are all cleared on the last call, so the picture does not
        // stay in the state of the previous frame.
        Apply(0.0f, 0.0f, 0.0f);
        return true;
    }
    // The share of the run that has passed. With ms 2000 and level 0.5, one second in gives p 0.5
    // and a noise of 0.25. The test on duration keeps a zero ms from dividing by zero.
    const double p = duration > 0.0 ? (engine::Time::GameTime() - startTime) / duration : 1.0;
    Apply(static_cast<float>(p * uvY), static_cast<float>(p * noise), 1.0f);
    return false;
}

void Shake::Start(JobContext& context)
{
    StartTimer(context);
    duration = context.GetValue<float>("ms") / 1000.0;
    startTime = engine::Time::GameTime();
    fq = context.GetValue<float>("fq");
    speed = context.GetValue<float>("speed");
    level = context.GetValue<int32_t>("level");
}

bool Shake::Update(JobContext& context)
{
    if (TimedMethod::Update(context))
        return true;
    // The offset of the last frame stays: the shake does not put the layer back.
    const double t = engine::Time::GameTime() - startTime;
    // A sine wave whose height halves every 1 / speed seconds. With level 2 and speed 1 the peak
    // is 20 at the start and 10 after one second; fq is in radians per second.
    const double offset = std::sin(t * fq) * std::pow(0.5, t * speed) * 10.0 * level;
    // The position is set outright rather than added to, so offsets do not pile up, but any other
    // x, y or z the layer had is replaced.
    Manager().Owner()->SetLocalPosition({0.0f, static_cast<float>(offset), 0.0f});
    return false;
}

void Door::Start(JobContext& context)
{
    DoorAnimationManager* door = DoorAnimationManager::inst();
    if (door == nullptr)
    {
        QeLogger::LogWarning("[ScenarioMethod.Door] no match door in this scene");
        return;
    }
    const std::string text = context.GetValue<std::string>("text");
    if (!text.empty())
        door->ChangeLabel(LocalizationDB::Dynamic(text));
    // The label is changed before the animation starts, and an empty text leaves the present
    // label. ms goes through in milliseconds, unlike the tweens above, which take seconds.
    door->PlayAnimation(context.GetValue<std::string>("type"), context.GetValue<float>("ms"));
}

// ---- Talk ----

Dialogue::Dialogue(ScenarioManager& manager) : ScenarioMethod(manager)
{
    // Only an instance that finds the shared handle empty looks up and initialises the widget.
    // Release empties the handle, so a new instance must be constructed before Start can work
    // again.
    if (dialogue.Get() == nullptr)
    {
        if (ScenarioUI::DialogueUI* widget = FindWidget<ScenarioUI::DialogueUI>(manager, "Dialogue"))
        {
            widget->Init();
            dialogue = engine::Ref<ScenarioUI::DialogueUI>(widget);
        }
    }
}

ScenarioUI::DialogueUI* Dialogue::Widget()
{
    return dialogue.Get();
}

void Dialogue::Start(JobContext& context)
{
    ScenarioUI::DialogueUI* widget = dialogue.Get();
    if (widget == nullptr)
        throw ScenarioError("no speech widget \"Dialogue\" under the scenario manager");
    // A position needs both values; x or y alone is ignored and the widget stays where it is.
    if (context.IsContainsValue("x") && context.IsContainsValue("y"))
        widget->SetPosition(context.GetValue<float>("x"), context.GetValue<float>("y"));
    if (context.IsContainsValue("face"))
        widget->SetFace(context.GetValue<std::string>("face"));
    widget->SetDialogue(context.GetValue<std::string>("name"), context.GetValue<std::string>("text"),
                        nullptr);
}

bool Dialogue::Update(JobContext&)
{
    ScenarioUI::DialogueUI* widget = dialogue.Get();
    // A widget that has gone ends the job, since no state change could ever end it.
    if (widget == nullptr)
        return true;
    const auto state = widget->GetState();
    return state == ScenarioUI::DialogueUI::State::Idle || state == ScenarioUI::DialogueUI::State::Disable;
}

void Dialogue::Release()
{
    if (ScenarioUI::DialogueUI* widget = dialogue.Get())
        widget->Clear();
    dialogue.Reset();
}

Conversation::Conversation(ScenarioManager& manager) : ScenarioMethod(manager)
{
    if (conversation.Get() == nullptr)
        conversation = engine::Ref<ScenarioUI::ConversationUI>(
            FindWidget<ScenarioUI::ConversationUI>(manager, "Conversation"));
}

void Conversation::Start(JobContext& context)
{
    ScenarioUI::ConversationUI* widget = conversation.Get();
    if (widget == nullptr)
        throw ScenarioError("no conversation widget \"Conversation\" under the scenario manager");
    widget->SetConversation(context.GetValue<std::string>("name"), context.GetValue<std::string>("text"));
}

bool Conversation::Update(JobContext&)
{
    ScenarioUI::ConversationUI* widget = conversation.Get();
    if (widget == nullptr)
        return true;
    const auto state = widget->GetState();
    return state == ScenarioUI::ConversationUI::State::Idle ||
           state == ScenarioUI::ConversationUI::State::Disable;
}

void Conversation::Release()
{
    // The handle is kept, unlike Dialogue's, so later jobs can use the same widget without a new
    // lookup.
    if (ScenarioUI::ConversationUI* widget = conversation.Get())
        widget->Close();
}

Choice::Choice(ScenarioManager& manager) : ScenarioMethod(manager)
{
    if (choice.Get() == nullptr)
        choice = engine::Ref<ScenarioUI::ChoiceUI>(FindWidget<ScenarioUI::ChoiceUI>(manager, "Choices"));
}

void Choice::Start(JobContext& context)
{
    ScenarioUI::ChoiceUI* widget = choice.Get();
    if (widget == nullptr)
        throw ScenarioError("no choice widget \"Choices\" under the scenario manager");
    // Options are taken by position: the n-th id present fills the next slot.
    int count = 0;
    // Ids count from 1 and slots from 0: id1 and id2 put text1 and text2 in slots 0 and 1, and
    // Show gets 2.
    for (int n = 1; n <= 3; ++n)
    {
        if (context.IsContainsValue("id" + std::to_string(n)))
            widget->SetText(context.GetValue<std::string>("text" + std::to_string(n)), n - 1);
        if (context.IsContainsValue("id" + std::to_string(n)))
            ++count;
    }
    widget->Show(count);
}

bool Choice::Update(JobContext& context)
{
    ScenarioUI::ChoiceUI* widget = choice.Get();
    if (widget == nullptr || widget->result == 0)
        return false;
    // A result of 0 means nothing is picked yet; otherwise it is the number of the chosen id. With
    // result 2 and id2 "help", the switch "help" is set to "true", which is how the pick reaches
    // the rest of the script.
    if (std::optional<std::string> key = context.GetValue("id" + std::to_string(widget->result)))
        Manager().SetSwitch(*key, std::string("true"));
    return true;
}

void Choice::Release()
{
    if (ScenarioUI::ChoiceUI* widget = choice.Get())
        widget->Close();
}

} // namespace Scenario::ScenarioMethods
