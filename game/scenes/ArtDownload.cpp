/*
 * Fetches the pool description and then its images one at a time, and installs them only when
 * every one has passed its check. Run drives AwaitRequest, which reports through an output pointer
 * that stays null on failure; each failure ends Run early, with `succeeded` still false.
 */
#include "game/scenes/ArtDownload.h"

#include "engine/core/Log.h"

#include <memory>
#include <vector>

namespace bm {

namespace {
// The finished request, or null (with a warning) when it failed or brought nothing.
Routine AwaitRequest(std::shared_ptr<WebRequest> request, std::shared_ptr<WebRequest>& out) {
    // A plain pointer: see SceneTransitioner::Load.
    const WebRequest* r = request.get();
    // `request` lives in this routine's frame across the wait, so the raw pointer stays valid
    // while it is polled.
    co_await Until{[r] { return r->isDone(); }};
    if (!request->succeeded() || request->body().empty()) {
        Log::Warning("Painting of the week: {} failed: {}", request->url(), request->succeeded() ? "empty answer" : request->error());
        co_return;
    }
    out = std::move(request);
}
} // namespace

Routine ArtDownload::Run() {
    succeeded = false;
    if (baseUrl.empty()) co_return;
    if (!ArtPool::IsAllowedAddress(baseUrl)) {
        Log::Warning("Painting of the week: {} is neither https nor a loopback address; nothing is fetched", baseUrl);
        co_return;
    }
    const std::string base = baseUrl.back() == '/' ? baseUrl : baseUrl + "/";
    options.maxBytes = ArtPool::MaxResponseBytes;

    std::shared_ptr<WebRequest> answer;
    co_await AwaitRequest(WebRequest::Get(base + PoolName, options), answer);
    if (!answer) co_return;
    Log::Info("Painting of the week: {}", answer->text().substr(0, 4096));
    auto parsed = ArtPool::Parse(answer->text());
    if (!parsed) {
        Log::Warning("Painting of the week: {}; the cache stays", parsed.message());
        co_return;
    }
    // Equal versions stop here as well: cached 7 against fetched 7 or 6 fetches no images, 8 goes
    // on.
    if (cached && cached->version >= parsed->version) co_return;

    std::vector<std::vector<uint8_t>> images;
    for (const JsonImage& entry : parsed->paintings) {
        std::shared_ptr<WebRequest> image;
        co_await AwaitRequest(WebRequest::Get(base + entry.uri, options), image);
        if (!image) co_return;
        if (Status s = ArtPool::CheckImage(image->body(), entry); !s) {
            Log::Warning("Painting of the week: {}; the cache stays", s.message());
            co_return;
        }
        Log::Info("Writing {}", entry.uri);
        // Kept in the order of `parsed->paintings`, since Install pairs images and paintings by
        // index.
        images.push_back(image->body());
    }
    if (Status s = ArtPool::Install(folder, *parsed, images); !s) {
        Log::Warning("Painting of the week: {}; the cache stays", s.message());
        co_return;
    }
    // Moved from only now, because Install still reads `*parsed`.
    pool = std::move(parsed).value();
    succeeded = true;
}

} // namespace bm
