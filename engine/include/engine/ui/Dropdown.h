#pragma once

#include "engine/content/SceneEvent.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"

#include <string>
#include <vector>

namespace engine
{

class SceneObject;

/// A selectable showing one option of a list; a click opens the list (one row per option, built over
/// the canvas) and a click on a row picks it. The list closes on a pick or a tap beside it.
class Dropdown : public Selectable, public IPointerClickHandler
{
  public:
    /// One option.
    struct OptionData
    {
        /// The shown text.
        std::string text;

        static void RegisterFields(TypeBuilder<OptionData>& t);
    };

    ~Dropdown() override;

    /// The options in order.
    const std::vector<OptionData>& Options() const { return m_options; }
    /// Removes every option (the value stays; the caption is refreshed).
    void ClearOptions();
    /// Appends options.
    void AddOptions(const std::vector<std::string>& texts);
    void AddOptions(const std::vector<OptionData>& options);
    /// Index of the chosen option.
    int Value() const { return m_value; }
    /// Chooses an option (clamped to the list); OnValueChanged is raised when it changes.
    void SetValue(int index);
    /// Chooses without raising OnValueChanged.
    void SetValueWithoutNotify(int index);
    /// Shows the chosen option's text in the caption.
    void RefreshShownValue();
    /// The caption text (null: none).
    Text* CaptionText() const;
    void SetCaptionText(Text* text);
    /// Where the list opens (its rectangle; null: below the dropdown, as wide as it).
    RectTransform* Template() const { return m_template.Get(); }
    void SetTemplate(RectTransform* rect) { m_template = rect; }
    /// Raised with the new index.
    SceneEvent<int>& OnValueChanged() { return m_onValueChanged; }

    /// Opens the list.
    void Show();
    /// Closes the list.
    void Hide();
    /// True while the list is open.
    bool IsExpanded() const;
    /// The open list's row objects in option order (empty when closed).
    std::vector<SceneObject*> Rows() const;

    void OnPointerClick(PointerEventData& data) override;

    static void RegisterFields(TypeBuilder<Dropdown>& t);

  protected:
    void OnDisable() override;

  private:
    void Set(int index, bool notify);

    std::vector<OptionData> m_options;
    int m_value = 0;
    Ref<Text> m_captionText;
    Ref<RectTransform> m_template;
    SceneEvent<int> m_onValueChanged;
    Ref<SceneObject> m_list;
    Ref<SceneObject> m_blocker;
};

} // namespace engine
