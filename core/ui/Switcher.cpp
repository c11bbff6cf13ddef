/*
 * Writes one of two lists of prepared values into their target members, chosen by a flag. The
 * first enable resolves the targets of both lists, and Switch relies on that.
 */
#include "core/ui/Switcher.h"

#include "engine/content/TypeBuilder.h"

void Switcher::Binder::RegisterFields(engine::TypeBuilder<Binder>& t)
{
    t.Field("data", &Binder::data);
    t.Field("converter", &Binder::converter);
    t.Field("target", &Binder::target);
}

void Switcher::RegisterFields(engine::TypeBuilder<Switcher>& t)
{
    t.Field("bindOnEnable", &Switcher::bindOnEnable);
    t.Field("onStates", &Switcher::onStates);
    t.Field("offStates", &Switcher::offStates);
    t.Method("Switch", &Switcher::Switch);
}

void Switcher::OnEnable()
{
    if (!didInit)
    {
        // Both lists are resolved, since a later Switch may pick either one.
        for (Binder& b : onStates)
            b.target.Init();
        for (Binder& b : offStates)
            b.target.Init();
        didInit = true;
    }
    if (bindOnEnable)
        Switch(State());
}

void Switcher::Switch(bool state)
{
    for (const Binder& b : state ? onStates : offStates)
        b.target.SetValue(b.converter.Convert(b.data.Value()));
}
