#include "platform/runtime/files.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>

#include "platform/runtime/convert.h"
#include "platform/runtime/text1252.h"

namespace fs = std::filesystem;

namespace rt {
namespace {

FileError failure(int number, const fs::path& path) { return FileError{number, path.string()}; }

FileError fromErrno(const fs::path& path) {
    const int saved = errno;
    return failure(errorNumberFromErrno(saved, path), path);
}

bool folderExists(const fs::path& folder) {
    std::error_code ec;
    return folder.empty() || fs::is_directory(folder, ec);
}

// Mode for a new file: that of the regular file it replaces when its owner
// could read and write it, else 0666 less umask. A file the player could not
// read must not pass that on to the one that replaces it, and a link is
// replaced, not written through: what it points at (a device anyone may
// write, another file) says nothing of the new file.
mode_t modeFor(const fs::path& path) {
    struct stat st {};
    if (::lstat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode) && (st.st_mode & 0600) == 0600)
        return st.st_mode & 07777;
    const mode_t mask = ::umask(0);
    ::umask(mask);
    return 0666 & ~mask;
}

// Makes a rename in `folder` durable.
void syncFolder(const fs::path& folder) {
    const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return;
    ::fsync(fd);
    ::close(fd);
}

bool writeAll(int fd, std::string_view bytes) {
    while (!bytes.empty()) {
        const ssize_t n = ::write(fd, bytes.data(), bytes.size());
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return false;
        bytes.remove_prefix(static_cast<std::size_t>(n));
    }
    return true;
}

// Writes the content `produce` makes to a new temporary file beside `path`,
// flushed; its name in `temp`. The pieces are gathered into writes of a
// buffer's size, so a content made in many small pieces costs few calls.
FileStatus writeTemporary(const fs::path& path, const std::function<bool(const ContentSink&)>& produce,
                          std::string& temp) {
    const fs::path folder = path.parent_path().empty() ? fs::path(".") : path.parent_path();
    temp = (folder / ("." + path.filename().string() + ".XXXXXX")).string();
    const int fd = ::mkstemp(temp.data());
    if (fd < 0) return fromErrno(path);
    FileStatus writeError;
    constexpr std::size_t kBuffer = 1 << 16;
    std::string buffer;
    auto flush = [&] {
        if (!writeError && !writeAll(fd, buffer)) writeError = fromErrno(path);
        buffer.clear();
        return !writeError;
    };
    const ContentSink sink = [&](std::string_view piece) {
        if (writeError) return false;
        if (buffer.size() + piece.size() > kBuffer && !flush()) return false;
        if (piece.size() >= kBuffer) {
            if (!writeAll(fd, piece)) writeError = fromErrno(path);
        } else {
            buffer.append(piece);
        }
        return !writeError;
    };
    if (::fchmod(fd, modeFor(path)) != 0) writeError = fromErrno(path);
    else if (!produce(sink) && !writeError) writeError = failure(err::kInvalidValue, path);
    else if (flush() && ::fsync(fd) != 0) writeError = fromErrno(path);
    const bool closed = ::close(fd) == 0;
    FileStatus status = writeError;
    if (!status && !closed) status = fromErrno(path);
    if (status) ::unlink(temp.c_str());
    return status;
}

}  // namespace

int errorNumberFromErrno(int errnoValue, const fs::path& path) {
    switch (errnoValue) {
    case ENOENT: return folderExists(path.parent_path()) ? err::kFileNotFound : err::kPathNotFound;
    case ENOTDIR: return err::kPathNotFound;
    case EACCES:
    case EPERM:
    case EROFS: return err::kPermissionDenied;
    case ENOSPC:
    case EDQUOT: return err::kDiskFull;
    default: return err::kPathFileAccess;
    }
}

fs::path resolveNoCase(const fs::path& folder, std::string_view canonicalName) {
    const fs::path exact = folder / canonicalName;
    std::error_code ec;
    if (fs::exists(exact, ec)) return exact;
    // Several spellings of one name can exist side by side; take the first
    // in byte order so that the choice does not depend on the listing order.
    std::optional<fs::path> best;
    for (fs::directory_iterator it(folder.empty() ? fs::path(".") : folder, ec), end; !ec && it != end;
         it.increment(ec)) {
        const std::string name = it->path().filename().string();
        if (equalsNoCase(name, canonicalName) && (!best || name < best->filename().string())) best = folder / name;
    }
    return best.value_or(exact);
}

FileStatus readFileBytes(const fs::path& path, std::string& bytes, std::size_t maxBytes) {
    // Opened before anything is looked at, without blocking (a FIFO with no
    // writer), and checked on the descriptor itself.
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY);
    if (fd < 0) return fromErrno(path);
    struct stat st {};
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        ::close(fd);
        return failure(err::kPathFileAccess, path);
    }
    std::string content;
    char buf[65536];
    for (;;) {
        const std::size_t room = maxBytes + 1 - content.size();
        const ssize_t n = ::read(fd, buf, std::min(sizeof buf, room));
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) {
            const FileError error = fromErrno(path);
            ::close(fd);
            return error;
        }
        if (n == 0) break;
        content.append(buf, static_cast<std::size_t>(n));
        if (content.size() > maxBytes) {
            ::close(fd);
            return failure(err::kTooLarge, path);
        }
    }
    ::close(fd);
    bytes = std::move(content);
    return std::nullopt;
}

FileStatus writeFileAtomic(const fs::path& path, std::string_view bytes) {
    return writeFileAtomic(path, [bytes](const ContentSink& put) { return put(bytes); });
}

FileStatus writeFileAtomic(const fs::path& path, const std::function<bool(const ContentSink&)>& produce) {
    std::string temp;
    if (FileStatus status = writeTemporary(path, produce, temp)) return status;
    if (::rename(temp.c_str(), path.c_str()) != 0) {
        const FileError error = fromErrno(path);
        ::unlink(temp.c_str());
        return error;
    }
    syncFolder(path.parent_path().empty() ? fs::path(".") : path.parent_path());
    return std::nullopt;
}

FileStatus appendFileAtomic(const fs::path& path, std::string_view bytes) {
    std::string content;
    if (FileStatus status = readFileBytes(path, content); status && status->number != err::kFileNotFound) return status;
    content.append(bytes);
    return writeFileAtomic(path, content);
}

bool fitsQuotedItem(std::string_view value) {
    return value.find_first_of(std::string_view("\"\r\n\0", 4)) == std::string_view::npos;
}

std::string quotedLine(std::string_view value) { return "\"" + toCp1252(value) + "\"\r\n"; }

FileStatus writeQuotedFile(const fs::path& path, const std::vector<std::string>& values) {
    std::string content;
    for (const std::string& value : values) {
        if (!fitsQuotedItem(value)) return failure(err::kInvalidValue, path);
        content += quotedLine(value);
    }
    return writeFileAtomic(path, content);
}

FileStatus InputFile::open(const fs::path& path, std::size_t maxBytes) {
    path_ = path;
    pos_ = 0;
    bytes_.clear();
    return readFileBytes(path, bytes_, maxBytes);
}

FileStatus InputFile::pastEnd() const { return failure(err::kInputPastEnd, path_); }

FileStatus InputFile::readItem(std::string& value) {
    std::string raw;
    if (FileStatus status = readItemBytes(raw)) return status;
    value = fromCp1252(raw);
    return std::nullopt;
}

FileStatus InputFile::readItemBytes(std::string& value) {
    std::size_t pos = pos_;
    while (pos < bytes_.size() && (bytes_[pos] == ' ' || bytes_[pos] == '\t')) ++pos;
    if (pos >= bytes_.size()) {
        pos_ = pos;
        return pastEnd();
    }
    std::size_t end;
    std::string raw;
    if (bytes_[pos] == '"') {
        // The writer never puts a line break or a NUL inside a value, and
        // ends it with its quote and the line end: anything else is damage.
        const std::size_t close = bytes_.find_first_of(std::string_view("\"\r\n\0", 4), pos + 1);
        if (close == std::string::npos || bytes_[close] != '"') return failure(err::kInvalidValue, path_);
        raw = bytes_.substr(pos + 1, close - pos - 1);
        end = close + 1;
        while (end < bytes_.size() && (bytes_[end] == ' ' || bytes_[end] == '\t')) ++end;
        if (end < bytes_.size() && std::string_view(",\r\n").find(bytes_[end]) == std::string_view::npos)
            return failure(err::kInvalidValue, path_);
    } else {
        end = std::min(bytes_.find_first_of(",\r\n", pos), bytes_.size());
        raw = std::string(trim(std::string_view(bytes_).substr(pos, end - pos)));
    }
    // Consume the delimiter: a comma, or a line end (CR LF counts as one).
    pos_ = end;
    if (pos_ < bytes_.size()) {
        const char delimiter = bytes_[pos_++];
        if (delimiter == '\r' && pos_ < bytes_.size() && bytes_[pos_] == '\n') ++pos_;
    }
    value = std::move(raw);
    return std::nullopt;
}

FileStatus InputFile::readChars(std::size_t count, std::string& value) {
    if (bytes_.size() - pos_ < count) return pastEnd();
    value = fromCp1252(std::string_view(bytes_).substr(pos_, count));
    pos_ += count;
    return std::nullopt;
}

FileStatus RecordFile::open(const fs::path& path, std::size_t recordLength) {
    path_ = path;
    length_ = recordLength;
    if (recordLength == 0) return failure(err::kBadRecordLength, path);
    constexpr int kFlags = O_RDWR | O_CLOEXEC | O_NONBLOCK | O_NOCTTY;
    int fd = ::open(path.c_str(), kFlags);
    if (fd < 0 && errno == ENOENT) {
        // Missing, or a link that points nowhere: only a missing file is
        // created, so that a planted link cannot make one anywhere else.
        fd = ::open(path.c_str(), kFlags | O_CREAT | O_EXCL | O_NOFOLLOW, 0666);
        if (fd < 0 && errno == EEXIST) return std::nullopt;
    }
    if (fd < 0) return fromErrno(path);
    struct stat st {};
    const bool regular = ::fstat(fd, &st) == 0 && S_ISREG(st.st_mode);
    ::close(fd);
    return regular ? FileStatus{} : failure(err::kPathFileAccess, path);
}

FileStatus RecordFile::get(long n, std::string& record) const {
    if (n < 1) return failure(err::kBadRecordNumber, path_);
    std::string bytes;
    if (FileStatus status = readFileBytes(path_, bytes); status && status->number != err::kFileNotFound) return status;
    // Compared as a count of (possibly short) records, so a huge n cannot wrap the offset.
    const auto index = static_cast<std::size_t>(n - 1);
    const bool inFile = length_ != 0 && index < (bytes.size() + length_ - 1) / length_;
    record = inFile ? fromCp1252(std::string_view(bytes).substr(index * length_, length_)) : std::string{};
    return std::nullopt;
}

FileStatus RecordFile::put(long n, std::string_view record) {
    // A record number whose file would pass kMaxRecordFileBytes is refused
    // like a bad one: the file is grown in memory before it is written.
    if (n < 1 || length_ == 0 || static_cast<unsigned long>(n) > kMaxRecordFileBytes / length_)
        return failure(err::kBadRecordNumber, path_);
    std::string bytes = toCp1252(record);
    if (bytes.size() > length_) return failure(err::kBadRecordLength, path_);
    bytes.resize(length_, ' ');
    std::string content;
    if (FileStatus status = readFileBytes(path_, content); status && status->number != err::kFileNotFound)
        return status;
    const std::size_t offset = length_ * static_cast<std::size_t>(n - 1);
    if (content.size() < offset + length_) content.resize(offset + length_, ' ');
    content.replace(offset, length_, bytes);
    return writeFileAtomic(path_, content);
}

long RecordFile::recordCount() const {
    std::error_code ec;
    const auto size = fs::file_size(path_, ec);
    return ec || length_ == 0 ? 0 : static_cast<long>(size / length_);
}

namespace {

// The process id a lock file names, 0 when it names none.
long lockHolder(int fd) {
    char text[24] = {};
    const ssize_t n = ::pread(fd, text, sizeof text - 1, 0);
    if (n <= 0) return 0;
    long pid = 0;
    for (ssize_t i = 0; i < n && text[i] >= '0' && text[i] <= '9' && pid < 1'000'000'000; ++i)
        pid = pid * 10 + (text[i] - '0');
    return pid;
}

bool sameFile(const struct stat& a, const struct stat& b) { return a.st_dev == b.st_dev && a.st_ino == b.st_ino; }

}  // namespace

FileLock::Outcome FileLock::take(const fs::path& path, long* holder) {
    release();
    if (holder) *holder = 0;
    constexpr int kFlags = O_CLOEXEC | O_NONBLOCK | O_NOCTTY | O_NOFOLLOW;
    // A holder that lets go removes the file: a lock taken on the file it
    // removed locks nothing, so then the new file is opened again.
    for (int attempt = 0; attempt < 16; ++attempt) {
        int fd = ::open(path.c_str(), O_RDWR | O_CREAT | kFlags, 0644);
        // Another user's lock file can still be locked, through a read.
        if (fd < 0 && errno == EACCES) fd = ::open(path.c_str(), O_RDONLY | kFlags);
        if (fd < 0) return Outcome::Failed;
        struct stat opened {
        }, atPath{};
        if (::fstat(fd, &opened) != 0 || !S_ISREG(opened.st_mode)) {
            ::close(fd);
            return Outcome::Failed;
        }
        if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
            const bool held = errno == EWOULDBLOCK;
            if (held && holder) *holder = lockHolder(fd);
            ::close(fd);
            return held ? Outcome::Held : Outcome::Failed;
        }
        if (::lstat(path.c_str(), &atPath) != 0 || !sameFile(opened, atPath)) {
            ::close(fd);
            continue;
        }
        // A file with another name is someone else's file too: writing our
        // id would change it there. Its name here gives way to a fresh file;
        // one that cannot give way is locked as it is, unwritten.
        if (opened.st_nlink > 1 && ::unlink(path.c_str()) == 0) {
            ::close(fd);
            continue;
        }
        // The id is only for people to read: the lock holds without it.
        if (opened.st_nlink == 1) {
            const std::string pid = std::to_string(::getpid()) + "\n";
            const bool named = ::ftruncate(fd, 0) == 0 && ::pwrite(fd, pid.data(), pid.size(), 0) > 0;
            (void)named;
        }
        fd_ = fd;
        path_ = path;
        return Outcome::Taken;
    }
    return Outcome::Failed;
}

void FileLock::release() {
    if (fd_ < 0) return;
    // Removed while still held, so that no one takes the lock of a file
    // that is about to go; and only when it is still our file.
    struct stat opened {
    }, named{};
    if (::fstat(fd_, &opened) == 0 && ::lstat(path_.c_str(), &named) == 0 && sameFile(opened, named))
        ::unlink(path_.c_str());
    ::close(fd_);
    fd_ = -1;
}

FileLock::Outcome FolderLock::take(const fs::path& path) {
    release();
    const int fd = ::open(path.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY);
    if (fd < 0) return FileLock::Outcome::Failed;
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
        const bool held = errno == EWOULDBLOCK;
        ::close(fd);
        return held ? FileLock::Outcome::Held : FileLock::Outcome::Failed;
    }
    fd_ = fd;
    return FileLock::Outcome::Taken;
}

void FolderLock::release() {
    if (fd_ < 0) return;
    ::close(fd_);
    fd_ = -1;
}

FileStatus removeFile(const fs::path& path) {
    if (::unlink(path.c_str()) != 0) return fromErrno(path);
    return std::nullopt;
}

FileStatus makeFolder(const fs::path& path, bool ownerOnly) {
    if (::mkdir(path.c_str(), ownerOnly ? 0700 : 0777) != 0) return fromErrno(path);
    return std::nullopt;
}

FileStatus copyFile(const fs::path& from, const fs::path& to) {
    std::string bytes;
    if (FileStatus status = readFileBytes(from, bytes)) return status;
    return writeFileAtomic(to, bytes);
}

FileStatus copyFileIfAbsent(const fs::path& from, const fs::path& to) {
    std::string bytes;
    if (FileStatus status = readFileBytes(from, bytes)) return status;
    const auto whole = [&bytes](const ContentSink& put) { return put(bytes); };
    std::string temp;
    if (FileStatus status = writeTemporary(to, whole, temp)) return status;
    // A link, unlike a rename, never replaces what is there.
    const bool linked = ::link(temp.c_str(), to.c_str()) == 0;
    const int saved = errno;
    ::unlink(temp.c_str());
    if (!linked) return failure(saved == EEXIST ? err::kFileAlreadyExists : errorNumberFromErrno(saved, to), to);
    syncFolder(to.parent_path().empty() ? fs::path(".") : to.parent_path());
    return std::nullopt;
}

}  // namespace rt
