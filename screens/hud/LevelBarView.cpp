/*
 * Turns the level index into a band of levels and draws its bounds, label and lit cells. Band does
 * the division that the label and both bounds build on, and UpdateUI gathers the results. OnEnable
 * draws once and then subscribes UpdateUI to the index; OnDisable ends that subscription.
 */
#include "screens/hud/LevelBarView.h"

#include "core/state/GameData.h"
#include "engine/core/Console.h"
#include "engine/core/Text.h"

#include <algorithm>

int LevelBarView::Band(int level) const
{
    // A step count of zero or less is a content fault; one level per band keeps the bar readable.
    return stepCount > 0 ? level / stepCount : level;
}

std::string LevelBarView::GetLabel(int level) const
{
    if (LevelLabels.empty())
        return {};
    const int last = static_cast<int>(LevelLabels.size()) - 1;
    // The clamp keeps a negative band at the first label and a band past the list at the last one.
    return LevelLabels[static_cast<size_t>(std::clamp(Band(level), 0, last))];
}

int LevelBarView::GetBeginNumber(int level) const
{
    // With stepCount 5, level 12 is in band 2, which begins at 10 and ends at 15. The max matches
    // Band's fallback: at stepCount 0, level 12 gives 12 and 13.
    return Band(level) * std::max(stepCount, 1);
}

int LevelBarView::GetEndNumber(int level) const
{
    return GetBeginNumber(level) + std::max(stepCount, 1);
}

int LevelBarView::GetLevelOfExpertise(int level) const
{
    return stepCount > 0 ? level % stepCount : 0;
}

void LevelBarView::UpdateUI()
{
    if (stepCount <= 0)
        engine::Console::LogWarning(
            engine::Format("LevelBarView: stepCount is {0}; one level per band is shown", stepCount));
    const int n = GameData::LeveIndex()->Value() + 1;
    if (engine::Text* begin = beginText.Get())
        begin->SetText(engine::ToText(GetBeginNumber(n)));
    if (engine::Text* end = endText.Get())
        end->SetText(engine::ToText(GetEndNumber(n)));
    if (engine::Text* label = labelText.Get())
        label->SetText(GetLabel(n));
    // Level 12 with stepCount 5 lights cells 0 and 1; a level that starts a band, such as 10,
    // lights none.
    const int lit = GetLevelOfExpertise(n);
    for (size_t i = 0; i < cellsBar.size(); ++i)
        if (engine::UiImage* cell = cellsBar[i].Get())
            cell->SetColor(static_cast<int>(i) < lit ? colorActive : colorInactive);
}

void LevelBarView::OnEnable()
{
    UpdateUI();
    m_levelIndex = GameData::LeveIndex();
    m_listener = m_levelIndex->AddOnValueChanged([this] { UpdateUI(); });
}

void LevelBarView::OnDisable()
{
    // The listener number belongs to the object subscribed to in OnEnable, so removal goes through
    // that kept pointer, not a new lookup.
    if (m_levelIndex)
        m_levelIndex->RemoveOnValueChanged(m_listener);
    m_levelIndex.reset();
}

void LevelBarView::RegisterFields(engine::TypeBuilder<LevelBarView>& t)
{
    t.Field("cellsBar", &LevelBarView::cellsBar);
    t.Field("beginText", &LevelBarView::beginText);
    t.Field("endText", &LevelBarView::endText);
    t.Field("labelText", &LevelBarView::labelText);
    t.Field("colorActive", &LevelBarView::colorActive);
    t.Field("colorInactive", &LevelBarView::colorInactive);
    t.Field("LevelLabels", &LevelBarView::LevelLabels);
    t.Field("stepCount", &LevelBarView::stepCount);
}
