// File system: path kinds, folder chains, trees, whole files, listing, start-up in a fresh folder.
#include "core/KC_FILE_SYSTEM.h"

#include "core/KC_EVENT.h"
#include "core/KC_RESOURCE_REPOSITORY.h"

#include "tests/core/files_scratch.h"
#include "tests/support/child_process.h"

#include <gmock/gmock.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>

using ::testing::UnorderedElementsAre;

namespace {

// Each call asks fGetFileSystem again, and no global keeps the pointer from program start.
// StartInAFolderWithoutResources relies on this, because in its own process it has to be the first
// caller. The object is shared by the tests, so each test keeps its files apart with a
// ScratchFolder of its own.
KC_FILE_SYSTEM& Files() {
    return *KC_FILE_SYSTEM::fGetFileSystem();
}

// The kinds are 0 for nothing there, 1 for a file and 2 for a folder. The folder is called
// folder.save to show that the kind comes from the disk and not from the extension.
TEST(FileSystem, PathKindsAndBackslashes) {
    ScratchFolder dir;
    WriteBytes(dir / "players.save", "x");
    std::filesystem::create_directories(dir / "folder.save");
    EXPECT_EQ(Files().fGetPathKind(dir / "missing.save"), 0);
    EXPECT_EQ(Files().fGetPathKind(dir / "players.save"), 1);
    EXPECT_EQ(Files().fGetPathKind(dir / "folder.save"), 2);
    // On POSIX a backslash is an ordinary character in a file name. Unless it is turned into a
    // slash, this path names one odd file that does not exist and the answer would be 0.
    EXPECT_EQ(Files().fGetPathKind(dir.path() + "\\players.save"), 1);
    // The empty path counts as missing, not as the current folder.
    EXPECT_EQ(Files().fGetPathKind(""), 0);
}

TEST(FileSystem, CreateDirectoriesMakesEveryMissingFolder) {
    ScratchFolder dir;
    // Three levels are missing at once, and both kinds of separator appear in one path.
    EXPECT_TRUE(Files().fCreateDirectories(dir.path() + "\\a\\b/c"));
    EXPECT_EQ(Files().fGetPathKind(dir / "a/b/c"), 2);
    // A chain that already exists is also a success, so callers need not look first.
    EXPECT_TRUE(Files().fCreateDirectories(dir / "a/b/c"));

    // A plain file in the middle of the chain cannot hold a folder, so the call has to fail.
    WriteBytes(dir / "file", "x");
    EXPECT_FALSE(Files().fCreateDirectories(dir / "file/sub"));
}

TEST(FileSystem, CreateFileMakesFoldersAndEmptiesAnExistingFile) {
    ScratchFolder dir;
    // Neither x nor x/y exists yet; both are made on the way to the file.
    EXPECT_TRUE(Files().fCreateFile(dir / "x/y/new.txt"));
    EXPECT_EQ(std::filesystem::file_size(dir / "x/y/new.txt"), 0u);
    WriteBytes(dir / "old.txt", "content");
    // Success here means the old bytes are gone: "content" becomes an empty file, so a caller that
    // wants to keep a file has to test for it first.
    EXPECT_TRUE(Files().fCreateFile(dir / "old.txt"));
    EXPECT_EQ(ReadBytes(dir / "old.txt"), "");
    // A path with no slash has no folder part and is refused, although the current folder could
    // hold such a file.
    EXPECT_FALSE(Files().fCreateFile("no-slash.txt"));
}

TEST(FileSystem, CopyAndDeleteTrees) {
    ScratchFolder dir;
    WriteBytes(dir / "src/a.txt", "a");
    WriteBytes(dir / "src/sub/deeper/b.txt", "b");
    // The target already holds a.txt with other bytes, so the copy has to merge into an existing
    // folder and overwrite.
    WriteBytes(dir / "dst/a.txt", "old");

    // The destination comes first and the source second, as in fMoveFile. Swapping them here would
    // put "old" over the source.
    EXPECT_TRUE(Files().fCopyTree(dir / "dst", dir / "src"));
    EXPECT_EQ(ReadBytes(dir / "dst/a.txt"), "a");
    EXPECT_EQ(ReadBytes(dir / "dst/sub/deeper/b.txt"), "b");
    EXPECT_FALSE(Files().fCopyTree(dir / "dst2", dir / "missing"));

    EXPECT_TRUE(Files().fDeleteTree(dir / "src"));
    EXPECT_EQ(Files().fGetPathKind(dir / "src"), 0);
    // The first delete removed the folder, so the same call now finds nothing and answers false.
    // The empty path is refused in the same way.
    EXPECT_FALSE(Files().fDeleteTree(dir / "src"));
    EXPECT_FALSE(Files().fDeleteTree(""));
}

TEST(FileSystem, DeleteTreeRemovesALinkWithoutFollowingIt) {
    ScratchFolder dir;
    WriteBytes(dir / "kept/precious.txt", "p");
    WriteBytes(dir / "doomed/file.txt", "f");
    // The link sits inside the doomed folder but points outside it. A delete that walked through
    // it would take precious.txt along.
    std::filesystem::create_directory_symlink(dir / "kept", dir / "doomed/link");

    EXPECT_TRUE(Files().fDeleteTree(dir / "doomed"));
    EXPECT_EQ(Files().fGetPathKind(dir / "doomed"), 0);
    EXPECT_EQ(ReadBytes(dir / "kept/precious.txt"), "p");
}

TEST(FileSystem, MoveFileRefusesToReplace) {
    ScratchFolder dir;
    WriteBytes(dir / "a", "a");
    WriteBytes(dir / "b", "b");
    // The destination is the first argument. A bare POSIX rename would replace b without a word,
    // so the refusal has to come from an explicit check.
    EXPECT_FALSE(Files().fMoveFile(dir / "b", dir / "a"));
    EXPECT_FALSE(Files().fMoveFile("", dir / "a"));
    // This move works only if the two refused ones left the source in place, so it also proves
    // that they changed nothing.
    EXPECT_TRUE(Files().fMoveFile(dir / "c", dir / "a"));
    EXPECT_EQ(ReadBytes(dir / "c"), "a");
    EXPECT_EQ(ReadBytes(dir / "b"), "b");
}

TEST(FileSystem, WholeFileReadAndWrite) {
    ScratchFolder dir;
    // The length is given because a string built from the literal alone would end at the zero byte
    // and hold just "ab".
    const std::string bytes("ab\0cd", 5);
    EXPECT_EQ(Files().fWriteFile(dir / "f.bin", bytes.data(), bytes.size()), 1);
    EXPECT_EQ(ReadBytes(dir / "f.bin"), bytes);

    char buffer[5] = {};
    EXPECT_EQ(Files().fReadFile(dir / "f.bin", buffer, 5), 1);
    EXPECT_EQ(std::string(buffer, 5), bytes);
    // The file holds 5 bytes and 6 are asked for. A short read counts as a failure, not as a
    // partial success.
    EXPECT_EQ(Files().fReadFile(dir / "f.bin", buffer, 6), -1) << "shorter than asked";
    EXPECT_EQ(Files().fReadFile(dir / "f.bin", nullptr, 1), -1);
    EXPECT_EQ(Files().fReadFile(dir / "missing", buffer, 1), -1);

    // The failed writes come after a good one, so the checks below can show that the earlier 5
    // bytes survive.
    EXPECT_EQ(Files().fWriteFile(dir / "f.bin", nullptr, 1), -1);
    // Unlike fCreateFile, fWriteFile does not make missing folders.
    EXPECT_EQ(Files().fWriteFile(dir / "no/folder/f.bin", bytes.data(), bytes.size()), -1);
    EXPECT_EQ(ReadBytes(dir / "f.bin"), bytes);
    // One entry means f.bin alone: a leftover temporary file, or a folder made for the failed
    // write, would raise the count to 2.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.path()), {}), 1) << "no temporary left";
}

TEST(FileSystem, ListDirectorySeparatesFilesAndFoldersAndFiltersByExtension) {
    ScratchFolder dir;
    WriteBytes(dir / "a.png", "");
    WriteBytes(dir / "b.xml", "");
    WriteBytes(dir / "noext", "");
    // A folder whose name ends in .png must not turn up among the files when the filter is "png".
    std::filesystem::create_directories(dir / "sub.png");

    std::vector<std::string> files, folders, pngs;
    // The flag chooses between files (false) and folders (true). "*" also lets through names
    // without an extension, and a real filter is written without its dot.
    Files().fListDirectory(dir.path(), files, false, "*");
    Files().fListDirectory(dir.path(), folders, true, "*");
    Files().fListDirectory(dir.path(), pngs, false, "png");
    EXPECT_THAT(files, UnorderedElementsAre("a.png", "b.xml", "noext"));
    EXPECT_THAT(folders, UnorderedElementsAre("sub.png"));
    EXPECT_THAT(pngs, UnorderedElementsAre("a.png"));
}

TEST(FileSystem, OnlyAFileStartingPK3IsAPack) {
    ScratchFolder dir;
    WriteBytes(dir / "src/x.txt", "x");
    Zip(dir / "src", "", dir / "real.zip", "x.txt");
    WriteBytes(dir / "image.png", "\x89PNG\r\n\x1a\n");
    WriteBytes(dir / "archive.rar", "Rar!\x1a\x07");
    // This file shares the letters PK with a pack, but its next two bytes are 5 and 6 instead of 3
    // and 4. A test of the first two bytes alone would accept it.
    WriteBytes(dir / "pk.bin", "PK\x05\x06");

    EXPECT_EQ(Files().fSniffArchive(dir / "real.zip"), KC_FILE_SYSTEM::kZIP_SIGNATURE);
    // -1 says that the file could not be read, while 0 below says that it was read and is no pack.
    EXPECT_EQ(Files().fSniffArchive(dir / "missing.zip"), -1);
    for (const char* name : {"image.png", "archive.rar", "pk.bin"}) {
        EXPECT_EQ(Files().fSniffArchive(dir / name), 0) << name;
        std::vector<std::string> names;
        Files().fListZip(dir / name, "", names);
        EXPECT_TRUE(names.empty()) << name;
    }
}

// A FIFO where a pack, a file or a folder entry is expected is reported and skipped, never opened
// (opening it would wait for a writer forever). In a child, so a hang ends at the alarm.
TEST(FileSystem, SpecialFilesAreReportedAndSkipped) {
    ScratchFolder dir;
    ASSERT_EQ(mkfifo((dir / "pack.zip").c_str(), 0600), 0);
    ASSERT_EQ(mkdir((dir / "folder").c_str(), 0700), 0);
    ASSERT_EQ(mkfifo((dir / "folder/entry.xml").c_str(), 0600), 0);
    // The whole scenario is one lambda, so that EXPECT_EXIT can run it in the child. The FIFOs are
    // made before that, in the parent.
    const auto check = [&] {
        // The default action of SIGALRM ends the process by signal, which is not an exit with code
        // 0, so a blocked open fails the test after 10 seconds.
        alarm(10);
        ResourcesAt resources(dir.path());
        int reports = 0;
        // The callback gets the address of reports as its first argument and counts there.
        KS_EVENT recorder([](void* count, void*) { return ++*static_cast<int*>(count); }, nullptr, &reports);
        kcEVENT_ERROR = &recorder;
        KC_RESOURCE_REPOSITORY repository;
        // Five calls meet a FIFO, and each has to report once, which gives the 5 checked below.
        // The && chain skips the remaining calls after a failure.
        bool ok = repository.fMount("pack.zip", "") == -1;
        ok = ok && Files().fSniffArchive(dir / "pack.zip") == -1;
        char byte = 0;
        ok = ok && Files().fReadFile(dir / "pack.zip", &byte, 1) == -1;
        ok = ok && Files().fTestPackPassword(dir / "pack.zip", "") == -1000;
        // The entry is filled in by hand because the folder is not mounted here; container and
        // name are what the read needs to find the file.
        KS_RESOURCE entry;
        entry.mContainer = "folder";
        entry.mName = "entry.xml";
        ok = ok && Files().fReadResource(entry) == -108 && entry.mData == nullptr;
        ok = ok && reports == 5 && kcMESSAGE.find("entry.xml") != std::string::npos;
        // _Exit ends the child without running destructors or exit handlers and carries the result
        // out as the exit code.
        std::_Exit(ok ? 0 : 1);
    };
    // The pattern is matched against what the child wrote to its standard error, so the report has
    // to be printed as well as counted.
    EXPECT_EXIT(check(), ::testing::ExitedWithCode(0), "Not a file or folder, skipped: .*pack.zip");
}

// Run in a child process started in a fresh folder, where this is the first use of the file system.
TEST(FileSystem, StartInAFolderWithoutResources) {
    if (!std::getenv("VANTORO_FILES_START_CHILD")) GTEST_SKIP() << "runs as its own child process";
    const std::string start = std::filesystem::current_path().string();
    static int errors = 0;
    KS_EVENT recorder([](void*, void*) { return ++errors; });
    // The recorder has to be in place before the getter is called, since the start-up work happens
    // inside that first call.
    kcEVENT_ERROR = &recorder;
    KC_FILE_SYSTEM* files = KC_FILE_SYSTEM::fGetFileSystem();
    // The recorder is a local, so the global pointer is cleared before the test returns.
    kcEVENT_ERROR = nullptr;
    EXPECT_EQ(errors, 0);
    EXPECT_EQ(files, kcFILE_SYSTEM);
    EXPECT_EQ(files->fGetBaseDir(), start + "/");
    EXPECT_EQ(files->fGetResourcesDir(), start + "/Resources/");
    EXPECT_EQ(files->fGetPathKind(start + "/Resources"), 0) << "an empty one would start a game with nothing";
    EXPECT_EQ(std::filesystem::current_path().string(), start);
}

TEST(FileSystem, StartLeavesAMissingResourcesFolderMissing) {
    ScratchFolder dir;
    // The test program runs itself again with the scratch folder as its working folder, because
    // the file system of this process may have started already. Without the variable the child
    // would skip its test and still exit with 0.
    Child child(fSelfProgram(), dir.path(), {"VANTORO_FILES_START_CHILD=1"},
                {"--gtest_filter=FileSystem.StartInAFolderWithoutResources"});
    EXPECT_EQ(child.fWait(), 0) << child.fOutput();
    // Looked at again from outside, once the child has ended, so that a folder made during its
    // shutdown would show too.
    EXPECT_EQ(Files().fGetPathKind(dir / "Resources"), 0);
}

} // namespace
