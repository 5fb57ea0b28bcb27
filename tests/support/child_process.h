// Test helper: a program started as a child process in a folder, with extra environment entries
// and arguments, its standard output and error collected line by line; and the output of a
// shell command.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <filesystem>
#include <mutex>
#include <spawn.h>
#include <string>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>
#include <vector>

extern char** environ;

using namespace std::chrono_literals;

// The output of a command run to its end.
inline std::string fCommand(const std::string& command) {
    std::string out;
    if (FILE* pipe = popen(command.c_str(), "r")) {
        char buffer[256];
        while (size_t n = fread(buffer, 1, sizeof buffer, pipe))
            out.append(buffer, n);
        pclose(pipe);
    }
    while (!out.empty() && (out.back() == '\n' || out.back() == ' '))
        out.pop_back();
    return out;
}

// This test program's own file, to run it again as a child.
inline std::string fSelfProgram() {
    return std::filesystem::read_symlink("/proc/self/exe").string();
}

// A program started in a folder, its standard output and error collected line by line; killed
// when the object goes while it still runs.
class Child {
public:
    Child(const std::string& program, const std::string& folder,
          const std::vector<std::string>& extraEnv = {}, const std::vector<std::string>& args = {}) {
        int fds[2];
        EXPECT_EQ(pipe(fds), 0);
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_adddup2(&actions, fds[1], 1);
        posix_spawn_file_actions_adddup2(&actions, fds[1], 2);
        posix_spawn_file_actions_addclose(&actions, fds[0]);
        posix_spawn_file_actions_addchdir_np(&actions, folder.c_str());
        std::vector<std::string> words = {program};
        words.insert(words.end(), args.begin(), args.end());
        std::vector<char*> argv;
        for (std::string& word : words)
            argv.push_back(word.data());
        argv.push_back(nullptr);
        std::vector<std::string> env = extraEnv;
        for (char** e = environ; *e; ++e)
            env.emplace_back(*e);
        std::vector<char*> envp;
        for (std::string& e : env)
            envp.push_back(e.data());
        envp.push_back(nullptr);
        EXPECT_EQ(posix_spawn(&mPid, program.c_str(), &actions, nullptr, argv.data(), envp.data()), 0)
            << program;
        posix_spawn_file_actions_destroy(&actions);
        close(fds[1]);
        mReader = std::thread([this, fd = fds[0]] {
            FILE* in = fdopen(fd, "r");
            char line[512];
            while (fgets(line, sizeof line, in)) {
                std::string text(line);
                if (!text.empty() && text.back() == '\n') text.pop_back();
                std::lock_guard<std::mutex> guard(mLock);
                mLines.push_back(text);
                mChanged.notify_all();
            }
            fclose(in);
        });
    }
    ~Child() {
        if (mPid > 0 && !mExited) {
            kill(mPid, SIGKILL);
            fWait();
        }
        mReader.join();
    }

    pid_t fPid() const { return mPid; }
    // The window that carries the process id, 0 when none appears within 20 s.
    unsigned long fWindow() const {
        for (int i = 0; i < 200; ++i) {
            const std::string found =
                fCommand("xdotool search --pid " + std::to_string(mPid) + " 2>/dev/null");
            if (!found.empty()) return std::stoul(found.substr(0, found.find('\n')));
            std::this_thread::sleep_for(100ms);
        }
        return 0;
    }
    bool fWaitForLine(const std::string& line, std::chrono::seconds timeout = 20s) {
        std::unique_lock<std::mutex> guard(mLock);
        return mChanged.wait_for(
            guard, timeout, [&] { return std::find(mLines.begin(), mLines.end(), line) != mLines.end(); });
    }
    std::vector<std::string> fLines() {
        std::lock_guard<std::mutex> guard(mLock);
        return mLines;
    }
    // Every line so far, each ended by a newline.
    std::string fOutput() {
        std::string text;
        for (const std::string& line : fLines())
            text += line + "\n";
        return text;
    }
    void fSignal(int signal) const {
        if (mPid > 0 && !mExited) kill(mPid, signal);
    }
    // The exit status, -1 when the process did not end normally in time.
    int fWait(std::chrono::milliseconds timeout = 20s) {
        for (auto waited = 0ms; waited <= timeout; waited += 50ms) {
            int status = 0;
            if (waitpid(mPid, &status, WNOHANG) == mPid) {
                mExited = true;
                return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
            }
            std::this_thread::sleep_for(50ms);
        }
        return -1;
    }

private:
    pid_t mPid = -1;
    bool mExited = false;
    std::thread mReader;
    std::mutex mLock;
    std::condition_variable mChanged;
    std::vector<std::string> mLines;
};
