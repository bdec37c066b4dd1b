/*
 * Exercises file access on real temporary folders: whole-file replacement, reading with limits,
 * listing, deletion and the handling of names. A write must either replace the target completely
 * or leave the old contents, with no temporary file left behind in both cases. Several tests
 * therefore look at the folder with std::filesystem as well, so that FileSystem is not the only
 * witness of its own work. Failures come back as results with an error text, and the tests check
 * that the text names the path.
 */
#include "platform/io/file_system.h"

#include <gtest/gtest.h>
#include <fcntl.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <algorithm>
#include <chrono>
#include <filesystem>
#include <future>

#include "tests/support/temp_dir.h"

namespace engine {
namespace {

using testing_support::TempDir;

// Strips the folder from each path but keeps the order, so that listings can be compared without
// the temporary folder's changing name.
std::vector<std::string> Names(const std::vector<std::string>& paths) {
    std::vector<std::string> out;
    for (const auto& p : paths) out.emplace_back(FileSystem::FileName(p));
    return out;
}

TEST(FileSystemWrite, ReplacesWholeFileAndLeavesNoTemporary) {
    TempDir dir;
    const std::string path = dir.str() + "/profile.dat";
    ASSERT_TRUE(FileSystem::WriteAllText(path, "first version, rather long"));
    ASSERT_TRUE(FileSystem::WriteAllText(path, "second"));
    EXPECT_EQ(FileSystem::ReadAllText(path).value(), "second");
    EXPECT_EQ(Names(FileSystem::ListFiles(dir.str())), std::vector<std::string>{"profile.dat"});
    // Hidden temporaries would show in a raw listing too.
    int entries = 0;
    for ([[maybe_unused]] const auto& e : std::filesystem::directory_iterator(dir.str())) ++entries;
    EXPECT_EQ(entries, 1);
}

TEST(FileSystemWrite, FailureMidWriteKeepsTheOldFile) {
    TempDir dir;
    const std::string path = dir.str() + "/slot.dat";
    ASSERT_TRUE(FileSystem::WriteAllText(path, "good old contents"));

    // Writes beyond a small file-size limit fail with EFBIG part way through the data.
    rlimit old{};
    ASSERT_EQ(::getrlimit(RLIMIT_FSIZE, &old), 0);
    // By default SIGXFSZ ends the process when a write passes the limit. Ignoring it makes the
    // write return an error that the code under test can handle.
    const auto previousHandler = std::signal(SIGXFSZ, SIG_IGN);
    rlimit small = old;
    // Only the soft limit is lowered. The hard limit stays, so the old value can be set again
    // without special rights.
    small.rlim_cur = 1024;
    ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &small), 0);
    // The data is far larger than the 1024 bytes allowed, so the write cannot complete. The result
    // is kept and the limit and handler are put back before anything is asserted, because a fatal
    // assertion returns at once and would leave the limit in force for the rest of the run.
    const Status s = FileSystem::WriteAllText(path, std::string(100000, 'x'));
    ::setrlimit(RLIMIT_FSIZE, &old);
    std::signal(SIGXFSZ, previousHandler);

    ASSERT_FALSE(s);
    EXPECT_NE(s.error().find(path), std::string::npos) << s.error();
    EXPECT_EQ(FileSystem::ReadAllText(path).value(), "good old contents");
    // Only the old file remains, so the partly written temporary was removed as well.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.str()), {}), 1);
}

TEST(FileSystemWrite, RemovesTemporariesOfDeadWritersOfTheSameFile) {
    TempDir dir;
    // A process id that no longer runs: a child that has exited and been reaped.
    const pid_t child = ::fork();
    // _exit leaves the child at once, without flushing buffers copied from the parent or running
    // the test framework's exit code a second time.
    if (child == 0) ::_exit(0);
    ASSERT_GT(child, 0);
    ::waitpid(child, nullptr, 0);
    const std::string dead = std::to_string(child);
    // The parent process normally runs for as long as this test does, so its id stands for another
    // writer that is still busy.
    const std::string live = std::to_string(::getppid());
    const std::string staleName = ".callsign.cfg.tmp" + dead + "-0";
    // Only the first name should go. The others each differ in one respect: a running process,
    // another target file, a suffix that is not a number, or no leading dot.
    for (const std::string& name : {staleName, ".callsign.cfg.tmp" + live + "-3", ".other.cfg.tmp" + dead + "-0",
                                    ".callsign.cfg.tmp" + dead + "-x", std::string("callsign.cfg.tmp") + dead + "-0"})
        dir.Write(name, "left over");
    ASSERT_TRUE(FileSystem::WriteAllText(dir.str() + "/callsign.cfg", "new"));
    std::vector<std::string> names;
    for (const auto& e : std::filesystem::directory_iterator(dir.str())) names.push_back(e.path().filename().string());
    // A directory iterator gives no fixed order, and the process ids affect how the names sort, so
    // both lists are sorted before they are compared.
    std::sort(names.begin(), names.end());
    // Only the dead writer's temporary of this very file went; a live one's and other names stay.
    std::vector<std::string> kept{".callsign.cfg.tmp" + dead + "-x", ".callsign.cfg.tmp" + live + "-3",
                                  ".other.cfg.tmp" + dead + "-0", "callsign.cfg", "callsign.cfg.tmp" + dead + "-0"};
    std::sort(kept.begin(), kept.end());
    EXPECT_EQ(names, kept);
}

TEST(FileSystemWrite, MoveAsideKeepsEveryEarlierBackup) {
    TempDir dir;
    const std::string path = dir.Write("callsign.cfg", "first");
    EXPECT_EQ(FileSystem::MoveAside(path).value(), path + ".unreadable");
    dir.Write("callsign.cfg", "second");
    // The name of the first backup is taken by now, so numbering starts at 2 and the earlier
    // contents are not overwritten.
    EXPECT_EQ(FileSystem::MoveAside(path).value(), path + ".unreadable-2");
    EXPECT_FALSE(FileSystem::FileExists(path));
    EXPECT_EQ(FileSystem::ReadAllText(path + ".unreadable").value(), "first");
    EXPECT_EQ(FileSystem::ReadAllText(path + ".unreadable-2").value(), "second");
    EXPECT_FALSE(FileSystem::MoveAside(path));  // nothing there any more
}

TEST(FileSystemWrite, RefusesFoldersAndMissingParents) {
    TempDir dir;
    ASSERT_TRUE(FileSystem::CreateDirectory(dir.str() + "/sub"));
    ASSERT_TRUE(FileSystem::WriteAllText(dir.str() + "/sub/keep.txt", "x"));
    // Replacing by rename must not harm a folder of the same name: the write fails, and the folder
    // and its file are still there. Missing parent folders are not created by a write either.
    const Status onFolder = FileSystem::WriteAllText(dir.str() + "/sub", "data");
    EXPECT_FALSE(onFolder);
    EXPECT_TRUE(FileSystem::DirectoryExists(dir.str() + "/sub"));
    EXPECT_TRUE(FileSystem::FileExists(dir.str() + "/sub/keep.txt"));
    EXPECT_FALSE(FileSystem::WriteAllText(dir.str() + "/missing/file.txt", "data"));
    EXPECT_FALSE(FileSystem::WriteAllText("", "data"));
}

TEST(FileSystemRead, ErrorsNameThePath) {
    TempDir dir;
    const auto missing = FileSystem::ReadAllBytes(dir.str() + "/nope.bin");
    ASSERT_FALSE(missing);
    EXPECT_NE(missing.error().find("nope.bin"), std::string::npos);
    EXPECT_FALSE(FileSystem::ReadAllText(dir.str()));  // a folder
    ASSERT_TRUE(FileSystem::WriteAllText(dir.str() + "/big.txt", std::string(100, 'a')));
    // The limit is inclusive: 100 bytes are refused at 99 and read in full at 100. Too large a
    // file is an error, not a shortened text.
    EXPECT_FALSE(FileSystem::ReadAllText(dir.str() + "/big.txt", 99));
    EXPECT_EQ(FileSystem::ReadAllText(dir.str() + "/big.txt", 100).value().size(), 100u);
    ASSERT_TRUE(FileSystem::WriteAllText(dir.str() + "/empty.txt", ""));
    EXPECT_EQ(FileSystem::ReadAllBytes(dir.str() + "/empty.txt").value().size(), 0u);
}

TEST(FileSystemRead, AFifoInPlaceOfAFileIsRefusedWithoutBlocking) {
    TempDir dir;
    const std::string fifo = dir.str() + "/scene.json";
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    // Opening a FIFO for reading normally waits until a writer appears, so the read runs on its
    // own thread, where a hang can be noticed.
    auto read = std::async(std::launch::async, [&] { return FileSystem::ReadAllText(fifo); });
    if (read.wait_for(std::chrono::seconds(10)) != std::future_status::ready) {
        // Opening the other end releases a reader blocked in open, so the test can end.
        const int fd = ::open(fifo.c_str(), O_WRONLY | O_NONBLOCK);
        if (fd >= 0) ::close(fd);
        // FAIL returns from the test, and the destructor of a future from std::async waits for its
        // thread. The reader must therefore be released before this line, or the test would hang
        // here.
        FAIL() << "reading a FIFO blocked";
    }
    const auto result = read.get();
    ASSERT_FALSE(result);
    EXPECT_NE(result.error().find("not a regular file"), std::string::npos) << result.error();
}

TEST(FileSystemList, SortedFilesAndFoldersWithSuffixFilter) {
    TempDir dir;
    for (const char* name : {"b.profile", "a.profile", "c.png", "A.profile"})
        ASSERT_TRUE(FileSystem::WriteAllText(dir.str() + "/" + name, name));
    // Creates the parents on the way as well. Only "z" shows up in the listing below, because
    // folders are listed one level deep.
    ASSERT_TRUE(FileSystem::CreateDirectory(dir.str() + "/z/deeper/still"));
    ASSERT_TRUE(FileSystem::CreateDirectory(dir.str() + "/m"));
    // The order goes by byte value, so the capital "A" comes before the small "a". Folders are
    // left out.
    EXPECT_EQ(Names(FileSystem::ListFiles(dir.str())),
              (std::vector<std::string>{"A.profile", "a.profile", "b.profile", "c.png"}));
    EXPECT_EQ(Names(FileSystem::ListFiles(dir.str(), ".profile")),
              (std::vector<std::string>{"A.profile", "a.profile", "b.profile"}));
    EXPECT_EQ(FileSystem::ListFiles(dir.str()).front(), dir.str() + "/A.profile");
    EXPECT_EQ(Names(FileSystem::ListDirectories(dir.str())), (std::vector<std::string>{"m", "z"}));
    EXPECT_TRUE(FileSystem::ListFiles(dir.str() + "/missing").empty());
}

TEST(FileSystemDelete, ContentsGoDepthFirstAndTheFolderStays) {
    TempDir dir;
    TempDir outside;
    const std::string root = dir.str() + "/persistent";
    ASSERT_TRUE(FileSystem::CreateDirectory(root + "/slots/p1"));
    ASSERT_TRUE(FileSystem::CreateDirectory(root + "/images"));
    ASSERT_TRUE(FileSystem::WriteAllText(root + "/config", "c"));
    ASSERT_TRUE(FileSystem::WriteAllText(root + "/slots/p1/slot1.dat", "s"));
    ASSERT_TRUE(FileSystem::WriteAllText(outside.str() + "/precious.txt", "keep"));
    // A link to a folder elsewhere is removed as a link; what it points to survives.
    ASSERT_EQ(::symlink(outside.str().c_str(), (root + "/link").c_str()), 0);

    // Following the link would delete the file in the other temporary folder, which is why that
    // file is checked at the end.
    const DeleteReport report = FileSystem::DeleteContents(root);
    EXPECT_TRUE(report.ok());
    EXPECT_TRUE(FileSystem::DirectoryExists(root));
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(root), {}), 0);
    EXPECT_TRUE(FileSystem::FileExists(outside.str() + "/precious.txt"));
}

TEST(FileSystemDelete, SingleFilesAndFolders) {
    TempDir dir;
    ASSERT_TRUE(FileSystem::WriteAllText(dir.str() + "/f", "x"));
    EXPECT_TRUE(FileSystem::DeleteFile(dir.str() + "/f"));
    // Deleting a file that is already gone counts as a failure, so callers that do not mind must
    // allow for it.
    EXPECT_FALSE(FileSystem::DeleteFile(dir.str() + "/f"));
    ASSERT_TRUE(FileSystem::CreateDirectory(dir.str() + "/d"));
    // DeleteFile refuses a folder even when it is empty; DeleteDirectory is needed for that.
    EXPECT_FALSE(FileSystem::DeleteFile(dir.str() + "/d"));
    EXPECT_TRUE(FileSystem::DeleteDirectory(dir.str() + "/d"));
}

TEST(FileSystemNames, SanitizedNamesStayOneSafeComponent) {
    struct Case {
        std::string in, out;
    };
    // Separators, control characters and reserved punctuation become '_', leading dots and
    // trailing dots and spaces are dropped, and a name with nothing left becomes "_". For
    // "../../etc/passwd" the first two dots go and each slash turns into '_', while the inner dots
    // stay, being harmless within a single component. Letters outside ASCII are kept, and an
    // invalid byte becomes U+FFFD.
    const Case cases[] = {
        {"Player One", "Player One"},
        {"../../etc/passwd", "_.._etc_passwd"},
        {"..", "_"},
        {".", "_"},
        {"", "_"},
        {"   ", "_"},
        {".hidden", "hidden"},
        {"a/b\\c", "a_b_c"},
        {"tab\there\nnew", "tab_here_new"},
        {"what?*<>|\":", "what_______"},
        {"Zoë Łukasz 张伟", "Zoë Łukasz 张伟"},
        {std::string("bad\xff" "byte"), "bad\xEF\xBF\xBD" "byte"},
        {"name. ", "name"},
    };
    for (const auto& c : cases) EXPECT_EQ(FileSystem::SanitizeFileName(c.in), c.out) << c.in;

    const std::string longName = FileSystem::SanitizeFileName(std::string(60, 'a') + std::string(60, 'x') + "\xC3\xA9");
    EXPECT_LE(longName.size(), FileSystem::kMaxFileNameBytes);
    // Cut at a character boundary: a run of two-byte letters never ends half-way.
    const std::string accents = FileSystem::SanitizeFileName(std::string("x") + [] {
        std::string s;
        for (int i = 0; i < 80; ++i) s += "\xC3\xA9";
        return s;
    }());
    EXPECT_LE(accents.size(), FileSystem::kMaxFileNameBytes);
    // One byte for the "x" plus two per letter is odd for whole letters, so an even size would
    // mean a letter was split.
    EXPECT_EQ(accents.size() % 2, 1u);  // the leading byte plus whole é characters
}

TEST(FileSystemNames, JoinInsideRefusesToEscape) {
    EXPECT_EQ(FileSystem::JoinInside("/data/missions", "mine/mission.json").value(), "/data/missions/mine/mission.json");
    EXPECT_EQ(FileSystem::JoinInside("/data/missions/", "a").value(), "/data/missions/a");
    // Dot components are refused, not resolved: "a/.." is rejected although it would lead back to
    // the root folder itself.
    for (const char* bad : {"", "/etc/passwd", "..", "../x", "a/../../x", "a/./b", "a/.."})
        EXPECT_FALSE(FileSystem::JoinInside("/data/missions", bad)) << bad;
    // The explicit length keeps the zero byte in the string. C functions stop at that byte and
    // would see only "a", a different path from the one checked.
    EXPECT_FALSE(FileSystem::JoinInside("/data", std::string("a\0b", 3)));
}

TEST(FileSystemNames, PathParts) {
    EXPECT_EQ(FileSystem::FileName("/a/b/c.csv"), "c.csv");
    EXPECT_EQ(FileSystem::FileName("c.csv"), "c.csv");
    EXPECT_EQ(FileSystem::DirectoryName("/a/b/c.csv"), "/a/b");
    // A file directly under the root keeps "/" as its folder, whereas a bare name has an empty
    // one, so the two cases can be told apart.
    EXPECT_EQ(FileSystem::DirectoryName("/c.csv"), "/");
    EXPECT_EQ(FileSystem::DirectoryName("c.csv"), "");
    EXPECT_EQ(FileSystem::Combine("/a/", "/b"), "/a/b");
}

}  // namespace
}  // namespace engine
