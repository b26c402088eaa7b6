// Checks the shipped asset tree the way the game will meet it: the resource
// files parse and every url they name exists, every sprite name the game looks
// up is declared with an area that fits its picture, the caption font sheet has
// its 41 glyphs, the title screen is palette-exact, every TrueType face loads
// and renders text, every Ogg Vorbis file decodes and every PNG decodes.
//
// Runs from the repository root (the game's working directory).

#include <gtest/gtest.h>

#include <mxml.h>
#include <png.h>
#include <vorbis/vorbisfile.h>

#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_OUTLINE_H

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

// Lower-cases ASCII letters only, so the result does not depend on the locale; every name
// comparison in this file goes through it.
std::string lower(std::string s) {
    for (char& c : s) {
        if (c >= 'A' && c <= 'Z') {
            c = static_cast<char>(c - 'A' + 'a');
        }
    }
    return s;
}

// ---------------------------------------------------------------------------
// XML

std::string xmlErrors;

// Error callback for mxml: messages collect in xmlErrors, one per line, until loadXml reads them.
void collectXmlError(const char* message) {
    xmlErrors += message;
    xmlErrors += '\n';
}

struct XmlDeleter {
    // Lets a unique_ptr free a whole mxml tree.
    void operator()(mxml_node_t* node) const { mxmlDelete(node); }
};
using XmlDoc = std::unique_ptr<mxml_node_t, XmlDeleter>;

// Loads a file; an empty pointer and a message when it is not well-formed.
XmlDoc loadXml(const std::string& path, std::string& error) {
    FILE* fp = std::fopen(path.c_str(), "rb");
    if (!fp) {
        error = "cannot open " + path;
        return nullptr;
    }
    // The collector is cleared and hooked only around this load and unhooked after it, so the
    // messages of one file never reach the result of another.
    xmlErrors.clear();
    mxmlSetErrorCallback(collectXmlError);
    // MXML_OPAQUE_CALLBACK keeps the text content of elements as single opaque strings instead of
    // splitting it at whitespace.
    mxml_node_t* tree = mxmlLoadFile(nullptr, fp, MXML_OPAQUE_CALLBACK);
    std::fclose(fp);
    mxmlSetErrorCallback(nullptr);
    // A tree that loaded but reported any error is still refused and freed; the message is the
    // collected errors, or a general one when mxml gave none.
    if (!tree || !xmlErrors.empty()) {
        error = path + ": " + (xmlErrors.empty() ? "not well-formed" : xmlErrors);
        if (tree) {
            mxmlDelete(tree);
        }
        return nullptr;
    }
    return XmlDoc(tree);
}

// Attribute lookup ignoring the case of the attribute name, as the game does.
std::string attr(mxml_node_t* node, const std::string& key, const std::string& fallback = "") {
    // Attributes are scanned by index and compared lower-cased; the first match wins, and a
    // missing attribute gives the fallback, which is empty unless one is passed.
    const int count = mxmlElementGetAttrCount(node);
    for (int i = 0; i < count; ++i) {
        const char* name = nullptr;
        const char* value = mxmlElementGetAttrByIndex(node, i, &name);
        if (name && value && lower(name) == lower(key)) {
            return value;
        }
    }
    return fallback;
}

std::vector<mxml_node_t*> childElements(mxml_node_t* node) {
    std::vector<mxml_node_t*> out;
    for (mxml_node_t* c = mxmlGetFirstChild(node); c; c = mxmlGetNextSibling(c)) {
        if (mxmlGetType(c) == MXML_ELEMENT) {
            const char* name = mxmlGetElement(c);
            // the declaration "?xml ..." and comments "!--" are not resources
            if (name && name[0] != '?' && name[0] != '!') {
                out.push_back(c);
            }
        }
    }
    return out;
}

// The first element of the document that is not the XML declaration.
mxml_node_t* rootElement(mxml_node_t* doc) {
    // A document without any element gives null, which readResourceFile reports.
    auto top = childElements(doc);
    return top.empty() ? nullptr : top.front();
}

std::string typeOf(mxml_node_t* node) {
    std::string type = attr(node, "type");
    // A type attribute overrides the element name, so <sprite> and an element with type="Sprite"
    // both give sprite.
    return lower(type.empty() ? mxmlGetElement(node) : type);
}

// One sprite as declared: w and h of -1 mean the whole picture, and x, y and the offsets are read
// only for pack children.
struct SpriteDecl {
    std::string name; // as written
    std::string url;  // picture file
    bool inPack = false;
    int x = 0, y = 0, w = -1, h = -1;
    bool ninepatch = false;
    int offsetLeft = 0, offsetTop = 0;
    std::string file; // resource file that declares it
};

// urls and urlSources are parallel, entry i of urlSources being the file that named urls[i]. fonts
// and sounds hold raw element pointers, valid only while docs holds their trees.
struct Resources {
    std::vector<std::string> files; // every resource file read, in order
    std::vector<std::string> urls;  // every url named, with the file naming it
    std::vector<std::string> urlSources;
    std::vector<SpriteDecl> sprites;
    std::vector<std::string> packs;
    std::vector<std::pair<std::string, mxml_node_t*>> fonts; // name, element
    std::vector<mxml_node_t*> sounds;                        // sfx and music elements
    std::vector<XmlDoc> docs;                                // keeps the elements alive
    std::vector<std::string> errors;
};

// Only 1 and true, in any case, count as true; yes or an empty value do not.
bool isTrue(const std::string& v) {
    const std::string s = lower(v);
    return s == "1" || s == "true";
}

// Declared ahead because a file element makes the walk read another file, which walks again.
void walkResources(Resources& res, mxml_node_t* parent, const std::string& file);

void readResourceFile(Resources& res, const std::string& path) {
    // Each path is read once, which also ends cycles of files that include each other; the path is
    // listed before loading, so a file that fails still appears in files.
    if (std::find(res.files.begin(), res.files.end(), path) != res.files.end()) {
        return;
    }
    res.files.push_back(path);
    std::string error;
    XmlDoc doc = loadXml(path, error);
    if (!doc) {
        res.errors.push_back(error);
        return;
    }
    mxml_node_t* root = rootElement(doc.get());
    // The tree is kept in docs, so elements taken from it stay valid after this returns.
    res.docs.push_back(std::move(doc));
    if (!root) {
        res.errors.push_back(path + ": no root element");
        return;
    }
    walkResources(res, root, path);
}

void noteUrl(Resources& res, mxml_node_t* node, const std::string& file) {
    const std::string url = attr(node, "url");
    if (!url.empty()) {
        res.urls.push_back(url);
        res.urlSources.push_back(file);
    }
}

void walkResources(Resources& res, mxml_node_t* parent, const std::string& file) {
    for (mxml_node_t* node : childElements(parent)) {
        const std::string type = typeOf(node);
        // The url of every element is noted, including includes and packs, so
        // EveryUrlNamesAnExistingFile covers them all.
        noteUrl(res, node, file);
        if (type == "file") {
            const std::string url = attr(node, "url");
            if (!url.empty()) {
                // An included file's url is a path from the working directory; that file is read
                // and walked in turn.
                readResourceFile(res, url);
            }
        } else if (type == "resources") {
            walkResources(res, node, file);
        } else if (type == "sprite" || type == "image") {
            SpriteDecl s;
            // A sprite's name falls back to its element name; a standalone sprite keeps w and h at
            // -1 and covers its whole picture.
            s.name = attr(node, "name", mxmlGetElement(node));
            s.url = attr(node, "url");
            s.ninepatch = isTrue(attr(node, "ninepatch"));
            s.file = file;
            res.sprites.push_back(s);
        } else if (type == "spritepack" || type == "gamespritepack") {
            res.packs.push_back(attr(node, "name", mxmlGetElement(node)));
            const std::string url = attr(node, "url");
            // Only elements inside a "children" group are sprites of the pack; each shares the
            // pack's url and gives its own area.
            for (mxml_node_t* group : childElements(node)) {
                if (lower(mxmlGetElement(group)) != "children") {
                    continue;
                }
                for (mxml_node_t* child : childElements(group)) {
                    SpriteDecl s;
                    s.name = attr(child, "name", mxmlGetElement(child));
                    s.url = url;
                    s.inPack = true;
                    s.x = std::stoi(attr(child, "x", "0"));
                    s.y = std::stoi(attr(child, "y", "0"));
                    s.w = std::stoi(attr(child, "w", "-1"));
                    s.h = std::stoi(attr(child, "h", "-1"));
                    s.ninepatch = isTrue(attr(child, "ninepatch"));
                    s.offsetLeft = std::stoi(attr(child, "offsetLeft", "0"));
                    s.offsetTop = std::stoi(attr(child, "offsetTop", "0"));
                    s.file = file;
                    res.sprites.push_back(s);
                }
            }
        } else if (type == "bitmapfont") {
            // Font names are lower-cased here, so the font tests compare against lower-case names.
            res.fonts.emplace_back(lower(attr(node, "name")), node);
        } else if (type == "sfx" || type == "music") {
            res.sounds.push_back(node);
        }
    }
}

const Resources& resources() {
    // Built on the first call and shared by every test after it, so the tree is parsed once per
    // run.
    static Resources* res = [] {
        auto* r = new Resources();
        readResourceFile(*r, "config/assets.xml");
        return r;
    }();
    return *res;
}

// Comparison ignores case and the first declaration wins; duplicate names are caught by
// RegistryNamesAreUnique.
const SpriteDecl* findSprite(const std::string& name) {
    for (const SpriteDecl& s : resources().sprites) {
        if (lower(s.name) == lower(name)) {
            return &s;
        }
    }
    return nullptr;
}

// ---------------------------------------------------------------------------
// PNG

struct Picture {
    int w = 0, h = 0;
    std::vector<unsigned char> rgba;
    bool ok = false;
    std::string error;
    // Pixels take four bytes each, row after row; the index is computed in size_t so that large
    // pictures do not overflow int.
    const unsigned char* at(int x, int y) const { return &rgba[(static_cast<size_t>(y) * w + x) * 4]; }
    int alpha(int x, int y) const { return at(x, y)[3]; }
};

Picture readPng(const std::string& path) {
    Picture pic;
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    // With libpng's simplified API, begin reads the header, then finish decodes into a buffer
    // sized by PNG_IMAGE_SIZE for the RGBA format set here; a row stride of 0 means packed rows.
    if (!png_image_begin_read_from_file(&image, path.c_str())) {
        pic.error = image.message;
        return pic;
    }
    image.format = PNG_FORMAT_RGBA;
    pic.w = static_cast<int>(image.width);
    pic.h = static_cast<int>(image.height);
    pic.rgba.resize(PNG_IMAGE_SIZE(image));
    if (!png_image_finish_read(&image, nullptr, pic.rgba.data(), 0, nullptr)) {
        pic.error = image.message;
        png_image_free(&image);
        return pic;
    }
    pic.ok = true;
    return pic;
}

const Picture& picture(const std::string& path) {
    // Pictures are decoded once per path; std::map keeps its elements in place, so returned
    // references stay valid as the cache grows.
    static std::map<std::string, Picture> cache;
    auto it = cache.find(path);
    if (it == cache.end()) {
        it = cache.emplace(path, readPng(path)).first;
    }
    return it->second;
}

// The sprite's own pixels, whether it is a pack child or a whole picture.
struct SpriteView {
    // x and y give the corner of the sprite's area in the picture; alpha reads relative to it.
    const Picture* pic = nullptr;
    int x = 0, y = 0, w = 0, h = 0;
    int alpha(int px, int py) const { return pic->alpha(x + px, y + py); }
};

const Picture& emptyPicture() {
    // A single transparent pixel, returned for sprites that cannot be viewed, so tests can still
    // read pixel 0,0.
    static const Picture empty = [] {
        Picture p;
        p.w = p.h = 1;
        p.rgba.assign(4, 0);
        p.ok = true;
        return p;
    }();
    return empty;
}

// A view of a sprite's area; an empty 1 x 1 view when its picture does not
// load (that failure is reported by Sprites.AreasLieInsideTheirPictures).
SpriteView view(const SpriteDecl& s) {
    SpriteView v;
    v.pic = &picture(s.url);
    if (!v.pic->ok) {
        v.pic = &emptyPicture();
        v.w = v.h = 1;
        return v;
    }
    // Whole-picture sprites start at 0,0; an unset w or h takes the picture's size.
    v.x = s.inPack ? s.x : 0;
    v.y = s.inPack ? s.y : 0;
    v.w = s.w >= 0 ? s.w : v.pic->w;
    v.h = s.h >= 0 ? s.h : v.pic->h;
    // An area outside the picture gives the empty view, so later pixel reads stay in bounds: a
    // child at x 300 with w 30 on a 320-wide picture ends at 330 and is replaced.
    if (v.x < 0 || v.y < 0 || v.x + v.w > v.pic->w || v.y + v.h > v.pic->h) {
        v.pic = &emptyPicture();
        v.x = v.y = 0;
        v.w = v.h = 1;
    }
    return v;
}

// The sprite of that name; a failure and an empty view when it is missing.
SpriteView viewOf(const std::string& name) {
    const SpriteDecl* s = findSprite(name);
    if (!s) {
        ADD_FAILURE() << "sprite " << name << " is not declared";
        // A default SpriteDecl has an empty url, whose picture does not load, so the result is the
        // empty view.
        return view(SpriteDecl{});
    }
    return view(*s);
}

// ---------------------------------------------------------------------------
// The names the game looks up (required and recommended), and the framework
// defaults we alias.

std::vector<std::string> inventory() {
    // planet.0 to planet.6, five menu buttons in three states each (15 names) and characterframe.0
    // to characterframe.7 come first, then the single names; the gfx_gui_ entries at the end are
    // the framework defaults.
    std::vector<std::string> n;
    for (int i = 0; i <= 6; ++i) {
        n.push_back("planet." + std::to_string(i));
    }
    for (const char* s :
         {"hud.top", "hud.bottom", "hud.right", "slot.slider", "slider.door.left", "slider.door.right",
          "slider.top", "button.upgrade.normal", "button.upgrade.hover", "button.missileup.normal",
          "button.missileup.hover", "button.missileup.disabled", "button.missileup.max", "bar.researchSmall",
          "bar.researchWarnSmall", "bar.domination"}) {
        n.emplace_back(s);
    }
    for (const char* b : {"pause", "speed1", "speed2", "speed3", "esc"}) {
        for (const char* state : {"normal", "hover", "active"}) {
            n.push_back(std::string("menu.") + b + "." + state);
        }
    }
    for (int i = 0; i <= 7; ++i) {
        n.push_back("characterframe." + std::to_string(i));
    }
    for (const char* s : {"characterframe.overlay",
                          "messagewindow.bg",
                          "messagewindow.big.bg",
                          "icon.heart",
                          "icon.rocket",
                          "icon.researchpoints",
                          "icon.refill",
                          "charts.bg",
                          "charts.overlay",
                          "charts.button.normal",
                          "charts.button.hover",
                          "charts.button.active",
                          "charts.button.disabled",
                          "pattern.dots2",
                          "pattern.diagonal1",
                          "button",
                          "button.hover",
                          "button.active",
                          "button.disabled",
                          "gui.input",
                          "gui.input.active",
                          "gui.input.hover",
                          "gui.input.iconRight",
                          "gui.input.iconRight.hover",
                          "gui.input.iconRight.active",
                          "gui.icon.arrowDown",
                          "gui.button.small",
                          "gui.button.small.hover",
                          "gui.button.small.active",
                          "gui.checkbox.sign",
                          "gui.slider.gauge",
                          "gui.slider.gauge.filled",
                          "gui.slider.handle",
                          "gui.slider.handle.active",
                          "toastmessage.normal",
                          "toastmessage.attention",
                          "pixelfontsprite",
                          "pixelfontsprite.yellow",
                          "pixelfontsprite.gray",
                          "gfx_gui_button.default",
                          "gfx_gui_button.round",
                          "gfx_gui_button.rounded",
                          "gfx_gui_icon_arrowUp",
                          "gfx_gui_icon_arrowDown",
                          "gfx_gui_icon_arrowLeft",
                          "gfx_gui_icon_arrowRight",
                          "gfx_gui_icon_check",
                          "gfx_gui_slider.handle",
                          "gfx_gui_slider.gauge",
                          "gfx_gui_slider.gauge.filled",
                          "gfx_gui_panel",
                          "gfx_gui_input.default",
                          "gfx_gui_input.default.iconRight",
                          "gfx_gui_tooltip.bg"}) {
        n.emplace_back(s);
    }
    return n;
}

// Nine-patch markers as the game reads them: which = 0 stretch markers (top
// row, left column), 1 content markers (bottom row, right column).
struct Borders {
    // Widths in pixels of the fixed edges; any() is false when no marker was found.
    int left = 0, top = 0, right = 0, bottom = 0;
    bool any() const { return left || top || right || bottom; }
};

// The outermost row and column hold the markers, and the scan skips the corner pixels. left and
// top count the pixels between the corner and the first marker, right and bottom those after the
// last one. Example: W 12 with markers at x 4 to 7 gives left 3, stops at x2 8, gives right 11 - 8
// = 3, and leaves 12 - 2 - 3 - 3 = 4 stretch columns.
Borders readMarkers(const SpriteView& v, int which) {
    Borders b;
    const int W = v.w, H = v.h;
    const int row = which == 1 ? H - 1 : 0;
    const int col = which == 1 ? W - 1 : 0;
    for (int x = 1; x <= W - 2; ++x) {
        // Without an opaque marker the borders stay 0; a run that reaches the far end with no
        // transparent pixel after it leaves right or bottom at 0.
        if (v.alpha(x, row) > 0) {
            b.left = x - 1;
            for (int x2 = b.left + 1; x2 <= W - 2; ++x2) {
                if (v.alpha(x2, row) == 0) {
                    b.right = (W - 1) - x2;
                    break;
                }
            }
            break;
        }
    }
    for (int y = 1; y <= H - 2; ++y) {
        if (v.alpha(col, y) > 0) {
            b.top = y - 1;
            for (int y2 = b.top + 1; y2 <= H - 1; ++y2) {
                if (v.alpha(col, y2) == 0) {
                    b.bottom = (H - 1) - y2;
                    break;
                }
            }
            break;
        }
    }
    return b;
}

// Sixteen fixed RGB colours that every opaque pixel of the title screen must match.
const int kPalette[16][3] = {{0, 0, 0},       {255, 255, 255}, {146, 74, 64},   {132, 197, 204},
                             {147, 87, 182},  {114, 177, 75},  {72, 58, 170},   {213, 223, 124},
                             {153, 105, 45},  {103, 82, 0},    {193, 129, 120}, {96, 96, 96},
                             {138, 138, 138}, {179, 236, 145}, {134, 122, 222}, {179, 179, 179}};

// Alpha is not read; only exact equality of red, green and blue counts.
bool inPalette(const unsigned char* p) {
    for (const auto& c : kPalette) {
        if (p[0] == c[0] && p[1] == c[1] && p[2] == c[2]) {
            return true;
        }
    }
    return false;
}

} // namespace

// ===========================================================================
// Resource files

TEST(ResourceFiles, RootAndEveryIncludedFileAreWellFormed) {
    // Every file that failed to parse or had no root is reported; at least the root and one
    // included file must have been read, root first.
    const Resources& res = resources();
    for (const std::string& e : res.errors) {
        ADD_FAILURE() << e;
    }
    EXPECT_GE(res.files.size(), 2u) << "config/assets.xml includes no resource file";
    EXPECT_EQ(res.files.front(), "config/assets.xml");
}

TEST(ResourceFiles, EveryUrlNamesAnExistingFile) {
    const Resources& res = resources();
    ASSERT_FALSE(res.urls.empty());
    for (size_t i = 0; i < res.urls.size(); ++i) {
        const fs::path p(res.urls[i]);
        EXPECT_FALSE(p.is_absolute()) << res.urls[i] << " in " << res.urlSources[i];
        // Urls are taken relative to the working directory, the repository root in which this test
        // runs.
        EXPECT_TRUE(fs::is_regular_file(p)) << res.urls[i] << " named in " << res.urlSources[i];
    }
}

TEST(ResourceFiles, RegistryNamesAreUnique) {
    // All resources share one name table (upper-cased): a pack and a sprite of
    // the same name would replace each other.
    std::map<std::string, int> seen;
    // Names are counted lower-cased, packs together with sprites; any count above 1 is a clash.
    for (const SpriteDecl& s : resources().sprites) {
        ++seen[lower(s.name)];
    }
    for (const std::string& p : resources().packs) {
        ++seen[lower(p)];
    }
    for (const auto& [name, count] : seen) {
        EXPECT_EQ(count, 1) << name << " is declared " << count << " times";
    }
    EXPECT_EQ(seen.count("defaultsprite"), 0u) << "a real sprite must never be called defaultsprite";
}

// ===========================================================================
// Sprites

TEST(Sprites, EveryNameOfTheInventoryIsDeclared) {
    for (const std::string& name : inventory()) {
        EXPECT_NE(findSprite(name), nullptr) << "sprite " << name << " is not declared";
    }
}

TEST(Sprites, AreasLieInsideTheirPictures) {
    for (const SpriteDecl& s : resources().sprites) {
        const Picture& pic = picture(s.url);
        // ASSERT ends the test at the first picture that does not load.
        ASSERT_TRUE(pic.ok) << s.url << ": " << pic.error;
        // A whole-picture sprite cannot lie outside its picture; only pack children give areas to
        // check.
        if (!s.inPack) {
            continue;
        }
        EXPECT_GT(s.w, 0) << s.name;
        EXPECT_GT(s.h, 0) << s.name;
        EXPECT_GE(s.x, 0) << s.name;
        EXPECT_GE(s.y, 0) << s.name;
        EXPECT_LE(s.x + s.w, pic.w) << s.name;
        EXPECT_LE(s.y + s.h, pic.h) << s.name;
    }
}

TEST(Sprites, NinePatchMarkersDescribeAStretchableCentre) {
    int checked = 0;
    for (const SpriteDecl& s : resources().sprites) {
        if (!s.ninepatch) {
            continue;
        }
        ++checked;
        const SpriteView v = view(s);
        // The four corner pixels belong to neither marker line and must be transparent.
        EXPECT_EQ(v.alpha(0, 0), 0) << s.name << ": corner pixels must be empty";
        EXPECT_EQ(v.alpha(v.w - 1, 0), 0) << s.name;
        EXPECT_EQ(v.alpha(0, v.h - 1), 0) << s.name;
        EXPECT_EQ(v.alpha(v.w - 1, v.h - 1), 0) << s.name;
        const Borders b = readMarkers(v, 0);
        EXPECT_TRUE(b.any()) << s.name << ": no stretch markers, nine-patch would stay off";
        // W - 2 - left - right is the marked span once the two marker pixels and both borders are
        // taken off; at least one column and one row must remain.
        EXPECT_GT(v.w - 2 - b.left - b.right, 0) << s.name << ": no stretchable columns";
        EXPECT_GT(v.h - 2 - b.top - b.bottom, 0) << s.name << ": no stretchable rows";
    }
    // More than ten checked sprites also shows that the ninepatch attribute is being read at all.
    EXPECT_GT(checked, 10);
}

TEST(Sprites, NinePatchSourcesAreSmallEnoughForTheSmallestUses) {
    // minimum drawn size = L + R + max(2, 0.2 * trunc(W - L - R))
    struct Use {
        const char* name;
        int w, h;
    };
    for (const Use& u : {Use{"button", 14, 14}, Use{"gui.input", 32, 14}, Use{"gui.input.iconRight", 40, 15},
                         Use{"gui.slider.gauge", 10, 8}, Use{"gui.slider.gauge.filled", 10, 8},
                         Use{"gui.slider.handle", 10, 10}, Use{"gui.button.small", 20, 20}}) {
        const SpriteDecl* s = findSprite(u.name);
        ASSERT_NE(s, nullptr) << u.name;
        const SpriteView v = view(*s);
        const Borders b = readMarkers(v, 0);
        // Example: with L = R = 4 on a 14-wide source, 0.2 x 6 = 1.2 is raised to 2, so minW = 10,
        // which fits a use 14 pixels wide.
        const double minW = b.left + b.right + std::max(2.0, 0.2 * (v.w - b.left - b.right));
        const double minH = b.top + b.bottom + std::max(2.0, 0.2 * (v.h - b.top - b.bottom));
        EXPECT_LE(minW, u.w) << u.name;
        EXPECT_LE(minH, u.h) << u.name;
    }
}

TEST(Sprites, InputsHaveContentMarkersForDropDownLists) {
    for (const char* name : {"gui.input", "gui.input.iconRight"}) {
        const SpriteDecl* s = findSprite(name);
        ASSERT_NE(s, nullptr) << name;
        // which 1 reads the content markers on the bottom row and the right column.
        EXPECT_TRUE(readMarkers(view(*s), 1).any()) << name << " has no content markers";
    }
    const Borders a = readMarkers(viewOf("gui.input"), 1);
    const Borders b = readMarkers(viewOf("gui.input.iconRight"), 1);
    // Both input sprites must place their content at the same four borders.
    EXPECT_EQ(a.left, b.left);
    EXPECT_EQ(a.top, b.top);
    EXPECT_EQ(a.right, b.right);
    EXPECT_EQ(a.bottom, b.bottom);
}

TEST(Sprites, SizesFitWhereTheGameDrawsThem) {
    struct Size {
        const char* name;
        int w, h;
    };
    for (const Size& z : {Size{"slot.slider", 25, 11}, Size{"slider.door.left", 26, 11},
                          Size{"slider.door.right", 26, 11}, Size{"slider.top", 55, 15},
                          Size{"button.upgrade.normal", 40, 17}, Size{"button.upgrade.hover", 40, 17},
                          Size{"button.missileup.normal", 15, 12}, Size{"button.missileup.hover", 15, 12},
                          Size{"button.missileup.disabled", 15, 12}, Size{"button.missileup.max", 15, 12},
                          Size{"bar.researchSmall", 3, 3}, Size{"bar.researchWarnSmall", 3, 3},
                          Size{"charts.button.normal", 21, 13}, Size{"charts.button.hover", 21, 13},
                          Size{"charts.button.active", 21, 13}, Size{"charts.button.disabled", 21, 13},
                          Size{"hud.top", 259, 7}, Size{"hud.bottom", 259, 8}, Size{"hud.right", 61, 200}}) {
        const SpriteDecl* s = findSprite(z.name);
        ASSERT_NE(s, nullptr) << z.name;
        const SpriteView v = view(*s);
        // These sizes are exact: the listed sprites must be neither smaller nor larger than the
        // space the game leaves for them.
        EXPECT_EQ(v.w, z.w) << z.name;
        EXPECT_EQ(v.h, z.h) << z.name;
    }
    for (int i = 0; i <= 6; ++i) {
        const SpriteView v = viewOf("planet." + std::to_string(i));
        EXPECT_LE(v.w, 11);
        EXPECT_LE(v.h, 11);
        EXPECT_EQ(v.w % 2, 1) << "planets are drawn centred: odd sizes keep them on the pixel grid";
        EXPECT_EQ(v.h % 2, 1);
    }
    for (const char* b : {"pause", "speed1", "speed2", "speed3", "esc"}) {
        for (const char* state : {"normal", "hover", "active"}) {
            const SpriteView v = viewOf(std::string("menu.") + b + "." + state);
            EXPECT_LE(v.w, 10) << b;
            EXPECT_LE(v.h, 19) << b;
        }
    }
    const SpriteView dom = viewOf("bar.domination");
    EXPECT_EQ(dom.w, 3);
    EXPECT_LE(dom.h, 7);
    for (int i = 0; i <= 7; ++i) {
        const SpriteView v = viewOf("characterframe." + std::to_string(i));
        EXPECT_LE(v.w, 55);
        EXPECT_LE(v.h, 55);
    }
    for (const char* icon : {"icon.heart", "icon.rocket", "icon.researchpoints", "icon.refill"}) {
        const SpriteView v = viewOf(icon);
        EXPECT_LE(v.w, 11) << icon;
        EXPECT_LE(v.h, 11) << icon;
    }
}

TEST(Sprites, HudFramesArePlacedByTheirOffsetsAndLeaveTheNumbersVisible) {
    const SpriteDecl* bottom = findSprite("hud.bottom");
    const SpriteDecl* right = findSprite("hud.right");
    ASSERT_NE(bottom, nullptr);
    ASSERT_NE(right, nullptr);
    // hud.bottom is moved up by 192 and hud.right left by 259, so screen x maps to sprite column x
    // - 259 while its rows match the screen.
    EXPECT_EQ(bottom->offsetTop, -192);
    EXPECT_EQ(right->offsetLeft, -259);
    // number windows (264-290, 89-99), (264-290, 104-114), (264-290, 119-129)
    const SpriteView v = view(*right);
    // Each number window is 27 columns (264 to 290) by 11 rows; every pixel there must be
    // transparent, and ASSERT ends the test at the first covered one instead of listing hundreds.
    for (int top : {89, 104, 119}) {
        for (int y = top; y <= top + 10; ++y) {
            for (int x = 264; x <= 290; ++x) {
                ASSERT_EQ(v.alpha(x - 259, y), 0)
                    << "hud.right covers the number window at " << x << "," << y;
            }
        }
    }
    // the title frame is open inside (264-315, 62-72)
    const SpriteView top = viewOf("slider.top");
    // Sprite rows 2 to 12 and columns 2 to 53 are the screen area in the comment above, 60 rows
    // down and 262 columns across.
    for (int y = 2; y <= 12; ++y) {
        for (int x = 2; x <= 53; ++x) {
            ASSERT_EQ(top.alpha(x, y), 0) << "slider.top covers the title at " << x << "," << y;
        }
    }
    // the chart buttons show the player colour filled in by the game
    for (const char* state : {"normal", "hover", "active", "disabled"}) {
        const SpriteView b = viewOf(std::string("charts.button.") + state);
        int open = 0;
        for (int y = 1; y <= 11; ++y) {
            for (int x = 1; x <= 19; ++x) {
                open += b.alpha(x, y) == 0;
            }
        }
        // The interior is 19 x 11 = 209 pixels; at least 209 / 2 = 104 of them, by integer
        // division, must be transparent.
        EXPECT_GE(open, 19 * 11 / 2) << state;
    }
}

TEST(Sprites, PatternsHaveOpaqueAndEmptyPixels) {
    for (const char* name : {"pattern.dots2", "pattern.diagonal1"}) {
        const SpriteView v = viewOf(name);
        int opaque = 0;
        for (int y = 0; y < v.h; ++y) {
            for (int x = 0; x < v.w; ++x) {
                // Only fully opaque pixels count, so a pattern made only of half-transparent
                // pixels fails the first check.
                opaque += v.alpha(x, y) == 255;
            }
        }
        EXPECT_GT(opaque, 0) << name;
        EXPECT_LT(opaque, v.w * v.h) << name;
    }
}

TEST(Sprites, PlanetsOfDifferentRacesDifferInShapeNotOnlyColour) {
    // compare the opaque masks and the light/dark pattern of each pair
    std::vector<std::vector<int>> sig;
    for (int i = 0; i <= 6; ++i) {
        const SpriteView v = viewOf("planet." + std::to_string(i));
        std::vector<int> s;
        for (int y = 0; y < v.h; ++y) {
            for (int x = 0; x < v.w; ++x) {
                const unsigned char* p = v.pic->at(v.x + x, v.y + y);
                // Integer luma with weights 30/59/11, put into buckets 0 to 3 by dividing by 64;
                // transparent pixels get -1, so shape differences count as well. Example: pure red
                // gives 255 x 30 / 100 = 76, bucket 1.
                const int luma = (p[0] * 30 + p[1] * 59 + p[2] * 11) / 100;
                s.push_back(p[3] == 0 ? -1 : luma / 64);
            }
        }
        sig.push_back(s);
    }
    for (size_t a = 0; a < sig.size(); ++a) {
        for (size_t b = a + 1; b < sig.size(); ++b) {
            int differ = 0;
            for (size_t k = 0; k < sig[a].size(); ++k) {
                // Pixels are compared by position in row order; every pair must differ in at least
                // 12 of them, in shape or in brightness bucket.
                differ += sig[a][k] != sig[b][k];
            }
            EXPECT_GE(differ, 12) << "planet." << a << " and planet." << b << " look too alike";
        }
    }
}

// ===========================================================================
// Caption font sheet

TEST(PixelFont, SheetHasTheFortyOneGlyphsInOneRowOfFourPixels) {
    const SpriteDecl* s = findSprite("pixelfontsprite");
    ASSERT_NE(s, nullptr);
    for (const char* name : {"pixelfontsprite.yellow", "pixelfontsprite.gray"}) {
        const SpriteDecl* other = findSprite(name);
        ASSERT_NE(other, nullptr);
        // The coloured variants are whole pictures of their own, not parts of the pack.
        EXPECT_FALSE(other->inPack) << name << " must be a standalone sprite";
    }
    const SpriteView v = view(*s);
    ASSERT_EQ(v.h, 4);
    std::vector<bool> empty(v.w);
    for (int x = 0; x < v.w; ++x) {
        bool e = true;
        for (int y = 0; y < v.h; ++y) {
            e = e && v.alpha(x, y) == 0;
        }
        // A column is empty only when all four of its pixels are transparent.
        empty[x] = e;
    }
    ASSERT_FALSE(empty[0]) << "the first column must start a glyph";
    int glyphs = 0;
    for (int x = 0; x < v.w; ++x) {
        if (empty[x]) {
            EXPECT_FALSE(x + 1 < v.w && empty[x + 1])
                << "two empty columns at " << x << " make an empty glyph";
            // Each empty column ends a glyph; one empty column is a separator, while two in a row
            // would count an empty glyph.
            ++glyphs;
        }
    }
    // A last glyph that runs to the right edge has no separator after it and is counted here; with
    // an empty last column it was counted already.
    if (!empty[v.w - 1]) {
        ++glyphs;
    }
    EXPECT_EQ(glyphs, 41);
    // white (or transparent) only, so that r/g/b recolour it exactly
    for (int y = 0; y < v.h; ++y) {
        for (int x = 0; x < v.w; ++x) {
            const unsigned char* p = v.pic->at(x, y);
            if (p[3]) {
                EXPECT_TRUE(p[0] == 255 && p[1] == 255 && p[2] == 255) << x << "," << y;
            }
        }
    }
}

// ===========================================================================
// Title screen

TEST(TitleScreen, IsPaletteExactWithHardAlphaAndLeavesTheMenuRowFree) {
    const Picture& pic = picture("assets/gfx/title_screen.png");
    ASSERT_TRUE(pic.ok) << pic.error;
    EXPECT_EQ(pic.w, 320);
    EXPECT_EQ(pic.h, 200);
    int opaque = 0, transparent = 0;
    for (int y = 0; y < pic.h; ++y) {
        for (int x = 0; x < pic.w; ++x) {
            const unsigned char* p = pic.at(x, y);
            // Alpha must be 0 or 255; opaque pixels must match the palette and lie above row 158.
            ASSERT_TRUE(p[3] == 0 || p[3] == 255) << "soft alpha at " << x << "," << y;
            if (p[3] == 255) {
                ASSERT_TRUE(inPalette(p)) << "colour outside the palette at " << x << "," << y;
                ++opaque;
                EXPECT_LT(y, 158) << "the buttons and the credit line need the bottom rows";
            } else {
                ++transparent;
            }
        }
    }
    // More than 3200 opaque pixels (a twentieth of 320 x 200) and more than 16000 transparent ones
    // (a quarter) are required.
    EXPECT_GT(opaque, 320 * 200 / 20) << "the title screen is nearly empty";
    EXPECT_GT(transparent, 320 * 200 / 4) << "the star field needs transparent sky";
}

// ===========================================================================
// Fonts

namespace {

// Holds one FreeType library handle for the life of the object; the static instances below last
// until the program ends.
struct FontLib {
    FT_Library lib = nullptr;
    FontLib() { FT_Init_FreeType(&lib); }
    ~FontLib() { FT_Done_FreeType(lib); }
};

// Renders a line in monochrome at the given pixel size; returns the number of
// lit pixels and the ink height of the capital "H".
struct Rendered {
    bool loaded = false;
    long lit = 0;
    int capHeight = 0;
    int advanceH = 0;
    std::vector<unsigned long> missing;
    bool notdefEmpty = false;
};

Rendered renderWithFace(const std::string& path, int size) {
    static FontLib ft;
    Rendered r;
    FT_Face face = nullptr;
    if (FT_New_Face(ft.lib, path.c_str(), 0, &face)) {
        return r;
    }
    r.loaded = true;
    FT_Set_Pixel_Sizes(face, 0, static_cast<FT_UInt>(size));
    // The sample line only feeds the lit-pixel count; characters that fail to load are skipped.
    const std::u32string line = U"Orbivane: 1234 \u00c4\u00d6\u00dc\u00e4\u00f6\u00fc\u00df \u2026 gQ'_";
    for (char32_t ch : line) {
        if (FT_Load_Char(face, ch, FT_LOAD_RENDER | FT_LOAD_TARGET_MONO | FT_LOAD_MONOCHROME)) {
            continue;
        }
        const FT_Bitmap& bm = face->glyph->bitmap;
        for (unsigned y = 0; y < bm.rows; ++y) {
            for (unsigned x = 0; x < bm.width; ++x) {
                // Monochrome rows pack eight pixels per byte, highest bit first, with rows pitch
                // bytes apart: pixel x 10 is bit 5 of byte 1.
                r.lit += (bm.buffer[y * bm.pitch + x / 8] >> (7 - x % 8)) & 1;
            }
        }
    }
    if (!FT_Load_Char(face, 'H', FT_LOAD_RENDER | FT_LOAD_TARGET_MONO | FT_LOAD_MONOCHROME)) {
        r.capHeight = static_cast<int>(face->glyph->bitmap.rows);
        // advance.x is in 26.6 fixed point; shifting by 6 keeps whole pixels.
        r.advanceH = static_cast<int>(face->glyph->advance.x >> 6);
    }
    std::vector<unsigned long> needed;
    // Printable ASCII from 32 to 126, 95 code points, plus the listed extra code points must each
    // map to a glyph; index 0 means the face lacks it.
    for (unsigned long c = 32; c <= 126; ++c) {
        needed.push_back(c);
    }
    for (unsigned long c :
         {0xC4ul, 0xD6ul, 0xDCul, 0xE4ul, 0xF6ul, 0xFCul, 0xDFul, 0x20ACul, 0x2026ul, 0x201Cul, 0x201Dul,
          0x201Eul, 0xABul, 0xBBul, 0x25B2ul, 0x25BCul, 0x25C0ul, 0x25B6ul, 0x25A0ul}) {
        needed.push_back(c);
    }
    for (unsigned long c : needed) {
        if (FT_Get_Char_Index(face, c) == 0) {
            r.missing.push_back(c);
        }
    }
    // Glyph 0 is .notdef; loaded unscaled, an outline with no contours means it draws nothing.
    if (!FT_Load_Glyph(face, 0, FT_LOAD_NO_SCALE)) {
        r.notdefEmpty = face->glyph->outline.n_contours == 0;
    }
    FT_Done_Face(face);
    return r;
}

} // namespace

TEST(Fonts, DefaultIsDeclaredFirstAndEveryFontIsUnsmoothed) {
    const auto& fonts = resources().fonts;
    ASSERT_FALSE(fonts.empty());
    // The first font declared must be named default and must also carry a true default attribute.
    EXPECT_EQ(fonts.front().first, "default");
    EXPECT_TRUE(isTrue(attr(fonts.front().second, "default")));
    bool small = false, smallBold = false;
    for (const auto& [name, node] : fonts) {
        const std::string flags = lower(attr(node, "flags"));
        EXPECT_NE(flags.find("nosmooth"), std::string::npos) << name << " would be drawn blurred";
        // Both a plain and a bold font named small are required, told apart only by the boldfont
        // flag.
        small = small || (name == "small" && flags.find("boldfont") == std::string::npos);
        smallBold = smallBold || (name == "small" && flags.find("boldfont") != std::string::npos);
    }
    EXPECT_TRUE(small);
    EXPECT_TRUE(smallBold);
}

TEST(Fonts, EveryFaceLoadsWithFreeTypeAndRendersText) {
    // The tiny face is checked at size 10 even though it is not declared; declared fonts use their
    // size attribute, or 10 when it is absent.
    std::vector<std::pair<std::string, int>> faces = {{"assets/fonts/pzim3x5_fixed.ttf", 10}};
    for (const auto& [name, node] : resources().fonts) {
        faces.emplace_back(attr(node, "url"), std::stoi(attr(node, "size", "10")));
    }
    for (const auto& [path, size] : faces) {
        const Rendered r = renderWithFace(path, size);
        ASSERT_TRUE(r.loaded) << path << " does not load";
        EXPECT_GT(r.lit, 100) << path << " renders (nearly) nothing";
        EXPECT_TRUE(r.notdefEmpty) << path << ": .notdef should be empty";
        for (unsigned long c : r.missing) {
            ADD_FAILURE() << path << " lacks U+" << std::hex << c;
        }
    }
}

TEST(Fonts, TinyFaceIsThreeByFiveOnAFourPixelAdvance) {
    const Rendered r = renderWithFace("assets/fonts/pzim3x5_fixed.ttf", 10);
    ASSERT_TRUE(r.loaded);
    // At pixel size 10 the tiny face must draw H five rows high and advance four pixels.
    EXPECT_EQ(r.capHeight, 5);
    EXPECT_EQ(r.advanceH, 4);
}

TEST(Fonts, BoldFaceSaysItIsBold) {
    // the platform must not embolden a face that is bold already
    for (const auto& [name, node] : resources().fonts) {
        const std::string flags = lower(attr(node, "flags"));
        if (flags.find("boldfont") == std::string::npos) {
            continue;
        }
        static FontLib ft;
        FT_Face face = nullptr;
        ASSERT_EQ(FT_New_Face(ft.lib, attr(node, "url").c_str(), 0, &face), 0);
        // Each font flagged boldfont must have FreeType's bold style flag set by the font file
        // itself.
        EXPECT_TRUE(face->style_flags & FT_STYLE_FLAG_BOLD) << attr(node, "url");
        FT_Done_Face(face);
    }
}

// ===========================================================================
// Sounds

namespace {

struct Decoded {
    bool ok = false;
    double seconds = 0;
    double peak = 0;
    int channels = 0;
};

Decoded decodeOgg(const std::string& path) {
    Decoded d;
    OggVorbis_File vf;
    // ov_fopen opens the file and reads the stream headers; a nonzero result is failure and leaves
    // ok false.
    if (ov_fopen(path.c_str(), &vf) != 0) {
        return d;
    }
    vorbis_info* info = ov_info(&vf, -1);
    d.channels = info->channels;
    long frames = 0;
    int section = 0;
    float** pcm = nullptr;
    for (;;) {
        // ov_read_float returns frames per channel, with pcm[c][i] the sample of channel c; a
        // negative result is a decode error and 0 the end of the stream.
        const long n = ov_read_float(&vf, &pcm, 4096, &section);
        if (n < 0) {
            ov_clear(&vf);
            return d;
        }
        if (n == 0) {
            break;
        }
        for (int c = 0; c < info->channels; ++c) {
            for (long i = 0; i < n; ++i) {
                d.peak = std::max(d.peak, static_cast<double>(std::fabs(pcm[c][i])));
            }
        }
        frames += n;
    }
    // The length is frames divided by the sample rate, so 44100 frames at 44100 Hz give 1 second;
    // a stream with no frames is not ok.
    d.seconds = static_cast<double>(frames) / info->rate;
    d.ok = frames > 0;
    ov_clear(&vf);
    return d;
}

} // namespace

TEST(Sounds, EveryOggDecodesAndIsAudible) {
    int music = 0, sfx = 0;
    for (mxml_node_t* node : resources().sounds) {
        const std::string url = attr(node, "url");
        const Decoded d = decodeOgg(url);
        ASSERT_TRUE(d.ok) << url << " does not decode";
        // Float samples lie in -1 to 1; a peak above 0.1 counts as audible, and the limit of 1.01
        // allows a little above 1.
        EXPECT_GT(d.peak, 0.1) << url << " is (nearly) silent";
        EXPECT_LE(d.peak, 1.01) << url;
        if (typeOf(node) == "music") {
            ++music;
            EXPECT_GE(d.seconds, 60.0) << url;
            EXPECT_LE(d.seconds, 150.0) << url;
            EXPECT_FALSE(isTrue(attr(node, "loop"))) << url << ": music must end so the next title follows";
        } else {
            ++sfx;
            EXPECT_LE(d.seconds, 1.0) << url << ": effects repeat all match long";
        }
    }
    // At least four music titles and three effects must be declared.
    EXPECT_GE(music, 4);
    EXPECT_GE(sfx, 3);
}

TEST(Sounds, PlaylistsTheGamePlaysAreFilled) {
    std::map<std::string, int> sfxLists, musicLists;
    std::set<std::string> sfxNames;
    for (mxml_node_t* node : resources().sounds) {
        // A sound without playlists belongs to default; playlist names are compared lower-cased.
        std::string lists = lower(attr(node, "playlists", "default"));
        auto& target = typeOf(node) == "music" ? musicLists : sfxLists;
        if (typeOf(node) == "sfx") {
            sfxNames.insert(lower(attr(node, "name")));
        }
        size_t start = 0;
        // Splits the list on commas and trims spaces, so "menu, default" counts once for menu and
        // once for default; empty items, as from a trailing comma, are skipped.
        while (start <= lists.size()) {
            size_t end = lists.find(',', start);
            if (end == std::string::npos) {
                end = lists.size();
            }
            std::string item = lists.substr(start, end - start);
            item.erase(0, item.find_first_not_of(' '));
            item.erase(item.find_last_not_of(' ') + 1);
            if (!item.empty()) {
                ++target[item];
            }
            start = end + 1;
        }
    }
    for (const char* name : {"ship_start", "planet_won", "planet_lost"}) {
        EXPECT_GE(sfxLists[name], 2) << "effect playlist " << name;
        // Each effect playlist needs at least two members, and an sfx of the same name must exist
        // as well.
        EXPECT_EQ(sfxNames.count(name), 1u) << "an effect must also be registered as " << name;
    }
    EXPECT_GE(musicLists["default"], 2);
    EXPECT_GE(musicLists["menu"], 2);
}

// ===========================================================================
// Every picture of the tree, and the first-start settings

TEST(Pictures, EveryPngOfTheTreeDecodes) {
    int count = 0;
    // Walks the whole assets tree, not only the declared files; the extension test ignores case,
    // so .PNG counts too.
    for (const auto& entry : fs::recursive_directory_iterator("assets")) {
        if (entry.is_regular_file() && lower(entry.path().extension().string()) == ".png") {
            ++count;
            // readPng is called directly, without the cache, since each file is read once here.
            const Picture pic = readPng(entry.path().string());
            EXPECT_TRUE(pic.ok) << entry.path() << ": " << pic.error;
            EXPECT_GT(pic.w, 0);
            EXPECT_GT(pic.h, 0);
        }
    }
    EXPECT_GE(count, 5);
}

TEST(Settings, DefaultSettingsSwitchSoundOn) {
    std::string error;
    XmlDoc doc = loadXml("config/settings.default.xml", error);
    ASSERT_TRUE(doc) << error;
    mxml_node_t* data = rootElement(doc.get());
    ASSERT_NE(data, nullptr);
    EXPECT_EQ(lower(mxmlGetElement(data)), "data");
    std::map<std::string, std::string> values;
    for (mxml_node_t* e : childElements(data)) {
        // Each child element's value attribute is keyed by its element name, case kept; a repeated
        // name keeps the last value.
        values[mxmlGetElement(e)] = attr(e, "value");
    }
    for (const char* key : {"volume_music", "volume_sfx"}) {
        ASSERT_EQ(values.count(key), 1u) << key;
        // Both volumes must lie between 1 and 100, so sound starts audible.
        const int v = std::stoi(values[key]);
        EXPECT_GT(v, 0) << key;
        EXPECT_LE(v, 100) << key;
    }
    EXPECT_EQ(values.count("currentProfile"), 1u);
}
