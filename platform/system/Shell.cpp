#include "Shell.h"

#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>

namespace {

const char* const Opener = "xdg-open";

bool IsWebAddress(const std::string& target)
{
    const auto colon = target.find("://");
    if (colon == std::string::npos || colon == 0)
        return false;
    auto isLetter = [](char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); };
    if (!isLetter(target[0]))
        return false;
    for (std::size_t i = 1; i < colon; ++i) {
        const char c = target[i];
        if (!isLetter(c) && !(c >= '0' && c <= '9') && c != '+' && c != '.' && c != '-')
            return false;
    }
    return true;
}

// The arguments go to the program as the bytes they are: nothing converts
// them to text of any encoding. The program is started by a short-lived
// middle process that is waited for at once, so that it runs on its own,
// adopted by the system, and leaves no zombie behind.
void StartDetached(const std::string& program, const std::vector<std::string>& arguments)
{
    std::vector<char*> argv{const_cast<char*>(program.c_str())};
    for (const std::string& argument : arguments)
        argv.push_back(const_cast<char*>(argument.c_str()));
    argv.push_back(nullptr);

    const pid_t middle = fork();
    if (middle == 0) {
        // Only async-signal-safe calls from here on: the parent may run threads.
        if (fork() == 0) {
            setsid();
            execvp(argv[0], argv.data());
            _exit(127);
        }
        _exit(0);
    }
    if (middle > 0)
        while (waitpid(middle, nullptr, 0) < 0 && errno == EINTR) {
        }
}

ShellLauncher& Launcher()
{
    static ShellLauncher launcher = StartDetached;
    return launcher;
}

bool IsRelativeFileName(const std::string& target)
{
    return !IsWebAddress(target) && (target.empty() || target.front() != '/');
}

} // namespace

std::string ShellOpenArgument(const std::string& target, const std::string& currentFolder)
{
    if (!IsRelativeFileName(target))
        return target;
    std::string relative = target;
    while (relative.rfind("./", 0) == 0)
        relative.erase(0, 2);
    std::string folder = currentFolder;
    if (folder.empty() || folder.back() != '/')
        folder += '/';
    return folder + relative;
}

void ShellOpen(const std::string& target)
{
    std::error_code error;
    const std::string folder = std::filesystem::current_path(error).string();
    if (IsRelativeFileName(target) && (error || folder.empty()))
        return; // the current folder is gone: a relative name names nothing
    Launcher()(Opener, {ShellOpenArgument(target, folder)});
}

void SetShellLauncher(ShellLauncher launcher)
{
    Launcher() = launcher ? std::move(launcher) : ShellLauncher(StartDetached);
}
