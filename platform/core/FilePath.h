#pragma once
// File names at the edge between the program and the file system. The program names files in
// Windows-1252 (AnsiString); the file system takes UTF-8. Every Windows-1252 path has exactly one
// UTF-8 form, but not every file-system name has a Windows-1252 one: such a name raises
// EFileError instead of turning into another path ("Документы" never becomes "?????????").

#include <filesystem>
#include <string_view>

#include "AnsiString.h"
#include "Exceptions.h"

namespace vux {

// Faults of files and file names; the message names the file.
class EFileError : public Exception { using Exception::Exception; };

// True when text holds a NUL byte, which would cut a path short where it reaches the system.
bool HoldsNul(std::string_view text);

// The file system's form of a path. An empty path, or one holding a NUL byte, raises EFileError
// "Invalid file name \"<path>\"".
std::filesystem::path FileSystemPath(std::string_view path);

// A file-system path (UTF-8, as Qt, the command line and the system give it) as the program
// names files. A path that Windows-1252 cannot hold, or that is not valid UTF-8, raises
// EFileError "The file name \"<path>\" holds characters outside Windows-1252" (the path shown
// with "?" for what cannot be shown).
AnsiString AnsiFilePath(std::string_view utf8);

// The folder of the running program file, as the program names folders, ending with "/" (the
// folder the engine's configuration and the demonstration database live in). EFileError when
// the system cannot tell it or Windows-1252 cannot hold it.
AnsiString ProgramFolder();

// The user's configuration folder of the program, ending with "/": "vux" in $XDG_CONFIG_HOME,
// or in ~/.config when XDG_CONFIG_HOME is unset, empty or not an absolute path. Created with
// its parents when missing (readable by the user alone). EFileError when there is no home
// folder to take it from, or when it cannot be created.
AnsiString UserConfigFolder();

} // namespace vux
