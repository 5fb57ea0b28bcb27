// Reading resource bytes from folders and from ZIP packs made by Info-ZIP, with and without passwords.
#include "core/KC_FILE_SYSTEM.h"
#include "core/KC_RESOURCE_REPOSITORY.h"

#include "tests/core/files_scratch.h"
#include "tests/support/allocation_probe.h"

#include <gmock/gmock.h>

#include <zlib.h>

#include <algorithm>
#include <array>
#include <memory>

// The traditional PKWARE cipher, to write an entry the way other packers do.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wregister"
#pragma GCC diagnostic ignored "-Wunused-function"
#include <minizip/crypt.h>
#pragma GCC diagnostic pop

namespace {

const std::string kPassword = "Pack-Pass 42";

// Resources/ with a folder "plain" and packs made from it: deflated and stored entries in folders,
// encrypted and not.
class Packs : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        sDir = std::make_unique<ScratchFolder>();
        const std::string src = *sDir / "Resources/plain";
        WriteBytes(src + "/fonts/main.png", TextBytes(30000, 7));
        WriteBytes(src + "/fonts/large.bin", HexBytes(700000));
        WriteBytes(src + "/ten.bin", "0123456789");
        WriteBytes(src + "/empty.txt", "");
        const std::string names = "fonts ten.bin empty.txt";
        Zip(src, "-r -P '" + kPassword + "'", *sDir / "Resources/deflated", names);
        Zip(src, "-r -0 -P '" + kPassword + "'", *sDir / "Resources/stored", names);
        Zip(src, "-r", *sDir / "Resources/open.zip", names);
        Zip(src, "-0 -P '" + kPassword + "'", *sDir / "Resources/small.zip", "ten.bin");
        // One entry of a pack is encrypted, the other is not.
        Zip(src, "-P '" + kPassword + "'", *sDir / "Resources/mixed.zip", "ten.bin");
        Zip(src, "", *sDir / "Resources/mixed.zip", "empty.txt");
    }
    static void TearDownTestSuite() { sDir.reset(); }

    static std::string Source(const std::string& name) {
        return ReadBytes(*sDir / "Resources/plain/" + name);
    }

    // Reads an entry through the file system; the bytes go to *bytes on success.
    int Read(const std::string& container, const std::string& name, const std::string& password,
             std::string* bytes = nullptr) {
        KS_RESOURCE resource;
        resource.mName = name;
        resource.mContainer = container;
        resource.mPassword = password;
        const int result = KC_FILE_SYSTEM::fGetFileSystem()->fReadResource(resource);
        if (result == 1) {
            EXPECT_EQ(resource.mType, KS_RESOURCE::TYPE_RAW);
            // A pack entry has an uncounted zero byte after it; a folder file counts its zero byte.
            const bool pack =
                KC_FILE_SYSTEM::fGetFileSystem()->fGetPathKind(*sDir / "Resources/" + container) == 1;
            EXPECT_EQ(static_cast<char*>(resource.mData)[resource.mSize - (pack ? 0 : 1)], '\0');
            if (bytes) bytes->assign(static_cast<char*>(resource.mData), resource.mSize);
            KC_FILE_SYSTEM::fGetFileSystem()->fFreeResourceData(resource);
        } else {
            EXPECT_EQ(resource.mData, nullptr);
            EXPECT_EQ(resource.mType, KS_RESOURCE::TYPE_NONE);
        }
        return result;
    }

    static std::unique_ptr<ScratchFolder> sDir;
    ResourcesAt mResources{*sDir / "Resources"};
};
std::unique_ptr<ScratchFolder> Packs::sDir;

TEST_F(Packs, EntriesReadByteForByteWithTheRightPassword) {
    for (const char* pack : {"deflated", "stored", "open.zip"}) {
        for (const char* name : {"fonts/main.png", "fonts/large.bin", "ten.bin", "empty.txt"}) {
            std::string bytes;
            EXPECT_EQ(Read(pack, name, kPassword, &bytes), 1) << pack << " " << name;
            EXPECT_EQ(bytes, Source(name)) << pack << " " << name;
        }
    }
}

TEST_F(Packs, AWrongOrMissingPasswordNeverReads) {
    for (const char* pack : {"deflated", "stored"}) {
        for (const char* name : {"fonts/main.png", "fonts/large.bin", "ten.bin"}) {
            for (const std::string& password : {std::string("wrong"), std::string(""), kPassword + "x"}) {
                // A wrong key passes the one-byte header check once in 256 and then fails the CRC.
                EXPECT_THAT(Read(pack, name, password), testing::AnyOf(-108, -109))
                    << pack << " " << name << " [" << password << "]";
            }
        }
    }
}

TEST_F(Packs, UnencryptedEntriesIgnoreThePassword) {
    EXPECT_EQ(Read("open.zip", "ten.bin", "any password"), 1);
    EXPECT_EQ(Read("mixed.zip", "empty.txt", kPassword), 1);
    EXPECT_EQ(Read("mixed.zip", "empty.txt", ""), 1);
    EXPECT_EQ(Read("mixed.zip", "ten.bin", kPassword), 1);
    EXPECT_EQ(Read("mixed.zip", "ten.bin", ""), -108);
}

TEST_F(Packs, NamesAndContainers) {
    struct Case {
        const char* container;
        const char* name;
        int result;
    } cases[] = {
        {"deflated", "fonts/main.png", 1}, {"deflated", "Fonts/main.png", -1}, {"deflated", "main.png", -1},
        {"deflated", "nothing", -1},       {"missing", "ten.bin", -1},         {"plain", "missing.bin", -108},
        {"plain", "fonts/main.png", 1},    {"plain", "fonts", -108},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Read(c.container, c.name, kPassword), c.result) << c.container << " " << c.name;
}

// The start of an entry, as a check of what kind of file it is reads it: the first bytes of the
// entry, all of a shorter one; never its bytes with a wrong password, nothing of a missing one. An
// empty entry has no bytes to guard: its cipher header's check byte matches a wrong password once in
// 256 packs, and then it reads as the nothing it holds.
TEST_F(Packs, TheStartOfAnEntryReadsAlone) {
    const auto Start = [](const std::string& container, const std::string& name, const std::string& password,
                          std::size_t count, std::string& bytes) {
        KS_RESOURCE resource;
        resource.mName = name;
        resource.mContainer = container;
        resource.mPassword = password;
        const int result = KC_FILE_SYSTEM::fGetFileSystem()->fReadResourceStart(resource, count, bytes);
        EXPECT_EQ(resource.mData, nullptr) << "the entry is left as it was";
        return result;
    };
    for (const char* container : {"deflated", "stored", "open.zip", "plain"}) {
        for (const char* name : {"fonts/main.png", "fonts/large.bin", "ten.bin", "empty.txt"}) {
            for (std::size_t count : {std::size_t{1}, std::size_t{64}, std::size_t{100000}}) {
                std::string bytes;
                EXPECT_EQ(Start(container, name, kPassword, count, bytes), 1) << container << " " << name;
                EXPECT_EQ(bytes, Source(name).substr(0, count)) << container << " " << name << " " << count;
            }
            std::string wrong;
            if ((std::string(container) == "deflated" || std::string(container) == "stored") &&
                !Source(name).empty()) {
                EXPECT_TRUE(Start(container, name, "wrong", 64, wrong) != 1 ||
                            wrong != Source(name).substr(0, 64))
                    << container << " " << name;
            }
        }
        std::string none;
        EXPECT_THAT(Start(container, "missing.bin", kPassword, 64, none), ::testing::AnyOf(-1, -108));
    }
}

// A read goes straight to where the listing found its entry; in a pack replaced since, with other
// entries in other places, it still finds its own entry or none.
TEST_F(Packs, AReadFindsItsEntryWhenThePackChangedSinceItsListing) {
    ScratchFolder dir;
    Zip(*sDir / "Resources/plain", "-P '" + kPassword + "'", dir / "pack",
        "ten.bin empty.txt fonts/main.png");
    std::vector<std::string> names;
    std::vector<pf::ZipEntryPosition> positions;
    KC_FILE_SYSTEM::fGetFileSystem()->fListZip(dir / "pack", kPassword, names, &positions);
    ASSERT_EQ(names.size(), positions.size());
    const std::size_t main = std::find(names.begin(), names.end(), "fonts/main.png") - names.begin();
    ASSERT_LT(main, names.size());
    ResourcesAt resources(dir.path());
    const auto Read = [&](std::string* bytes) {
        KS_RESOURCE resource;
        resource.mName = "fonts/main.png";
        resource.mContainer = "pack";
        resource.mPassword = kPassword;
        resource.mPackPosition = positions[main];
        const int result = KC_FILE_SYSTEM::fGetFileSystem()->fReadResource(resource);
        if (result == 1) bytes->assign(static_cast<char*>(resource.mData), resource.mSize);
        KC_FILE_SYSTEM::fGetFileSystem()->fFreeResourceData(resource);
        return result;
    };
    std::string bytes;
    EXPECT_EQ(Read(&bytes), 1);
    EXPECT_EQ(bytes, Source("fonts/main.png"));

    std::filesystem::remove(dir / "pack");
    Zip(*sDir / "Resources/plain", "-P '" + kPassword + "'", dir / "pack", "fonts/large.bin fonts/main.png");
    EXPECT_EQ(Read(&bytes), 1);
    EXPECT_EQ(bytes, Source("fonts/main.png"));
    std::filesystem::remove(dir / "pack");
    Zip(*sDir / "Resources/plain", "-P '" + kPassword + "'", dir / "pack",
        "fonts/large.bin ten.bin empty.txt");
    EXPECT_EQ(Read(&bytes), -1);
}

TEST_F(Packs, AFolderFileCountsItsZeroByteAndAPackEntryDoesNot) {
    std::string fromFolder, fromPack;
    EXPECT_EQ(Read("plain", "ten.bin", "", &fromFolder), 1);
    EXPECT_EQ(Read("stored", "ten.bin", kPassword, &fromPack), 1);
    EXPECT_EQ(fromFolder, std::string("0123456789\0", 11));
    EXPECT_EQ(fromPack, "0123456789");
}

TEST_F(Packs, ListingKeepsThePacksOrderWithFolderEntries) {
    std::vector<std::string> names;
    KC_FILE_SYSTEM::fGetFileSystem()->fListZip(*sDir / "Resources/deflated", "", names);
    EXPECT_THAT(
        names, ::testing::ElementsAre("fonts/", "fonts/large.bin", "fonts/main.png", "ten.bin", "empty.txt"));
}

TEST_F(Packs, TestPackPasswordChecksTheSecondEntry) {
    KC_FILE_SYSTEM& files = *KC_FILE_SYSTEM::fGetFileSystem();
    EXPECT_EQ(files.fTestPackPassword(*sDir / "Resources/deflated", kPassword), 0);
    EXPECT_NE(files.fTestPackPassword(*sDir / "Resources/deflated", "wrong"), 0);
    EXPECT_NE(files.fTestPackPassword(*sDir / "Resources/stored", ""), 0);
    EXPECT_EQ(files.fTestPackPassword(*sDir / "Resources/missing", kPassword), -1000);

    // A pack whose central directory is damaged opens but has no first entry.
    ScratchFolder dir;
    std::string noFirst = ReadBytes(*sDir / "Resources/deflated");
    noFirst[noFirst.find("PK\x01\x02")] = 'X';
    WriteBytes(dir / "nofirst.zip", noFirst);
    EXPECT_EQ(files.fTestPackPassword(dir / "nofirst.zip", kPassword), -49);
    WriteBytes(dir / "one/only.txt", "only");
    Zip(dir / "one", "-P pw", dir / "one.zip", "only.txt");
    EXPECT_EQ(files.fTestPackPassword(dir / "one.zip", "pw"), 0) << "stays on the first entry";
}

// Corrupting any byte of an encrypted entry's data, or cutting the pack, never reads as success
// with other bytes.
TEST_F(Packs, DamagedPacksNeverAnswerWrongBytes) {
    const std::string good = ReadBytes(*sDir / "Resources/small.zip");
    const std::string expected = Source("ten.bin");
    const std::size_t start = good.find("ten.bin") + 7; // the local header's name, then the data
    for (std::size_t i = start; i < start + 64; ++i) {
        std::string bad = good;
        bad[i] = static_cast<char>(bad[i] ^ 0x20);
        WriteBytes(*sDir / "Resources/bad.zip", bad);
        std::string bytes;
        const int result = Read("bad.zip", "ten.bin", kPassword, &bytes);
        if (result == 1)
            EXPECT_EQ(bytes, expected) << "byte " << i;
        else
            EXPECT_THAT(result, ::testing::AnyOf(-108, -109)) << "byte " << i;
    }
    for (std::size_t length = 0; length < good.size(); ++length) {
        WriteBytes(*sDir / "Resources/cut.zip", good.substr(0, length));
        std::string bytes;
        const int result = Read("cut.zip", "ten.bin", kPassword, &bytes);
        if (result == 1)
            EXPECT_EQ(bytes, expected) << "cut to " << length;
        else
            EXPECT_THAT(result, ::testing::AnyOf(-1, -108, -109)) << "cut to " << length;
    }
}

// Info-ZIP writes sizes after the data (flag bit 3) and checks the time byte; other packers write no
// descriptor and check the CRC's high byte. Rewrite the small pack's entry the second way.
TEST_F(Packs, AnEntryWithoutDataDescriptorChecksTheCrcByte) {
    std::string pack = ReadBytes(*sDir / "Resources/small.zip");
    const auto u16 = [&](std::size_t at) {
        return static_cast<std::uint8_t>(pack[at]) | static_cast<std::uint8_t>(pack[at + 1]) << 8;
    };
    const std::size_t central = pack.find("PK\x01\x02");
    ASSERT_NE(central, std::string::npos);
    ASSERT_TRUE(u16(6) & 8) << "Info-ZIP wrote a data descriptor";
    const std::uint32_t crc = u16(central + 16) | static_cast<std::uint32_t>(u16(central + 18)) << 16;
    const std::size_t data = 30 + u16(26) + u16(28);
    pack[6] = static_cast<char>(pack[6] & ~8);
    pack[central + 8] = static_cast<char>(pack[central + 8] & ~8);
    const unsigned char timeByte = static_cast<unsigned char>(pack[11]);

    std::array<unsigned long, 256> table;
    for (std::size_t i = 0; i < table.size(); ++i)
        table[i] = get_crc_table()[i];
    const auto encrypt = [&](unsigned char check) {
        std::string plain = std::string(11, 'r') + static_cast<char>(check) + "0123456789";
        unsigned long keys[3];
        init_keys(kPassword.c_str(), keys, table.data());
        std::string out = pack;
        for (std::size_t i = 0; i < plain.size(); ++i) {
            int t;
            out[data + i] =
                static_cast<char>(zencode(keys, table.data(), static_cast<unsigned char>(plain[i]), t));
        }
        return out;
    };
    WriteBytes(*sDir / "Resources/nodesc.zip", encrypt(static_cast<unsigned char>(crc >> 24)));
    std::string bytes;
    EXPECT_EQ(Read("nodesc.zip", "ten.bin", kPassword, &bytes), 1);
    EXPECT_EQ(bytes, "0123456789");
    EXPECT_EQ(Read("nodesc.zip", "ten.bin", "wrong"), -108);
    if (timeByte != (crc >> 24)) {
        WriteBytes(*sDir / "Resources/nodesc.zip", encrypt(timeByte));
        EXPECT_EQ(Read("nodesc.zip", "ten.bin", kPassword), -108) << "the time byte is not the check here";
    }
}

// An entry that states 300 MiB (above the 256 MiB limit, within deflate's ratio of its packed
// bytes) is refused before anything of that size is allocated.
TEST_F(Packs, AnEntryAboveTheSizeLimitIsRefusedUnallocated) {
    std::string pack = ReadBytes(*sDir / "Resources/open.zip");
    const std::string name = "fonts/large.bin";
    std::size_t central = pack.find("PK\x01\x02");
    while (central != std::string::npos && pack.compare(central + 46, name.size(), name) != 0)
        central = pack.find("PK\x01\x02", central + 4);
    ASSERT_NE(central, std::string::npos);
    const std::uint32_t stated = 300u << 20;
    std::size_t local = 0;
    for (int i = 0; i < 4; ++i)
        local |= static_cast<std::size_t>(static_cast<std::uint8_t>(pack[central + 42 + i])) << (8 * i);
    for (std::size_t at : {central + 24, local + 22}) {
        for (int i = 0; i < 4; ++i)
            pack[at + i] = static_cast<char>(stated >> (8 * i));
    }
    WriteBytes(*sDir / "Resources/huge.zip", pack);

    LargestAllocation probe;
    EXPECT_EQ(Read("huge.zip", name, ""), -109);
    if (LargestAllocation::fAvailable()) {
        EXPECT_LT(probe.fBytes(), 16u << 20);
    }
    std::string bytes;
    EXPECT_EQ(Read("huge.zip", "ten.bin", "", &bytes), 1) << "the other entries still read";
    EXPECT_EQ(bytes, "0123456789");
}

} // namespace
