/*
 * On each enable, picks one of two configured match values by the tablet answer and writes it to
 * the scaler, if one is set.
 */
#include "core/device/DynamicCanvas.h"

#include "core/device/Device.h"

void DynamicCanvas::OnEnable()
{
    if (engine::CanvasScaler* scaler = canvasScaler.Get())
        scaler->SetMatchWidthOrHeight(Device::IsTablet() ? ipadMatch : iphoneMatch);
}

void DynamicCanvas::RegisterFields(engine::TypeBuilder<DynamicCanvas>& t)
{
    t.Field("canvasScaler", &DynamicCanvas::canvasScaler);
    t.Field("iphoneMatch", &DynamicCanvas::iphoneMatch);
    t.Field("ipadMatch", &DynamicCanvas::ipadMatch);
}
