/*
 * Builds the usage text and turns the arguments left after the program's name into an answer: run,
 * print help or version, or refuse with exit code 2.
 */
#include "CommandLine.h"

#include "MainForm.h"

namespace vux {

const char* const kProgramVersion = VUX_VERSION;

std::string UsageText() {
    return std::string("Usage: ") + kProgramName + " [--help] [--version]\n"
           "\n"
           "A point-and-choose query generator: build database filters and SQL queries from criteria\n"
           "rows on the demonstration database \"Demo\", see the rows at once, and copy them or export\n"
           "them to CSV files.\n"
           "\n"
           "Database: Demo.db in the program's own folder, catalogued in vuxConfig.db beside it; at\n"
           "start the program moves the database \"Demo\" to that folder.\n"
           "\n"
           "Settings read from the environment:\n"
           "  " + kAdminPasswordSetting + "  the password of the engine's login \"Administrator\" (empty when unset)\n"
           "\n"
           "Options:\n"
           "  -h, --help     show this text and end\n"
           "  --version      show the program's version and end\n"
           "Qt's own options (for example -platform offscreen) are taken as Qt documents them.\n";
}

TCommandLineAnswer ReadCommandLine(const std::vector<std::string>& arguments, bool qtStripped) {
    for (const std::string& argument : arguments) {
        // Help and version are looked for across every argument first. Whichever comes first wins,
        // so "--version --help" prints the version.
        if (argument == "--help" || argument == "-h") return {claHelp, UsageText(), 0};
        if (argument == "--version") return {claVersion, std::string(kProgramName) + " " + kProgramVersion + "\n", 0};
    }
    // Before Qt has stripped its options, or when nothing is left, the program runs.
    if (!qtStripped || arguments.empty()) return {};
    const std::string& first = arguments.front();
    // Only the first leftover argument is named, and a leading '-' marks it as an option.
    const std::string what = !first.empty() && first[0] == '-' ? "unknown option" : "unexpected argument";
    return {claRefuse, std::string(kProgramName) + ": " + what + " '" + first + "'\n\n" + UsageText(), 2};
}

} // namespace vux
