#pragma once

#include "services/remote_config/AffectedParameter.h"

#include <string>
#include <vector>

/// The configuration issues of one start, as the issue report sends them.
struct RemoteConfigIssue
{
    std::string applicationVersion;
    std::vector<AffectedParameter> affectedParameters;

    /// "[remote_config_issue]: " + the record's compact JSON, lower-cased whole (names and values).
    std::string ReportLine() const;
};
