/*
 * Answers HTTP requests one at a time on a background thread while the test registers answers and
 * reads the recorded paths. The mutex guards those two shared containers, and an atomic flag ends
 * the thread.
 */
#include "tests/support/LoopbackServer.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cstring>

namespace bm::test {

LoopbackServer::LoopbackServer() {
    listener_ = ::socket(AF_INET, SOCK_STREAM, 0);
    int yes = 1;
    ::setsockopt(listener_, SOL_SOCKET, SO_REUSEADDR, &yes, sizeof yes);
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    addr.sin_port = 0;
    ::bind(listener_, reinterpret_cast<sockaddr*>(&addr), sizeof addr);
    ::listen(listener_, 16);
    socklen_t len = sizeof addr;
    ::getsockname(listener_, reinterpret_cast<sockaddr*>(&addr), &len);
    // Port 0 let the system choose a free port, so the real number is read back here, before the
    // thread starts.
    port_ = ntohs(addr.sin_port);
    thread_ = std::thread([this] { Loop(); });
}

LoopbackServer::~LoopbackServer() {
    stop_ = true;
    // The listener is closed only after the thread that uses it has ended.
    if (thread_.joinable()) thread_.join();
    ::close(listener_);
}

void LoopbackServer::Serve(const std::string& path, std::string body, size_t announcedLength) {
    std::lock_guard lock(mutex_);
    answers_[path] = Answer{std::move(body), announcedLength};
}

std::vector<std::string> LoopbackServer::requests() const {
    std::lock_guard lock(mutex_);
    return requests_;
}

void LoopbackServer::Loop() {
    while (!stop_) {
        pollfd p{listener_, POLLIN, 0};
        // Waits at most 50 ms at a time, so that the loop soon sees the stop flag even when no
        // client connects.
        if (::poll(&p, 1, 50) <= 0) continue;
        int client = ::accept(listener_, nullptr, nullptr);
        if (client < 0) continue;
        Handle(client);
        ::close(client);
    }
}

void LoopbackServer::Handle(int client) {
    std::string request;
    char buf[4096];
    while (request.find("\r\n\r\n") == std::string::npos) {
        ssize_t n = ::recv(client, buf, sizeof buf, 0);
        if (n <= 0) return;
        request.append(buf, static_cast<size_t>(n));
    }
    const size_t start = request.find(' ') + 1;
    // The path lies between the first two spaces: in "GET /art.json HTTP/1.0" it starts at 4 and
    // runs for 9 characters.
    const std::string path = request.substr(start, request.find(' ', start) - start);
    Answer answer;
    bool found = false;
    {
        // The answer is copied under the lock, so a slow client does not hold up Serve or
        // requests().
        std::lock_guard lock(mutex_);
        requests_.push_back(path);
        if (auto it = answers_.find(path); it != answers_.end()) {
            answer = it->second;
            found = true;
        }
    }
    std::string head = found ? "HTTP/1.0 200 OK\r\n" : "HTTP/1.0 404 Not Found\r\n";
    const size_t length = answer.announcedLength ? answer.announcedLength : answer.body.size();
    head += "Content-Length: " + std::to_string(length) + "\r\nConnection: close\r\n\r\n";
    std::string all = head + answer.body;
    size_t sent = 0;
    while (sent < all.size()) {
        // send may take only part of the data, hence the loop; MSG_NOSIGNAL turns a closed
        // connection into an error instead of SIGPIPE.
        ssize_t n = ::send(client, all.data() + sent, all.size() - sent, MSG_NOSIGNAL);
        if (n <= 0) return;
        sent += static_cast<size_t>(n);
    }
}

} // namespace bm::test
