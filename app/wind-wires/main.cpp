// The winding command: winds the wires of wire-area templates and writes them into the templates.
//     craftball-wind-wires [--content DIR] TEMPLATE...
// TEMPLATE is a name under the content folder's "Templates/" without extension ("Wire/GiftBoxArea").

#include "crafting/wire/WindingCommand.h"
#include "engine/app/Modules.h"
#include "engine/content/Content.h"
#include "engine/frame/Engine.h"
#include "engine/time/Time.h"
#include "game/GameTypes.h"

#include <cstdio>
#include <string>
#include <vector>

int main(int argc, char** argv)
{
    std::vector<std::string> names;
    for (int i = 1; i < argc; ++i)
    {
        const std::string arg = argv[i];
        if (arg == "--content" && i + 1 < argc)
            engine::Content::SetRoot(argv[++i]);
        else if (arg == "--help" || arg == "-h" || arg.starts_with("--"))
        {
            std::printf("usage: %s [--content DIR] TEMPLATE...\n", argv[0]);
            return arg.starts_with("--h") || arg == "-h" ? 0 : 2;
        }
        else
            names.push_back(arg);
    }
    if (names.empty())
    {
        std::fprintf(stderr, "usage: %s [--content DIR] TEMPLATE...\n", argv[0]);
        return 2;
    }
    engine::Engine::Reset();
    engine::ResetModules();
    engine::Time::UseVirtualClock(true);
    engine::RegisterEngineTypes();
    game::RegisterGameTypes();
    WindingCommand::NameLayers();
    int failed = 0;
    for (const std::string& name : names)
        if (!WindingCommand::Run(name))
            ++failed;
    engine::Engine::Reset();
    engine::ResetModules();
    return failed == 0 ? 0 : 1;
}
