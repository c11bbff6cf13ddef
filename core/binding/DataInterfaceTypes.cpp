/*
 * Fills the type registry with the enums, records, components and assets of data binding,
 * localisation and the interface kit, and plugs translation lookups into the time texts and the
 * global configuration. Registration runs in three steps, from enums through records to components
 * and assets. Translation is a separate pair of calls: one installs two translators and names the
 * terms file, the other clears the translators. No state is held here; the results live in
 * TypeRegistry, TimeUtils, GlobalConfig and LocalizationManager.
 */
#include "core/binding/DataInterfaceTypes.h"

#include "core/binding/ActionTrigger.h"
#include "core/binding/BindingData.h"
#include "core/binding/ConstantDataProvider.h"
#include "core/binding/DataBinder.h"
#include "core/binding/DataConverter.h"
#include "core/binding/GlobalConfigDataProvider.h"
#include "core/binding/ObjectDataProvider.h"
#include "core/binding/PrimitiveDataProvider.h"
#include "core/binding/QualitySettingDataProvider.h"
#include "core/binding/ScriptDataProvider.h"
#include "core/config/GlobalConfig.h"
#include "core/localization/LocaleEntry.h"
#include "core/localization/LocaleListener.h"
#include "core/localization/LocaleResource.h"
#include "core/localization/LocaleToken.h"
#include "core/localization/Localizable.h"
#include "core/localization/LocalizationDebug.h"
#include "core/localization/Localizer.h"
#include "core/localization/T.h"
#include "core/reflection/AutoAssignAttribute.h"
#include "core/reflection/AutoAssignFields.h"
#include "core/ui/BackdoorButton.h"
#include "core/ui/EnumPropertyDropdown.h"
#include "core/ui/FontReplace.h"
#include "core/ui/RippleButton.h"
#include "core/ui/Switcher.h"
#include "core/ui/TapTapButton.h"
#include "core/ui/TextConcat.h"
#include "core/utils/TimeUtils.h"
#include "engine/content/Asset.h"
#include "engine/content/TypeRegistry.h"
#include "engine/localization/LocalizationManager.h"
#include "engine/localization/SystemLanguageNames.h"
#include "engine/object/Component.h"

namespace core
{
namespace
{
// The platform library's table; read at its first use.
constexpr const char* kTermsFile = "Resources/Localization/Terms.json";

// Unwraps the optional that the lookup returns. A key without a translation becomes an empty
// string here, whereas the translator given to GlobalConfig below hands the key itself back.
std::string TimeWord(std::string_view key)
{
    return T::_(key).value_or(std::string());
}

// Pairs enumerators with their registry names. The lists are written by hand, so a new enumerator
// in one of these enums needs an entry here as well; only SystemLanguage is filled by a loop.
// Nested enums are registered with a dot where C++ has two colons, as in "BindingData.Kind".
void RegisterEnums()
{
    using engine::TypeRegistry;
    TypeRegistry::RegisterEnum<DataConverter::Type>(
        "DataConverter.Type", {{"None", DataConverter::Type::None},
                               {"String", DataConverter::Type::String},
                               {"Int", DataConverter::Type::Int},
                               {"Long", DataConverter::Type::Long},
                               {"Float", DataConverter::Type::Float},
                               {"Double", DataConverter::Type::Double},
                               {"Bool", DataConverter::Type::Bool},
                               {"NotBool", DataConverter::Type::NotBool},
                               {"LowerCaseString", DataConverter::Type::LowerCaseString},
                               {"UpperCaseString", DataConverter::Type::UpperCaseString},
                               {"CapitalizedString", DataConverter::Type::CapitalizedString}});
    TypeRegistry::RegisterEnum<BindingData::Kind>("BindingData.Kind",
                                                  {{"Text", BindingData::Kind::Text},
                                                   {"Asset", BindingData::Kind::Asset},
                                                   {"Float", BindingData::Kind::Float},
                                                   {"Vector2", BindingData::Kind::Vector2},
                                                   {"Vector3", BindingData::Kind::Vector3},
                                                   {"Vector4", BindingData::Kind::Vector4},
                                                   {"Color", BindingData::Kind::Color},
                                                   {"Bool", BindingData::Kind::Bool},
                                                   {"Int", BindingData::Kind::Int}});
    TypeRegistry::RegisterEnum<AutoAssignAttribute::Scope>(
        "AutoAssignAttribute.Scope", {{"Children", AutoAssignAttribute::Scope::Children},
                                      {"Parent", AutoAssignAttribute::Scope::Parent},
                                      {"Global", AutoAssignAttribute::Scope::Global}});
    TypeRegistry::RegisterEnum<BackdoorButton::Type>("BackdoorButton.Type",
                                                     {{"Default", BackdoorButton::Type::Default},
                                                      {"ToggleDebug", BackdoorButton::Type::ToggleDebug},
                                                      {"ClearPrefs", BackdoorButton::Type::ClearPrefs}});
    // Names come from the one engine table so that the enum and the messages cannot drift apart.
    auto& languages = TypeRegistry::RegisterEnum<engine::SystemLanguage>("SystemLanguage", {});
    // Filling only an empty table keeps the languages from being added twice. The loop relies on
    // the enumerators running from 0 without gaps and on Unknown being the last: Unknown itself is
    // included, and a language placed after it would be left out.
    if (languages.Entries().empty())
        for (int i = 0; i <= static_cast<int>(engine::SystemLanguage::Unknown); ++i)
            languages.Add(engine::SystemLanguageName(static_cast<engine::SystemLanguage>(i)), i);
}

// These are the plain types that objects carry inside their fields. A DataBinder, for example,
// holds a list of BindingTarget records, and each of those holds a Member and a DataConverter, so
// all three have a line here.
void RegisterRecords()
{
    using engine::TypeRegistry;
    TypeRegistry::Register<Constants>("Constants");
    TypeRegistry::Register<DataConverter>("DataConverter");
    TypeRegistry::Register<BindingData>("BindingData");
    TypeRegistry::Register<DataBinder::Member>("DataBinder.Member");
    // The second type argument names the C++ base class. Among the records only this one has a
    // base, and it must stay in step with the class declaration.
    TypeRegistry::Register<DataBinder::ProviderMember, DataBinder::Member>("DataBinder.ProviderMember");
    TypeRegistry::Register<DataBinder::BindingTarget>("DataBinder.BindingTarget");
    TypeRegistry::Register<ActionTrigger::TriggerChain>("ActionTrigger.TriggerChain");
    TypeRegistry::Register<LocaleEntry>("LocaleEntry");
    TypeRegistry::Register<LocaleResource::Category>("LocaleResource.Category");
    TypeRegistry::Register<Localizable::Target>("Localizable.Target");
    TypeRegistry::Register<Switcher::Binder>("Switcher.Binder");
}

// Registers components and assets together with their base classes. Where a base is registered
// here too, its line comes first: StaticDataProvider before the three providers built on it,
// RippleBase before RippleButton, and AbstractDropdown before EnumDropdown, which in turn precedes
// EnumPropertyDropdown. A new type keeps to this pattern when it is placed after its base.
void RegisterObjects()
{
    using engine::Component;
    using engine::TypeRegistry;
    TypeRegistry::Register<DataBinder, Component>("DataBinder");
    TypeRegistry::Register<ActionTrigger, Component>("ActionTrigger");
    TypeRegistry::Register<StaticDataProvider, Component>("StaticDataProvider");
    TypeRegistry::Register<QualitySettingDataProvider, StaticDataProvider>("QualitySettingDataProvider");
    TypeRegistry::Register<ConstantDataProvider, StaticDataProvider>("ConstantDataProvider");
    TypeRegistry::Register<ScriptDataProvider, StaticDataProvider>("ScriptDataProvider");
    // The direct C++ base of this provider and of ObjectDataProvider is DataProviderBase, which
    // has no registration here, so both name Component, the next class up.
    TypeRegistry::Register<GlobalConfigDataProvider, Component>("GlobalConfigDataProvider");
    TypeRegistry::Register<ObjectDataProvider, Component>("ObjectDataProvider");
    TypeRegistry::Register<PrimitiveDataProvider, Component>("PrimitiveDataProvider");
    TypeRegistry::Register<AutoAssignFields, Component>("AutoAssignFields");
    // Localizer and LocaleResource are content assets and not components, so their base is
    // engine::Asset.
    TypeRegistry::Register<Localizer, engine::Asset>("Localizer");
    TypeRegistry::Register<LocaleResource, engine::Asset>("LocaleResource");
    TypeRegistry::Register<LocaleToken, Component>("LocaleToken");
    TypeRegistry::Register<Localizable, Component>("Localizable");
    TypeRegistry::Register<LocaleListener, Component>("LocaleListener");
    TypeRegistry::Register<LocalizationDebug, Component>("LocalizationDebug");
    TypeRegistry::Register<Switcher, Component>("Switcher");
    TypeRegistry::Register<RippleBase, Component>("RippleBase");
    TypeRegistry::Register<RippleButton, RippleBase>("RippleButton");
    TypeRegistry::Register<TapTapButton, Component>("TapTapButton");
    TypeRegistry::Register<BackdoorButton, Component>("BackdoorButton");
    TypeRegistry::Register<TextConcat, Component>("TextConcat");
    TypeRegistry::Register<FontReplace, Component>("FontReplace");
    TypeRegistry::Register<AbstractDropdown, Component>("AbstractDropdown");
    TypeRegistry::Register<EnumDropdown, AbstractDropdown>("EnumDropdown");
    TypeRegistry::Register<EnumPropertyDropdown, EnumDropdown>("EnumPropertyDropdown");
}
} // namespace

// Goes from the parts to the whole. The type setting of a DataConverter is an enum, the converter
// is a record inside a BindingTarget, and the targets belong to the DataBinder component, so each
// of these is registered before the type that holds it.
void RegisterDataInterfaceTypes()
{
    RegisterEnums();
    RegisterRecords();
    RegisterObjects();
}

// Looks up no term itself; it only hands over two functions and a file path.
void ConnectTranslations()
{
    TimeUtils::SetTranslator(&TimeWord);
    // The lambda captures nothing, so it depends on no object's lifetime however long GlobalConfig
    // keeps it.
    GlobalConfig::SetTranslator(
        [](std::string_view key, bool fixRightToLeft) {
            // A missing term shows up as its own key: without a translation, "menu_ok" comes back
            // as "menu_ok".
            return engine::LocalizationManager::GetTranslation(key, fixRightToLeft)
                .value_or(std::string(key));
        });
    engine::LocalizationManager::SetSourceFile(kTermsFile);
}

// Clears the two translators only; the source file set by ConnectTranslations is left as it is.
void DisconnectTranslations()
{
    TimeUtils::SetTranslator(nullptr);
    GlobalConfig::SetTranslator(nullptr);
}
} // namespace core
