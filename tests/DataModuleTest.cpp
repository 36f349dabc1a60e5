/*
 * Copies the data module probe into a temporary folder and runs it as a child process. Another
 * Config.Ini sits in the current folder, and the password is set in an environment variable. The
 * test checks the printed connection text, provider and MSDS address, and that the variable was
 * gone afterwards.
 */
#include "support/ChildProcess.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace {

// The data module reads Config.Ini beside the program, whatever the current
// folder holds, and takes the password from the environment.
TEST(DataModule, SettingsComeFromConfigIniBesideTheProgramAndThePasswordVariable)
{
    TempDir programFolder, currentFolder;
    const std::string program = programFolder.File("qorvans");
    std::filesystem::copy_file(DATA_MODULE_PROBE, program);
    // The copy needs execute permission to run.
    std::filesystem::permissions(program, std::filesystem::perms::owner_all);
    WriteFile(programFolder.File("Config.Ini"), "[HTTP]\nMsdsURL=http://beside/\n[Connection]\nProvider=MSDASQL\n"
                                                "User ID=reader\nData Source=catalogue\nInitial Catalog=chemicals\n");
    WriteFile(currentFolder.File("Config.Ini"),
              "[HTTP]\nMsdsURL=http://current/\n[Connection]\nUser ID=wrong\nData Source=wrong\n");

    const auto previous = std::filesystem::current_path();
    // The child inherits this current folder. The folder is restored straight after the run so
    // later tests keep theirs.
    std::filesystem::current_path(currentFolder.Path());
    const ProcessResult result = RunProcess({program}, "", {"QORVAN_DB_PASSWORD=pass word"});
    std::filesystem::current_path(previous);

    EXPECT_EQ(result.exitCode, 0);
    EXPECT_EQ(result.output, "Provider=MSDASQL;Password=pass word;Persist Security Info=True;User ID=reader;"
                             "Data Source=catalogue;Initial Catalog=chemicals\n"
                             "MSDASQL\n"
                             "http://beside/\n"
                             "password variable: gone\n");
}

} // namespace
