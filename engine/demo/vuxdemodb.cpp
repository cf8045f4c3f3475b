// Writes the demonstration database: vuxdemodb <source folder> <output folder> [companies]
#include <cstdio>
#include <cstdlib>

#include "DemoBuilder.h"
#include "Exceptions.h"
#include "FilePath.h"

int main(int argc, char** argv) {
    if (argc < 3 || argc > 4) {
        std::fprintf(stderr, "usage: vuxdemodb <source folder> <output folder> [companies]\n");
        return 2;
    }
    vux::TDemoOptions options;
    if (argc == 4) options.companies = std::atoi(argv[3]);
    try {
        // A folder the program cannot name is refused rather than replaced by another.
        options.sourceFolder = vux::AnsiFilePath(argv[1]);
        options.outputFolder = vux::AnsiFilePath(argv[2]);
        vux::BuildDemoDatabase(options);
    } catch (const std::exception& error) {
        std::fprintf(stderr, "vuxdemodb: %s\n", error.what());
        return 1;
    }
    return 0;
}
