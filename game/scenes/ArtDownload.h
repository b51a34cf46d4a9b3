#pragma once
// ArtDownload: the painting of the week's web load, a routine on the main thread that only
// polls requests running on their own threads. With an empty or refused base address nothing
// is asked for. Otherwise it fetches base + "art.json"; unless the cached pool's version is at
// least the new one's, it fetches every image, checks each, and installs the lot in one swap
// (ArtPool::Install). Any failure leaves the cache as it was and `succeeded` false.
//
//   ArtDownload download;
//   download.baseUrl = url;
//   download.folder = ArtPool::Folder();
//   co_await download.Run();
//   if (download.succeeded) Show(download.pool);

#include "engine/core/Routine.h"
#include "engine/platform/WebRequest.h"
#include "game/scenes/ArtPool.h"

#include <optional>
#include <string>

namespace bm {

struct ArtDownload {
    static constexpr const char* PoolName = "art.json";

    std::string baseUrl;                 // the endpoint, with or without a final "/"
    std::string folder;                  // the local cache
    std::optional<JsonImagePool> cached; // the cached pool, if there is one
    WebRequestOptions options;

    bool succeeded = false; // a new pool was installed
    JsonImagePool pool;     // the new pool, when succeeded

    Routine Run();
};

} // namespace bm
