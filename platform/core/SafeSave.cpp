#include "SafeSave.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <random>

#include "FilePath.h"

namespace vux {

namespace {

namespace fs = std::filesystem;

constexpr int kMaxLinkDepth = 40;
constexpr int kNameAttempts = 100;

[[noreturn]] void Fail(const AnsiString& path, const AnsiString& reason) {
    throw EFileError("Cannot save \"" + path + "\": " + reason);
}

[[noreturn]] void FailWith(const AnsiString& path, int error) { Fail(path, Utf8ToAnsi(std::strerror(error))); }

// The file that path finally names after following symbolic links; it need not exist yet.
fs::path FinalTarget(const AnsiString& path, fs::path target) {
    for (int depth = 0; depth < kMaxLinkDepth; ++depth) {
        struct stat info {};
        if (::lstat(target.c_str(), &info) != 0 || !S_ISLNK(info.st_mode)) return target;
        std::error_code error;
        const fs::path link = fs::read_symlink(target, error);
        if (error) FailWith(path, error.value());
        target = link.is_absolute() ? link : target.parent_path() / link;
    }
    FailWith(path, ELOOP);
}

// A temporary file beside target, created exclusively: O_EXCL with O_NOFOLLOW refuses any name
// already taken, a symbolic link included, so the open can only make a new file.
class TTemporaryFile {
public:
    TTemporaryFile(const AnsiString& path, const fs::path& target) : path_(path) {
        static std::mt19937_64 random{std::random_device{}()};
        const fs::path folder = target.has_parent_path() ? target.parent_path() : fs::path(".");
        for (int attempt = 0; attempt < kNameAttempts && fd_ < 0; ++attempt) {
            char suffix[24];
            std::snprintf(suffix, sizeof suffix, ".%016llx.tmp", static_cast<unsigned long long>(random()));
            name_ = folder / ("." + target.filename().string() + suffix);
            fd_ = ::open(name_.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666);
            if (fd_ < 0 && errno != EEXIST) FailWith(path_, errno);
        }
        if (fd_ < 0) FailWith(path_, EEXIST);
    }
    ~TTemporaryFile() {
        if (fd_ >= 0) ::close(fd_);
        if (!renamed_) ::unlink(name_.c_str());
    }
    TTemporaryFile(const TTemporaryFile&) = delete;
    TTemporaryFile& operator=(const TTemporaryFile&) = delete;

    // The previous file's owner and permissions. Only the super-user may give the file away;
    // for anyone else it already has the owner it can have.
    void TakeOver(const struct stat& previous) {
        if (::fchown(fd_, previous.st_uid, previous.st_gid) != 0 && errno != EPERM) FailWith(path_, errno);
        if (::fchmod(fd_, previous.st_mode & 07777) != 0) FailWith(path_, errno);
    }

    void Write(std::string_view bytes) {
        while (!bytes.empty()) {
            const ssize_t written = ::write(fd_, bytes.data(), bytes.size());
            if (written < 0 && errno == EINTR) continue;
            if (written <= 0) FailWith(path_, written < 0 ? errno : EIO);
            bytes.remove_prefix(static_cast<size_t>(written));
        }
    }

    // Flushes the file to disk and puts it in target's place.
    void Replace(const fs::path& target) {
        if (::fsync(fd_) != 0) FailWith(path_, errno);
        const int fd = fd_;
        fd_ = -1;
        if (::close(fd) != 0) FailWith(path_, errno);
        if (::rename(name_.c_str(), target.c_str()) != 0) FailWith(path_, errno);
        renamed_ = true;
        // The rename itself lasts once the folder is flushed; the file is safe either way.
        const int folder = ::open(name_.parent_path().c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
        if (folder >= 0) {
            ::fsync(folder);
            ::close(folder);
        }
    }

private:
    const AnsiString& path_;
    fs::path name_;
    int fd_ = -1;
    bool renamed_ = false;
};

} // namespace

struct TSafeFileWriter::TState {
    TState(const AnsiString& path, const fs::path& target) : path(path), target(target), file(this->path, target) {}
    AnsiString path;
    fs::path target;
    TTemporaryFile file;
};

namespace {

// The file that path names, checked to be one that may be replaced.
fs::path ReplaceableTarget(const AnsiString& path, struct stat& previous, bool& exists) {
    const fs::path target = FinalTarget(path, FileSystemPath(path));
    exists = ::stat(target.c_str(), &previous) == 0;
    if (!exists && errno != ENOENT) FailWith(path, errno);
    if (exists && !S_ISREG(previous.st_mode)) Fail(path, "it is not a file");
    // The super-user may write anything, so the permission bits decide as well.
    if (exists && ((previous.st_mode & 0222) == 0 || ::access(target.c_str(), W_OK) != 0))
        Fail(path, "the file is read-only");
    return target;
}

} // namespace

TSafeFileWriter::TSafeFileWriter(const AnsiString& path) {
    struct stat previous {};
    bool exists = false;
    const fs::path target = ReplaceableTarget(path, previous, exists);
    state_ = std::make_unique<TState>(path, target);
    if (exists) state_->file.TakeOver(previous);
}

TSafeFileWriter::~TSafeFileWriter() = default;

void TSafeFileWriter::Write(std::string_view bytes) { state_->file.Write(bytes); }

void TSafeFileWriter::Commit() { state_->file.Replace(state_->target); }

void SaveFileSafely(const AnsiString& path, std::string_view bytes) {
    TSafeFileWriter writer(path);
    writer.Write(bytes);
    writer.Commit();
}

} // namespace vux
