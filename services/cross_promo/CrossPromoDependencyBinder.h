#pragma once

#include <memory>
#include <vector>

namespace Tobrin::CrossPromo
{

class CrossPromoController;
class CrossPromoControllerFactory;
class CrossPromoView;

/// Gives every banner view a controller of its own.
class CrossPromoDependencyBinder
{
  public:
    explicit CrossPromoDependencyBinder(std::shared_ptr<CrossPromoControllerFactory> factory);

    /// One new controller per view, bound to it; controllers of views that are gone are dropped first.
    void Bind(const std::vector<CrossPromoView*>& views);
    /// The live controllers (tests and diagnostics).
    const std::vector<std::shared_ptr<CrossPromoController>>& Controllers() const { return m_controllers; }

  private:
    std::shared_ptr<CrossPromoControllerFactory> m_factory;
    std::vector<std::shared_ptr<CrossPromoController>> m_controllers;
};

} // namespace Tobrin::CrossPromo
