// tests/e2e/program_run.h: the game's own program started with a script on
// the data folder home/data and the assets home/assets, running beside the
// test (and beside other runs) until Finish.
#pragma once

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "tests/engine/storage_test_folder.h"

extern char** environ;

namespace e2e {

namespace fs = std::filesystem;

// One run of the program; its output goes to files beside its script.
class ProgramRun {
public:
    ProgramRun(const fs::path& home, const std::string& name, const std::string& script,
               std::vector<std::string> extra = {})
        : _out(home / (name + ".out")), _err(home / (name + ".err")) {
        const fs::path file = home / (name + ".script");
        std::ofstream(file) << script;
        std::vector<std::string> args = {OBVERSE_PROGRAM,
                                         "--script",
                                         file.string(),
                                         "--data",
                                         (home / "data").string(),
                                         "--assets",
                                         (home / "assets").string()};
        args.insert(args.end(), extra.begin(), extra.end());
        std::vector<char*> argv;
        for (std::string& a : args)
            argv.push_back(a.data());
        argv.push_back(nullptr);
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_addopen(&actions, 1, _out.c_str(), O_WRONLY | O_CREAT | O_TRUNC,
                                         0644);
        posix_spawn_file_actions_addopen(&actions, 2, _err.c_str(), O_WRONLY | O_CREAT | O_TRUNC,
                                         0644);
        if (posix_spawn(&_pid, argv[0], &actions, nullptr, argv.data(), environ) != 0) _pid = -1;
        posix_spawn_file_actions_destroy(&actions);
    }
    ProgramRun(const ProgramRun&) = delete;
    ProgramRun& operator=(const ProgramRun&) = delete;
    // A run still going here was left behind by a failed assertion, most
    // likely waiting for a mark that will never come: it is stopped rather
    // than waited for.
    ~ProgramRun() {
        if (_pid > 0) {
            ::kill(_pid, SIGKILL);
            Reap(0);
        }
    }

    // The exit status (-1 when it did not exit by itself).
    int Finish() {
        if (_pid > 0) Reap(0);
        return _status;
    }
    // Whether it has ended, without waiting for it.
    bool Ended() {
        if (_pid > 0) Reap(WNOHANG);
        return _pid <= 0;
    }
    std::string Output() const { return storage_test::ReadAll(_out); }
    std::string Errors() const { return storage_test::ReadAll(_err); }

private:
    void Reap(int options) {
        int status = 0;
        const pid_t reaped = ::waitpid(_pid, &status, options);
        if (reaped == 0) return;
        _pid = 0;
        _status = reaped > 0 && WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }

    pid_t _pid = -1;
    int _status = -1;
    fs::path _out, _err;
};

} // namespace e2e
