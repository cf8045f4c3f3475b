#pragma once
// The program's command line. vuxdemo takes no arguments of its own beyond --help and --version;
// Qt's options (-platform offscreen, -style ...) are Qt's, and the application object removes
// them before the rest is checked, so a program started without any keeps its behaviour.

#include <string>
#include <vector>

namespace vux {

// What the program was built as, for --version.
inline constexpr const char* kProgramName = "vuxdemo";
extern const char* const kProgramVersion;

enum TCommandLineAction { claRun, claHelp, claVersion, claRefuse };

struct TCommandLineAnswer {
    TCommandLineAction Action = claRun;
    std::string Text; // what to print: on standard output for help and version, on error for a refusal
    int ExitCode = 0;
};

// The text of --help: what the program is, the database and settings it reads, its options.
std::string UsageText();

// Looks at the arguments after the program's name. --help (or -h) and --version answer at
// once, whatever else is given, so they need no display. Otherwise, when qtStripped is set (Qt
// has taken its own options out), anything left is refused with its name and the usage text
// (exit code 2); before that, the rest is left for Qt.
TCommandLineAnswer ReadCommandLine(const std::vector<std::string>& arguments, bool qtStripped);

} // namespace vux
