#pragma once

#include "engine/object/Component.h"
#include "engine/object/Ref.h"
#include "toolkit/helpers/NumberFormat.h"

#include <initializer_list>
#include <string>
#include <string_view>

namespace engine
{
template <typename T> class TypeBuilder;
}

namespace TamselExtra
{

/// Writes a formatted text into a text component; `AbstractTextSetter<>` is the base, `AbstractTextSetter<T>`
/// the form over a text component of kind T.
template <typename T = void> class AbstractTextSetter;

template <> class AbstractTextSetter<void> : public engine::Component
{
  public:
    /// Composite template with numbered placeholders ({0}, {1}, ...).
    std::string replaceTemplate;

    /// The template formatted with the arguments (the template itself without any); a malformed template
    /// is written raw, after the format's error line.
    void Set(std::initializer_list<NumberFormat::Arg> args = {})
    {
        if (args.size() == 0)
        {
            DoSet(replaceTemplate);
            return;
        }
        std::string text;
        DoSet(NumberFormat::TryFormat(replaceTemplate, args, text) ? text : replaceTemplate);
    }
    /// Writes s as it is.
    void OverrideSet(std::string_view s) { DoSet(std::string(s)); }

    static void RegisterFields(engine::TypeBuilder<AbstractTextSetter<void>>& t);

  protected:
    virtual void DoSet(const std::string& text) = 0;
};

template <typename T> class AbstractTextSetter : public AbstractTextSetter<void>
{
  public:
    /// The text component; the one on the same object when unset (kept once found).
    engine::Ref<T> text;

    T* Text()
    {
        if (!text)
            text = GetComponent<T>();
        return text.Get();
    }

  protected:
    void DoSet(const std::string& s) override
    {
        if (T* t = Text())
            t->SetText(s);
    }
};

} // namespace TamselExtra
