/*
 * Turns the command line into run options and hands control to the engine, together with a
 * callback that sets up the game's own services and types. The process exits with 2 for a bad
 * command line, 0 after printing help, and otherwise with the result of the run.
 */
#include "craftball/ProductInfo.h"
#include "engine/app/Runner.h"
#include "game/GameTypes.h"
#include "services/keys/ServiceKeys.h"
#include "toolkit/helpers/Initialization.h"

#include <cstdio>
#include <string>
#include <vector>

int main(int argc, char** argv)
{
    // Leaves out argv[0], the program name, which goes to the usage text and the engine
    // separately.
    std::vector<std::string> args(argv + 1, argv + argc);
    engine::RunOptions options;
    options.app = craftball::ProductInfo();
    std::string error;
    if (!engine::ParseCommandLine(args, options, error))
    {
        std::fprintf(stderr, "%s\n%s", error.c_str(), engine::Usage(argv[0]).c_str());
        return 2;
    }
    if (options.help)
    {
        std::printf("%s", engine::Usage(argv[0]).c_str());
        return 0;
    }
    return engine::Run(options, argv[0],
                       []
                       {
                           ServiceKeys::UseFile(craftball::ServiceKeysFile());
                           game::RegisterGameTypes();
                           game::StartUp();
                           // Registration is the last step before the first scene load.
                           TamselExtra::Initialization::Install();
                       });
}
