/*
 * Keeps a list of options and a chosen index, shows the choice in a caption, and builds a pop-up
 * list on a click. The pop-up hangs under the root canvas, not under the dropdown, with a
 * transparent blocker behind it. A row click sets the value and closes the list; a click on the
 * blocker only closes it. The pop-up is built anew at each opening and destroyed on closing, so
 * options changed while it is open do not appear in its rows.
 */
#include "engine/ui/Dropdown.h"

#include "engine/content/TypeBuilder.h"
#include "engine/object/CastCache.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/UiImage.h"

#include <algorithm>

namespace engine
{

void Dropdown::OptionData::RegisterFields(TypeBuilder<OptionData>& t)
{
    t.Field("text", &OptionData::text);
}

void Dropdown::RegisterFields(TypeBuilder<Dropdown>& t)
{
    t.Field("m_options", &Dropdown::m_options);
    t.Field("m_value", &Dropdown::m_value);
    t.Field("m_captionText", &Dropdown::m_captionText);
    t.Field("m_template", &Dropdown::m_template);
    t.Field("m_onValueChanged", &Dropdown::m_onValueChanged);
}

Dropdown::~Dropdown() = default;

Text* Dropdown::CaptionText() const
{
    return m_captionText.Get();
}

void Dropdown::SetCaptionText(Text* text)
{
    m_captionText = text;
    RefreshShownValue();
}

void Dropdown::ClearOptions()
{
    m_options.clear();
    // The index is kept, but with no options it is out of range, so the caption goes blank.
    RefreshShownValue();
}

void Dropdown::AddOptions(const std::vector<std::string>& texts)
{
    for (const std::string& t : texts)
        m_options.push_back({t});
    RefreshShownValue();
}

void Dropdown::AddOptions(const std::vector<OptionData>& options)
{
    m_options.insert(m_options.end(), options.begin(), options.end());
    RefreshShownValue();
}

void Dropdown::SetValue(int index)
{
    Set(index, true);
}
void Dropdown::SetValueWithoutNotify(int index)
{
    Set(index, false);
}

void Dropdown::Set(int index, bool notify)
{
    // With three options, index 7 becomes 2 and -1 becomes 0. An empty list is handled apart
    // because clamp needs an upper bound no lower than 0.
    const int clamped = m_options.empty() ? 0 : std::clamp(index, 0, static_cast<int>(m_options.size()) - 1);
    const bool changed = clamped != m_value;
    m_value = clamped;
    RefreshShownValue();
    // Listeners run last, when the value and caption already agree, and only if the clamped index
    // really changed.
    if (changed && notify)
        m_onValueChanged.Invoke(m_value);
}

void Dropdown::RefreshShownValue()
{
    Text* caption = m_captionText.Get();
    if (!caption)
        return;
    const bool valid = m_value >= 0 && m_value < static_cast<int>(m_options.size());
    caption->SetText(valid ? m_options[static_cast<size_t>(m_value)].text : std::string());
}

bool Dropdown::IsExpanded() const
{
    const SceneObject* list = m_list.Get();
    // A list that is switched off or awaiting destruction counts as closed, so a new one can be
    // opened.
    return list && list->ActiveSelf() && !list->IsDestroyRequested();
}

std::vector<SceneObject*> Dropdown::Rows() const
{
    std::vector<SceneObject*> rows;
    if (IsExpanded())
        for (size_t i = 0; i < m_list->ChildCount(); ++i)
            rows.push_back(m_list->Child(i));
    return rows;
}

void Dropdown::Show()
{
    // Stops a second click from building another list and losing the handles to the first.
    if (IsExpanded() || !IsInteractable())
        return;
    Canvas* canvas = GetSceneObject()->GetComponentInParent<Canvas>();
    if (!canvas)
        return;
    canvas = canvas->RootCanvas();
    RectTransform* root = canvas->GetRectTransform();

    // A transparent sheet over the whole canvas closes the list on a tap beside it.
    SceneObject* blocker = SceneObject::Create("Dropdown Blocker", root);
    RectTransform* brt = RectTransform::Ensure(*blocker);
    brt->SetAnchorMin({0.f, 0.f});
    brt->SetAnchorMax({1.f, 1.f});
    brt->SetSizeDelta({0.f, 0.f});
    brt->SetAnchoredPosition({0.f, 0.f});
    blocker->AddComponent<UiImage>()->SetColor(Color(0.f, 0.f, 0.f, 0.f));
    // The listener holds a bare pointer to this dropdown, so the blocker must not outlive it.
    blocker->AddComponent<Button>()->OnClick().AddListener([this] { Hide(); });
    m_blocker = blocker;

    const RectTransform* source =
        m_template.Get() ? m_template.Get() : CachedCast<RectTransform*>(GetTransform());
    const auto corners = source->GetWorldCorners();
    // The corners used are bottom left and top right. Taking them into the root's local space
    // gives sizes in canvas units, whatever scaling lies between.
    const Vector3 bl = root->InverseTransformPoint(corners[0]);
    const Vector3 tr = root->InverseTransformPoint(corners[2]);
    const float width = tr.x - bl.x;
    // A template is the height of the whole list and is shared out: 120 units over 4 options gives
    // rows of 30. Without one, each row is as tall as the dropdown itself.
    const float rowHeight = m_template.Get()
                                ? (tr.y - bl.y) / static_cast<float>(std::max<size_t>(m_options.size(), 1))
                                : tr.y - bl.y;
    // With a template the list starts at its top edge; otherwise it hangs from the dropdown's
    // bottom edge.
    const float top = m_template.Get() ? tr.y : bl.y;

    // Created after the blocker, so as a later sibling it comes above it in draw order.
    SceneObject* list = SceneObject::Create("Dropdown List", root);
    RectTransform* lrt = RectTransform::Ensure(*list);
    // A pivot at the top centre lets the list grow downward from the position set below.
    lrt->SetPivot({0.5f, 1.f});
    lrt->SetSizeDelta({width, rowHeight * static_cast<float>(m_options.size())});
    lrt->SetAnchoredPosition({(bl.x + tr.x) * 0.5f, top});
    m_list = list;

    const Text* caption = m_captionText.Get();
    for (size_t i = 0; i < m_options.size(); ++i)
    {
        SceneObject* row = SceneObject::Create(m_options[i].text, lrt);
        RectTransform* rrt = RectTransform::Ensure(*row);
        rrt->SetAnchorMin({0.f, 1.f});
        rrt->SetAnchorMax({1.f, 1.f});
        rrt->SetPivot({0.5f, 1.f});
        rrt->SetSizeDelta({0.f, rowHeight});
        // Rows stack downward from the list's top edge: at height 30, row 2 sits at -60.
        rrt->SetAnchoredPosition({0.f, -rowHeight * static_cast<float>(i)});
        auto* background = row->AddComponent<UiImage>();
        background->SetColor(static_cast<int>(i) == m_value ? Color(0.85f, 0.9f, 1.f) : Color::White());
        auto* button = row->AddComponent<Button>();
        // Copied into the listener by value, so each row keeps its own index after the loop ends.
        const int index = static_cast<int>(i);
        button->OnClick().AddListener(
            [this, index]
            {
                // The value is set while the list still exists, so change listeners run before it
                // closes.
                SetValue(index);
                Hide();
            });
        SceneObject* label = SceneObject::Create("Label", rrt);
        RectTransform* trt = RectTransform::Ensure(*label);
        trt->SetAnchorMin({0.f, 0.f});
        trt->SetAnchorMax({1.f, 1.f});
        // Stretched anchors with a negative width delta make the label 20 units narrower than its
        // row.
        trt->SetSizeDelta({-20.f, 0.f});
        trt->SetAnchoredPosition({0.f, 0.f});
        auto* text = label->AddComponent<Text>();
        text->SetText(m_options[i].text);
        text->SetAlignment(TextAnchor::MiddleLeft);
        text->SetColor(caption ? caption->GetColor() : Color::Black());
        text->SetFontSize(caption ? caption->FontSize() : 14);
        text->SetFont(caption ? caption->GetFont() : nullptr);
        // The label covers the row, so it must let the pointer through to the button beneath.
        text->SetRaycastTarget(false);
    }
}

void Dropdown::Hide()
{
    for (SceneObject* o : {m_list.Get(), m_blocker.Get()})
        if (o)
        {
            // Switching off first takes the object out of the canvas walk at once, whenever the
            // destruction itself happens.
            o->SetActive(false);
            Object::Destroy(o);
        }
    m_list.Reset();
    m_blocker.Reset();
}

void Dropdown::OnDisable()
{
    Selectable::OnDisable();
    // The pop-up is not a child of this object, so disabling the dropdown would otherwise leave it
    // on screen.
    Hide();
}

void Dropdown::OnPointerClick(PointerEventData&)
{
    if (IsInteractable())
        Show();
}

} // namespace engine
