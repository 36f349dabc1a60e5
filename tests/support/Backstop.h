#pragma once

#include <chrono>
#include <condition_variable>
#include <functional>
#include <mutex>
#include <thread>

// Runs an action once: when Now() is called, or on a thread of its own once
// the given time has passed, whichever comes first. A test of code that would
// wait for ever on something only the test can end (a lock it holds, a
// server it stopped) ends it this way, and then fails on what it sees
// instead of hanging.
class Backstop {
public:
    Backstop(std::chrono::seconds after, std::function<void()> action);
    ~Backstop();
    Backstop(const Backstop&) = delete;
    Backstop& operator=(const Backstop&) = delete;

    void Now();

private:
    std::function<void()> action_;
    std::mutex mutex_;
    std::condition_variable told_;
    bool done_ = false;
    std::thread thread_;
};
