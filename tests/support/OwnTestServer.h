#pragma once

#include "TestServer.h"

#include <string>

// A server of its own for a test that stops and starts it, made by
// "scripts/test-servers start" in the run's folder (so that the end of the
// run stops it too, whatever happens to the test). Started when made, on the
// same port after every Stop and Start; stopped and removed when the object
// goes.
class OwnTestServer {
public:
    OwnTestServer(Backend backend, std::string name);
    ~OwnTestServer();
    OwnTestServer(const OwnTestServer&) = delete;
    OwnTestServer& operator=(const OwnTestServer&) = delete;

    // The shared server's users, this server's port.
    const TestServer& Server() const { return server_; }
    // Stops the server by its pid and waits until it is gone.
    void Stop();
    void Start();
    // Stops every process of the running server with SIGSTOP, as a server
    // that hangs or a link gone dead: connections stay open and nothing
    // answers. Thaw lets them go on.
    void Freeze();
    void Thaw();

private:
    // Sends signal to the running server and its processes.
    void SignalServer(int signal) const;

    std::string name_;
    std::string folder_;
    bool frozen_ = false;
    TestServer server_;
};
