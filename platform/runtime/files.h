// File statements of the game: quoted sequential files (one value per line),
// item and fixed-count reads, random-access records, whole-file atomic
// writes, the lock that marks a folder in use, and the error numbers readers
// report, mapped from errno. Text is UTF-8 in memory and Windows-1252 on
// disk. No file is ever created through a symbolic link.
#pragma once

#include <cstddef>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace rt {

// Error numbers in the numbering the readers and their messages use.
namespace err {
inline constexpr int kOverflow = 6;
inline constexpr int kTooLarge = 7;          // a file past its reader's limit
inline constexpr int kInvalidValue = 5;      // a value the file format cannot hold
inline constexpr int kBadRecordLength = 59;  // a record longer than the record length
inline constexpr int kDiskFull = 61;
inline constexpr int kInputPastEnd = 62;
inline constexpr int kBadRecordNumber = 63;  // record number below 1
inline constexpr int kFileNotFound = 53;
inline constexpr int kFileAlreadyExists = 58;
inline constexpr int kPermissionDenied = 70;
inline constexpr int kPathFileAccess = 75;  // every other failure, and anything not a regular file
inline constexpr int kPathNotFound = 76;    // a folder of the path is missing
}  // namespace err

struct FileError {
    int number;
    std::string path;
    bool operator==(const FileError&) const = default;
};
using FileStatus = std::optional<FileError>;  // empty = success

// errno of a failed call to the error number: ENOENT -> 53 (76 when the
// folder itself is missing, ENOTDIR -> 76), EACCES/EPERM/EROFS -> 70,
// ENOSPC/EDQUOT -> 61, anything else -> 75.
int errorNumberFromErrno(int errnoValue, const std::filesystem::path& path);

// Path of `canonicalName` inside `folder`: an existing entry whose name
// matches ignoring case when there is one ("TNF2133.INI" finds
// "TnF2133.ini"), else folder / canonicalName.
std::filesystem::path resolveNoCase(const std::filesystem::path& folder, std::string_view canonicalName);

// The most any read takes unless its reader asks for less.
inline constexpr std::size_t kMaxReadBytes = 64u << 20;

// Writes `bytes` as the whole new content of `path`: a temporary file
// ("." + name + ".XXXXXX") in the same folder, flushed, then renamed over the
// old one and the folder flushed, so the file is either the old one or the
// complete new one; a symbolic link there is replaced, never followed. The
// new file keeps the old one's mode when that was a regular file its owner
// could read and write, else it gets the normal mode (0666 less umask).
FileStatus writeFileAtomic(const std::filesystem::path& path, std::string_view bytes);
// Takes the pieces of a file's content in order; false once the file could
// not be written, after which more pieces are of no use.
using ContentSink = std::function<bool(std::string_view)>;
// The same with the content handed piece by piece to the sink `produce` is
// given, so that a large content is never held whole: the same temporary
// file, renamed only once all of it is written and flushed, and the same
// error numbers. When `produce` returns false the old file stays as it was:
// the failed write's error, or kInvalidValue when no write failed (the
// content could not be made).
FileStatus writeFileAtomic(const std::filesystem::path& path, const std::function<bool(const ContentSink&)>& produce);
// Appends `bytes` to the file (created when missing), atomically as above.
FileStatus appendFileAtomic(const std::filesystem::path& path, std::string_view bytes);
// Whole content of a file. The file is opened first (never blocking) and
// refused with 75 when it is not a regular file; at most maxBytes + 1 bytes
// are read, and a longer file is refused with kTooLarge.
FileStatus readFileBytes(const std::filesystem::path& path, std::string& bytes, std::size_t maxBytes = kMaxReadBytes);

// One quoted line: '"' + value in Windows-1252 + '"' + CR LF. No escaping.
std::string quotedLine(std::string_view value);
// Whether a value can be written as a quoted item and read back: no double
// quote, CR, LF or NUL.
bool fitsQuotedItem(std::string_view value);
// Replaces `path` with one quoted line per value. A value that does not fit
// a quoted item is refused (err::kInvalidValue) before anything is written.
FileStatus writeQuotedFile(const std::filesystem::path& path, const std::vector<std::string>& values);

// A sequential file open for input, read whole at open.
class InputFile {
public:
    // 53 when the file does not exist, 70 when it may not be read, 75 when it
    // is not a regular file, kTooLarge past maxBytes.
    FileStatus open(const std::filesystem::path& path, std::size_t maxBytes = kMaxReadBytes);
    // Next item: blanks skipped; a quoted item runs to the next double quote
    // (quotes removed, commas kept), an unquoted one to the next comma or
    // line end (blanks trimmed); the comma or line end after it is consumed.
    // 62 when nothing is left. A quoted item holding CR, LF or NUL, without
    // its closing quote, or followed by anything but blanks and a comma or
    // line end is refused (err::kInvalidValue) and nothing is consumed.
    FileStatus readItem(std::string& value);
    // The same item as the bytes the file holds, not made UTF-8.
    FileStatus readItemBytes(std::string& bytes);
    // Exactly `count` characters (bytes on disk, CR LF included); 62 and
    // nothing consumed when fewer are left.
    FileStatus readChars(std::size_t count, std::string& value);
    // True when every byte has been read.
    bool atEnd() const { return pos_ >= bytes_.size(); }

private:
    FileStatus pastEnd() const;
    std::filesystem::path path_;
    std::string bytes_;
    std::size_t pos_ = 0;
};

// A file of fixed-length records, record n at byte L x (n - 1).
// The largest random-access file put() will produce.
inline constexpr std::size_t kMaxRecordFileBytes = 64u << 20;

class RecordFile {
public:
    // Opens for random access; a missing file is created empty. A link that
    // points nowhere is left as it is and read as an empty file: put()
    // replaces it with the file, as a whole-file write replaces any link.
    FileStatus open(const std::filesystem::path& path, std::size_t recordLength);
    // Record n (1-based). Past the end of the file, or when there is no file,
    // the record comes back empty; a last record shorter than L comes back
    // short. 63 for n < 1.
    FileStatus get(long n, std::string& record) const;
    // Writes record n, padded with blanks to L characters; a record longer
    // than L is refused (59). Records between the old end and n are filled
    // with blanks. The whole file is replaced atomically. A record that would
    // take the file past kMaxRecordFileBytes is refused (63).
    FileStatus put(long n, std::string_view record);
    // Whole records the file holds.
    long recordCount() const;

private:
    std::filesystem::path path_;
    std::size_t length_ = 0;
};

// An advisory lock on a file, held from take() until release() or the end
// of the object, that tells other processes a thing is in use. The lock is
// the system's own (flock), so it goes with its process however that ends:
// the file a process that died left behind is taken over by the next one.
// The file holds the holder's process id, for people to read.
class FileLock {
public:
    enum class Outcome {
        Taken,   // this object holds the lock
        Held,    // another open of the file holds it (another process)
        Failed,  // no lock: the file cannot be created or opened, or is not a regular file
    };
    FileLock() = default;
    FileLock(const FileLock&) = delete;
    FileLock& operator=(const FileLock&) = delete;
    ~FileLock() { release(); }

    // Takes the lock of `path`, creating the file (owner-writable, never
    // through a link) when missing; a lock held before is let go first.
    // When another holds it, its process id is put in `holder` (0 when the
    // file does not name one yet). A file with more than one name (a hard
    // link to a file elsewhere) is never truncated or written: its name is
    // removed, the other names keep their file, and a fresh file is made.
    Outcome take(const std::filesystem::path& path, long* holder = nullptr);
    // Removes the file and lets the lock go; nothing when none is held.
    void release();
    bool held() const { return fd_ >= 0; }

private:
    int fd_ = -1;
    std::filesystem::path path_;
};

// An advisory lock (flock) on a folder itself, held from take() until
// release() or the end of the object; it goes with its process however that
// ends. It needs nothing inside the folder, so it holds whatever lies there.
class FolderLock {
public:
    FolderLock() = default;
    FolderLock(const FolderLock&) = delete;
    FolderLock& operator=(const FolderLock&) = delete;
    ~FolderLock() { release(); }

    // Takes the lock of the folder `path`; a lock held before is let go
    // first. Failed when it is not a folder that can be opened or locked.
    FileLock::Outcome take(const std::filesystem::path& path);
    void release();
    bool held() const { return fd_ >= 0; }

private:
    int fd_ = -1;
};

// Small file-system statements with the same error numbers.
FileStatus removeFile(const std::filesystem::path& path);
// An existing folder is an error (75), as with any other failure.
FileStatus makeFolder(const std::filesystem::path& path, bool ownerOnly = false);
// Copies `from` over `to` (replacing it atomically).
FileStatus copyFile(const std::filesystem::path& from, const std::filesystem::path& to);
// Copies `from` to `to` only when `to` does not exist (kFileAlreadyExists
// otherwise); the file appears whole or not at all.
FileStatus copyFileIfAbsent(const std::filesystem::path& from, const std::filesystem::path& to);

}  // namespace rt
