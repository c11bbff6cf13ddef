#include "screens/shop/AbstractCost.h"

#include "core/save/DataStoreAge.h"

void FreeCost::Unlock(UnlockCallBack callBack, Mediation::VideoHandler::Type)
{
    if (callBack)
        callBack(true);
}

void ProgressCost::Unlock(UnlockCallBack callBack, Mediation::VideoHandler::Type)
{
    if (callBack)
        callBack(true);
}

std::string ProgressCost::KeyOf(const std::string& id)
{
    return "ProgressOf" + id;
}

float ProgressCost::GetCurrent(const std::string& id) const
{
    return DataStoreAge::GetData<float>(KeyOf(id), 0.f);
}

void ProgressCost::SetCurrent(const std::string& id, float value)
{
    DataStoreAge::SetData(KeyOf(id), value);
}

float ProgressCost::GetProgress(const std::string& id) const
{
    return GetCurrent(id) / total;
}

void ProgressCost::RegisterFields(engine::TypeBuilder<ProgressCost>& t)
{
    t.Field("total", &ProgressCost::total);
}
