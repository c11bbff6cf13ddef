#pragma once

#include "engine/content/TypeBuilder.h"
#include "engine/object/Component.h"

#include <string>

/// Writes texts straight to the engine log; its operations are targets of scene events.
class Logify : public engine::Component
{
  public:
    static void RegisterFields(engine::TypeBuilder<Logify>& t);

    /// msg = clearFormat with data as {0}.
    void Clear(std::string data);
    /// msg = msg + separator + data.
    void Append(std::string data);
    /// Append, then writes msg as one information line.
    void Out(std::string data);
    /// Writes data as one information line; msg is untouched.
    void Log(std::string data);

    const std::string& Message() const { return msg; }

    std::string clearFormat = "{0}";
    std::string separator = "\n";

  private:
    std::string msg;
};
