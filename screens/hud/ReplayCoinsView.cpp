/*
 * Keeps a label equal to the replay-coin count. OnEnable writes it once and subscribes UpdateText
 * to changes; OnDisable removes that listener from the object it was added to, then drops the
 * pointer.
 */
#include "screens/hud/ReplayCoinsView.h"

#include "core/state/GameData.h"
#include "engine/core/Text.h"

void ReplayCoinsView::UpdateText()
{
    if (engine::Text* label = m_coinsText.Get())
        label->SetText(engine::ToText(GameData::ReplayCoins()->Value()));
}

void ReplayCoinsView::OnEnable()
{
    UpdateText();
    m_coins = GameData::ReplayCoins();
    m_listener = m_coins->AddOnValueChanged([this] { UpdateText(); });
}

void ReplayCoinsView::OnDisable()
{
    if (m_coins)
        m_coins->RemoveOnValueChanged(m_listener);
    m_coins.reset();
}

void ReplayCoinsView::RegisterFields(engine::TypeBuilder<ReplayCoinsView>& t)
{
    t.Field("m_coinsText", &ReplayCoinsView::m_coinsText);
}
