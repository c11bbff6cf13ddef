#pragma once

#include "crafting/testarea/ThrowTestArea.h"

/// A vase on a stand: 2 stars once the area's first vase has broken, else none.
class VaseArea : public ThrowTestArea
{
  public:
    float TotalStars() const override;

  private:
    mutable bool m_emptyLogged = false;
};
