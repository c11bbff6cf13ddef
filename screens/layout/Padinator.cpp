#include "screens/layout/Padinator.h"

#include "core/device/Device.h"
#include "engine/platform/Application.h"
#include "services/ads/Mediation.h"

bool Padinator::Conditions::Android()
{
    return engine::Application::Platform() == engine::RuntimePlatform::Android;
}

bool Padinator::Conditions::iOS()
{
    return false;
}

bool Padinator::Conditions::iPhoneX()
{
    return Device::iPhoneX();
}

bool Padinator::Conditions::Tablet()
{
    return Device::IsTablet();
}

bool Padinator::Conditions::AspectBasedTablet()
{
    return Device::Aspect() > 0.7f;
}

bool Padinator::Conditions::LongDevice()
{
    return Device::Aspect() <= 0.5f;
}

bool Padinator::Conditions::BannerAds()
{
    return Mediation::ShouldShowAds();
}

Padinator::Conditions::Getter Padinator::Conditions::Property(std::string_view name)
{
    struct Named
    {
        std::string_view name;
        Getter getter;
    };
    static constexpr Named conditions[] = {{"Android", &Android},
                                           {"iOS", &iOS},
                                           {"iPhoneX", &iPhoneX},
                                           {"Tablet", &Tablet},
                                           {"AspectBasedTablet", &AspectBasedTablet},
                                           {"LongDevice", &LongDevice},
                                           {"BannerAds", &BannerAds}};
    for (const Named& condition : conditions)
        if (condition.name == name)
            return condition.getter;
    return nullptr;
}

bool Padinator::ConditionInfo::Value() const
{
    const Conditions::Getter getter = Conditions::Property(propertyName);
    // An unknown name has no value of its own; negating it must not turn it into a condition that holds.
    if (!getter)
        return false;
    return getter() != negate;
}

void Padinator::ConditionInfo::RegisterFields(engine::TypeBuilder<ConditionInfo>& t)
{
    t.Field("negate", &ConditionInfo::negate);
    t.Field("propertyName", &ConditionInfo::propertyName);
}
