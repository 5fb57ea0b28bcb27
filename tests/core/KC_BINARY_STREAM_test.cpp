// Binary stream: byte layout, reading back, truncation on save, atomic saving, damaged files.
#include "core/KC_BINARY_STREAM.h"

#include "core/KC_FILE_SYSTEM.h"
#include "platform/pf_file.h"
#include "tests/support/scratch_folder.h"
#include "tests/support/unprivileged.h"

#include <gtest/gtest.h>

#include <sys/resource.h>
#include <sys/stat.h>

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <cstdint>
#include <functional>

namespace {

// Renders bytes as two-digit hex separated by spaces, so a mismatch can be read in the test
// output. An empty input gives an empty string.
std::string Hex(const std::string& bytes) {
    std::string out;
    // Room for a space, two digits and the terminating zero.
    char part[4];
    // The unsigned type matters: a negative char would widen to an int such as FFFFFFFF and lose
    // its two-digit form.
    for (unsigned char c : bytes) {
        std::snprintf(part, sizeof(part), out.empty() ? "%02X" : " %02X", c);
        out += part;
    }
    return out;
}

TEST(BinaryStream, ValuesAreWrittenLittleEndianWithoutPadding) {
    // Each row pairs one write with its exact file bytes. A string is a four-byte length and then
    // its characters, with no terminator: "abc" gives 03 00 00 00 61 62 63.
    struct Case {
        const char* what;
        std::function<void(KC_BINARY_STREAM&)> write;
        const char* bytes;
    } cases[] = {
        {"string abc", [](auto& s) { s.fWriteString("abc"); }, "03 00 00 00 61 62 63"},
        {"empty string", [](auto& s) { s.fWriteString(""); }, "00 00 00 00"},
        {"int 1", [](auto& s) { s.fWriteInt(1); }, "01 00 00 00"},
        {"long -2", [](auto& s) { s.fWriteLong(-2); }, "FE FF FF FF"},
        {"uint", [](auto& s) { s.fWriteUInt(0xA1B2C3D4u); }, "D4 C3 B2 A1"},
        {"bools", [](auto& s) { s.fWriteBool(true), s.fWriteBool(false); }, "01 00"},
        {"float 1.0", [](auto& s) { s.fWriteFloat(1.0f); }, "00 00 80 3F"},
        {"double 1.0", [](auto& s) { s.fWriteDouble(1.0); }, "00 00 00 00 00 00 F0 3F"},
        {"int64", [](auto& s) { s.fWriteInt64(-0x0102030405060708LL); }, "F8 F8 F9 FA FB FC FD FE"},
        {"bytes", [](auto& s) { s.fWriteBytes("\x00\xFF", 2); }, "00 FF"},
    };
    ScratchFolder dir;
    for (const Case& c : cases) {
        KC_BINARY_STREAM stream;
        ASSERT_TRUE(stream.fOpen(dir / "v.bin"));
        c.write(stream);
        // The file is compared only after fClose, which completes the save. All rows reuse one
        // path, so each save must also replace the bytes of the row before.
        EXPECT_TRUE(stream.fClose());
        EXPECT_EQ(Hex(ReadBytes(dir / "v.bin")), c.bytes) << c.what;
    }
}

TEST(BinaryStream, ValuesReadBackAndAnyNonZeroByteIsTrue) {
    ScratchFolder dir;
    KC_BINARY_STREAM out;
    ASSERT_TRUE(out.fOpen(dir / "r.bin"));
    // The zero inside the string shows that the stored length, not a terminator, decides where it
    // ends.
    out.fWriteString(std::string("a\0b", 3));
    out.fWriteLong(-7);
    out.fWriteUInt(4000000000u);
    out.fWriteFloat(0.25f);
    out.fWriteDouble(-1e300);
    out.fWriteInt64(INT64_MIN);
    // A raw 2 stands where the bool is read later, to show that true is not limited to the byte 1.
    out.fWriteBytes("\x02", 1);
    ASSERT_TRUE(out.fClose());

    KC_BINARY_STREAM in;
    ASSERT_TRUE(in.fOpen(dir / "r.bin"));
    std::string s;
    std::int32_t l = 0;
    std::uint32_t u = 0;
    float f = 0;
    double d = 0;
    std::int64_t i64 = 0;
    bool b = false;
    // The file holds no type marks, so the reads must follow the order of the writes exactly.
    in.fReadString(s);
    in.fReadLong(l);
    in.fReadUInt(u);
    in.fReadFloat(f);
    in.fReadDouble(d);
    in.fReadInt64(i64);
    in.fReadBool(b);
    EXPECT_EQ(s, std::string("a\0b", 3));
    EXPECT_EQ(l, -7);
    EXPECT_EQ(u, 4000000000u);
    EXPECT_EQ(f, 0.25f);
    EXPECT_EQ(d, -1e300);
    EXPECT_EQ(i64, INT64_MIN);
    EXPECT_TRUE(b);
    // Nothing left over means that each read took as many bytes as its write produced.
    EXPECT_EQ(in.fGetBytesLeft(), 0u);
    EXPECT_FALSE(in.fHasFailed());
}

TEST(BinaryStream, AMissingFileIsCreatedEmptyAndReadsLeaveValuesAlone) {
    ScratchFolder dir;
    KC_BINARY_STREAM stream;
    EXPECT_TRUE(stream.fOpen(dir / "new.save"));
    // Opening a missing file succeeds but puts nothing on disk yet.
    EXPECT_EQ(KC_FILE_SYSTEM::fGetFileSystem()->fGetPathKind(dir / "new.save"), 0) << "made by the save";
    std::int32_t i = 5;
    std::string s = "keep";
    bool b = true;
    // With no bytes to read, numbers and bools keep the values they had, while a string is
    // cleared.
    stream.fReadInt(i);
    stream.fReadBool(b);
    EXPECT_EQ(i, 5);
    EXPECT_TRUE(b);
    stream.fReadString(s);
    EXPECT_EQ(s, "") << "an unreadable count reads as the empty string";
    EXPECT_TRUE(stream.fHasFailed());
    // Failed reads do not make closing fail, so a caller that wants to know about them has to ask
    // fHasFailed.
    EXPECT_TRUE(stream.fClose());
    EXPECT_EQ(ReadBytes(dir / "new.save"), "");
    // A missing parent folder and a path that is itself a folder are both refused at opening, not
    // later at the save.
    EXPECT_FALSE(stream.fOpen(dir / "no/folder/x.save"));
    EXPECT_FALSE(stream.fOpen(dir.path()));
}

// A file that is there but cannot be read is not taken for an empty one: it is not opened, says
// why, and is left as it is. The permission case runs in a child without root's privileges.
TEST(BinaryStream, AFileThatCannotBeReadIsNotOpenedAndStaysAsItIs) {
    ScratchFolder dir;
    WriteBytes(dir / "big.save", "0123456789");
    KC_BINARY_STREAM stream;
    // The second argument is the largest size accepted, and it is inclusive: the ten-byte file is
    // refused at 9 and opens at 10.
    EXPECT_FALSE(stream.fOpen(dir / "big.save", 9));
    EXPECT_EQ(stream.fGetError(), pf::kFILE_TOO_LARGE);
    EXPECT_TRUE(stream.fOpen(dir / "big.save", 10));
    EXPECT_TRUE(stream.fClose());

    WriteBytes(dir / "players.save", "whole");
    // Mode 0200 lets the owner write but not read, which makes opening for reading fail with
    // EACCES.
    chmod((dir / "players.save").c_str(), 0200);
    // Root passes permission checks, so the child gives up its privileges. It owns the folder and
    // the file, so a wrongly attempted save could really replace the content.
    ASSERT_TRUE(fGiveToUnprivileged(dir.path()));
    ASSERT_TRUE(fGiveToUnprivileged(dir / "players.save"));
    const auto unreadable = [&] {
        // Exit code 2 tells a failed drop of privileges apart from a failed check, which exits
        // with 1.
        if (!fDropPrivileges()) std::_Exit(2);
        KC_BINARY_STREAM writeOnly;
        bool ok = !writeOnly.fOpen(dir / "players.save") && writeOnly.fGetError() == EACCES;
        // The write goes to a stream that never opened: it is ignored, and fClose still answers
        // success. The parent then confirms that the file holds its old text.
        writeOnly.fWriteString("lost");
        ok = ok && writeOnly.fClose();
        std::_Exit(ok ? 0 : 1);
    };
    // EXPECT_EXIT runs the call in a child process, and std::_Exit ends that child without running
    // the destructors of its copy of the test's objects.
    EXPECT_EXIT(unreadable(), ::testing::ExitedWithCode(0), "");
    chmod((dir / "players.save").c_str(), 0600); // readable again when its owner runs the test
    EXPECT_EQ(ReadBytes(dir / "players.save"), "whole");
}

TEST(BinaryStream, AClosedStreamIgnoresEverything) {
    KC_BINARY_STREAM stream;
    std::int32_t i = 3;
    // Without an open file a write is dropped, a read leaves its target alone, and closing counts
    // as success.
    stream.fWriteInt(1);
    stream.fReadInt(i);
    EXPECT_EQ(i, 3);
    EXPECT_TRUE(stream.fClose());
    EXPECT_FALSE(stream.fIsOpen());
}

TEST(BinaryStream, AShortReadFillsOnlyTheBytesThatRemain) {
    ScratchFolder dir;
    WriteBytes(dir / "short.bin", "\x11\x22");
    KC_BINARY_STREAM stream;
    ASSERT_TRUE(stream.fOpen(dir / "short.bin"));
    // In memory this is DD CC BB AA. The two bytes in the file replace the first two, giving 11 22
    // BB AA, which reads as 0xAABB2211.
    std::uint32_t value = 0xAABBCCDDu;
    stream.fReadUInt(value);
    EXPECT_EQ(value, 0xAABB2211u);
    EXPECT_TRUE(stream.fHasFailed());
}

TEST(BinaryStream, SavingLessThanBeforeDropsTheOldTail) {
    ScratchFolder dir;
    // The first save has 4 + 3 * (4 + 7) = 37 bytes and the second 4 + 11 = 15, so a save that did
    // not truncate would leave 22 old bytes behind.
    for (int count : {3, 1}) {
        KC_BINARY_STREAM stream;
        ASSERT_TRUE(stream.fOpen(dir / "players.save"));
        stream.fWriteInt(count);
        for (int i = 0; i < count; ++i)
            stream.fWriteString("player" + std::to_string(i));
        ASSERT_TRUE(stream.fClose());
    }
    // The length of 15 is given because the literal contains zeros, at which a plain C string
    // would end.
    EXPECT_EQ(ReadBytes(dir / "players.save"), std::string("\x01\0\0\0\x07\0\0\0player0", 15));
}

// In a child process whose files may not grow past 4 KiB: a save of 10000 bytes must fail.
void SaveBeyondTheFileSizeLimit(const std::string& path) {
    // By default SIGXFSZ kills the process. Ignored, it lets the write return an error that the
    // stream can report.
    std::signal(SIGXFSZ, SIG_IGN);
    const rlimit limit{4096, 4096};
    // The limit holds for the whole process and lowers the hard limit too, so this must run only
    // in a child.
    setrlimit(RLIMIT_FSIZE, &limit);
    KC_BINARY_STREAM stream;
    bool ok = stream.fOpen(path);
    const std::string bytes(10000, 'n');
    stream.fWriteBytes(bytes.data(), bytes.size());
    // Exit code 0 means that the save failed as expected: opening worked, fClose answered false
    // and the failure flag is set.
    ok = ok && !stream.fClose() && stream.fHasFailed();
    std::_Exit(ok ? 0 : 1);
}

// A save that cannot be written whole answers failure and leaves the old file as it was.
TEST(BinaryStream, AFailedSaveKeepsTheOldFile) {
    ScratchFolder dir;
    const std::string old(100, 'o');
    WriteBytes(dir / "players.save", old);
    EXPECT_EXIT(SaveBeyondTheFileSizeLimit(dir / "players.save"), ::testing::ExitedWithCode(0), "");
    EXPECT_EQ(ReadBytes(dir / "players.save"), old);
    // The one entry left is players.save itself.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.path()), {}), 1) << "no temporary left";
}

// The first save of a new file that is cut short leaves no file at all, not an empty one.
TEST(BinaryStream, AFailedFirstSaveLeavesNoFile) {
    ScratchFolder dir;
    EXPECT_EXIT(SaveBeyondTheFileSizeLimit(dir / "players.save"), ::testing::ExitedWithCode(0), "");
    EXPECT_TRUE(std::filesystem::is_empty(dir.path()));
}

// Temporary files of saves whose process died before the rename are removed by the next open or
// save of that file; those of a running process, of other files, and other names stay.
TEST(BinaryStream, StaleTemporaryFilesOfTheFileAreRemoved) {
    ScratchFolder dir;
    // This name carries the id of the running test process, so it counts as a save in progress.
    const std::string own = "players.save.tmp-" + std::to_string(getpid()) + "-77";
    const std::vector<std::string> kept = {own, "other.save.tmp-999999999-0", "players.save.tmp-x",
                                           "players.save.tmp-999999999-1.bak", "players.save"};
    // Both ways in must clean up: opening a stream, and writing through the file system. The files
    // are laid out anew for each round.
    for (auto open : {true, false}) {
        for (const std::string& name : kept)
            WriteBytes(dir / name, "k");
        // Linux process ids stay far below 999999999, so no running process can own these two
        // names.
        WriteBytes(dir / "players.save.tmp-999999999-0", std::string(1000, 'x'));
        WriteBytes(dir / "players.save.tmp-999999998-12", "x");
        if (open) {
            KC_BINARY_STREAM stream;
            ASSERT_TRUE(stream.fOpen(dir / "players.save"));
        } else {
            ASSERT_EQ(KC_FILE_SYSTEM::fGetFileSystem()->fWriteFile(dir / "players.save", "k", 1), 1);
        }
        std::vector<std::string> left;
        for (const auto& entry : std::filesystem::directory_iterator(dir.path()))
            left.push_back(entry.path().filename().string());
        // A directory is listed in no fixed order, so both lists are sorted before they are
        // compared.
        std::sort(left.begin(), left.end());
        std::vector<std::string> expected = kept;
        std::sort(expected.begin(), expected.end());
        EXPECT_EQ(left, expected) << (open ? "open" : "save");
    }
}

// A save file of the shape the game writes: a list of profiles, each with a name, numbers and a
// list of tags. Reading checks every count against the bytes left.
struct Profile {
    std::string name;
    std::int32_t score = 0;
    double time = 0;
    bool flag = false;
    std::vector<std::string> tags;
    // Compares all members, the double exactly, which works because its bits are stored unchanged.
    bool operator==(const Profile&) const = default;
};

// Reads the layout that the test below writes. It answers false on a refused count or a failed
// read, and out may then hold the profiles read so far. bytesAllocated adds up the string sizes
// for the caller to check.
bool ReadProfiles(KC_BINARY_STREAM& stream, std::vector<Profile>& out, std::size_t& bytesAllocated) {
    std::int32_t count = 0;
    // The smallest profile takes 21 bytes: name length 4, score 4, time 8, flag 1 and tag count 4.
    if (!stream.fReadCount(count, 4 + 4 + 8 + 1 + 4)) return false;
    for (std::int32_t i = 0; i < count && !stream.fHasFailed(); ++i) {
        Profile p;
        stream.fReadString(p.name);
        stream.fReadInt(p.score);
        stream.fReadDouble(p.time);
        stream.fReadBool(p.flag);
        std::int32_t tags = 0;
        // A tag takes at least the four bytes of its length, even when it is empty.
        if (!stream.fReadCount(tags, 4)) return false;
        for (std::int32_t t = 0; t < tags; ++t) {
            p.tags.emplace_back();
            stream.fReadString(p.tags.back());
            bytesAllocated += p.tags.back().size();
        }
        bytesAllocated += p.name.size();
        out.push_back(std::move(p));
    }
    // The loop ends on a failure only after storing the profile it was reading, so the flag
    // decides the answer.
    return !stream.fHasFailed();
}

TEST(BinaryStream, EveryPrefixAndEveryCorruptCountReadsSafely) {
    const std::vector<Profile> profiles = {
        {"Ann", 10, 1.5, true, {"a", "bb"}}, {"", -1, 0, false, {}}, {"Bob", 7, 99.25, false, {"ccc"}}};
    ScratchFolder dir;
    std::vector<std::size_t> countOffsets; // where each count and string length starts
    {
        KC_BINARY_STREAM stream;
        ASSERT_TRUE(stream.fOpen(dir / "good.save"));
        // Follows the write position by hand and must grow with every write, or the damage below
        // would miss the counts.
        std::size_t at = 0;
        const auto count = [&](std::int32_t n) {
            countOffsets.push_back(at);
            stream.fWriteInt(n);
            at += 4;
        };
        // Writes the length and characters separately, in the layout of fWriteString, so that the
        // offset of the length is recorded.
        const auto text = [&](const std::string& s) {
            count(static_cast<std::int32_t>(s.size()));
            stream.fWriteBytes(s.data(), s.size());
            at += s.size();
        };
        count(static_cast<std::int32_t>(profiles.size()));
        for (const Profile& p : profiles) {
            text(p.name);
            stream.fWriteInt(p.score);
            stream.fWriteDouble(p.time);
            stream.fWriteBool(p.flag);
            // Score, time and flag: 4 + 8 + 1 bytes.
            at += 13;
            count(static_cast<std::int32_t>(p.tags.size()));
            for (const std::string& t : p.tags)
                text(t);
        }
        ASSERT_TRUE(stream.fClose());
    }
    const std::string good = ReadBytes(dir / "good.save");

    const auto readBack = [&](const std::string& bytes, std::vector<Profile>& out) {
        WriteBytes(dir / "test.save", bytes);
        KC_BINARY_STREAM stream;
        EXPECT_TRUE(stream.fOpen(dir / "test.save"));
        std::size_t allocated = 0;
        const bool ok = ReadProfiles(stream, out, allocated);
        EXPECT_LE(allocated, bytes.size()) << "never more than the file holds";
        return ok;
    };

    std::vector<Profile> read;
    ASSERT_TRUE(readBack(good, read));
    EXPECT_EQ(read, profiles);
    // The file ends inside the last tag, "ccc", so even a cut of one byte must make reading fail.
    // Length 0 fails at the first count.
    for (std::size_t length = 0; length < good.size(); ++length) {
        std::vector<Profile> out;
        EXPECT_FALSE(readBack(good.substr(0, length), out)) << "prefix of " << length << " bytes";
    }
    for (std::size_t offset : countOffsets) {
        for (std::size_t byte = 0; byte < 4; ++byte) {
            // In the highest byte 0x7F makes a huge count and 0x80 or 0xFF a negative one: 03 00
            // 00 00 becomes 0x7F000003 or 0x80000003.
            for (unsigned char value : {0x00, 0x01, 0x7F, 0x80, 0xFF}) {
                std::string bad = good;
                bad[offset + byte] = static_cast<char>(value);
                std::vector<Profile> out;
                // The answer is ignored because some changes still read, such as a byte set to the
                // value it already had. The check is the bound on string sizes inside readBack.
                readBack(bad, out);
            }
        }
    }
}

} // namespace
