#pragma once

namespace engine
{

/// Keys the game reads. Values equal the display's key codes (printable keys are their lower-case
/// character), so events map one to one.
enum class KeyCode
{
    None = 0,
    Backspace = 8,
    Tab = 9,
    Return = 13,
    /// Escape; also the phone's back key.
    Escape = 27,
    Space = 32,
    Alpha0 = '0',
    Alpha1,
    Alpha2,
    Alpha3,
    Alpha4,
    Alpha5,
    Alpha6,
    Alpha7,
    Alpha8,
    Alpha9,
    A = 'a',
    B,
    C,
    D,
    E,
    F,
    G,
    H,
    I,
    J,
    K,
    L,
    M,
    N,
    O,
    P,
    Q,
    R,
    S,
    T,
    U,
    V,
    W,
    X,
    Y,
    Z,
    LeftArrow = 0x101,
    RightArrow = 0x102,
    UpArrow = 0x103,
    DownArrow = 0x104,
    /// Keys without a code of their own.
    Other = 0x1FF
};

} // namespace engine
