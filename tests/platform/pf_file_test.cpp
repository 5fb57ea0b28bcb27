// Files: the one check before a file is read (regular files only, never blocking), and the modes
// and refusals of saving.
#include "platform/pf_file.h"

#include "tests/support/scratch_folder.h"

#include <gtest/gtest.h>

#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <functional>

namespace {

namespace fs = std::filesystem;

// Sets the umask for one scope.
class Umask {
public:
    explicit Umask(mode_t mask) : mOld(umask(mask)) {}
    ~Umask() { umask(mOld); }

private:
    mode_t mOld;
};

mode_t Mode(const std::string& path) {
    struct stat info {};
    lstat(path.c_str(), &info);
    return info.st_mode;
}

// Only a regular file is opened, and what is not one is refused at once: a FIFO without a writer,
// a device, a socket, a folder, a link to a FIFO. In a child, so a hang ends at the alarm.
TEST(ReadableFile, OpensRegularFilesOnlyAndNeverBlocks) {
    ScratchFolder dir;
    WriteBytes(dir / "file", "bytes");
    ASSERT_EQ(mkfifo((dir / "fifo").c_str(), 0600), 0);
    fs::create_symlink(dir / "fifo", dir / "link-to-fifo");
    fs::create_symlink(dir / "file", dir / "link-to-file");
    fs::create_directory(dir / "folder");
    const int sock = socket(AF_UNIX, SOCK_STREAM, 0);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    std::strncpy(address.sun_path, (dir / "socket").c_str(), sizeof address.sun_path - 1);
    ASSERT_EQ(bind(sock, reinterpret_cast<const sockaddr*>(&address), sizeof address), 0);
    struct Case {
        std::string path;
        int error;
    } cases[] = {
        {dir / "file", 0},
        {dir / "link-to-file", 0},
        {dir / "missing", ENOENT},
        {dir / "folder", EISDIR},
        {dir / "fifo", pf::kNOT_A_REGULAR_FILE},
        {dir / "link-to-fifo", pf::kNOT_A_REGULAR_FILE},
        {"/dev/null", pf::kNOT_A_REGULAR_FILE},
        {dir / "socket", ENXIO},
    };
    const auto check = [&] {
        alarm(10);
        bool ok = true;
        for (const Case& c : cases) {
            pf::ReadableFile file(c.path);
            std::string bytes = "old";
            const int read = pf::ReadRegularFile(c.path, bytes);
            const bool right = file.error() == c.error && file.ok() == (c.error == 0) && read == c.error &&
                               bytes == (c.error == 0 ? "bytes" : "");
            if (!right) std::fprintf(stderr, "%s: %d\n", c.path.c_str(), file.error());
            ok = ok && right;
        }
        std::_Exit(ok ? 0 : 1);
    };
    EXPECT_EXIT(check(), ::testing::ExitedWithCode(0), "");
    close(sock);
}

TEST(ReadableFile, AFileAboveTheLimitIsRefusedUnread) {
    ScratchFolder dir;
    WriteBytes(dir / "file", "12345");
    std::string bytes;
    EXPECT_EQ(pf::ReadRegularFile(dir / "file", bytes, 5), 0);
    EXPECT_EQ(bytes, "12345");
    EXPECT_EQ(pf::ReadRegularFile(dir / "file", bytes, 4), pf::kFILE_TOO_LARGE);
    EXPECT_EQ(bytes, "");
}

// A new file is 0644 under the umask; a replaced regular file keeps its own mode; whatever else
// stood there (a link to a device, whose mode would be 0666) is replaced by a 0644 file, the link's
// target untouched.
TEST(WriteFileAtomically, NewFilesAre0644AndReplacedOnesKeepTheirMode) {
    const Umask mask(022);
    ScratchFolder dir;
    EXPECT_EQ(pf::WriteFileAtomically(dir / "new", "n", 1), 0);
    EXPECT_EQ(Mode(dir / "new") & 07777, 0644u);

    WriteBytes(dir / "private", "old");
    chmod((dir / "private").c_str(), 0600);
    EXPECT_EQ(pf::WriteFileAtomically(dir / "private", "p", 1), 0);
    EXPECT_EQ(Mode(dir / "private") & 07777, 0600u);

    fs::create_symlink("/dev/zero", dir / "game.xml");
    EXPECT_EQ(pf::WriteFileAtomically(dir / "game.xml", "x", 1), 0);
    EXPECT_TRUE(S_ISREG(Mode(dir / "game.xml")));
    EXPECT_EQ(Mode(dir / "game.xml") & 07777, 0644u);
    EXPECT_TRUE(S_ISCHR(Mode("/dev/zero")));

    const Umask strict(077);
    EXPECT_EQ(pf::WriteFileAtomically(dir / "strict", "s", 1), 0);
    EXPECT_EQ(Mode(dir / "strict") & 07777, 0600u);
}

// A save answers why it failed; a new file never replaces an existing one.
TEST(WriteFileAtomically, AnswersWhyAndWriteNewFileNeverReplaces) {
    ScratchFolder dir;
    WriteBytes(dir / "file", "x");
    EXPECT_EQ(pf::WriteFileAtomically(dir / "file/inside", "y", 1), ENOTDIR);
    EXPECT_EQ(pf::WriteFileAtomically(dir / "missing/inside", "y", 1), ENOENT);
    fs::create_directory(dir / "folder");
    EXPECT_EQ(pf::WriteFileAtomically(dir / "folder", "y", 1), EISDIR);

    EXPECT_EQ(pf::WriteNewFile(dir / "file", "new", 3), EEXIST);
    EXPECT_EQ(ReadBytes(dir / "file"), "x");
    EXPECT_EQ(pf::WriteNewFile(dir / "other", "new", 3), 0);
    EXPECT_EQ(ReadBytes(dir / "other"), "new");
    EXPECT_EQ(std::distance(fs::directory_iterator(dir.path()), {}), 3) << "no temporary left";
}

} // namespace
