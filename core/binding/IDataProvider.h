#pragma once

#include "engine/content/Value.h"

#include <functional>
#include <string>
#include <vector>

namespace engine
{
class TypeInfo;
}

/// A source of data for DataBinder: an object (or none, when bindings read static members) of a
/// registered type, and change announcements that carry a bit mask of BindingFilters (bit i stands
/// for entry i).
class IDataProvider
{
  public:
    /// Called with the provider, the filter mask and the data that changed.
    using DataChangedHandler =
        std::function<void(IDataProvider* provider, int flags, const engine::Value& data)>;

    virtual ~IDataProvider() = default;

    /// Subscribes to change announcements; returns an id for UnsubscribeDataChanged.
    virtual int SubscribeDataChanged(DataChangedHandler handler) = 0;
    /// Removes a subscription by its id; unknown ids are ignored.
    virtual void UnsubscribeDataChanged(int id) = 0;
    /// The registered type of the data, or null.
    virtual const engine::TypeInfo* GetDataType() const = 0;
    /// The data object (a reference), or the null value.
    virtual engine::Value GetData() const = 0;
    /// The filter names; bit i of a mask stands for entry i.
    virtual std::vector<std::string> BindingFilters() const = 0;
};
