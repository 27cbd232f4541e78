// The game's own program, run headless the way a tester runs it: a whole
// script on a data folder given with a trailing slash, with a stand-in
// xdg-open on the PATH that would leave a mark if anything launched it. The
// last level's "Exit" ends the run with status 0 and a last line saying so;
// the store link is written down, never launched; a screenshot lands beside
// the data folder.
#include <gtest/gtest.h>

#include <sys/wait.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include "tests/engine/storage_test_folder.h"

namespace {

namespace fs = std::filesystem;

std::string Quoted(const fs::path& p) {
    std::string out = "'";
    for (char c : p.string())
        out += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return out + "'";
}

struct Outcome {
    int status = -1;
    std::vector<std::string> lines;
};

struct HeadlessProgram : ::testing::Test {
    storage_test::TempFolder home;
    fs::path data = home / "data";
    fs::path bin = home / "bin";
    fs::path launched = home / "launched";

    HeadlessProgram() {
        fs::create_directories(data);
        fs::create_directories(bin);
        // Every level open and the tutorial seen: the run starts on the last level.
        nlohmann::json ints = {{"TutorialShowed", 1}};
        for (int n = 2; n <= 240; ++n)
            ints["Lock_" + std::to_string(n)] = 0;
        std::ofstream(data / "prefs.json") << nlohmann::json{
            {"version", 1}, {"ints", ints}, {"strings", nlohmann::json::object()}};
        std::ofstream(bin / "xdg-open") << "#!/bin/sh\ntouch " << Quoted(launched) << "\n";
        fs::permissions(bin / "xdg-open", fs::perms::owner_all);
    }

    // Played as on an Android phone, where the game has a store page (so a
    // store link to follow) and may quit itself.
    Outcome Play(const std::string& script) {
        const fs::path file = home / "script.txt";
        std::ofstream(file) << script;
        const std::string command = fmt::format(
            "cd {} && HOME={} XDG_CONFIG_HOME= XDG_PICTURES_DIR= PATH={}:\"$PATH\" {} --script {} "
            "--data data/ --platform android 2>&1",
            Quoted(home.path()), Quoted(home.path()), Quoted(bin), Quoted(OBVERSE_PROGRAM),
            Quoted(file));
        Outcome run;
        FILE* pipe = ::popen(command.c_str(), "r");
        if (!pipe) return run;
        std::string text;
        char buffer[4096];
        while (std::size_t n = std::fread(buffer, 1, sizeof buffer, pipe))
            text.append(buffer, n);
        const int status = ::pclose(pipe);
        run.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
        std::istringstream in(text);
        for (std::string line; std::getline(in, line);)
            run.lines.push_back(line);
        return run;
    }
};

TEST_F(HeadlessProgram, ExitEndsTheRunAndNothingLeavesTheGame) {
    fs::create_directories(home / "Pictures");
    const Outcome first = Play("wait 3\ndump\n");
    ASSERT_EQ(first.status, 0);
    ASSERT_EQ(first.lines.size(), 1u);
    nlohmann::json level;
    const nlohmann::json state = nlohmann::json::parse(first.lines[0]);
    for (const auto& o : state["objects"])
        if (o.contains("level")) level = o["level"];
    ASSERT_EQ(level["no"], 240);

    std::string script = "wait 3\n"
                         "press UI/GamePlayPanel/LevelPanel/More\nwait 0.5\n"
                         "press UI/GamePlayPanel/LevelPanel/MoreContent/Favorite\nframes 2\n"
                         "key C\nframes 2\n";
    for (const auto& m : level["moves"])
        script += fmt::format("tap-tile {} {}\nframes 2\n", m[0].get<int>(), m[1].get<int>());
    script += "wait 3\npress UI/LevelCompletePanel/Card/Next\nwait 1\n"
              "press SharedUIManager/PopUpPanel/Card/Button0\n"
              "frames 30\ndump\n"; // plays nothing: the game has quit
    const Outcome run = Play(script);
    EXPECT_EQ(run.status, 0);
    ASSERT_EQ(run.lines.size(), 1u) << "only the line of the quitting frame";
    const nlohmann::json last = nlohmann::json::parse(run.lines.back());
    EXPECT_EQ(last["quit"], true);
    ASSERT_EQ(last["url"].size(), 1u);
    EXPECT_TRUE(last["url"][0].get<std::string>().starts_with("market://details?id="));
    EXPECT_FALSE(fs::exists(launched)) << "a headless run launched xdg-open";
    // Quitting waited for the disk: the level just completed is in the file.
    const auto prefs = nlohmann::json::parse(storage_test::ReadAll(data / "prefs.json"));
    EXPECT_GT(prefs["ints"].value("Star_240", 0), 0);

    // The screenshot is in the player's pictures folder, and only there.
    std::vector<std::string> pictures, elsewhere;
    for (const auto& e : fs::directory_iterator(home / "Pictures"))
        if (e.path().extension() == ".png") pictures.push_back(e.path().filename().string());
    for (const auto& folder : {home.path(), data})
        for (const auto& e : fs::directory_iterator(folder))
            if (e.path().extension() == ".png") elsewhere.push_back(e.path().filename().string());
    EXPECT_EQ(pictures.size(), 1u);
    EXPECT_TRUE(elsewhere.empty());
}

} // namespace
