#include "platform/runtime/files.h"

#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <filesystem>
#include <fstream>
#include <functional>
#include <limits>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

class Files : public ::testing::Test {
protected:
    void SetUp() override {
        dir_ = fs::temp_directory_path() / ("rt_files_" + std::to_string(::getpid()) + "_" +
                                            ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(dir_);
        fs::create_directories(dir_);
    }
    void TearDown() override {
        fs::permissions(dir_, fs::perms::owner_all, fs::perm_options::add);
        fs::remove_all(dir_);
    }
    std::string slurp(const fs::path& p) const {
        std::string bytes;
        EXPECT_FALSE(rt::readFileBytes(p, bytes));
        return bytes;
    }
    void spit(const fs::path& p, const std::string& bytes) const { std::ofstream(p, std::ios::binary) << bytes; }
    fs::path dir_;
};

TEST_F(Files, SettingsLineOf125ColumnsIs129Bytes) {
    const std::string record = "21-1050-1" + std::string(116, ' ');
    const fs::path path = dir_ / "TnF33.ini";
    ASSERT_FALSE(rt::writeQuotedFile(path, {record}));
    EXPECT_EQ(fs::file_size(path), 129u);
    EXPECT_EQ(slurp(path), "\"" + record + "\"\r\n");

    rt::InputFile in;
    ASSERT_FALSE(in.open(path));
    std::string value;
    ASSERT_FALSE(in.readItem(value));
    EXPECT_EQ(value, record);
    EXPECT_TRUE(in.atEnd());
    EXPECT_EQ(in.readItem(value), (rt::FileError{62, path.string()}));
}

TEST_F(Files, QuotedValuesAreWindows1252OnDisk) {
    const fs::path path = dir_ / "state.ini";
    ASSERT_FALSE(rt::writeQuotedFile(path, {"Año", " ", ""}));
    EXPECT_EQ(slurp(path), "\"A\xF1o\"\r\n\" \"\r\n\"\"\r\n");
    rt::InputFile in;
    ASSERT_FALSE(in.open(path));
    std::string a, b, c;
    EXPECT_FALSE(in.readItem(a));
    EXPECT_FALSE(in.readItem(b));
    EXPECT_FALSE(in.readItem(c));
    EXPECT_EQ(a, "Año");
    EXPECT_EQ(b, " ");
    EXPECT_EQ(c, "");
}

TEST_F(Files, AValueWithAQuoteIsRefusedAndTheOldFileKept) {
    const fs::path path = dir_ / "x.ini";
    spit(path, "old");
    const auto error = rt::writeQuotedFile(path, {"fine", "say \"hi\""});
    ASSERT_TRUE(error);
    EXPECT_EQ(error->number, rt::err::kInvalidValue);
    EXPECT_EQ(slurp(path), "old");
}

TEST_F(Files, ItemsSplitAtCommasOutsideQuotes) {
    const fs::path path = dir_ / "Tanif33.his";
    spit(path, "\"01/02/2024\",21,\"a,b.bmp\",  94.5 ,-3\r\n\"x\"\r\n");
    rt::InputFile in;
    ASSERT_FALSE(in.open(path));
    std::vector<std::string> items;
    std::string item;
    while (!in.atEnd()) {
        ASSERT_FALSE(in.readItem(item));
        items.push_back(item);
    }
    EXPECT_EQ(items, (std::vector<std::string>{"01/02/2024", "21", "a,b.bmp", "94.5", "-3", "x"}));
}

// What the writer refuses (a line break, a double quote, a NUL inside a
// value) the reader refuses too, and a quoted item ends at its closing quote:
// anything but blanks, a comma or the line end after it is not an item.
TEST_F(Files, AQuotedItemHoldsOnlyWhatTheWriterCanWrite) {
    const struct {
        std::string bytes;
        const char* what;
    } malformed[] = {
        {"\"ab\r\ncd\"\r\n", "CR LF inside"},
        {"\"ab\ncd\"\r\n", "LF inside"},
        {std::string("\"ab\0cd\"\r\n", 8), "NUL inside"},
        {"\"Moli\"nos.bmp\"\r\n", "text after the closing quote"},
        {"\"open to the end", "no closing quote"},
    };
    for (const auto& c : malformed) {
        const fs::path path = dir_ / "item.ini";
        spit(path, c.bytes);
        rt::InputFile in;
        ASSERT_FALSE(in.open(path));
        std::string value = "before";
        const auto error = in.readItem(value);
        ASSERT_TRUE(error) << c.what;
        EXPECT_EQ(error->number, rt::err::kInvalidValue) << c.what;
        EXPECT_EQ(value, "before") << c.what;
    }
    const fs::path path = dir_ / "fine.ini";
    spit(path, "\"a\"  ,\"b\"\t\r\n\"c\"");
    rt::InputFile in;
    ASSERT_FALSE(in.open(path));
    std::string a, b, c;
    EXPECT_FALSE(in.readItem(a));
    EXPECT_FALSE(in.readItem(b));
    EXPECT_FALSE(in.readItem(c));
    EXPECT_EQ(a + b + c, "abc");
    EXPECT_EQ(rt::writeQuotedFile(dir_ / "nul.ini", {std::string("a\0b", 3)})->number, rt::err::kInvalidValue);
    EXPECT_FALSE(fs::exists(dir_ / "nul.ini"));
}

// A FIFO would block the read for ever and a device never ends: only
// regular files are read, and never more than the reader's limit.
TEST_F(Files, OnlyRegularFilesAreReadAndNeverPastTheLimit) {
    ASSERT_EQ(::mkfifo((dir_ / "fifo").c_str(), 0600), 0);
    fs::create_symlink("/dev/zero", dir_ / "zero");
    fs::create_directory(dir_ / "folder");
    rt::InputFile in;
    for (const char* name : {"fifo", "zero", "folder"}) {
        const auto error = in.open(dir_ / name);
        ASSERT_TRUE(error) << name;
        EXPECT_EQ(error->number, rt::err::kPathFileAccess) << name;
    }
    std::string bytes;
    EXPECT_EQ(rt::readFileBytes(dir_ / "zero", bytes)->number, rt::err::kPathFileAccess);
    EXPECT_EQ(rt::copyFile(dir_ / "fifo", dir_ / "copy")->number, rt::err::kPathFileAccess);

    spit(dir_ / "ten", "0123456789");
    EXPECT_FALSE(rt::readFileBytes(dir_ / "ten", bytes, 10));
    EXPECT_EQ(bytes, "0123456789");
    EXPECT_EQ(rt::readFileBytes(dir_ / "ten", bytes, 9)->number, rt::err::kTooLarge);
    EXPECT_EQ(in.open(dir_ / "ten", 9)->number, rt::err::kTooLarge);
    EXPECT_FALSE(in.open(dir_ / "ten", 10));
}

// A file that could not be read keeps nothing of its mode in the file that
// replaces it; a readable one keeps its own.
TEST_F(Files, AReplacedFileKeepsItsModeOnlyWhenTheOwnerCouldReadAndWriteIt) {
    const mode_t mask = ::umask(0);
    ::umask(mask);
    const struct {
        fs::perms before;
        mode_t after;
    } cases[] = {
        {fs::perms::none, 0666 & ~mask},
        {fs::perms::owner_write, 0666 & ~mask},
        {fs::perms::owner_read | fs::perms::owner_write, 0600},
        {fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read, 0640},
    };
    for (const auto& c : cases) {
        const fs::path path = dir_ / "TNF2133.INI";
        spit(path, "old");
        fs::permissions(path, c.before);
        ASSERT_FALSE(rt::writeFileAtomic(path, "new"));
        EXPECT_EQ(static_cast<mode_t>(fs::status(path).permissions()), c.after) << std::oct << c.after;
    }
}

// A link is replaced by a file of the normal mode: what it pointed at (a
// device anyone may write, another file's mode) says nothing of the new one.
TEST_F(Files, AReplacedLinkGivesANewFileTheNormalMode) {
    const mode_t mask = ::umask(0);
    ::umask(mask);
    spit(dir_ / "open", "anyone writes");
    fs::permissions(dir_ / "open", fs::perms::all);
    spit(dir_ / "private", "owner only");
    fs::permissions(dir_ / "private", fs::perms::owner_read | fs::perms::owner_write);
    for (const fs::path& target : {fs::path("/dev/zero"), dir_ / "open", dir_ / "private", dir_ / "missing"}) {
        const fs::path path = dir_ / "TNF2133.INI";
        fs::remove(path);
        fs::create_symlink(target, path);
        ASSERT_FALSE(rt::writeFileAtomic(path, "new")) << target;
        EXPECT_FALSE(fs::is_symlink(path)) << target;
        EXPECT_EQ(slurp(path), "new") << target;
        EXPECT_EQ(static_cast<mode_t>(fs::status(path).permissions()), 0666 & ~mask) << target;
    }
    EXPECT_EQ(slurp(dir_ / "open"), "anyone writes");
    EXPECT_EQ(static_cast<mode_t>(fs::status(dir_ / "open").permissions()), 0777u);
}

// A content made piece by piece is the file, whole, whatever the sizes of
// its pieces (the empty one, one far longer than a write's buffer).
TEST_F(Files, AContentMadePieceByPieceIsWrittenWhole) {
    const fs::path path = dir_ / "taportap.bmp";
    spit(path, "old");
    std::string expected;
    const std::vector<std::string> pieces = {"BM", "", std::string(200000, 'x'), "fila", std::string(70000, 'y'), "z"};
    for (const std::string& piece : pieces) expected += piece;
    ASSERT_FALSE(rt::writeFileAtomic(path, [&](const rt::ContentSink& put) {
        for (const std::string& piece : pieces)
            if (!put(piece)) return false;
        return true;
    }));
    EXPECT_EQ(slurp(path), expected);
    EXPECT_EQ(std::distance(fs::directory_iterator(dir_), fs::directory_iterator()), 1) << "a temporary left";
}

// A content that fails midway, because its maker gives up or because the
// disk takes no more (here the file size limit), leaves the old file as it
// was and no temporary; the error says which.
TEST_F(Files, AContentThatFailsMidwayLeavesTheOldFile) {
    const fs::path path = dir_ / "taportap.bmp";
    const std::string piece(100000, 'n');
    const struct {
        const char* what;
        std::size_t limit;  // file size limit while writing, 0: none
        bool makerGivesUp;
        int error;
    } cases[] = {
        {"the maker gives up", 0, true, rt::err::kInvalidValue},
        {"the disk takes no more", 250000, false, rt::err::kPathFileAccess},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        spit(path, "old");
        int calls = 0;
        bool refused = false;
        rlimit before{};
        ASSERT_EQ(::getrlimit(RLIMIT_FSIZE, &before), 0);
        const auto oldSignal = std::signal(SIGXFSZ, SIG_IGN);
        if (c.limit) {
            rlimit limited = before;
            limited.rlim_cur = c.limit;
            ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &limited), 0);
        }
        const rt::FileStatus status = rt::writeFileAtomic(path, [&](const rt::ContentSink& put) {
            for (int i = 0; i < 10; ++i) {
                ++calls;
                if (c.makerGivesUp && i == 3) return false;
                if (!put(piece)) {
                    refused = true;
                    return false;
                }
            }
            return true;
        });
        ::setrlimit(RLIMIT_FSIZE, &before);
        std::signal(SIGXFSZ, oldSignal);
        ASSERT_TRUE(status);
        EXPECT_EQ(status->number, c.error);
        EXPECT_EQ(status->path, path.string());
        EXPECT_LT(calls, 10) << "the writing went on after the failure";
        EXPECT_EQ(refused, !c.makerGivesUp);
        EXPECT_EQ(slurp(path), "old");
        EXPECT_EQ(std::distance(fs::directory_iterator(dir_), fs::directory_iterator()), 1) << "a temporary left";
    }
}

// The no-replace copy leaves an existing file whatever its content.
TEST_F(Files, ACopyThatMustNotReplaceLeavesTheExistingFile) {
    spit(dir_ / "from", "program folder");
    spit(dir_ / "to", "player's newer file");
    EXPECT_EQ(rt::copyFileIfAbsent(dir_ / "from", dir_ / "to")->number, rt::err::kFileAlreadyExists);
    EXPECT_EQ(slurp(dir_ / "to"), "player's newer file");
    ASSERT_FALSE(rt::copyFileIfAbsent(dir_ / "from", dir_ / "new"));
    EXPECT_EQ(slurp(dir_ / "new"), "program folder");
    EXPECT_EQ(std::distance(fs::directory_iterator(dir_), fs::directory_iterator()), 3);
}

// A link where a file is to be made points somewhere else, or nowhere: no
// file is ever created through it. A record file read through a link that
// points nowhere is empty, and its first record replaces the link.
TEST_F(Files, NoFileIsCreatedThroughALink) {
    const fs::path elsewhere = dir_ / "elsewhere";
    fs::create_directory(elsewhere);
    const fs::path target = elsewhere / "target";
    const fs::path name = dir_ / "Modelos.tpu";
    const struct {
        const char* what;
        std::function<void()> act;
        bool replaced;  // the link gave way to the file
    } cases[] = {
        {"record file opened",
         [&] {
             rt::RecordFile file;
             EXPECT_FALSE(file.open(name, 126));
             std::string record = "x";
             EXPECT_FALSE(file.get(1, record));
             EXPECT_EQ(record, "");
             EXPECT_EQ(file.recordCount(), 0);
         },
         false},
        {"record written",
         [&] {
             rt::RecordFile file;
             ASSERT_FALSE(file.open(name, 4));
             EXPECT_FALSE(file.put(1, "abcd"));
             EXPECT_EQ(slurp(name), "abcd");
         },
         true},
        {"lock taken",
         [&] {
             rt::FileLock lock;
             EXPECT_EQ(lock.take(name), rt::FileLock::Outcome::Failed);
         },
         false},
        {"copy if absent",
         [&] {
             spit(dir_ / "from", "data");
             EXPECT_EQ(rt::copyFileIfAbsent(dir_ / "from", name)->number, rt::err::kFileAlreadyExists);
         },
         false},
        {"whole file written", [&] { EXPECT_FALSE(rt::writeFileAtomic(name, "data")); }, true},
        {"folder made", [&] { EXPECT_EQ(rt::makeFolder(name)->number, rt::err::kPathFileAccess); }, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        fs::remove(name);
        fs::remove(target);
        fs::create_symlink(target, name);
        c.act();
        EXPECT_FALSE(fs::exists(fs::symlink_status(target)));
        EXPECT_EQ(fs::is_symlink(name), !c.replaced);
    }
}

// The lock of one file is held by one at a time; the next takes it once the
// holder lets it go, which removes the file.
TEST_F(Files, ALockIsRefusedToASecondTakerUntilTheFirstLetsGo) {
    const fs::path path = dir_ / "Tanif33.lck";
    rt::FileLock first, second;
    ASSERT_EQ(first.take(path), rt::FileLock::Outcome::Taken);
    EXPECT_TRUE(first.held());
    EXPECT_EQ(slurp(path), std::to_string(::getpid()) + "\n");
    long holder = 0;
    EXPECT_EQ(second.take(path, &holder), rt::FileLock::Outcome::Held);
    EXPECT_EQ(holder, ::getpid());
    EXPECT_FALSE(second.held());
    EXPECT_EQ(slurp(path), std::to_string(::getpid()) + "\n");
    first.release();
    EXPECT_FALSE(fs::exists(path));
    EXPECT_EQ(second.take(path), rt::FileLock::Outcome::Taken);
    EXPECT_EQ(first.take(path), rt::FileLock::Outcome::Held);
}

// A process that ends without letting go (killed, crashed) leaves its file
// naming it; the lock went with it, and the next taker gets it.
TEST_F(Files, ALockLeftByAProcessThatDiedIsTakenOver) {
    const fs::path path = dir_ / "Tanif33.lck";
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        rt::FileLock lock;
        ::_exit(lock.take(path) == rt::FileLock::Outcome::Taken ? 0 : 1);  // no release, no destructor
    }
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    ASSERT_EQ(slurp(path), std::to_string(child) + "\n");
    rt::FileLock lock;
    EXPECT_EQ(lock.take(path), rt::FileLock::Outcome::Taken);
    EXPECT_EQ(slurp(path), std::to_string(::getpid()) + "\n");
}

// Only a regular file is locked: a folder, a FIFO or a link in its place is
// left as it is, and nothing is locked.
TEST_F(Files, ALockIsTakenOnlyOnARegularFile) {
    const fs::path path = dir_ / "Tanif33.lck";
    spit(dir_ / "other", "someone's file");
    const struct {
        const char* what;
        std::function<void()> make;
    } cases[] = {
        {"folder", [&] { fs::create_directory(path); }},
        {"fifo", [&] { ASSERT_EQ(::mkfifo(path.c_str(), 0600), 0); }},
        {"link to a file", [&] { fs::create_symlink(dir_ / "other", path); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        fs::remove(path);
        c.make();
        const auto type = fs::symlink_status(path).type();
        rt::FileLock lock;
        EXPECT_EQ(lock.take(path), rt::FileLock::Outcome::Failed);
        EXPECT_FALSE(lock.held());
        EXPECT_EQ(fs::symlink_status(path).type(), type);
    }
    EXPECT_EQ(slurp(dir_ / "other"), "someone's file");
}

// A lock file that is also another file's name (a hard link to a file
// elsewhere) is never truncated or written: that file keeps its bytes, and
// the lock is taken on a fresh file of its own.
TEST_F(Files, ALockFileWithAnotherNameIsReplacedNotWritten) {
    const fs::path path = dir_ / "Tanif33.lck";
    const fs::path outside = dir_ / "elsewhere";
    spit(outside, "someone's file");
    fs::create_hard_link(outside, path);
    rt::FileLock lock;
    ASSERT_EQ(lock.take(path), rt::FileLock::Outcome::Taken);
    EXPECT_EQ(slurp(outside), "someone's file");
    EXPECT_EQ(fs::hard_link_count(outside), 1u);
    EXPECT_EQ(slurp(path), std::to_string(::getpid()) + "\n");
    rt::FileLock second;
    EXPECT_EQ(second.take(path), rt::FileLock::Outcome::Held);
    lock.release();
    EXPECT_FALSE(fs::exists(path));
    EXPECT_EQ(slurp(outside), "someone's file");
}

// A folder's own lock needs nothing inside it: it is held by one at a time
// whatever lies in the folder, and the next takes it once the first lets go.
TEST_F(Files, AFolderLockIsHeldByOneAtATime) {
    rt::FolderLock first, second;
    ASSERT_EQ(first.take(dir_), rt::FileLock::Outcome::Taken);
    EXPECT_TRUE(first.held());
    EXPECT_EQ(second.take(dir_), rt::FileLock::Outcome::Held);
    EXPECT_FALSE(second.held());
    first.release();
    EXPECT_EQ(second.take(dir_), rt::FileLock::Outcome::Taken);
    spit(dir_ / "file", "x");
    EXPECT_EQ(first.take(dir_ / "file"), rt::FileLock::Outcome::Failed);
    EXPECT_EQ(first.take(dir_ / "missing"), rt::FileLock::Outcome::Failed);
    EXPECT_EQ(std::distance(fs::directory_iterator(dir_), fs::directory_iterator()), 1);
}

TEST_F(Files, FixedCountReadsAreExactOrFail) {
    const fs::path path = dir_ / "Modelos.tpu";
    const std::string record = std::string(124, 'a') + "\r\n";
    spit(path, record + record.substr(0, 100));
    rt::InputFile in;
    ASSERT_FALSE(in.open(path));
    std::string value;
    ASSERT_FALSE(in.readChars(126, value));
    EXPECT_EQ(value, record);
    EXPECT_FALSE(in.atEnd());
    EXPECT_EQ(in.readChars(126, value)->number, rt::err::kInputPastEnd);  // short last record
}

TEST_F(Files, RecordThreeStartsAtByte252) {
    const fs::path path = dir_ / "Modelos.tpu";
    rt::RecordFile file;
    ASSERT_FALSE(file.open(path, 126));
    EXPECT_TRUE(fs::exists(path));  // created empty
    EXPECT_EQ(fs::file_size(path), 0u);

    const std::string third = "Casa" + std::string(21, ' ') + std::string(99, '0') + "\r\n";
    ASSERT_FALSE(file.put(3, third));
    EXPECT_EQ(file.recordCount(), 3);
    const std::string bytes = slurp(path);
    ASSERT_EQ(bytes.size(), 378u);
    EXPECT_EQ(bytes.substr(252), third);
    EXPECT_EQ(bytes.substr(0, 252), std::string(252, ' '));  // the gap is blank records

    std::string record;
    ASSERT_FALSE(file.get(3, record));
    EXPECT_EQ(record, third);
    ASSERT_FALSE(file.get(9, record));
    EXPECT_EQ(record, "");  // beyond the end
    EXPECT_EQ(file.get(0, record)->number, rt::err::kBadRecordNumber);
    EXPECT_EQ(file.put(1, std::string(127, 'x'))->number, rt::err::kBadRecordLength);

    // Numbers from a damaged file: read as empty, refused on write, file untouched.
    for (long huge : {1L << 40, std::numeric_limits<long>::max()}) {
        ASSERT_FALSE(file.get(huge, record));
        EXPECT_EQ(record, "");
        EXPECT_EQ(file.put(huge, "x")->number, rt::err::kBadRecordNumber);
    }
    EXPECT_EQ(fs::file_size(path), 378u);
}

TEST_F(Files, PutReplacesOneRecordOnly) {
    const fs::path path = dir_ / "m.tpu";
    spit(path, std::string(126, 'a') + std::string(126, 'b'));
    rt::RecordFile file;
    ASSERT_FALSE(file.open(path, 126));
    ASSERT_FALSE(file.put(1, "Ñ"));
    EXPECT_EQ(slurp(path), "\xD1" + std::string(125, ' ') + std::string(126, 'b'));
}

TEST_F(Files, ErrnoBecomesTheReadersErrorNumbers) {
    const fs::path inDir = dir_ / "a.ini";
    const struct {
        int errnoValue;
        fs::path path;
        int number;
    } cases[] = {
        {ENOENT, inDir, 53},  {ENOENT, dir_ / "nofolder" / "a.ini", 76},
        {ENOTDIR, inDir, 76}, {EACCES, inDir, 70},
        {EPERM, inDir, 70},   {EROFS, inDir, 70},
        {ENOSPC, inDir, 61},  {EIO, inDir, 75},
        {EISDIR, inDir, 75},
    };
    for (const auto& c : cases) EXPECT_EQ(rt::errorNumberFromErrno(c.errnoValue, c.path), c.number) << c.errnoValue;
}

TEST_F(Files, FailedOpensReportTheirNumbers) {
    rt::InputFile in;
    EXPECT_EQ(in.open(dir_ / "TnF33.ini")->number, 53);
    EXPECT_EQ(in.open(dir_ / "missing" / "TnF33.ini")->number, 76);
    EXPECT_EQ(rt::writeQuotedFile(dir_ / "missing" / "x.ini", {"a"})->number, 76);
    if (::geteuid() != 0) {  // root reads and writes everything
        const fs::path locked = dir_ / "locked";
        fs::create_directory(locked);
        spit(locked / "x.ini", "\"a\"\r\n");
        fs::permissions(locked, fs::perms::owner_read | fs::perms::owner_exec);
        fs::permissions(locked / "x.ini", fs::perms::none);
        EXPECT_EQ(in.open(locked / "x.ini")->number, 70);
        EXPECT_EQ(rt::writeQuotedFile(locked / "x.ini", {"b"})->number, 70);
        fs::permissions(locked, fs::perms::owner_all);
    }
}

TEST_F(Files, AtomicWriteLeavesNoTemporaryFile) {
    const fs::path path = dir_ / "TnF2133.ini";
    ASSERT_FALSE(rt::writeFileAtomic(path, "one"));
    ASSERT_FALSE(rt::writeFileAtomic(path, "two"));
    ASSERT_FALSE(rt::appendFileAtomic(path, "+three"));
    ASSERT_FALSE(rt::appendFileAtomic(dir_ / "new.his", "line"));
    EXPECT_EQ(slurp(path), "two+three");
    EXPECT_EQ(slurp(dir_ / "new.his"), "line");
    EXPECT_EQ(std::distance(fs::directory_iterator(dir_), fs::directory_iterator()), 2);
}

TEST_F(Files, NamesResolveWhateverTheirCase) {
    spit(dir_ / "TnF2133.ini", "x");
    EXPECT_EQ(rt::resolveNoCase(dir_, "TNF2133.INI"), dir_ / "TnF2133.ini");
    EXPECT_EQ(rt::resolveNoCase(dir_, "TnF2133.ini"), dir_ / "TnF2133.ini");
    EXPECT_EQ(rt::resolveNoCase(dir_, "TANIF33.HIS"), dir_ / "TANIF33.HIS");  // none: canonical
    EXPECT_EQ(rt::resolveNoCase(dir_ / "nofolder", "a.ini"), dir_ / "nofolder" / "a.ini");
}

TEST_F(Files, SmallStatements) {
    ASSERT_FALSE(rt::makeFolder(dir_ / "Archivo", true));
    EXPECT_EQ(fs::status(dir_ / "Archivo").permissions() & fs::perms::others_all, fs::perms::none);
    EXPECT_EQ(rt::makeFolder(dir_ / "Archivo")->number, 75);
    spit(dir_ / "a", "data");
    ASSERT_FALSE(rt::copyFile(dir_ / "a", dir_ / "Archivo" / "b"));
    EXPECT_EQ(slurp(dir_ / "Archivo" / "b"), "data");
    ASSERT_FALSE(rt::removeFile(dir_ / "a"));
    EXPECT_EQ(rt::removeFile(dir_ / "a")->number, 53);
}

}  // namespace
