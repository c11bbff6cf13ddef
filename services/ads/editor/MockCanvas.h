#pragma once

#include "core/binding/DataChangedEvent.h"
#include "core/binding/IDataProvider.h"
#include "engine/object/Component.h"
#include "engine/object/Ref.h"

#include <functional>
#include <string>

namespace engine
{
class Graphic;
class SceneObject;
class Sprite;
class Text;
template <typename T> class TypeBuilder;
} // namespace engine

/// The debug canvas of the simulated network's mock windows and of the mock dialog and share windows.
/// Nothing registers it as Instance in this build, so every static operation ends with its error
/// line (and a rewarded show answers notComplete).
class MockCanvas : public engine::Component
{
  public:
    engine::Ref<engine::SceneObject> m_contentObject;

    /// The registered canvas; never set in this build.
    static MockCanvas* Instance();
    static void SetInstance(MockCanvas* canvas);

    static void ShowIncentivized(std::function<void()> complete, std::function<void()> notComplete);
    static void ShowInterstitial(std::function<void()> callback);
    static void ShowBanner();
    static void HideBanner();
    static void ShowDialog(const std::string& title, const std::string& message, const std::string& okButton,
                           const std::string& cancelButton, const std::string& moreButton);
    static void Share(const std::string& message, const std::string& imagePath);

    /// The rate alert with four empty texts.
    void ShowRate();
    /// Logs the device facts and applies every layout offset of the scene again.
    void ResetView();

    static void RegisterFields(engine::TypeBuilder<MockCanvas>& t);

  protected:
    void OnCreate() override;
};

/// The mock of the native alert: its buttons pass "dialog:<button>" to the start-up object.
class EditorDialog : public engine::Component
{
  public:
    engine::Ref<engine::SceneObject> dialog;
    engine::Ref<engine::Graphic> image;
    engine::Ref<engine::Text> title;
    engine::Ref<engine::Text> message;
    engine::Ref<engine::Text> ok;
    engine::Ref<engine::Text> cancel;
    engine::Ref<engine::Text> more;

    void Show(const std::string& titleText, const std::string& messageText, const std::string& okText,
              const std::string& cancelText, const std::string& moreText);
    /// Bound to the buttons with "0", "1" and "2".
    void OnClicked(std::string button);

    static void RegisterFields(engine::TypeBuilder<EditorDialog>& t);

  protected:
    void OnStart() override;

  private:
    void Hide();
};

/// The mock of the native share sheet, a data provider of its message and picture.
class EditorShare : public engine::Component, public IDataProvider
{
  public:
    struct ShareContent
    {
        std::string message;
        engine::Ref<engine::Sprite> image;

        static void RegisterFields(engine::TypeBuilder<ShareContent>& t);
    };

    const ShareContent& Data() const { return m_data; }
    /// Replaces the content and announces it with every filter bit.
    void SetData(ShareContent data);

    void Share(const std::string& messageText, const std::string& imagePath);
    void Close();

    int SubscribeDataChanged(DataChangedHandler handler) override
    {
        return m_changed.Add(std::move(handler));
    }
    void UnsubscribeDataChanged(int id) override { m_changed.Remove(id); }
    const engine::TypeInfo* GetDataType() const override;
    engine::Value GetData() const override;
    std::vector<std::string> BindingFilters() const override { return {"default", "update", "image"}; }

    static void RegisterFields(engine::TypeBuilder<EditorShare>& t);

  private:
    ShareContent m_data;
    DataChangedEvent m_changed;
};
