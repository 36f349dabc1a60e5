#pragma once

#include "TempDir.h"

#include <string>
#include <vector>

// The desktop's opener replaced for a test: an executable "xdg-open" in a
// folder of its own, first on PATH while the object lives, that records the
// arguments and the environment of each start byte for byte. The program
// under test starts it through its real launcher.
//
// While it lives, this process adopts the orphans of its children (it is a
// child subreaper), so that an opener started detached can still be waited
// for: Starts() returns once every opener started so far has ended.
class FakeOpener {
public:
    struct Start {
        std::vector<std::string> arguments;   // without the program's own name
        std::vector<std::string> environment; // "NAME=value", in the order received
        bool HasVariable(const std::string& name) const;
    };

    FakeOpener();
    ~FakeOpener();
    FakeOpener(const FakeOpener&) = delete;
    FakeOpener& operator=(const FakeOpener&) = delete;

    // Waits until every process started so far has ended, then returns the
    // starts recorded since the last call, in the order they were made.
    std::vector<Start> Starts();
    // The arguments of each of those starts.
    std::vector<std::vector<std::string>> Arguments();

private:
    TempDir dir_;
    std::string savedPath_;
};
