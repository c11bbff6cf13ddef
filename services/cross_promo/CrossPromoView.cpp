/*
 * Drives the banner's container, texts and video player, and reports each step through events. The
 * usual path is LoadBanner, which fills the texts and starts preparing the video, then OnPrepared
 * from the player, then StartPlaying, and finally Hide. The public actions that touch the player
 * or container first go through EnsureStarted, which creates the texture and connects the player
 * once.
 */
#include "services/cross_promo/CrossPromoView.h"

#include "engine/render/RenderTexture.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/Text.h"
#include "engine/video/VideoPlayer.h"

namespace Tobrin::CrossPromo
{

CrossPromoView::CrossPromoView()
{
    // Gives each event an initial handler that does nothing, so none starts out empty.
    OnDetached.Add([] {});
    OnError.Add([](const std::string&) {});
    OnClicked.Add([] {});
    OnPlaying.Add([] {});
    OnShown.Add([] {});
    OnPrepared.Add([] {});
    OnHide.Add([] {});
    OnWillShowBanner.Add([](bool) {});
}

CrossPromoView::~CrossPromoView()
{
    // A view whose object never became active has no destruction callback; a player elsewhere must
    // not keep calling into it.
    if (engine::VideoPlayer* player = _videoPlayer.Get())
    {
        player->errorReceived.Remove(m_errorToken);
        player->prepareCompleted.Remove(m_preparedToken);
    }
}

engine::VideoPlayer* CrossPromoView::Player() const
{
    if (engine::VideoPlayer* player = _videoPlayer.Get())
        return player;
    return GetComponent<engine::VideoPlayer>();
}

void CrossPromoView::OnCreate()
{
    EnsureStarted();
}

void CrossPromoView::EnsureStarted()
{
    if (m_started)
        return;
    // Must be set before the steps below: the closing Hide calls EnsureStarted again and would
    // otherwise recurse without end.
    m_started = true;
    m_texture = engine::Ref<engine::RenderTexture>(engine::RenderTexture::Create(VideoSize, VideoSize, 16));
    if (engine::VideoPlayer* player = Player())
    {
        player->EnableAudioTrack(0, false);
        player->SetLooping(true);
        m_errorToken =
            player->errorReceived.Add([this](const std::string& message) { OnError.Raise(message); });
        m_preparedToken = player->prepareCompleted.Add([this] { OnPrepared.Raise(); });
        player->SetTargetTexture(m_texture.Get());
    }
    if (engine::RawImage* output = _videoOutput.Get())
        output->SetTexture(m_texture.Get());
    // This raises OnHide as well, so on a view not yet started the first Show raises OnHide and
    // then OnShown.
    Hide();
}

void CrossPromoView::OnDestroy()
{
    // The player is disconnected, stopped and taken off the texture before the texture is
    // destroyed, so it never draws into a dead target.
    if (engine::VideoPlayer* player = Player())
    {
        player->errorReceived.Remove(m_errorToken);
        player->prepareCompleted.Remove(m_preparedToken);
        player->Stop();
        player->SetTargetTexture(nullptr);
    }
    engine::RenderTexture* texture = m_texture.Get();
    // The output is cleared only if it still shows this view's texture; one assigned by other code
    // is left in place.
    if (engine::RawImage* output = _videoOutput.Get(); output && texture && output->GetTexture() == texture)
        output->SetTexture(nullptr);
    if (texture)
        engine::Object::Destroy(texture);
    m_texture = {};
    OnDetached.Raise();
}

// Only announces the view. The container stays as it was until StartPlaying switches it on.
void CrossPromoView::Show()
{
    EnsureStarted();
    OnShown.Raise();
}

void CrossPromoView::Hide()
{
    EnsureStarted();
    if (engine::SceneObject* container = _container.Get())
        container->SetActive(false);
    // Pausing keeps the video prepared, so StartPlaying can run again without another LoadBanner.
    // OnHide is raised even if the view was already hidden.
    if (engine::VideoPlayer* player = Player(); player && player->IsPlaying())
        player->Pause();
    OnHide.Raise();
}

void CrossPromoView::StartPlaying()
{
    EnsureStarted();
    if (engine::SceneObject* container = _container.Get())
        container->SetActive(true);
    if (engine::VideoPlayer* player = Player())
    {
        player->SetTime(0);
        player->Play();
    }
    OnPlaying.Raise();
}

// The container goes off first, so the old video and half-changed texts are not seen. The old
// video is stopped before its address is replaced, and Prepare comes last because it works on the
// new address. Its completion arrives later as OnPrepared, and the container stays off until
// StartPlaying.
void CrossPromoView::LoadBanner(const Data::CrossPromoBanner& banner)
{
    EnsureStarted();
    if (engine::SceneObject* container = _container.Get())
        container->SetActive(false);
    engine::VideoPlayer* player = Player();
    if (player)
        player->Stop();
    if (engine::Text* text = _headerCopy.Get())
        text->SetText(banner.Header);
    if (engine::Text* text = _footerCopy.Get())
        text->SetText(banner.Footer);
    if (engine::Text* text = _ctaButtonCopy.Get())
        text->SetText(banner.PlayButton);
    if (player)
    {
        player->SetUrl(banner.BannerUrl);
        player->Prepare();
    }
}

void CrossPromoView::OnBannerClicked()
{
    OnClicked.Raise();
}

// Without a player the answer is false, so such a view never counts as ready.
bool CrossPromoView::IsReadyToPlay() const
{
    const engine::VideoPlayer* player = Player();
    return player && player->IsPrepared();
}

bool CrossPromoView::IsContainerShown() const
{
    const engine::SceneObject* container = _container.Get();
    return container && container->ActiveSelf();
}

// Binds members to text names for the engine's type system. The texts are separate from the C++
// identifiers, so renaming a member leaves its registered name unchanged, and content keyed by
// that name keeps working.
void CrossPromoView::RegisterFields(engine::TypeBuilder<CrossPromoView>& t)
{
    t.Field("_videoPlayer", &CrossPromoView::_videoPlayer).NonPublic();
    t.Field("_placement", &CrossPromoView::_placement).NonPublic();
    t.Field("_headerCopy", &CrossPromoView::_headerCopy).NonPublic();
    t.Field("_footerCopy", &CrossPromoView::_footerCopy).NonPublic();
    t.Field("_ctaButtonCopy", &CrossPromoView::_ctaButtonCopy).NonPublic();
    t.Field("_videoOutput", &CrossPromoView::_videoOutput).NonPublic();
    t.Field("_container", &CrossPromoView::_container).NonPublic();
    t.Property("Placement", &CrossPromoView::Placement);
    t.Property("IsReadyToPlay", &CrossPromoView::IsReadyToPlay);
    t.Method("Show", &CrossPromoView::Show);
    t.Method("Hide", &CrossPromoView::Hide);
    t.Method("StartPlaying", &CrossPromoView::StartPlaying);
    t.Method("OnBannerClicked", &CrossPromoView::OnBannerClicked);
}

} // namespace Tobrin::CrossPromo
