/*
 * Shows the player's money as short upper-case text and refits the box around it. UpdateView runs
 * on enabling and on each money change until OnDisable; it rewrites the label, rebuilds its layout
 * and leaves IERefit to switch the size fitter back on a frame later.
 */
#include "screens/hud/MoneyView.h"

#include "core/format/UnitFormatter.h"
#include "core/state/GameData.h"
#include "engine/ui/LayoutRebuilder.h"

#include <algorithm>
#include <cctype>

std::string MoneyView::MoneyText(double money)
{
    std::string text = UnitFormatter::ToString(money, "0.#");
    // The lambda takes unsigned char because std::toupper has undefined behaviour for negative
    // char values.
    std::transform(text.begin(), text.end(), text.begin(),
                   [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
    return text;
}

void MoneyView::UpdateView()
{
    engine::Text* label = textView.Get();
    if (!label)
        return;
    label->SetText(MoneyText(GameData::Money()->Value()));
    engine::LayoutRebuilder::ForceRebuildLayoutImmediate(label->GetRectTransform());
    if (engine::ContentSizeFitter* fitter = contentSizeFitter.Get())
    {
        // Switching the fitter off for one frame makes it fit the new text on the next layout pass.
        fitter->SetEnabled(false);
        StartRoutine(IERefit());
    }
}

engine::Routine MoneyView::IERefit()
{
    co_await engine::WaitForNextFrame{};
    // The reference is resolved again after the wait, since the fitter may have gone during that
    // frame.
    if (engine::ContentSizeFitter* fitter = contentSizeFitter.Get())
        fitter->SetEnabled(true);
}

void MoneyView::OnEnable()
{
    UpdateView();
    // The bonus flag is read on enabling, not in UpdateView, so a money change does not refresh
    // this object.
    if (engine::SceneObject* bust = moneyBustObject.Get())
        bust->SetActive(GameData::isBonusLevel);
    m_money = GameData::Money();
    m_listener = m_money->AddOnValueChanged([this] { UpdateView(); });
}

void MoneyView::OnDisable()
{
    if (m_money)
        m_money->RemoveOnValueChanged(m_listener);
    m_money.reset();
}

void MoneyView::RegisterFields(engine::TypeBuilder<MoneyView>& t)
{
    t.Field("textView", &MoneyView::textView);
    t.Field("moneyBustObject", &MoneyView::moneyBustObject);
    t.Field("contentSizeFitter", &MoneyView::contentSizeFitter);
}
