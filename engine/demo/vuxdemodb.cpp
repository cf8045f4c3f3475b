// Writes the demonstration database:
//   vuxdemodb <source folder> <output folder> [companies]             an SQLite file, Demo.db
//   vuxdemodb --server <connection> <source folder> [companies]       into a PostgreSQL database
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "DemoBuilder.h"
#include "DemoServerBuilder.h"
#include "Exceptions.h"
#include "FilePath.h"

int main(int argc, char** argv) {
    const bool server = argc > 1 && std::strcmp(argv[1], "--server") == 0;
    const int first = server ? 2 : 1; // the first argument after the option
    if (argc < first + 2 || argc > first + 3) {
        std::fprintf(stderr, "usage: vuxdemodb <source folder> <output folder> [companies]\n"
                             "       vuxdemodb --server <connection> <source folder> [companies]\n"
                             "The connection is a URI \"postgresql://...\" or libpq's key=value settings; a password\n"
                             "comes from PGPASSWORD, the password file or a service file, never from the connection.\n");
        return 2;
    }
    vux::TDemoOptions options;
    if (argc == first + 3) options.companies = std::atoi(argv[first + 2]);
    try {
        if (server) {
            options.sourceFolder = vux::AnsiFilePath(argv[first + 1]);
            vux::BuildDemoDatabaseOnServer(options, argv[first]);
        } else {
            // A folder the program cannot name is refused rather than replaced by another.
            options.sourceFolder = vux::AnsiFilePath(argv[first]);
            options.outputFolder = vux::AnsiFilePath(argv[first + 1]);
            vux::BuildDemoDatabase(options);
        }
    } catch (const std::exception& error) {
        std::fprintf(stderr, "vuxdemodb: %s\n", error.what());
        return 1;
    }
    return 0;
}
