#pragma once

#include "engine/content/TypeBuilder.h"
#include "engine/core/MulticastEvent.h"
#include "engine/object/Component.h"
#include "engine/object/Ref.h"
#include "engine/object/SceneObject.h"
#include "services/cross_promo/CrossPromoBanner.h"

#include <string>

namespace engine
{
class RawImage;
class RenderTexture;
class Text;
class VideoPlayer;
} // namespace engine

namespace Tobrin::CrossPromo
{

/// The cross-promotion banner: a looping silent video of another app with a header, a footer and a
/// play-button caption. The game shows it on the start menu and hides it when play starts; its
/// controller decides whether a banner plays. Hidden at creation.
class CrossPromoView : public engine::Component
{
  public:
    /// Side of the square video texture, in texels.
    static constexpr int VideoSize = 512;

    /// Raises OnShown (the start menu).
    void Show();
    /// Switches the container off, pauses a playing video, raises OnHide.
    void Hide();
    /// Switches the container on, plays the video from time 0, raises OnPlaying.
    void StartPlaying();
    /// Switches the container off, stops the video, sets the texts and starts preparing the banner's
    /// cached video.
    void LoadBanner(const Data::CrossPromoBanner& banner);
    /// Raises OnClicked (the banner's button).
    void OnBannerClicked();

    /// True when the video is prepared.
    bool IsReadyToPlay() const;
    /// The name of the feature this view shows.
    const std::string& Placement() const { return _placement; }
    /// The player (the field's, else the one on this object); null without one.
    engine::VideoPlayer* Player() const;
    /// The texture the video plays into (null before creation).
    engine::RenderTexture* VideoTexture() const { return m_texture.Get(); }
    /// True while the container is on.
    bool IsContainerShown() const;

    engine::MulticastEvent<> OnDetached;
    engine::MulticastEvent<const std::string&> OnError;
    engine::MulticastEvent<> OnClicked;
    engine::MulticastEvent<> OnPlaying;
    engine::MulticastEvent<> OnShown;
    engine::MulticastEvent<> OnPrepared;
    engine::MulticastEvent<> OnHide;
    engine::MulticastEvent<bool> OnWillShowBanner;

    CrossPromoView();
    ~CrossPromoView() override;
    static void RegisterFields(engine::TypeBuilder<CrossPromoView>& t);

  protected:
    void OnCreate() override;
    void OnDestroy() override;

  private:
    /// The start steps, once; every entry point runs it, so a view bound while its object was never
    /// active still works.
    void EnsureStarted();

    engine::Ref<engine::VideoPlayer> _videoPlayer;
    std::string _placement;
    engine::Ref<engine::Text> _headerCopy;
    engine::Ref<engine::Text> _footerCopy;
    engine::Ref<engine::Text> _ctaButtonCopy;
    engine::Ref<engine::RawImage> _videoOutput;
    engine::Ref<engine::SceneObject> _container;

    engine::Ref<engine::RenderTexture> m_texture;
    bool m_started = false;
    uint64_t m_errorToken = 0;
    uint64_t m_preparedToken = 0;
};

} // namespace Tobrin::CrossPromo
