#pragma once
// LoopbackServer: a tiny HTTP/1.0 server on 127.0.0.1 for tests of web requests. It serves
// canned answers by path from a thread of its own; an answer may announce more bytes than it
// sends (a cut-off response). Unknown paths get 404. Every request path is recorded.
//
//   LoopbackServer server;
//   server.Serve("/art.json", "{...}");
//   std::string base = server.BaseUrl();   // "http://127.0.0.1:PORT"

#include <atomic>
#include <map>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace bm::test {

class LoopbackServer {
public:
    struct Answer {
        std::string body;
        size_t announcedLength = 0; // Content-Length sent; 0: the body's size
    };

    LoopbackServer();
    ~LoopbackServer();
    LoopbackServer(const LoopbackServer&) = delete;
    LoopbackServer& operator=(const LoopbackServer&) = delete;

    void Serve(const std::string& path, std::string body, size_t announcedLength = 0);
    std::string BaseUrl() const { return "http://127.0.0.1:" + std::to_string(port_); }
    std::vector<std::string> requests() const;

private:
    void Loop();
    void Handle(int client);

    int listener_ = -1;
    int port_ = 0;
    std::atomic<bool> stop_{false};
    mutable std::mutex mutex_;
    std::map<std::string, Answer> answers_;
    std::vector<std::string> requests_;
    std::thread thread_;
};

} // namespace bm::test
