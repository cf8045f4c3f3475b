/*
 * Turns the program's Windows-1252 file names into UTF-8 file-system paths and back, refusing any
 * name that would not convert back to the same text. It also finds the running program's folder
 * and the user's configuration folder, creating the latter when needed.
 */
#include "FilePath.h"

#include <cstdlib>

namespace vux {

bool HoldsNul(std::string_view text) { return text.find('\0') != std::string_view::npos; }

std::filesystem::path FileSystemPath(std::string_view path) {
    // The NUL is shown as "?" so the error message itself holds no NUL.
    if (path.empty() || HoldsNul(path))
        throw EFileError("Invalid file name \"" + StringReplace(path, std::string_view("\0", 1), "?") + "\"");
    return std::filesystem::path(AnsiToUtf8(path));
}

AnsiString AnsiFilePath(std::string_view utf8) {
    AnsiString path = Utf8ToAnsi(utf8);
    // The conversion is exact exactly when it can be undone.
    if (AnsiToUtf8(path) != utf8)
        throw EFileError("The file name \"" + path + "\" holds characters outside Windows-1252");
    return path;
}

AnsiString ProgramFolder() {
    std::error_code error;
    // On Linux this link names the running program file.
    const std::filesystem::path program = std::filesystem::read_symlink("/proc/self/exe", error);
    if (error) throw EFileError("Cannot find the program's folder: " + Utf8ToAnsi(error.message()));
    return AnsiFilePath(program.parent_path().string()) + "/";
}

AnsiString UserConfigFolder() {
    std::filesystem::path base;
    const char* config = std::getenv("XDG_CONFIG_HOME");
    if (config && *config == '/') {
        base = config;
    } else {
        const char* home = std::getenv("HOME");
        if (!home || *home != '/') throw EFileError("Cannot find the configuration folder: HOME is not set");
        base = std::filesystem::path(home) / ".config";
    }
    const std::filesystem::path folder = base / "vux";
    std::error_code error;
    const bool created = std::filesystem::create_directories(folder, error);
    // A name that already exists but is not a folder is turned into a not_a_directory error.
    if (!error && !std::filesystem::is_directory(folder, error))
        error = std::make_error_code(std::errc::not_a_directory);
    // The name is converted before the error check so the message can show it.
    const AnsiString name = AnsiFilePath(folder.string());
    if (error) throw EFileError("Cannot create the configuration folder \"" + name + "\": " + Utf8ToAnsi(error.message()));
    // Only a folder created by this call is set to owner-only access; an existing folder keeps its
    // permissions.
    if (created) std::filesystem::permissions(folder, std::filesystem::perms::owner_all, std::filesystem::perm_options::replace, error);
    return name + "/";
}

} // namespace vux
