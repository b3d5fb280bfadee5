#include "engine/platform/files.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>

#include "engine/platform/log.h"
#include "engine/platform/save_tally.h"
#include "platform_test_support.h"

using namespace engine;
using platform_test::TempDir;

namespace {

// Copies exactly the viewed characters, with no terminator. A literal passed here is measured up
// to its first NUL, so content containing zero bytes has to be built as a Bytes list instead.
Bytes B(std::string_view text) {
    return Bytes(text.begin(), text.end());
}

struct CombineCase {
    const char* first;
    const char* second;
    const char* expected;
};

}  // namespace

TEST(Path, CombineFollowsThePlatformRules) {
    // A separator is added only where the first part lacks one, and an empty part adds nothing:
    // "/data" with "" stays "/data" rather than becoming "/data/".
    const CombineCase cases[] = {
        {"/data", "prefs.json", "/data/prefs.json"},
        {"/data/", "prefs.json", "/data/prefs.json"},
        {"data", "sub/file", "data/sub/file"},
        {"/data", "/etc/passwd", "/etc/passwd"},  // an absolute second part replaces the first
        {"/data", "", "/data"},
        {"", "file", "file"},
        {"", "", ""},
        {"/", "file", "/file"},
        {"/data", "../up", "/data/../up"},  // no normalisation
        {"a", "b/", "a/b/"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Path::Combine(c.first, c.second), c.expected) << c.first << " + " << c.second;
    // The list form gives what joining from left to right would: "/a" and "b" make "/a/b", the
    // rooted "/c" discards that, and "d" then gives "/c/d".
    EXPECT_EQ(Path::Combine({"/a", "b", "/c", "d"}), "/c/d");
    EXPECT_EQ(Path::Combine({"a", "", "b"}), "a/b");
}

TEST(Path, SplitsNamesFoldersAndExtensions) {
    struct Case {
        const char* path;
        const char* folder;
        const char* name;
        const char* extension;
    };
    // The edge cases fix what callers may rely on: both slashes of "a//b" are dropped from the
    // folder, "/prefs.json" keeps "/" as its folder while "/" alone has none, only the last dot
    // starts an extension, and a trailing dot counts as no extension rather than ".".
    const Case cases[] = {
        {"/data/prefs.json", "/data", "prefs.json", ".json"},
        {"/prefs.json", "/", "prefs.json", ".json"},
        {"prefs", "", "prefs", ""},
        {"a/b.tar.gz", "a", "b.tar.gz", ".gz"},
        {"a//b", "a", "b", ""},
        {"dir/", "dir", "", ""},
        {"file.", "", "file.", ""},
        {"/", "", "", ""},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(Path::GetDirectoryName(c.path), c.folder) << c.path;
        EXPECT_EQ(Path::GetFileName(c.path), c.name) << c.path;
        EXPECT_EQ(Path::GetExtension(c.path), c.extension) << c.path;
    }
    EXPECT_TRUE(Path::IsPathRooted("/x"));
    EXPECT_FALSE(Path::IsPathRooted("x/y"));
    EXPECT_FALSE(Path::IsPathRooted(""));
}

TEST(File, WritesAndReadsBytesAndText) {
    TempDir dir;
    const std::string path = dir / "data.bin";
    EXPECT_FALSE(File::Exists(path));
    // Zeros and values above 127 would expose any handling of the content as text or as a
    // terminated string.
    Bytes bytes = {0, 1, 255, 0, 128};
    File::WriteAllBytes(path, bytes);
    EXPECT_TRUE(File::Exists(path));
    EXPECT_EQ(File::ReadAllBytes(path), bytes);

    File::WriteAllBytes(path, Bytes{});  // replaces the whole content
    EXPECT_TRUE(File::ReadAllBytes(path).empty());

    File::WriteAllText(path, "héllo");
    EXPECT_EQ(File::ReadAllBytes(path), B("h\xC3\xA9llo"));  // UTF-8, no byte-order mark
    EXPECT_EQ(File::ReadAllText(path), "héllo");

    File::WriteAllBytes(path, B("\xEF\xBB\xBFtext \xFF!"));
    EXPECT_EQ(File::ReadAllText(path), "text \xEF\xBF\xBD!");  // mark dropped, bad byte replaced

    EXPECT_FALSE(File::Exists(dir.path()));  // a folder is not a file
    EXPECT_FALSE(File::Exists(""));
    EXPECT_TRUE(Directory::Exists(dir.path()));
    EXPECT_FALSE(Directory::Exists(path));
}

TEST(File, ReportsEachFailureAsItsOwnKind) {
    TempDir dir;
    // Caught by hand rather than with EXPECT_THROW because the message and the stored path are
    // checked too.
    try {
        File::ReadAllBytes(dir / "missing.json");
        FAIL() << "no exception";
    } catch (const FileNotFoundException& e) {
        EXPECT_EQ(e.Message(), "Could not find file '" + (dir / "missing.json") + "'.");
        EXPECT_EQ(e.Path(), dir / "missing.json");
    }
    // The missing parent decides the kind: a missing file in an existing folder gives
    // FileNotFoundException, a missing folder on the way gives DirectoryNotFoundException.
    EXPECT_THROW(File::ReadAllBytes(dir / "no/such/file"), DirectoryNotFoundException);
    EXPECT_THROW(File::WriteAllBytes(dir / "no/such/file", B("x")), DirectoryNotFoundException);
    EXPECT_THROW(File::ReadAllBytes(dir.path()), UnauthorizedAccessException);
    EXPECT_THROW(File::WriteAllBytes(dir.path(), B("x")), UnauthorizedAccessException);

    File::WriteAllText(dir / "plain", "x");
    // "plain" is a regular file, so nothing can lie below it; this is reported like a missing
    // folder.
    EXPECT_THROW(File::ReadAllBytes(dir / "plain/inside"), DirectoryNotFoundException);

    try {
        File::ReadAllBytes("");
        FAIL() << "no exception";
    } catch (const ArgumentException& e) {
        EXPECT_EQ(e.ParamName(), "path");
    }
    // The length is given because a view made from the literal alone would end at the NUL and test
    // the valid path "a". System calls stop at a NUL too, so such a path must be refused before it
    // names a different file.
    EXPECT_THROW(File::ReadAllBytes(std::string_view("a\0b", 3)), ArgumentException);
    // Every kind is caught as an IOException.
    EXPECT_THROW(File::ReadAllText(dir / "missing"), IOException);
}

TEST(File, AtomicWriteReplacesWholeAndLeavesNoTemporary) {
    TempDir dir;
    const std::string path = dir / "prefs.json";
    File::WriteAllTextAtomic(path, "first");
    EXPECT_EQ(File::ReadAllText(path), "first");
    ::chmod(path.c_str(), 0640);
    // The mode was set to 0640 between the two writes. A file put in place by a rename brings its
    // own mode, so the old one has to be carried over.
    File::WriteAllTextAtomic(path, "second, longer");
    EXPECT_EQ(File::ReadAllText(path), "second, longer");
    EXPECT_EQ(dir.Entries(), std::vector<std::string>{"prefs.json"});
    struct stat st {};
    ASSERT_EQ(::stat(path.c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 07777, 0640u);  // a replaced file keeps its permissions

    // A bare name has no folder part, which the atomic write must handle as the working folder.
    // The process id keeps parallel runs apart, and the file is deleted by hand because it lies
    // outside the TempDir.
    File::WriteAllTextAtomic("relative-" + std::to_string(::getpid()), "in the working folder");
    EXPECT_EQ(File::ReadAllText("relative-" + std::to_string(::getpid())), "in the working folder");
    File::Delete("relative-" + std::to_string(::getpid()));
}

TEST(File, FailedAtomicWriteKeepsTheOldFile) {
    TempDir dir;
    const std::string path = dir / "prefs.json";
    File::WriteAllTextAtomic(path, "old content");
    {
        // The disk "fills up" while the new content is written.
        platform_test::FileSizeLimit limit(64);
        EXPECT_THROW(File::WriteAllBytesAtomic(path, Bytes(4096, 'x')), IOException);
    }
    EXPECT_EQ(File::ReadAllText(path), "old content");
    EXPECT_EQ(dir.Entries(), std::vector<std::string>{"prefs.json"});

    // The rename itself fails: a folder stands where the file should go.
    Directory::CreateDirectories(dir / "taken");
    // The file inside shows that the failed rename left the folder's content alone; the listing
    // below shows that the temporary was removed as well.
    File::WriteAllText(dir / "taken/keep", "kept");
    EXPECT_THROW(File::WriteAllTextAtomic(dir / "taken", "x"), UnauthorizedAccessException);
    EXPECT_EQ(File::ReadAllText(dir / "taken/keep"), "kept");
    EXPECT_EQ(dir.Entries(), (std::vector<std::string>{"prefs.json", "taken"}));

    EXPECT_THROW(File::WriteAllTextAtomic(dir / "missing/prefs.json", "x"),
                 DirectoryNotFoundException);
}

TEST(File, AFolderThatCannotBeFlushedFailsTheAtomicWrite) {
    struct Case {
        int err;
        bool atOpen;
    };
    // EIO was the only one reported once; every errno counts, and so does a failed open.
    for (const Case c : {Case{EIO, false}, Case{ENOSPC, false}, Case{EROFS, false},
                         Case{EINVAL, false}, Case{EACCES, true}, Case{EMFILE, true}}) {
        SCOPED_TRACE(std::string(std::strerror(c.err)) + (c.atOpen ? " at open" : " at fsync"));
        TempDir dir;
        // Arms a fault for the next atomic write; atOpen chooses whether opening the folder fails
        // or its fsync does.
        File::FailNextFolderFlushForTests(c.err, c.atOpen);
        // The folder was empty, yet prefs.json exists after the throw: the flush comes after the
        // rename. An exception from this stage therefore does not mean that the old content is
        // still in place.
        EXPECT_THROW(File::WriteAllTextAtomic(dir / "prefs.json", "x"), IOException);
        EXPECT_EQ(dir.Entries(), std::vector<std::string>{"prefs.json"});  // no temporary left
        File::WriteAllTextAtomic(dir / "prefs.json", "y");  // the fault was for one write
    }
}

TEST(File, ABackgroundFlushPutsTheFileInPlaceAtOnceAndReportsItsFailureWhenWaitedFor) {
    struct Case {
        int err;
        bool atOpen;
    };
    for (const Case c : {Case{0, false}, Case{EIO, false}, Case{EACCES, true}}) {
        SCOPED_TRACE(c.err ? std::string(std::strerror(c.err)) + (c.atOpen ? " at open" : "")
                           : "no fault");
        TempDir dir;
        Log::Capture log;
        SaveTally::ResetForTests();
        const std::uint64_t rounds = File::BackgroundFlushRoundsForTests();
        File::WriteAllTextAtomic(dir / "prefs.json", "old");
        if (c.err) File::FailNextFolderFlushForTests(c.err, c.atOpen);
        // Written over again and again before the flusher comes round: each is whole in place
        // at once, and the newest is the one flushed.
        for (int i = 0; i < 20; ++i)
            File::WriteAllTextAtomic(dir / "prefs.json", "new " + std::to_string(i),
                                     File::Flush::InBackground);
        EXPECT_EQ(File::ReadAllText(dir / "prefs.json"), "new 19");
        EXPECT_EQ(File::FinishBackgroundFlushes(), c.err == 0);
        EXPECT_GT(File::BackgroundFlushRoundsForTests(), rounds);
        EXPECT_EQ(File::ReadAllText(dir / "prefs.json"), "new 19");
        EXPECT_EQ(dir.Entries(), std::vector<std::string>{"prefs.json"});
        EXPECT_EQ(SaveTally::FailedCount(), c.err ? 1 : 0);
        EXPECT_EQ(log.Contains(LogLevel::Warning, "could not be flushed to the disk"), c.err != 0);
        // The failure was told once; the next waits start clean.
        EXPECT_TRUE(File::FinishBackgroundFlushes());
    }
    // A folder removed before its flush came round leaves nothing to keep and is no failure.
    {
        Log::Capture log;
        std::string gone;
        {
            TempDir dir;
            gone = dir / "prefs.json";
            File::WriteAllTextAtomic(gone, "x", File::Flush::InBackground);
        }
        EXPECT_TRUE(File::FinishBackgroundFlushes());
        EXPECT_TRUE(log.Texts(LogLevel::Warning).empty());
    }
    SaveTally::ResetForTests();
}

// The flusher keeps each file's newest version open (so that replacing it frees the old one on
// its thread, not the game's): one descriptor a file, however often it is saved.
TEST(File, BackgroundFlushesHoldOneDescriptorAFile) {
    auto openDescriptors = [] {
        std::size_t n = 0;
        for ([[maybe_unused]] const auto& entry :
             std::filesystem::directory_iterator("/proc/self/fd"))
            ++n;
        return n;
    };
    TempDir dir;
    auto saveBoth = [&](int round) {
        for (const char* name : {"prefs.json", "game_services.json"})
            File::WriteAllTextAtomic(dir / name, std::to_string(round), File::Flush::InBackground);
        ASSERT_TRUE(File::FinishBackgroundFlushes());
    };
    saveBoth(0);
    const std::size_t held = openDescriptors();
    for (int round = 1; round <= 30; ++round) saveBoth(round);
    EXPECT_EQ(openDescriptors(), held);
    EXPECT_EQ(File::ReadAllText(dir / "prefs.json"), "30");
}

TEST(File, StaleTemporariesGoAndLiveOnesStay) {
    TempDir dir;
    const std::string path = dir / "data.bin";
    File::WriteAllText(dir / ".data.bin.tmp-Ab12Cd", "left by a killed save");
    File::WriteAllText(dir / ".data.bin.tmp-live01", "being written");
    File::WriteAllText(dir / ".data.bin.tmp-", "");
    File::WriteAllText(dir / "data.bin.tmp-Ab12Cd", "");
    Directory::CreateDirectories(dir / ".data.bin.tmp-folder");
    ::symlink("data.bin", (dir / ".data.bin.tmp-link01").c_str());
    // A writer at work (here or in another process) holds its temporary locked.
    int live = ::open((dir / ".data.bin.tmp-live01").c_str(), O_RDONLY);
    ASSERT_GE(live, 0);
    ASSERT_EQ(::flock(live, LOCK_EX), 0);

    EXPECT_EQ(File::RemoveStaleTemporaries(path), 1);
    EXPECT_EQ(dir.Entries(), (std::vector<std::string>{
                                 ".data.bin.tmp-", ".data.bin.tmp-folder", ".data.bin.tmp-link01",
                                 ".data.bin.tmp-live01", "data.bin.tmp-Ab12Cd"}));
    ::close(live);  // the writer died
    EXPECT_EQ(File::RemoveStaleTemporaries(path), 1);
    EXPECT_FALSE(File::Exists(dir / ".data.bin.tmp-live01"));
    EXPECT_EQ(File::RemoveStaleTemporaries(dir / "missing/data.bin"), 0);
    EXPECT_EQ(File::RemoveStaleTemporaries(""), 0);
}

TEST(File, MoveNeverReplacesAndDeleteToleratesMissingFiles) {
    TempDir dir;
    File::WriteAllText(dir / "a", "A");
    File::WriteAllText(dir / "b", "B");
    try {
        // A plain POSIX rename would silently replace "b", so both files are read back afterwards
        // to show that neither changed.
        File::Move(dir / "a", dir / "b");
        FAIL() << "no exception";
    } catch (const IOException& e) {
        EXPECT_EQ(e.Message(), "The file '" + (dir / "b") + "' already exists.");
    }
    EXPECT_EQ(File::ReadAllText(dir / "a"), "A");
    EXPECT_EQ(File::ReadAllText(dir / "b"), "B");
    File::Move(dir / "a", dir / "c");
    EXPECT_FALSE(File::Exists(dir / "a"));
    EXPECT_EQ(File::ReadAllText(dir / "c"), "A");
    EXPECT_THROW(File::Move(dir / "a", dir / "d"), FileNotFoundException);

    File::Delete(dir / "c");
    EXPECT_FALSE(File::Exists(dir / "c"));
    File::Delete(dir / "c");  // already gone: no error
    // Only the file itself may be missing; a missing folder is still an error.
    EXPECT_THROW(File::Delete(dir / "nofolder/c"), DirectoryNotFoundException);
    EXPECT_THROW(File::Delete(dir.path()), UnauthorizedAccessException);
}

TEST(Directory, CreatesEveryMissingLevel) {
    TempDir dir;
    // The trailing slash must not be taken for one more, nameless level.
    Directory::CreateDirectories(dir / "a/b/c/");
    EXPECT_TRUE(Directory::Exists(dir / "a/b/c"));
    Directory::CreateDirectories(dir / "a/b");  // existing: fine
    File::WriteAllText(dir / "a/file", "x");
    // A regular file blocks the path, so no folder can be made below it.
    EXPECT_THROW(Directory::CreateDirectories(dir / "a/file/d"), IOException);
    EXPECT_THROW(Directory::CreateDirectories(""), ArgumentException);
}

// What a reader is given in place of a file: each refused at once with its reason, never read
// without end nor waited on (a FIFO without a writer would block an ordinary open for ever).
TEST(File, ReadsOnlyRegularFilesWithinTheLimit) {
    TempDir dir;
    ASSERT_EQ(::mkfifo((dir / "fifo").c_str(), 0600), 0);
    ASSERT_EQ(::symlink("/dev/zero", (dir / "zero").c_str()), 0);
    ::mkdir((dir / "folder").c_str(), 0700);
    File::WriteAllText(dir / "big", std::string(1025, 'x'));
    struct Case {
        const char* name;
        const char* says;
    };
    const Case refused[] = {
        {"fifo", "is a FIFO, not a regular file"},
        {"zero", "is a character device, not a regular file"},
        {"big", "is 1025 bytes, more than the 1 KiB it may hold"},
    };
    for (const Case& c : refused) {
        SCOPED_TRACE(c.name);
        try {
            File::ReadAllBytes(dir / c.name, 1024);
            FAIL() << "read";
        } catch (const IOException& e) {
            EXPECT_NE(e.Message().find(c.says), std::string::npos) << e.Message();
            EXPECT_NE(e.Message().find(dir / c.name), std::string::npos) << e.Message();
        }
    }
    try {
        File::ReadAllText(dir / "big", 1024);
        FAIL() << "read";
    } catch (const FileTooLargeException& e) {
        EXPECT_EQ(e.Size(), 1025u);
        EXPECT_EQ(e.Limit(), 1024u);
    }
    EXPECT_THROW(File::ReadAllBytes(dir / "folder", 1024), UnauthorizedAccessException);
    // At the limit is within it; a file that reports no size (as under /proc) is read to its end.
    EXPECT_EQ(File::ReadAllBytes(dir / "big", 1025).size(), 1025u);
    EXPECT_FALSE(File::ReadAllText("/proc/self/status", 1 << 20).empty());
    EXPECT_THROW(File::ReadAllText("/proc/self/status", 8), FileTooLargeException);
}

// The errno of a failed call travels with the exception, for the one line that tells why.
TEST(File, FailuresCarryTheSystemsErrorNumber) {
    TempDir dir;
    try {
        File::ReadAllBytes(dir / "missing");
        FAIL();
    } catch (const IOException& e) {
        EXPECT_EQ(e.ErrorNumber(), ENOENT);
    }
    platform_test::FileSizeLimit limit(10);
    try {
        File::WriteAllTextAtomic(dir / "f", std::string(100, 'x'));
        FAIL();
    } catch (const IOException& e) {
        EXPECT_EQ(e.ErrorNumber(), EFBIG);
    }
}

// A new file gets what the user's umask allows, as every program's files do; a replaced file
// keeps its own bits.
TEST(File, AtomicWritesHonourTheUmask) {
    TempDir dir;
    const mode_t old = ::umask(027);
    File::WriteAllTextAtomic(dir / "new", "x");
    File::WriteAllText(dir / "kept", "x");
    ::chmod((dir / "kept").c_str(), 0604);
    File::WriteAllTextAtomic(dir / "kept", "y");
    ::umask(old);
    struct stat st {};
    ASSERT_EQ(::stat((dir / "new").c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0640u);
    ASSERT_EQ(::stat((dir / "kept").c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0604u);
    EXPECT_EQ(File::ReadAllText(dir / "kept"), "y");
}
