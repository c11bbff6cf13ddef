/*
 * Finds the mock ad, dialog and share windows under one registered canvas and reports on the
 * console what is missing. The static calls look the canvas up first and then search its children
 * for the window type they need; the two ad calls pass their callbacks on to that window.
 * EditorDialog and EditorShare are windows of their own: the dialog fills its labels and sends
 * clicks to the start-up object, while the share window publishes its content to data subscribers.
 * The canvas is kept in a function-local slot that SetInstance fills.
 */
#include "services/ads/editor/MockCanvas.h"

#include "core/device/Device.h"
#include "core/native/FileUtils.h"
#include "core/native/Utils.h"
#include "core/startup/Bootstrap.h"
#include "engine/content/TypeBuilder.h"
#include "engine/content/TypeRegistry.h"
#include "engine/content/ValueTraits.h"
#include "engine/core/Console.h"
#include "engine/core/Text.h"
#include "engine/object/SceneObject.h"
#include "engine/object/Transform.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture2D.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Text.h"
#include "screens/layout/Padinator.h"
#include "services/ads/Mediation.h"
#include "services/ads/editor/EditorInterstitialAd.h"

namespace
{

engine::Ref<MockCanvas>& InstanceSlot()
{
    static engine::Ref<MockCanvas> instance;
    return instance;
}

constexpr const char* NoCanvas = "No DebugCanvas found";

// Searches the canvas's scene object and its children. When there are several windows of the type
// the first one found is used, and null lets each caller log its own error line.
template <typename T> T* FindWindow(MockCanvas* canvas)
{
    auto found = canvas->GetSceneObject()->GetComponentsInChildren<T>(true);
    return found.empty() ? nullptr : found.front();
}

} // namespace

MockCanvas* MockCanvas::Instance()
{
    return InstanceSlot().Get();
}

void MockCanvas::SetInstance(MockCanvas* canvas)
{
    // Replaces the earlier canvas without touching it; passing null leaves the static calls
    // without a canvas.
    InstanceSlot() = engine::Ref<MockCanvas>(canvas);
}

void MockCanvas::OnCreate()
{
    if (engine::SceneObject* content = m_contentObject.Get())
        engine::Object::Destroy(content);
}

void MockCanvas::ShowIncentivized(std::function<void()> complete, std::function<void()> notComplete)
{
    MockCanvas* canvas = Instance();
    if (!canvas)
    {
        engine::Console::LogError(NoCanvas);
        // The caller still gets an answer without a canvas, so code waiting for the outcome of the
        // show can go on. The callback may be empty, and calling an empty std::function would
        // throw.
        if (notComplete)
            notComplete();
        return;
    }
    EditorIncentivizedAd* window = FindWindow<EditorIncentivizedAd>(canvas);
    if (!window)
    {
        engine::Console::LogError("No Incentivized found");
        return;
    }
    // Both callbacks are moved into the call, so from here on the window alone decides which of
    // them runs.
    window->Show(std::move(complete), std::move(notComplete));
}

void MockCanvas::ShowInterstitial(std::function<void()> callback)
{
    MockCanvas* canvas = Instance();
    if (!canvas)
    {
        engine::Console::LogError(NoCanvas);
        return;
    }
    EditorInterstitialAd* window = FindWindow<EditorInterstitialAd>(canvas);
    if (!window)
    {
        engine::Console::LogError("No InterstitialAd found");
        return;
    }
    window->Show(std::move(callback));
}

void MockCanvas::ShowBanner()
{
    MockCanvas* canvas = Instance();
    if (!canvas)
        engine::Console::LogError(NoCanvas);
    else if (!FindWindow<EditorBannerAd>(canvas))
        engine::Console::LogError("No Banner found");
}

void MockCanvas::HideBanner()
{
    ShowBanner();
}

void MockCanvas::ShowDialog(const std::string&, const std::string&, const std::string&, const std::string&,
                            const std::string&)
{
    MockCanvas* canvas = Instance();
    if (!canvas)
        engine::Console::LogError(NoCanvas);
    else if (!FindWindow<EditorDialog>(canvas))
        engine::Console::LogError("No Dialog found");
}

void MockCanvas::Share(const std::string&, const std::string&)
{
    MockCanvas* canvas = Instance();
    if (!canvas)
        engine::Console::LogError(NoCanvas);
    else if (!FindWindow<EditorShare>(canvas))
        engine::Console::LogError("No Share Dialog found");
}

void MockCanvas::ShowRate()
{
    Utils::ShowRatePopup("", "", "", "");
}

void MockCanvas::ResetView()
{
    engine::Console::Log(engine::Format("Reseting view: is iPhone X: {0}, is iPad: {1}, should show Ads: {2}",
                                        Device::iPhoneX(), Device::IsTablet(), Mediation::ShouldShowAds()));
    for (Padinator* pad : engine::SceneObject::FindObjectsOfType<Padinator>(true))
        pad->Apply();
}

void MockCanvas::RegisterFields(engine::TypeBuilder<MockCanvas>& t)
{
    // The registered names are plain strings, independent of the C++ names: renaming a member does
    // not change them, and a new member is not registered until it gets its own line.
    t.Field("m_contentObject", &MockCanvas::m_contentObject);
    t.Method("ShowRate", &MockCanvas::ShowRate);
    t.Method("ResetView", &MockCanvas::ResetView);
}

void EditorDialog::OnStart()
{
    Hide();
}

void EditorDialog::Hide()
{
    // Both references are optional; an empty one is skipped and the other is still switched off.
    if (engine::SceneObject* d = dialog.Get())
        d->SetActive(false);
    if (engine::Graphic* i = image.Get())
        i->SetEnabled(false);
}

// Switches the window on, fills the five labels, then shows or hides the two optional buttons by
// their texts. With okText "Yes", cancelText "No" and an empty moreText, the cancel button is
// shown and the more button is hidden. The ok button's visibility is not touched.
void EditorDialog::Show(const std::string& titleText, const std::string& messageText,
                        const std::string& okText, const std::string& cancelText, const std::string& moreText)
{
    if (engine::SceneObject* d = dialog.Get())
        d->SetActive(true);
    if (engine::Graphic* i = image.Get())
        i->SetEnabled(true);
    const auto set = [](const engine::Ref<engine::Text>& text, const std::string& value)
    {
        if (engine::Text* t = text.Get())
            t->SetText(value);
    };
    set(title, titleText);
    set(message, messageText);
    set(ok, okText);
    set(cancel, cancelText);
    set(more, moreText);
    // Switches the label's parent object, so that the whole button disappears and not just its
    // text. A missing label, or one without a parent, is skipped.
    const auto showParent = [](const engine::Ref<engine::Text>& text, bool show)
    {
        engine::Text* t = text.Get();
        engine::Transform* parent = t ? t->GetTransform()->Parent() : nullptr;
        if (parent)
            parent->GetSceneObject()->SetActive(show);
    };
    // The flag is set in both directions, because a button hidden by an earlier dialog has to come
    // back when the next one has a text for it.
    showParent(cancel, !cancelText.empty());
    showParent(more, !moreText.empty());
}

void EditorDialog::OnClicked(std::string button)
{
    // A click on the button bound with "1" sends "dialog:1". Without a start-up object the message
    // is dropped, but the dialog still closes.
    if (Bootstrap* start = Bootstrap::Instance())
        start->OnNativeMessage("dialog:" + button);
    Hide();
}

void EditorDialog::RegisterFields(engine::TypeBuilder<EditorDialog>& t)
{
    t.Field("dialog", &EditorDialog::dialog);
    t.Field("image", &EditorDialog::image);
    t.Field("title", &EditorDialog::title);
    t.Field("message", &EditorDialog::message);
    t.Field("ok", &EditorDialog::ok);
    t.Field("cancel", &EditorDialog::cancel);
    t.Field("more", &EditorDialog::more);
    t.Method("OnClicked", &EditorDialog::OnClicked);
}

void EditorShare::SetData(ShareContent data)
{
    m_data = std::move(data);
    // The content is stored before the notice, so a handler that calls Data or GetData sees the
    // new one. 65535 is 0xFFFF, sixteen set bits.
    m_changed.Invoke(this, 65535, GetData());
}

void EditorShare::Share(const std::string& messageText, const std::string& imagePath)
{
    GetSceneObject()->SetActive(true);
    // Starting from an empty content keeps the picture of an earlier share from staying when the
    // new one has none.
    ShareContent content;
    content.message = messageText;
    // The sprite covers the whole picture with its pivot in the middle: a 720 x 1080 picture gives
    // the rectangle 0, 0, 720, 1080. When no texture comes back the message is shared with an
    // empty image.
    if (engine::Texture2D* picture = FileUtils::FileToTexture(imagePath))
        content.image = engine::Ref<engine::Sprite>(
            engine::Sprite::Create(picture,
                                   engine::Rect(0.f, 0.f, static_cast<float>(picture->Width()),
                                                static_cast<float>(picture->Height())),
                                   engine::Vector2(0.5f, 0.5f)));
    SetData(std::move(content));
}

void EditorShare::Close()
{
    // Only hides the window; the content stays in m_data until the next SetData.
    GetSceneObject()->SetActive(false);
}

const engine::TypeInfo* EditorShare::GetDataType() const
{
    // Has to name the type that GetData converts, so the two change together.
    return engine::TypeRegistry::TypeOf<ShareContent>();
}

engine::Value EditorShare::GetData() const
{
    return engine::ValueTraits<ShareContent>::ToValue(m_data);
}

void EditorShare::ShareContent::RegisterFields(engine::TypeBuilder<ShareContent>& t)
{
    // A new member of ShareContent needs its own line here to be registered with the others.
    t.Field("message", &ShareContent::message);
    t.Field("image", &ShareContent::image);
}

void EditorShare::RegisterFields(engine::TypeBuilder<EditorShare>& t)
{
    t.Method("Close", &EditorShare::Close);
}
