#include "engine/core/Console.h"

int main()
{
    engine::Console::Log("craftball");
    return 0;
}
