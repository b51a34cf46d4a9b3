/*
 * Downloads one URL on a worker thread and leaves the outcome for another thread to poll. Get
 * starts the thread, Run performs the blocking transfer, and curl calls back into WriteBody for
 * data and Progress for cancellation. Run fills the body, status and error without a lock, so
 * readers must wait until done_ is set, which is its last write.
 */
#include "engine/platform/WebRequest.h"

#include <curl/curl.h>

#include <mutex>

namespace bm {
namespace {

// Runs on the caller's thread before the worker exists; call_once makes simultaneous first callers
// wait until the global setup has finished.
void InitCurlOnce() {
    static std::once_flag once;
    std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

struct Transfer {
    std::vector<uint8_t>* body;
    size_t maxBytes;
    const std::atomic<bool>* cancel;
    bool tooLarge = false;
};

size_t WriteBody(char* data, size_t size, size_t count, void* user) {
    auto* t = static_cast<Transfer*>(user);
    const size_t n = size * count;
    // Tested before appending, so the body never exceeds the limit: with maxBytes 10 and 8 held, 2
    // more bytes fit and 3 are refused.
    if (t->body->size() + n > t->maxBytes) {
        t->tooLarge = true;
        return 0; // curl stops with a write error
    }
    t->body->insert(t->body->end(), reinterpret_cast<uint8_t*>(data), reinterpret_cast<uint8_t*>(data) + n);
    return n;
}

int Progress(void* user, curl_off_t, curl_off_t, curl_off_t, curl_off_t) {
    return static_cast<Transfer*>(user)->cancel->load(std::memory_order_relaxed) ? 1 : 0;
}

} // namespace

std::shared_ptr<WebRequest> WebRequest::Get(const std::string& url, const WebRequestOptions& options) {
    InitCurlOnce();
    std::shared_ptr<WebRequest> request(new WebRequest(url, options));
    // The thread holds a plain pointer: a shared_ptr would keep the request alive and its
    // destructor from cancelling. The join there keeps the pointer valid.
    request->thread_ = std::thread([r = request.get()] { r->Run(); });
    return request;
}

WebRequest::~WebRequest() {
    cancel_.store(true, std::memory_order_relaxed);
    if (thread_.joinable()) thread_.join();
}

void WebRequest::Run() {
    Transfer transfer{&body_, options_.maxBytes, &cancel_};
    CURL* curl = curl_easy_init();
    if (!curl) {
        error_ = "the web library could not start a request";
        done_.store(true, std::memory_order_release);
        return;
    }
    char curlError[CURL_ERROR_SIZE] = {};
    curl_easy_setopt(curl, CURLOPT_URL, url_.c_str());
    curl_easy_setopt(curl, CURLOPT_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(curl, CURLOPT_FOLLOWLOCATION, 0L);
    curl_easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(curl, CURLOPT_FAILONERROR, 1L);
    curl_easy_setopt(curl, CURLOPT_CONNECTTIMEOUT_MS, options_.connectTimeoutMs);
    curl_easy_setopt(curl, CURLOPT_TIMEOUT_MS, options_.totalTimeoutMs);
    curl_easy_setopt(curl, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(options_.maxBytes));
    curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, &WriteBody);
    curl_easy_setopt(curl, CURLOPT_WRITEDATA, &transfer);
    curl_easy_setopt(curl, CURLOPT_XFERINFOFUNCTION, &Progress);
    curl_easy_setopt(curl, CURLOPT_XFERINFODATA, &transfer);
    // curl leaves the progress callback off by default; without this line cancel_ would go unread.
    curl_easy_setopt(curl, CURLOPT_NOPROGRESS, 0L);
    curl_easy_setopt(curl, CURLOPT_ERRORBUFFER, curlError);
    if (!options_.caFile.empty()) curl_easy_setopt(curl, CURLOPT_CAINFO, options_.caFile.c_str());
    const CURLcode code = curl_easy_perform(curl);
    curl_easy_getinfo(curl, CURLINFO_RESPONSE_CODE, &status_);
    curl_easy_cleanup(curl);
    // Checked first, because a refusal by WriteBody reaches here as a mere write error.
    if (transfer.tooLarge || code == CURLE_FILESIZE_EXCEEDED) {
        error_ = "the response is larger than " + std::to_string(options_.maxBytes) + " bytes";
    } else if (code != CURLE_OK) {
        error_ = curlError[0] ? curlError : curl_easy_strerror(code);
    }
    if (!error_.empty()) body_.clear();
    done_.store(true, std::memory_order_release);
}

} // namespace bm
