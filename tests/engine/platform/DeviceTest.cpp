/*
 * Checks the device functions as they behave on a desktop without a window: screen density,
 * permissions, the pictures folder and saving to the gallery. The folder is looked up through
 * environment variables, so the tests point these at temporary folders and put them back through a
 * scoped helper. Saving builds on that lookup, which lets a test read the written file back from a
 * known place.
 */
#include "engine/data/FileUtil.h"
#include "engine/platform/Device.h"
#include "tests/support/TestGame.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

namespace bm {
namespace {

// Sets an environment variable for one test and puts the old value back.
class ScopedEnv {
public:
    // The old value is copied before setenv runs, because the pointer from getenv may not survive
    // the change. had_ tells a variable that was set but empty from one that was missing. Only the
    // pointer to the name is kept, so it must outlive this object; string literals do.
    ScopedEnv(const char* name, const std::string& value) : name_(name) {
        if (const char* old = std::getenv(name)) old_ = old, had_ = true;
        setenv(name, value.c_str(), 1);
    }
    // A variable that didn't exist is removed again, since an empty value isn't the same as none.
    ~ScopedEnv() {
        if (had_) setenv(name_, old_.c_str(), 1);
        else unsetenv(name_);
    }

private:
    const char* name_;
    std::string old_;
    bool had_ = false;
};

TEST(DeviceTest, HeadlessDpiAndDesktopPermissions) {
    EXPECT_EQ(Device::Dpi(), Device::HeadlessDpi);
    EXPECT_TRUE(Device::HasPermission(Device::Permission::ExternalStorageWrite));
    int answers = 0;
    Device::RequestPermission(Device::Permission::ExternalStorageWrite, [&](bool granted) {
        EXPECT_TRUE(granted);
        ++answers;
    });
    // The callback must have run exactly once before RequestPermission returned; its reference to
    // a local relies on that too.
    EXPECT_EQ(answers, 1);
}

TEST(DeviceTest, PicturesFolderFromTheEnvironmentOrTheUserDirsFile) {
    test::TempDir home;
    ScopedEnv h("HOME", home.str());
    ScopedEnv c("XDG_CONFIG_HOME", home.str() + "/cfg");
    // With neither this variable nor a user-dirs file, the folder falls back to Pictures under
    // HOME.
    unsetenv("XDG_PICTURES_DIR");
    EXPECT_EQ(Device::PicturesFolder(), home.str() + "/Pictures");

    CreateDirectories(home.str() + "/cfg").ok();
    // The stream is a temporary, closed at the end of this statement, so the file is complete
    // before the next lookup reads it. The lookup has to skip the comment and the desktop entry
    // and replace $HOME with its value.
    std::ofstream(home.str() + "/cfg/user-dirs.dirs") << "# comment\nXDG_DESKTOP_DIR=\"$HOME/Desk\"\n"
                                                         "XDG_PICTURES_DIR=\"$HOME/Bilder\"\n";
    EXPECT_EQ(Device::PicturesFolder(), home.str() + "/Bilder");

    // The file from the step above still exists, so this shows that the environment variable wins
    // over it.
    ScopedEnv p("XDG_PICTURES_DIR", "/somewhere/Pics");
    EXPECT_EQ(Device::PicturesFolder(), "/somewhere/Pics");
}

TEST(DeviceTest, GallerySavesIntoTheAlbumAndRefusesNamesThatLeaveIt) {
    test::TempDir pictures;
    ScopedEnv p("XDG_PICTURES_DIR", pictures.str());
    const std::vector<uint8_t> bytes = {1, 2, 3};
    ASSERT_TRUE(Device::SaveImageToGallery(bytes, "Sunset_133", "Brushmonger", "png").ok());
    // The album becomes a folder below the pictures folder and the format becomes the file's
    // extension.
    auto back = ReadBinaryFile(pictures.str() + "/Brushmonger/Sunset_133.png");
    ASSERT_TRUE(back.ok());
    EXPECT_EQ(*back, bytes);

    // Each of the three parts ends up in the path, so each is tried with something that would lead
    // out of the album: a slash in the name, ".." as album, a path in the extension. An empty name
    // is refused as well.
    const char* names[][3] = {{"../x", "Brushmonger", "png"}, {"a/b", "Brushmonger", "png"}, {"x", "..", "png"},
                              {"x", "Brushmonger", "png/../../y"}, {"", "Brushmonger", "png"}};
    for (const auto& n : names) EXPECT_FALSE(Device::SaveImageToGallery(bytes, n[0], n[1], n[2]).ok()) << n[0] << " " << n[1];
}

} // namespace
} // namespace bm
