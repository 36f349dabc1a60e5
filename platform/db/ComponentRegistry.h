#pragma once

#include <functional>
#include <map>
#include <string>

class TADOConnection;

// Connections that other objects name by "Owner.Component", the way a form
// description names a component of another form or data module. A reference
// made before the named component exists stays pending and is filled in when
// the component is published; when it is withdrawn, every reference to it is
// cleared, so nothing is left pointing at a destroyed connection.
class TComponentRegistry {
public:
    using Binding = std::function<void(TADOConnection*)>;

    static TComponentRegistry& Instance();

    void Publish(const std::string& path, TADOConnection* connection);
    void Withdraw(const std::string& path);

    // Calls bind at once with the connection published under path (or null),
    // and again whenever that changes, until Unsubscribe.
    int Subscribe(const std::string& path, Binding bind);
    void Unsubscribe(int subscription);

private:
    struct Reference {
        std::string path;
        Binding bind;
    };
    void Notify(const std::string& path, TADOConnection* connection);

    std::map<std::string, TADOConnection*> published_;
    std::map<int, Reference> references_;
    int nextSubscription_ = 1;
};
