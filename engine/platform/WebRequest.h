#pragma once
// WebRequest: one HTTP or HTTPS GET, run by libcurl on a thread of its own and polled from
// the main thread, so that no frame waits for the network.
//
//   auto request = WebRequest::Get("https://example.org/art.json");
//   const WebRequest* r = request.get();      // a plain pointer in the condition (SceneManager.h)
//   co_await Until{[r] { return r->isDone(); }};
//   if (request->succeeded()) Use(request->body());
//
// Only http and https are spoken, redirects are not followed, and a response whose status is
// 400 or more, that is cut off before its announced length, that exceeds maxBytes or that
// runs past a timeout fails with a reason. Which addresses may be asked for is the caller's
// decision. Dropping the last reference stops a running transfer within a moment and joins
// its thread.

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <thread>
#include <vector>

namespace bm {

struct WebRequestOptions {
    long connectTimeoutMs = 5000;
    long totalTimeoutMs = 15000;
    size_t maxBytes = size_t{16} << 20;
    std::string caFile; // certificates to trust instead of the system's (tests); empty: the system's
};

class WebRequest {
public:
    static std::shared_ptr<WebRequest> Get(const std::string& url, const WebRequestOptions& options = {});
    ~WebRequest();
    WebRequest(const WebRequest&) = delete;
    WebRequest& operator=(const WebRequest&) = delete;

    bool isDone() const { return done_.load(std::memory_order_acquire); }
    // The results below are read once isDone() is true.
    bool succeeded() const { return isDone() && error_.empty(); }
    const std::string& error() const { return error_; }
    long status() const { return status_; }
    const std::vector<uint8_t>& body() const { return body_; }
    std::string text() const { return std::string(body_.begin(), body_.end()); }
    const std::string& url() const { return url_; }

private:
    WebRequest(std::string url, WebRequestOptions options) : url_(std::move(url)), options_(std::move(options)) {}
    void Run();

    std::string url_;
    WebRequestOptions options_;
    std::vector<uint8_t> body_;
    std::string error_;
    long status_ = 0;
    std::atomic<bool> done_{false};
    std::atomic<bool> cancel_{false};
    std::thread thread_;
};

} // namespace bm
