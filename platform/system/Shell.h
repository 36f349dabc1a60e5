#pragma once

#include <functional>
#include <string>
#include <vector>

// Opening documents and web addresses with the desktop's own applications,
// through the freedesktop opener xdg-open.

// What the opener receives for target: a web address ("scheme://…") as it
// is; anything else is a file name, made absolute against currentFolder (an
// absolute path), so that the argument can never be read as an option.
std::string ShellOpenArgument(const std::string& target, const std::string& currentFolder);

// Hands target to the opener and returns at once: no command shell is
// involved, the program never waits for the opener, and what the opener
// does or returns is not looked at. Relative names resolve against the
// process's current folder at the call.
void ShellOpen(const std::string& target);

// Starts program with the arguments, detached. Tests put their own in place
// to see what would be started; SetShellLauncher(nullptr) restores the real one.
using ShellLauncher = std::function<void(const std::string& program, const std::vector<std::string>& arguments)>;
void SetShellLauncher(ShellLauncher launcher);
