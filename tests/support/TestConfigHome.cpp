// Every test program keeps the user's configuration (XDG_CONFIG_HOME) in a temporary folder of
// its own, made when the program starts and removed when it ends, so that no test reads or
// writes the real home's configuration, nor a program the tests start.

#include <stdlib.h>

#include <filesystem>
#include <string>
#include <system_error>

namespace {

class TTestConfigHome {
public:
    TTestConfigHome() {
        std::string pattern = (std::filesystem::temp_directory_path() / "vux-config-XXXXXX").string();
        if (!mkdtemp(pattern.data())) abort();
        folder_ = pattern;
        setenv("XDG_CONFIG_HOME", pattern.c_str(), 1);
    }
    ~TTestConfigHome() {
        std::error_code ignored;
        std::filesystem::remove_all(folder_, ignored);
    }

private:
    std::filesystem::path folder_;
};

const TTestConfigHome configHome;

} // namespace
