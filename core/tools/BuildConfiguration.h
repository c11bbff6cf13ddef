#pragma once

#include "core/tools/AbstractBuildCondition.h"
#include "core/tools/BuildVariant.h"
#include "engine/object/Ref.h"

#include <string>
#include <vector>

/// The build variants per platform and the asset conditions of the build preparation.
class BuildConfiguration : public engine::Asset
{
  public:
    /// A named build switch.
    struct BuildFlag
    {
        /// True: the flag is set.
        bool enable = false;
        /// The flag's name.
        std::string name;

        static void RegisterFields(engine::TypeBuilder<BuildFlag>& t);
    };

    /// Platform code of Android builds.
    static constexpr int AndroidPlatform = 11;

    /// Variants of iOS builds.
    std::vector<BuildVariant> variantsIOS;
    /// Variants of Android builds.
    std::vector<BuildVariant> variantsAndroid;
    /// Asset conditions.
    std::vector<engine::Ref<AbstractBuildCondition>> conditions;

    /// The registered configuration (nothing registers one in the shipped program).
    static engine::Ref<BuildConfiguration> Instance;
    /// The platform builds are made for: Android (11).
    static int Platform() { return AndroidPlatform; }
    /// The variants of that platform: variantsAndroid.
    const std::vector<BuildVariant>& CurrentPlatformVariants() const { return variantsAndroid; }

    static void RegisterFields(engine::TypeBuilder<BuildConfiguration>& t);
};
