// Pellow: Gemrake 3 - the program's entry point.

#include <cstdio>
#include <string>
#include <vector>

#include "app/application.h"
#include "app/command_line.h"

int main(int argc, char** argv) {
    // Skips argv[0], so only the options reach the parser.
    std::vector<std::string> args(argv + 1, argv + argc);
    gemrake::CommandLineResult parsed = gemrake::ParseCommandLine(args);
    // A bad command line prints its error and the usage to stderr and exits with status 2; help
    // and version are checked only once parsing succeeded.
    if (!parsed.error.empty()) {
        std::fprintf(stderr, "gemrake3: %s\n\n%s", parsed.error.c_str(),
                     gemrake::UsageText().c_str());
        return 2;
    }
    if (parsed.options.help) {
        std::fputs(gemrake::UsageText().c_str(), stdout);
        return 0;
    }
    if (parsed.options.version) {
        std::printf("Pellow: Gemrake 3 %s\n", GEMRAKE_VERSION);
        return 0;
    }
    gemrake::Application app(parsed.options);
    // The program's exit status is whatever Run returns.
    return app.Run();
}
