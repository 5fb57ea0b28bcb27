// The sound thread ticking every source while the main thread starts, stops and removes them.
#include "core/KC_SOUND_DEVICE.h"

#include "core/KC_TIMER.h"
#include "tests/support/child_process.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <atomic>
#include <chrono>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>
#include <thread>
#include <vector>

namespace {

// Makes the tone in a temporary folder of its own, reads it into memory and removes the file and
// the folder again. The answer is empty when the folder or the tone could not be made, which the
// test checks before it goes on.
std::vector<unsigned char> fShortTone() {
    char folder[] = "/tmp/vantoro_sound_stress_XXXXXX";
    if (!mkdtemp(folder)) return {};
    const std::string path = std::string(folder) + "/tone.ogg";
    // The shell echoes the word only when sox exits with success, so the comparison doubles as a
    // check of its exit status.
    const bool made =
        fCommand("sox -q -n -r 44100 -c 2 " + path + " synth 0.15 sine 440 && echo made") == "made";
    std::ifstream file(path, std::ios::binary);
    std::vector<unsigned char> bytes{std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
    std::remove(path.c_str());
    rmdir(folder);
    return made ? bytes : std::vector<unsigned char>();
}

} // namespace

TEST(SoundStress, MainThreadPlaysWhileTheSoundThreadTicks) {
    // The bytes are declared before the device, so they are destroyed after it.
    const std::vector<unsigned char> bytes = fShortTone();
    ASSERT_FALSE(bytes.empty()) << "sox made no tone";
    KC_SOUND_DEVICE device;
    ASSERT_EQ(device.fOpen(), 1);
    kcFRAME_DT = 0.01f;

    std::atomic<bool> stop{false};
    std::thread sound([&] {
        while (!stop) {
            device.fUpdate();
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
    });
    std::vector<KC_SOUND_SOURCE*> sources;
    // The loop is bounded by time, so the number of rounds differs from run to run.
    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(2);
    for (int round = 0; std::chrono::steady_clock::now() < end; ++round) {
        // A source is added before one is picked, so the list is never empty and the modulo below
        // never divides by zero. The last argument alternates to mix both kinds.
        if (sources.size() < 20)
            sources.push_back(
                device.fCreateSource(bytes.data(), static_cast<int32_t>(bytes.size()), 1, round % 2 == 0));
        KC_SOUND_SOURCE* source = sources[static_cast<size_t>(round) % sources.size()];
        switch (round % 5) {
        case 0:
            source->fPlay();
            break;
        case 1:
            source->fPlayDelayed(0.02f);
            break;
        case 2:
            source->fSetGain(0.5f);
            source->fIsPlaying();
            source->fGetPlayingFlag();
            break;
        case 3:
            source->fRestart();
            break;
        default:
            // Of the rounds that end up here (4, 9, 14, 19 ...) every third one, such as 4 and 19,
            // removes its source; the others stop it.
            if (round % 15 == 4) {
                device.fRemoveSource(source);
                // The list has not changed size since source was picked, so this index still names
                // the same entry.
                sources.erase(sources.begin() + round % static_cast<int>(sources.size()));
            } else {
                source->fStop();
            }
        }
        EXPECT_LE(kcSOUND_SOURCE_COUNT, kcSOUND_MAX_PLAYERS);
        std::this_thread::sleep_for(std::chrono::microseconds(300));
    }
    // The ticking thread is ended first, so the remaining removals and the final counts are
    // checked with no other thread at work.
    stop = true;
    sound.join();
    for (KC_SOUND_SOURCE* source : sources)
        EXPECT_EQ(device.fRemoveSource(source), 1);
    EXPECT_EQ(kcSOUND_SOURCE_COUNT, 0);
    EXPECT_EQ(device.fGetSourceCount(), 0u);
}
