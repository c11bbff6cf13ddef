#pragma once

#include "core/events/EventDispatcher.h"
#include "core/native/DesktopNativeBridge.h"
#include "core/native/FileUtils.h"
#include "core/native/NativeBridge.h"
#include "core/native/Utils.h"
#include "core/native/Vibrator.h"
#include "core/settings/Settings.h"
#include "core/startup/GlobalConfigSeam.h"
#include "core/threading/MainThreadExecutor.h"
#include "engine/platform/Preferences.h"
#include "services/ads/AbstractMediation.h"
#include "services/ads/Mediation.h"
#include "services/analytics/Analytics.h"
#include "services/consent/GdprController.h"

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

namespace coretest
{

/// A thread-safe list of entries in the order they happened.
class Recording
{
  public:
    void Add(std::string entry)
    {
        std::lock_guard<std::mutex> guard(m_lock);
        m_entries.push_back(std::move(entry));
    }
    // Returns a copy made under the lock, so a test can inspect it while other threads go on
    // adding.
    std::vector<std::string> Entries() const
    {
        std::lock_guard<std::mutex> guard(m_lock);
        return m_entries;
    }
    void Clear()
    {
        std::lock_guard<std::mutex> guard(m_lock);
        m_entries.clear();
    }

  private:
    // Mutable so that the const Entries can lock it.
    mutable std::mutex m_lock;
    std::vector<std::string> m_entries;
};

/// An analytics client that records its calls and reports its initialisation only when told, from a
/// thread. It takes events at once (ready, consent switch on) unless a test turns that off.
class RecordingAnalytics : public AbstractAnalytics
{
  public:
    RecordingAnalytics(Recording& recording, std::string name)
        : m_recording(recording), m_name(std::move(name))
    {
        SetIsSendAnalytics(true);
    }
    ~RecordingAnalytics() override
    {
        // Destroying a std::thread that is still joinable terminates the program.
        if (m_worker.joinable())
            m_worker.join();
    }
    std::string Name() const override { return m_name; }
    bool Ready() const override { return ready; }
    // Writes one line per event, such as "analytics1.LogEvent(start, level=3)", with the pairs in
    // the order data yields them. The float argument isn't recorded.
    void LogEvent(const std::string& name, std::optional<float>, EventData& data) override
    {
        std::string text = m_name + ".LogEvent(" + name;
        for (const auto& [key, value] : data)
            text += ", " + key + "=" + value;
        m_recording.Add(text + ")");
    }
    // Keeps the callback without calling it, so initialisation stays pending until the test calls
    // ReportFromWorker.
    void Initialize(std::function<void()> onComplete) override
    {
        m_recording.Add(m_name + ".Initialize");
        m_onComplete = std::move(onComplete);
    }
    void OnApplicationPause() override { m_recording.Add(m_name + ".OnApplicationPause"); }
    void OnApplicationResume() override { m_recording.Add(m_name + ".OnApplicationResume"); }

    /// Reports ready from a worker thread and waits for it.
    void ReportFromWorker()
    {
        // Initialize must have stored a callback first: calling an empty std::function throws, and
        // an exception leaving a thread ends the program. Joining at once means the callback has
        // returned before the test goes on, and m_worker can be used again.
        m_worker = std::thread([this] { m_onComplete(); });
        m_worker.join();
    }
    // True once Initialize has stored a non-empty callback; it doesn't mean that completion was
    // reported.
    bool Started() const { return static_cast<bool>(m_onComplete); }

    // Public so that a test can make the client refuse to be ready.
    bool ready = true;

  private:
    Recording& m_recording;
    std::string m_name;
    std::function<void()> m_onComplete;
    std::thread m_worker;
};

/// An ad-network client that records its calls.
class RecordingMediation : public AbstractMediation
{
  public:
    explicit RecordingMediation(Recording& recording)
        : AbstractMediation("RecordingMediation"), m_recording(recording)
    {
    }
    // The completion callback is dropped, so this client never reports that it has initialised.
    // Only the two support flags are recorded.
    void Initialize(std::function<void()>, bool supportInterstitial, bool supportBanner) override
    {
        m_recording.Add(std::string("ads.Initialize(") + (supportInterstitial ? "True" : "False") + ", " +
                        (supportBanner ? "True" : "False") + ")");
    }
    void OnApplicationPause(bool pause) override
    {
        m_recording.Add(std::string("ads.OnApplicationPause(") + (pause ? "True" : "False") + ")");
    }
    // From here on the client gives fixed answers or does nothing: there is no consent and no ad
    // is ever available.
    bool HasUserConsent() const override { return false; }
    void SetHasUserConsent(bool) override {}
    void LoadBanner(Mediation::BannerPosition) override {}
    void ShowBanner() override {}
    void HideBanner() override {}
    void DestroyBanner() override {}
    bool IsInterstitialAvailable() const override { return false; }
    void LoadInterstitial() override {}
    void ShowInterstitial() override {}
    bool IsRewardedAvailable() const override { return false; }
    void LoadRewarded() override {}
    void ShowRewarded() override {}
    void OnPrivacyPolicyAccepted() override {}
    void OnShareAdvertisementDataValueSet(bool) override {}

  private:
    Recording& m_recording;
};

/// The bits of the live analytics clients, in registry order.
inline const std::vector<Analytics::ClientFlags>& LiveClientFlags()
{
    using F = Analytics::ClientFlags;
    // The order matters: CoreStatics gives client number i the flag at index i, so "analytics1"
    // runs under the Facebook bit and "analytics2" under the Appsflyer bit.
    static const std::vector<F> flags = {F::Facebook, F::Appsflyer, F::Firebase, F::AppMetrica, F::Amplitude};
    return flags;
}

/// Fresh statics of the core and of the service entry points; the analytics facade gets recording
/// clients (under the live clients' bits, in registry order) and the ads facade a recording client,
/// all writing to `recording`.
class CoreStatics
{
  public:
    // Takes up to five analytics clients, the number of live flags; a sixth makes at() throw. The
    // recording must outlive this object.
    explicit CoreStatics(Recording& recording, int analyticsClients = 1)
    {
        std::vector<Analytics::Registration> clients;
        for (int i = 0; i < analyticsClients; ++i)
        {
            auto client =
                std::make_unique<RecordingAnalytics>(recording, "analytics" + std::to_string(i + 1));
            // The raw pointer is taken before the next line moves ownership into the registration.
            // Inside this constructor the plain name clients means the local list, hence this->.
            this->clients.push_back(client.get());
            clients.push_back({LiveClientFlags().at(static_cast<size_t>(i)), std::move(client)});
        }
        GDPR::GdprController::ResetForTests();
        Analytics::ResetForTests(std::move(clients));
        // The factory captures the recording by reference and may be called later than this
        // constructor.
        Mediation::ResetForTests([&recording] { return std::make_unique<RecordingMediation>(recording); });
        auto bridge = std::make_unique<DesktopNativeBridge>();
        // Borrowed in the same way, before Install takes the bridge over.
        this->bridge = bridge.get();
        NativeBridge::Install(std::move(bridge));
        Reset();
    }
    // Puts back the facades without the recording clients and uninstalls the bridge, then clears
    // the remaining statics.
    ~CoreStatics()
    {
        Analytics::ResetForTests();
        Mediation::ResetForTests();
        GDPR::GdprController::ResetForTests();
        NativeBridge::Install(nullptr);
        Reset();
    }
    // Not copyable, because each destruction resets the global state, and a copy's end would do so
    // under the original.
    CoreStatics(const CoreStatics&) = delete;
    CoreStatics& operator=(const CoreStatics&) = delete;

    // Borrowed pointers for tests to drive the clients and the bridge; they don't keep them alive.
    std::vector<RecordingAnalytics*> clients;
    DesktopNativeBridge* bridge = nullptr;

  private:
    // Shared by constructor and destructor, so a test starts clean even after code that left these
    // statics changed. A new static used by core tests belongs here.
    static void Reset()
    {
        EventDispatcher::Instance().RemoveAllListeners();
        EventDispatcher::Instance().SetPaused(false);
        MainThreadExecutor::ClearForTests();
        Utils::ResetForTests();
        Vibrator::ResetForTests();
        FileUtils::ResetForTests();
        GlobalConfigSeam::ResetForTests();
        Velmar::Settings::ResetForTests();
    }
};

/// A fresh folder for preference files, removed afterwards.
class TempFolder
{
  public:
    TempFolder()
    {
        // mkdtemp replaces the six X characters in place with a unique ending, so it needs a
        // writable string. If it fails, Path stays empty.
        std::string pattern = (std::filesystem::temp_directory_path() / "craftball-core-XXXXXX").string();
        if (::mkdtemp(pattern.data()) != nullptr)
            m_path = pattern;
    }
    ~TempFolder()
    {
        // The error_code overload reports failure without throwing, which a destructor must not
        // do. The empty check skips a folder that was never made.
        std::error_code ec;
        if (!m_path.empty())
            std::filesystem::remove_all(m_path, ec);
    }
    // Two owners of one path would each delete the folder.
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;
    const std::string& Path() const { return m_path; }

  private:
    std::string m_path;
};

} // namespace coretest
