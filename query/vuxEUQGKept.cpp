#include "vuxEUQGKept.h"

#include <algorithm>
#include <filesystem>
#include <system_error>

#include "FilePath.h"
#include "vuxEUQGFile.h"

namespace vux::KeptRows {

namespace {

// Raises EFileError with the reason when plain is not a whole specification of the generator:
// every section it writes is there, and every column header in a section names a column of
// that section's table, the first line of a section that holds lines included.
void CheckWhole(TvuxEUQGCore& core, std::string_view plain) {
    const int sections = core.euqgType() == euqgSQL ? kEUQGTableCount : 1;
    for (int kind = 0; kind < sections; ++kind) {
        const char* name = kEUQGSections[kind];
        if (!SpecFile::HasSection(plain, name))
            throw EFileError("it holds no " + AnsiString(name) + " section of this query generator");
        TvuxStrTable& table = core.Table(static_cast<TvuxEUQGTable>(kind));
        const std::string_view lines = SpecFile::Section(plain, name);
        size_t position = 0;
        while (position < lines.size()) {
            const size_t end = std::min(lines.find_first_of("\r\n", position), lines.size());
            const std::string_view line = lines.substr(position, end - position);
            const bool header = table.IsHeaderLine(line);
            if ((position == 0 && !header) || (header && table.StoreIndexOf(TvuxStrTable::HeaderCaption(line)) < 0))
                throw EFileError("its " + AnsiString(name) + " section holds \"" + AnsiString(line.substr(0, 40)) +
                                 "\" where a column of the generator was expected");
            position = end;
            if (position < lines.size() && lines[position] == '\r') ++position;
            if (position < lines.size() && lines[position] == '\n') ++position;
        }
    }
}

// The first free name of the form path.unreadable, path.unreadable-2, ...
std::filesystem::path AsideName(const std::filesystem::path& file) {
    std::error_code error;
    std::filesystem::path aside = file.string() + ".unreadable";
    for (int number = 2; std::filesystem::exists(aside, error); ++number)
        aside = file.string() + ".unreadable-" + std::to_string(number);
    return aside;
}

} // namespace

void Save(TvuxEUQGCore& core, const AnsiString& path) { core.SaveToFile(path); }

AnsiString Restore(TvuxEUQGCore& core, const AnsiString& path) {
    const std::filesystem::path file = FileSystemPath(path);
    std::error_code error;
    if (!std::filesystem::exists(std::filesystem::symlink_status(file, error))) return {};
    try {
        const AnsiString plain = SpecFile::ReadPlainText(path, TvuxEUQGCore::kMaxFileSize);
        CheckWhole(core, plain);
        core.LoadPlainText(plain, path);
        core.ResetHistory();
        return {};
    } catch (const std::exception& fault) {
        const std::filesystem::path aside = AsideName(file);
        std::filesystem::rename(file, aside, error);
        // The library's errors are Windows-1252 text already; the others come from the system.
        const bool ours = dynamic_cast<const Exception*>(&fault) != nullptr;
        const AnsiString reason = ours ? AnsiString(fault.what()) : Utf8ToAnsi(fault.what());
        AnsiString message = "The rows kept from the last session could not be restored from \"" + path + "\" (" + reason + ")";
        if (error) return message + "; the file could not be set aside either: " + Utf8ToAnsi(error.message()) + ".";
        return message + ". The file was set aside as \"" + Utf8ToAnsi(aside.string()) + "\".";
    }
}

} // namespace vux::KeptRows
