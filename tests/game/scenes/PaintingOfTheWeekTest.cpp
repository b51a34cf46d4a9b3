// The painting of the week: the pool file's checks, the image check, the cache swap, and the
// web load against a loopback server (no download without an address, same and newer
// versions, bad entries, oversized and cut-off answers, refused addresses).

#include "game/scenes/ArtDownload.h"
#include "game/scenes/ArtPool.h"

#include "engine/core/GameObject.h"
#include "engine/data/FileUtil.h"
#include "engine/render/ImageCodec.h"
#include "tests/support/LoopbackServer.h"
#include "tests/support/TestGame.h"

#include <gmock/gmock.h>

#include <filesystem>

namespace bm {
namespace {

namespace fs = std::filesystem;
using test::LoopbackServer;
using test::TempDir;
using test::TestGame;
using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::IsEmpty;

// Encodes a picture of a single colour. The tests care about its type and size, so the pixels need
// no pattern; 8 x 6 gives 48 equal ones.
std::vector<uint8_t> ArtPng(int w, int h, Color32 c = {200, 40, 40, 255}) {
    DecodedImage image{w, h, std::vector<Color32>(static_cast<size_t>(w * h), c)};
    return ImageCodec::EncodePNG(image).value();
}
// The JPEG counterpart of ArtPng, needed to offer a picture whose real type does not match its
// file name.
std::vector<uint8_t> ArtJpg(int w, int h) {
    DecodedImage image{w, h, std::vector<Color32>(static_cast<size_t>(w * h), Color32{20, 90, 160, 255})};
    return ImageCodec::EncodeJPG(image).value();
}
// Copies by range and not through a C string, because encoded pictures contain zero bytes that
// would end the text early.
std::string AsBody(const std::vector<uint8_t>& b) { return std::string(b.begin(), b.end()); }

// The entries are pasted in as raw JSON, already joined by commas. That lets a test slip in an
// entry that is no object at all, which a typed builder could not express.
std::string ArtPoolJson(int version, const std::string& entries) {
    return "{\"version\": " + std::to_string(version) + ", \"link\": \"https://art.example/week\", \"paintings\": [" + entries + "]}";
}
// Nothing is escaped, so a quote or backslash in the name or address would break the JSON.
// isPortrait is fixed at true whatever the sides are.
std::string ArtEntry(const std::string& uri, int w, int h, const std::string& name = "Ada") {
    return "{\"name\": \"" + name + "\", \"uri\": \"" + uri + "\", \"width\": " + std::to_string(w) + ", \"height\": " + std::to_string(h) +
           ", \"isPortrait\": true}";
}

TEST(ArtPoolTest, EntriesFailingTheChecksAreSkippedAndTheRestKept) {
    struct Case {
        std::string entry;
        bool kept;
    };
    // The rows sit on both sides of the limits: a stem of 64 characters is kept and one of 65
    // dropped, a side of 4096 is kept while 4097 and 0 are dropped. The ending must be a
    // lower-case .png or .jpg at the very end, so "picture.png.exe" and "picture.PNG" go. Width
    // and height must be present as whole numbers.
    const Case cases[] = {
        {ArtEntry("sunset_01.png", 64, 80), true},
        {ArtEntry("A-b_9.jpg", 1, 4096), true},
        {ArtEntry(std::string(64, 'a') + ".png", 10, 10), true},
        {ArtEntry(std::string(65, 'a') + ".png", 10, 10), false},
        {ArtEntry("../escape.png", 10, 10), false},
        {ArtEntry("dir/inner.png", 10, 10), false},
        {ArtEntry(".png", 10, 10), false},
        {ArtEntry("picture.gif", 10, 10), false},
        {ArtEntry("picture.png.exe", 10, 10), false},
        {ArtEntry("pic ture.png", 10, 10), false},
        {ArtEntry("picture.PNG", 10, 10), false},
        {ArtEntry("big.png", 4097, 10), false},
        {ArtEntry("flat.png", 10, 0), false},
        {R"({"uri": "nosize.png"})", false},
        {R"({"uri": 5, "width": 1, "height": 1})", false},
        {R"({"uri": "float.png", "width": 1.5, "height": 1})", false},
        {R"("not an object")", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.entry);
        // A good entry always comes first, so the count tells the outcome: 2 if the tested entry
        // was kept, 1 if it was skipped. It also shows that a bad entry neither fails the pool nor
        // takes its neighbour with it.
        auto pool = ArtPool::Parse(ArtPoolJson(3, ArtEntry("first.png", 2, 2) + "," + c.entry));
        ASSERT_TRUE(pool.ok()) << pool.message();
        EXPECT_EQ(pool->version, 3);
        EXPECT_EQ(pool->paintings.size(), c.kept ? 2u : 1u);
        EXPECT_EQ(pool->paintings.front().uri, "first.png");
    }
}

TEST(ArtPoolTest, APoolThatDoesNotParseFailsWholeAndAWrittenPoolReadsBack) {
    // Apart from broken syntax and a root that is no object, it is the version that fails a pool:
    // absent, given as text, written as the floating-point 1e3, or too large for a 32-bit int
    // (99999999999 is above 2147483647). Without a usable version the cached and offered pools
    // could not be compared.
    for (const char* bad : {"", "{", "[]", "{\"link\": \"x\"}", "{\"version\": \"4\"}", "{\"version\": 1e3}", "{\"version\": 99999999999}"})
        EXPECT_FALSE(ArtPool::Parse(bad).ok()) << bad;

    // The name has a letter outside ASCII, so the trip through Write and Parse also covers UTF-8.
    // The second entry differs in its numbers to show that the entries keep their order and their
    // own values.
    auto pool = ArtPool::Parse(ArtPoolJson(7, ArtEntry("a.png", 3, 4, "Zoë Brandt") + "," + ArtEntry("b.jpg", 5, 6)));
    ASSERT_TRUE(pool.ok());
    auto again = ArtPool::Parse(ArtPool::Write(*pool));
    ASSERT_TRUE(again.ok());
    EXPECT_EQ(again->version, 7);
    EXPECT_EQ(again->link, "https://art.example/week");
    ASSERT_EQ(again->paintings.size(), 2u);
    EXPECT_EQ(again->paintings[0].name, "Zoë Brandt");
    EXPECT_EQ(again->paintings[1].height, 6);
}

TEST(ArtPoolTest, OnlyHttpsAndTheLoopbackAreAskedForAndOnlyHttpsOpened) {
    struct Case {
        const char* url;
        bool allowed, opened;
    };
    const Case cases[] = {
        {"https://art.example/pool/", true, true},
        {"http://127.0.0.1:8080/", true, false},
        {"http://127.0.0.1", true, false},
        {"http://127.0.0.1/art", true, false},
        {"http://127.0.0.10/", false, false},
        {"http://127.0.0.1.evil.example/", false, false},
        {"http://127.0.0.1@evil.example/", false, false},
        {"http://art.example/", false, false},
        {"file:///etc/passwd", false, false},
        {"ftp://art.example/", false, false},
        {"https://", false, false},
        {"https://art.example/a b", false, false},
        {"https://art.example/\n", false, false},
        {"HTTPS://art.example/", false, false},
        {"", false, false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(ArtPool::IsAllowedAddress(c.url), c.allowed) << c.url;
        EXPECT_EQ(ArtPool::IsOpenableLink(c.url), c.opened) << c.url;
    }
}

TEST(ArtPoolTest, AnImageMustDecodeAsItsTypeAtTheStatedSize) {
    // Both records state the same 8 x 6, so the checks below differ in file type and sides alone.
    // isPortrait is true for a picture wider than it is high, and that is accepted: the flag is
    // not held against the size.
    const JsonImage png{.name = "", .uri = "a.png", .width = 8, .height = 6, .isPortrait = true};
    const JsonImage jpg{.name = "", .uri = "a.jpg", .width = 8, .height = 6, .isPortrait = true};
    EXPECT_TRUE(ArtPool::CheckImage(ArtPng(8, 6), png).ok());
    EXPECT_TRUE(ArtPool::CheckImage(ArtJpg(8, 6), jpg).ok());
    // The turned 6 x 8 picture has the same 48 pixels as the stated one, so the sides must be
    // compared one by one and not by area.
    EXPECT_THAT(ArtPool::CheckImage(ArtPng(6, 8), png).message(), HasSubstr("not the stated 8x6"));
    EXPECT_THAT(ArtPool::CheckImage(ArtJpg(8, 6), png).message(), HasSubstr("not a PNG"));
    EXPECT_THAT(ArtPool::CheckImage(ArtPng(8, 6), jpg).message(), HasSubstr("not a JPEG"));
    // The first half still begins with the PNG signature, so the picture passes as the right type
    // and fails later, in decoding. That is why the message differs from the two above.
    std::vector<uint8_t> cut = ArtPng(8, 6);
    cut.resize(cut.size() / 2);
    EXPECT_THAT(ArtPool::CheckImage(cut, png).message(), HasSubstr("does not decode"));
}

TEST(ArtPoolTest, InstallingReplacesTheWholeFolderOrNothing) {
    TempDir dir;
    // The art folder lies one level inside the temporary folder, so that anything Install leaves
    // beside it can be seen in the listing at the end.
    const std::string folder = (dir.path() / "art").string();
    auto v1 = ArtPool::Parse(ArtPoolJson(1, ArtEntry("old.png", 2, 2))).value();
    ASSERT_TRUE(ArtPool::Install(folder, v1, {ArtPng(2, 2)}).ok());
    EXPECT_TRUE(fs::exists(fs::path(folder) / "old.png"));
    EXPECT_EQ(ArtPool::ReadCached(folder)->version, 1);

    auto v2 = ArtPool::Parse(ArtPoolJson(2, ArtEntry("new.png", 3, 3))).value();
    // The new pool has one painting and comes with no image. The refusal must come before the old
    // folder is touched, so version 1 can still be read afterwards.
    EXPECT_FALSE(ArtPool::Install(folder, v2, {}).ok()) << "an image per painting";
    EXPECT_EQ(ArtPool::ReadCached(folder)->version, 1);
    ASSERT_TRUE(ArtPool::Install(folder, v2, {ArtPng(3, 3)}).ok());
    EXPECT_EQ(ArtPool::ReadCached(folder)->version, 2);
    EXPECT_TRUE(fs::exists(fs::path(folder) / "new.png"));
    EXPECT_FALSE(fs::exists(fs::path(folder) / "old.png")) << "the old images go with the old pool";
    std::vector<std::string> left;
    // Lists the parent folder and not the cache itself, since a leftover of the swap would lie
    // next to "art".
    for (const auto& e : fs::directory_iterator(dir.path())) left.push_back(e.path().filename().string());
    EXPECT_THAT(left, ElementsAre("art")) << "no staging folder is left behind";
}

// The web load, hosted by a behaviour of a booted game and stepped frame by frame.
class ArtDownloadHost : public Behaviour {};

class ArtDownloadTest : public ::testing::Test {
protected:
    TestGame game{{.startScene = "acttest"}};
    LoopbackServer server;
    // Declared after game because its initialiser asks the game for its data folder, and members
    // are initialised in the order of their declaration.
    std::string folder = (game.dataDir() / "art").string();

    // Runs a download against `base` with the cache as it is; false if it did not finish.
    bool Download(ArtDownload& d, const std::string& base) {
        d.baseUrl = base;
        d.folder = folder;
        // The cached pool is handed over only if there is one that reads; otherwise the download
        // starts with its default.
        if (auto cached = ArtPool::ReadCached(folder)) d.cached = std::move(cached).value();
        auto* host = GameObject::Create("Host")->AddComponent<ArtDownloadHost>();
        RoutineHandle run = host->StartRoutine(d.Run());
        // Stepping the game moves the routine on, and the sleep gives the transfer real time to
        // proceed. Up to 2000 rounds of at least 1 ms allow about two seconds or more before the
        // download counts as not finished.
        for (int i = 0; i < 2000 && run.IsRunning(); ++i) {
            game.Step();
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        return !run.IsRunning();
    }
    // Puts a valid pool with one 4 x 4 picture in the cache. An ASSERT in here ends this helper
    // but not the test that called it.
    void Install(int version, const std::string& uri) {
        auto pool = ArtPool::Parse(ArtPoolJson(version, ArtEntry(uri, 4, 4))).value();
        ASSERT_TRUE(ArtPool::Install(folder, pool, {ArtPng(4, 4)}).ok());
    }
    // Returns -1 if no pool can be read, which no pool built by these tests has as its version.
    int CachedVersion() {
        auto cached = ArtPool::ReadCached(folder);
        return cached ? cached->version : -1;
    }
};

TEST_F(ArtDownloadTest, NoAddressOrARefusedOneAsksForNothing) {
    for (const std::string& base : std::vector<std::string>{"", "http://localhost:1/", "http://127.0.0.2/"}) {
        ArtDownload d;
        ASSERT_TRUE(Download(d, base));
        EXPECT_FALSE(d.succeeded) << base;
    }
    EXPECT_THAT(server.requests(), IsEmpty());
    EXPECT_EQ(CachedVersion(), -1);
}

TEST_F(ArtDownloadTest, FirstStartWithoutNetworkOrCacheLeavesNothing) {
    // The server is started to obtain an address that is well formed and allowed, then removed.
    // The download therefore passes the address check and fails at the connection.
    LoopbackServer* gone = new LoopbackServer();
    const std::string base = gone->BaseUrl();
    delete gone; // nobody listens there any more
    ArtDownload d;
    ASSERT_TRUE(Download(d, base));
    EXPECT_FALSE(d.succeeded);
    // A failed first download must not even create the folder, so the next start still finds no
    // cache.
    EXPECT_FALSE(fs::exists(folder));
    EXPECT_TRUE(game.log().Contains("art.json failed"));
}

TEST_F(ArtDownloadTest, TheSameVersionDownloadsNoImagesAndANewerOneReplacesTheCache) {
    Install(3, "cached.png");
    // The offered pool has the cached version but another picture. The version number alone
    // decides, so the different contents must not lead to a download.
    server.Serve("/art.json", ArtPoolJson(3, ArtEntry("fresh.png", 5, 7)));
    server.Serve("/fresh.png", AsBody(ArtPng(5, 7)));
    ArtDownload same;
    ASSERT_TRUE(Download(same, server.BaseUrl()));
    EXPECT_FALSE(same.succeeded);
    EXPECT_THAT(server.requests(), ElementsAre("/art.json"));
    EXPECT_TRUE(fs::exists(fs::path(folder) / "cached.png"));

    server.Serve("/art.json", ArtPoolJson(4, ArtEntry("fresh.png", 5, 7) + "," + ArtEntry("../up.png", 5, 7)));
    ArtDownload newer;
    // The slash added to the address must not change what is asked for: the list of requests below
    // still shows "/art.json".
    ASSERT_TRUE(Download(newer, server.BaseUrl() + "/"));
    ASSERT_TRUE(newer.succeeded);
    // The server's list covers both downloads: the first "/art.json" is from the same-version run,
    // the second and the picture from this one. "../up.png" is missing because the pool check
    // dropped it before the images were fetched.
    EXPECT_THAT(server.requests(), ElementsAre("/art.json", "/art.json", "/fresh.png")) << "the bad entry is never asked for";
    EXPECT_EQ(CachedVersion(), 4);
    EXPECT_TRUE(fs::exists(fs::path(folder) / "fresh.png"));
    EXPECT_FALSE(fs::exists(fs::path(folder) / "cached.png"));
    ASSERT_EQ(newer.pool.paintings.size(), 1u);
    EXPECT_TRUE(game.log().Contains("Writing fresh.png"));
    EXPECT_TRUE(game.log().Contains("no plain .png or .jpg file name"));
}

TEST_F(ArtDownloadTest, AnyBadAnswerLeavesTheOldCacheWhole) {
    // One byte above the limit, the smallest answer that has to be refused for its size.
    const std::string big(ArtPool::MaxResponseBytes + 1, 'x');
    struct Case {
        const char* what;
        std::function<void(LoopbackServer&)> serve;
    };
    // Each row spoils the picture in its own way. The cut-off one announces 100 bytes more than it
    // sends, the wrong size is 5 x 6 where the pool states 6 x 6, and for the missing one nothing
    // is served at its address.
    const Case cases[] = {
        {"oversized image", [&](LoopbackServer& s) { s.Serve("/new.png", big); }},
        {"cut-off image", [](LoopbackServer& s) { std::string png = AsBody(ArtPng(6, 6)); s.Serve("/new.png", png, png.size() + 100); }},
        {"wrong size", [](LoopbackServer& s) { s.Serve("/new.png", AsBody(ArtPng(5, 6))); }},
        {"missing image", [](LoopbackServer&) {}},
    };
    Install(1, "keep.png");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A server per case, so an answer set up for one row cannot be served in the next.
        LoopbackServer s;
        // Version 2 is newer than the cached 1 and its entry is valid, so the download gets as far
        // as the picture before it fails.
        s.Serve("/art.json", ArtPoolJson(2, ArtEntry("new.png", 6, 6)));
        c.serve(s);
        ArtDownload d;
        ASSERT_TRUE(Download(d, s.BaseUrl()));
        EXPECT_FALSE(d.succeeded);
        EXPECT_EQ(CachedVersion(), 1);
        EXPECT_TRUE(fs::exists(fs::path(folder) / "keep.png"));
        EXPECT_FALSE(fs::exists(fs::path(folder) / "new.png"));
    }
    // A pool that is cut off or does not parse keeps the cache too.
    for (int cut : {0, 1}) {
        // With cut at 1 the pool is valid text but ten bytes short of the announced length; with 0
        // the answer arrives in full but its JSON is unfinished. Both must end before a picture is
        // asked for, hence the single request.
        LoopbackServer s;
        const std::string pool = ArtPoolJson(2, ArtEntry("new.png", 6, 6));
        if (cut) s.Serve("/art.json", pool, pool.size() + 10);
        else s.Serve("/art.json", "{\"version\": 2, \"paintings\": [");
        ArtDownload d;
        ASSERT_TRUE(Download(d, s.BaseUrl()));
        EXPECT_FALSE(d.succeeded);
        EXPECT_THAT(s.requests(), ElementsAre("/art.json"));
        EXPECT_EQ(CachedVersion(), 1);
    }
}

} // namespace
} // namespace bm
