#include "FilePath.h"

namespace vux {

bool HoldsNul(std::string_view text) { return text.find('\0') != std::string_view::npos; }

std::filesystem::path FileSystemPath(std::string_view path) {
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
    const std::filesystem::path program = std::filesystem::read_symlink("/proc/self/exe", error);
    if (error) throw EFileError("Cannot find the program's folder: " + Utf8ToAnsi(error.message()));
    return AnsiFilePath(program.parent_path().string()) + "/";
}

} // namespace vux
