#pragma once
// A temporary folder for tests that touch the file system.

#include <stdlib.h>

#include <filesystem>
#include <stdexcept>
#include <string>
#include <system_error>

#include "AnsiString.h"

namespace vux::test {

// A new empty folder (its name ends with suffix), removed with everything in it at the end.
class TTempFolder {
public:
    explicit TTempFolder(const std::string& suffix = "") {
        std::string pattern = (std::filesystem::temp_directory_path() / "vux-test-XXXXXX").string();
        if (!mkdtemp(pattern.data())) throw std::runtime_error("cannot make a temporary folder");
        path_ = std::filesystem::path(pattern);
        if (!suffix.empty()) {
            path_ /= suffix;
            std::filesystem::create_directories(path_);
        }
        root_ = std::filesystem::path(pattern);
    }
    ~TTempFolder() {
        std::error_code ignored;
        std::filesystem::remove_all(root_, ignored);
    }
    TTempFolder(const TTempFolder&) = delete;
    TTempFolder& operator=(const TTempFolder&) = delete;

    // The folder as the program names folders: Windows-1252 text.
    AnsiString Path() const { return Utf8ToAnsi(path_.string()); }
    const std::filesystem::path& FsPath() const { return path_; }

private:
    std::filesystem::path root_;
    std::filesystem::path path_;
};

} // namespace vux::test
