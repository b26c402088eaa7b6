/*
 * Checks the asset path rules with table-driven cases. HasAllowedForm judges the URL text alone
 * and must give a reason exactly when it refuses. IsAllowed also looks at the disk, and Directory
 * cuts a path down to its folder.
 */
#include "framework/files/TAssetPath.h"

#include <gtest/gtest.h>

#include <string>

namespace {

TEST(TAssetPath, OnlyRelativeUrlsInsideTheGameDirectoryHaveAnAllowedForm) {
    struct Case {
        const char* url;
        bool allowed;
    };
    // There is one row per refused form: a parent step with either slash kind, a root, network or
    // drive path, the http and zip schemes, and the empty URL. incbin:: passes, and "a..b" shows
    // that only a whole ".." segment is refused.
    const Case cases[] = {
        {"assets/gfx/game.png", true},
        {"config/../assets/x.png", false},
        {"..", false},
        {"assets/..\\x.png", false},
        {"/etc/passwd", false},
        {"\\\\server\\share", false},
        {"C:/game/x.png", false},
        {"http://example.invalid/x.png", false},
        {"zip::x.png", false},
        {"incbin::source/version.txt", true},
        {"", false},
        {"a..b/c.png", true},
    };
    for (const Case& c : cases) {
        std::string why;
        EXPECT_EQ(TAssetPath::HasAllowedForm(c.url, why), c.allowed) << c.url;
        // The reason must be filled exactly when the form is refused, so it stays empty for every
        // allowed row.
        EXPECT_EQ(why.empty(), c.allowed) << c.url;
    }
}

TEST(TAssetPath, FilesMustExistAndBeRegular) {
    std::string why;
    // These paths resolve against the working directory, so this test expects config/assets.xml to
    // exist there.
    EXPECT_TRUE(TAssetPath::IsAllowed("config/assets.xml", why)) << why;
    EXPECT_FALSE(TAssetPath::IsAllowed("config", why));
    EXPECT_NE(why.find("not a regular file"), std::string::npos);
    EXPECT_FALSE(TAssetPath::IsAllowed("config/none.xml", why));
    EXPECT_NE(why.find("does not exist"), std::string::npos);
    EXPECT_EQ(TAssetPath::Directory("config/resources/gfx.xml"), "config/resources");
    // A name without a slash has the empty string as its folder.
    EXPECT_EQ(TAssetPath::Directory("assets.xml"), "");
}

} // namespace
