// Running parvex-settings from a test: a fresh folder for the run's files, the command's exit
// status and what it printed.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "settings_command.h"

// Runs the settings command inside the test process and gives each test its own folder, emptied
// before the test and deleted after it. File, Write, Read and Json take names within that folder,
// and Run leaves the command's output in out and err.
class SettingsCommand : public ::testing::Test {
protected:
    void SetUp() override
    {
        std::string name = ::testing::UnitTest::GetInstance()->current_test_info()->name();
        // A parameterised test's name holds a slash, as in "SayWhatAndWriteNothing/NotWellFormed",
        // which would otherwise name a folder within a folder.
        for (char& c : name) {
            c = c == '/' ? '-' : c;
        }
        folder = std::filesystem::temp_directory_path() /
                 ("parvex-settings-test-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) + "-" +
                  name);
        std::filesystem::remove_all(folder);
        std::filesystem::create_directories(folder);
    }
    void TearDown() override { std::filesystem::remove_all(folder); }

    std::string File(const std::string& name) const { return (folder / name).string(); }
    void Write(const std::string& name, const std::string& text) const { std::ofstream(File(name)) << text; }
    std::string Read(const std::string& name) const
    {
        std::ifstream in(File(name));
        return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    }
    nlohmann::json Json(const std::string& name) const { return nlohmann::json::parse(Read(name)); }

    int Run(const std::vector<std::string>& args)
    {
        // The streams outlive a run, so they are emptied here; a test sees the text of its last
        // run only.
        out.str("");
        err.str("");
        return host::RunSettingsCommand(args, out, err);
    }

    std::filesystem::path folder;
    std::ostringstream out;
    std::ostringstream err;
};
