// Two threads getting, releasing, unloading, mounting and unmounting resources of one repository.
#include "core/KC_RESOURCE_REPOSITORY.h"

#include "tests/core/files_scratch.h"

#include <pugixml.hpp>

#include <thread>

namespace {

TEST(RepositoryStress, LoaderAndMainThreadShareTheRepository) {
    ScratchFolder dir;
    for (int i = 0; i < 8; ++i) {
        WriteBytes(dir / ("doc" + std::to_string(i) + ".xml"), "<doc n='" + std::to_string(i) + "'/>");
        WriteBytes(dir / ("src/raw" + std::to_string(i) + ".bin"), TextBytes(2000, i + 1));
    }
    // Large enough to be decrypted on a helper thread while it is inflated.
    WriteBytes(dir / "src/large.bin", HexBytes(700000));
    Zip(dir / "src", "-P stress", dir / "pack.zip", "raw*.bin large.bin");
    ResourcesAt resources(dir.path());
    KC_RESOURCE_REPOSITORY repo;
    ASSERT_EQ(repo.fMount("", ""), 1);
    ASSERT_EQ(repo.fMount("pack.zip", "stress"), 1);

    constexpr int kRounds = 2000;
    // The loader side: documents of the main map, released at once, and unloading now and then.
    std::thread loader([&] {
        for (int round = 0; round < kRounds; ++round) {
            const std::string name = "doc" + std::to_string(round % 8) + ".xml";
            pugi::xml_document* doc = repo.fGetXml(name);
            EXPECT_NE(doc, nullptr);
            EXPECT_EQ(doc->child("doc").attribute("n").as_int(), round % 8);
            repo.fRelease(doc);
            if (round % 16 == 0) repo.fUnloadUnused();
            if (round % 200 == 0) {
                std::int32_t size = 0;
                // Null while the other thread has the pack unmounted.
                if (const void* large = repo.fGetRaw("large.bin", &size)) {
                    EXPECT_EQ(size, 700000);
                    repo.fRelease(large);
                }
            }
        }
    });
    // The main side: the same documents, plus raw bytes of a pack it mounts and unmounts.
    for (int round = 0; round < kRounds; ++round) {
        pugi::xml_document* doc = repo.fGetXml("doc" + std::to_string((round + 3) % 8) + ".xml");
        const std::string raw = "pack.zip raw" + std::to_string(round % 8) + ".bin";
        std::int32_t size = 0;
        const void* bytes = repo.fGetRaw(raw, &size);
        if (repo.fFindGroup("pack.zip")) {
            ASSERT_NE(bytes, nullptr) << raw;
            EXPECT_EQ(size, 2000);
        }
        EXPECT_EQ(repo.fFindByData(doc), repo.fFind("doc" + std::to_string((round + 3) % 8) + ".xml"));
        repo.fRelease(doc);
        if (bytes) repo.fRelease(bytes);
        if (round % 50 == 25) {
            repo.fUnmount("pack.zip");
            repo.fUnloadUnused();
            EXPECT_EQ(repo.fMount("pack.zip", "stress"), 1);
        }
    }
    loader.join();

    repo.fUnloadUnused();
    for (int i = 0; i < 8; ++i) {
        const KS_RESOURCE* doc = repo.fFind("doc" + std::to_string(i) + ".xml");
        EXPECT_EQ(doc->mRefCount, 0);
        EXPECT_FALSE(doc->mLoaded);
    }
}

} // namespace
