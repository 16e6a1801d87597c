/*
 * Decides which files a command may write, opens them, and passes text to them by option name.
 * Open comes first and checks every path before it opens one; Write then fills a file, and Commit
 * hands the whole set over in one call. The rules come from a table with one entry per command.
 */
#include "settings_outputs.h"

#include <utility>
#include <vector>

namespace host {

namespace {

struct Role {
    const char* option;
    const char* what;  // in messages
};

// Each command's outputs, and the files it reads that an output may not be. An output may be the
// file it was read from, of its own kind (--job-out J with --job J): that file is read whole first.
struct CommandFiles {
    const char* command;
    std::vector<Role> outputs;
    std::vector<std::pair<const char*, std::vector<Role>>> forbidden;  // output option -> inputs
};

const std::vector<CommandFiles>& Commands()
{
    // Built once on the first call and kept for the program's life, so Open can hold pointers to
    // its roles.
    static const std::vector<CommandFiles> commands = {
        {"export",
         {{"out", "--out"}},
         {{"out", {{"printer", "the printer description (--printer)"}, {"job", "the job description (--job)"}}}}},
        {"import",
         {{"job-out", "--job-out"}, {"printer-out", "--printer-out"}},
         {{"job-out", {{"in", "the settings document (--in)"}, {"printer", "the printer description (--printer)"}}},
          {"printer-out", {{"in", "the settings document (--in)"}, {"job", "the job description (--job)"}}}}},
    };
    return commands;
}

// The result points into the map, so it is valid only while that entry exists; null means the
// option was not given.
const std::string* Value(const std::map<std::string, std::string>& options, const char* name)
{
    const auto found = options.find(name);
    return found != options.end() ? &found->second : nullptr;
}

}  // namespace

bool SettingsOutputs::Open(const std::string& command, const std::map<std::string, std::string>& options,
                           std::string& error)
{
    for (const CommandFiles& files : Commands()) {
        if (command != files.command) {
            continue;
        }
        std::vector<std::pair<const Role*, const std::string*>> named;
        for (const Role& output : files.outputs) {
            const std::string* path = Value(options, output.option);
            // An export to "-" gets no entry in files_, so Write must not be called for it: at()
            // would throw.
            if (path == nullptr || (command == "export" && *path == "-")) {
                continue;
            }
            // With --job-out a.json --printer-out a.json, the second pass finds a.json already
            // named and stops.
            for (const auto& [earlier, earlierPath] : named) {
                if (SameFile(*earlierPath, *path)) {
                    error = std::string(earlier->what) + " and " + output.what + " name the same file (" + *path + ")";
                    return false;
                }
            }
            named.emplace_back(&output, path);
        }
        for (const auto& [output, path] : named) {
            for (const auto& [option, inputs] : files.forbidden) {
                // Both sides are C strings, so one is made a std::string to compare text rather
                // than addresses.
                if (option != std::string(output->option)) {
                    continue;
                }
                for (const Role& input : inputs) {
                    const std::string* read = Value(options, input.option);
                    // For import, --printer-out J with --job J is refused here, while --job-out J
                    // with --job J passes because "job" is not in job-out's list. An input of "-"
                    // is not compared as a file.
                    if (read != nullptr && *read != "-" && SameFile(*path, *read)) {
                        error = "cannot write " + *path + ": it is " + input.what;
                        return false;
                    }
                }
            }
        }
        // Opening waits until all names have passed, so a refused name leaves no output opened. If
        // a later open fails, clearing files_ also drops those opened before it.
        for (const auto& [output, path] : named) {
            auto file = std::make_unique<OutputFile>();
            if (!file->Open(*path, error)) {
                files_.clear();
                return false;
            }
            files_[output->option] = std::move(file);
        }
    }
    // A command with no table entry also ends here, with nothing opened.
    return true;
}

bool SettingsOutputs::Write(const std::string& option, const std::string& text, std::string& error)
{
    return files_.at(option)->Write(text, error);
}

bool SettingsOutputs::Commit(std::string& error)
{
    // The pointers are borrowed; files_ keeps ownership through the commit.
    std::vector<OutputFile*> all;
    for (auto& [option, file] : files_) {
        all.push_back(file.get());
    }
    return CommitOutputs(all, error);
}

}  // namespace host
