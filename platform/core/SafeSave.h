#pragma once
// Saving a file so that a failure never costs the previous contents.

#include <memory>
#include <string_view>

#include "AnsiString.h"

namespace vux {

// Replaces the contents of the file at path (Windows-1252) by bytes, as one step. The bytes go
// to a new file in the same folder, created exclusively under a unique name (an existing file or
// a planted link there is never opened), given the previous file's permissions, flushed to disk
// and then renamed over the file. A symbolic link is followed: the file it names is replaced and
// the link stays.
//
// Raises EFileError "Cannot save \"<path>\": <reason>" when the file is read-only or not a
// regular file, when the name is invalid (FilePath.h), or when creating, writing, flushing or
// renaming fails (a full disk, a missing or read-only folder). The previous file is then as it
// was and no temporary file remains.
void SaveFileSafely(const AnsiString& path, std::string_view bytes);

// The same safe save for contents written piece by piece, so that they need not be held in
// memory: the constructor checks the file as SaveFileSafely does and creates the new file beside
// it; Write appends; Commit flushes it and puts it in the file's place. A writer destroyed before
// Commit (an error, a cancelled export) removes the new file and leaves the previous one as it
// was. Failures raise the EFileError of SaveFileSafely.
class TSafeFileWriter {
public:
    explicit TSafeFileWriter(const AnsiString& path);
    ~TSafeFileWriter();
    TSafeFileWriter(const TSafeFileWriter&) = delete;
    TSafeFileWriter& operator=(const TSafeFileWriter&) = delete;

    void Write(std::string_view bytes);
    void Commit();

private:
    struct TState;
    std::unique_ptr<TState> state_;
};

} // namespace vux
