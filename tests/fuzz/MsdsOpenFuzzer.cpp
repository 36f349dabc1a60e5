// MSDS page addresses and the shell layer's arguments. Whatever the base
// address and the page name hold, and whatever a target handed to ShellOpen
// holds, the opener is started as itself with exactly one argument, and that
// argument never starts with "-" (which it would take for an option): it is a
// web address as it was given, or an absolute path.
//
// Input (FuzzedDataProvider): the base address, the page name and a current
// folder (made absolute here), each ended by a backslash and one more byte;
// the rest is a target handed to ShellOpen as it is.

#include "FuzzCheck.h"
#include "app/MsdsPageAddress.h"
#include "platform/system/Shell.h"

#include <fuzzer/FuzzedDataProvider.h>

#include <cstdint>
#include <filesystem>

namespace {

struct Launch {
    std::string program;
    std::vector<std::string> arguments;
};

std::vector<Launch>& Launches()
{
    static std::vector<Launch> launches;
    return launches;
}

void Capture(const std::string& program, const std::vector<std::string>& arguments)
{
    Launches().push_back({program, arguments});
}

void CheckArgument(const std::string& target, const std::string& argument)
{
    Require(!argument.empty() && argument.front() != '-', "the opener's argument never starts with \"-\"");
    Require(argument == target || argument.front() == '/',
            "the opener's argument is the web address as given or an absolute path");
}

void CheckOpen(const std::string& target, const std::string& currentFolder)
{
    Launches().clear();
    ShellOpen(target);
    Require(Launches().size() == 1, "ShellOpen starts the opener once");
    const Launch& launch = Launches().front();
    Require(launch.program == "xdg-open", "ShellOpen starts the desktop's opener");
    Require(launch.arguments.size() == 1, "the opener receives exactly one argument");
    CheckArgument(target, launch.arguments.front());
    Require(launch.arguments.front() == ShellOpenArgument(target, currentFolder),
            "ShellOpen hands over what ShellOpenArgument makes of the target");
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static const std::string currentFolder = std::filesystem::current_path().string();
    static const bool captured = (SetShellLauncher(Capture), true);
    (void)captured;

    FuzzedDataProvider input(data, size);
    const std::string base = input.ConsumeRandomLengthString();
    const std::string pageName = input.ConsumeRandomLengthString();
    const std::string folder = "/" + input.ConsumeRandomLengthString();
    const std::string target = input.ConsumeRemainingBytesAsString();

    const std::string address = MsdsPageAddress(base, pageName);
    Require(address == base + pageName + ".html", "the page address is the base, the page name and \".html\"");
    CheckArgument(address, ShellOpenArgument(address, folder));
    CheckOpen(address, currentFolder);
    CheckArgument(target, ShellOpenArgument(target, folder));
    CheckOpen(target, currentFolder);
    return 0;
}
