/*
 * Hides the button by scaling it to zero whenever it is enabled, then lets it pop in after
 * ShowDelay. The wait runs on the Globals instance and not on the button, so the callback holds a
 * Ref and looks the button up again before it touches it.
 */
#include "screens/layout/ButtonNoThank.h"

#include "core/locator/Globals.h"
#include "engine/core/Console.h"
#include "engine/motion/Sequence.h"
#include "engine/motion/Tweens.h"
#include "engine/object/Transform.h"
#include "engine/time/Routine.h"

void ButtonNoThank::OnEnable()
{
    // Zero scale hides the button while its object stays active.
    GetTransform()->SetLocalScale(engine::Vector3(0.f, 0.f, 0.f));
    Globals* globals = Globals::instance.Get();
    if (!globals)
    {
        // Without the locator's routine host the button would stay invisible: show it at once.
        engine::Console::LogWarning("ButtonNoThank: no locator to delay the button; shown at once");
        GetTransform()->SetLocalScale(engine::Vector3(1.f, 1.f, 1.f));
        return;
    }
    const engine::Ref<ButtonNoThank> self(this);
    globals->Invoke(engine::WaitForSeconds(ShowDelay),
                    [self]
                    {
                        // The button may be gone by the time the delay ends; then there is nothing
                        // left to animate.
                        ButtonNoThank* button = self.Get();
                        if (!button)
                            return;
                        engine::Transform* transform = button->GetTransform();
                        auto sequence = engine::Tweens::NewSequence();
                        // Overshoots to 1.2 and settles at 1, so full size is reached 1.5 + 0.3 +
                        // 0.07 = 1.87 s after enabling.
                        sequence->Append(engine::Tweens::Scale(transform, 1.2f, 0.3f));
                        sequence->Append(engine::Tweens::Scale(transform, 1.f, 0.07f));
                        sequence->SetTarget(button);
                    });
}

void ButtonNoThank::RegisterFields(engine::TypeBuilder<ButtonNoThank>&) {}
