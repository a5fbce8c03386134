// The art manifest agrees with its SVGs: every picture's source exists and renders 1:1 at
// the listed size, scales and pivots are sane, and the parts of a rig meet where the
// manifest says they do (a part's local position is the distance between its pivot and its
// parent's, measured in the rig frame that every part's viewBox shares).
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <regex>
#include <set>
#include <sstream>
#include <string>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

namespace {

namespace fs = std::filesystem;
using nlohmann::json;

struct SvgBox {
    double width = 0, height = 0;       // the root's width and height attributes
    double x = 0, y = 0, w = 0, h = 0;  // its viewBox
};

// Searches the file's text and does not parse the XML, so the root tag must list width, height and
// viewBox in this order, one space apart and without units: width="64px" is not found. A missing
// file reads as empty text and also gives false, with box left as it was.
bool ReadBox(const fs::path& file, SvgBox& box) {
    std::ifstream in(file);
    std::stringstream text;
    text << in.rdbuf();
    const std::string s = text.str();
    std::smatch m;
    // Only the viewBox origin may be negative; [^>] keeps the search for the attributes inside the
    // svg tag.
    const std::regex root(R"re(<svg[^>]*?width="([\d.]+)" height="([\d.]+)" viewBox="([-\d.]+) ([-\d.]+) ([\d.]+) ([\d.]+)")re");
    if (!std::regex_search(s, m, root)) return false;
    box = {std::stod(m[1]), std::stod(m[2]), std::stod(m[3]), std::stod(m[4]), std::stod(m[5]), std::stod(m[6])};
    return true;
}

TEST(ArtManifest, PicturesMatchTheirSourcesAndRigPartsMeetAtTheirPivots) {
    const char* root = std::getenv("ZUNO_SOURCE_DIR");
    ASSERT_NE(root, nullptr) << "run through ctest, or set ZUNO_SOURCE_DIR to the repository";
    const fs::path art = fs::path(root) / "content" / "art";
    std::ifstream in(art / "manifest.json");
    ASSERT_TRUE(in) << "content/art/manifest.json is missing";
    const json manifest = json::parse(in);

    // Filled completely before placements and rigs are checked, because a picture may refer to one
    // listed after it.
    std::map<std::string, json> byName;
    std::map<std::string, SvgBox> boxes;
    for (const json& p : manifest.at("pictures")) {
        const std::string name = p.at("name");
        SCOPED_TRACE(name);
        EXPECT_TRUE(byName.emplace(name, p).second) << "listed twice";
        SvgBox box;
        // Ends the whole test on failure, since the rig checks below look up a box for each part.
        ASSERT_TRUE(ReadBox(art / p.at("svg").get<std::string>(), box)) << p.at("svg") << " is missing or has no width, height and viewBox";
        boxes[name] = box;
        const double w = p.at("size")[0], h = p.at("size")[1];
        EXPECT_EQ(box.width, w);
        EXPECT_EQ(box.height, h);
        EXPECT_EQ(box.w, w) << "the viewBox must be the size, so that one SVG unit is one pixel";
        EXPECT_EQ(box.h, h);
        const std::string kind = p.at("kind");
        EXPECT_EQ(p.at("pixelsPerUnit").get<double>(), kind == "world" ? 100.0 : 1.0) << kind;
        for (double v : p.at("pivot")) {
            EXPECT_GE(v, 0.0);
            EXPECT_LE(v, 1.0);
        }
        for (const json& use : p.value("uses", json::array())) EXPECT_TRUE(fs::exists(art / use.get<std::string>())) << use;
    }
    for (const auto& [name, p] : byName) {
        if (!p.contains("placement")) continue;
        EXPECT_TRUE(byName.count(p["placement"].at("on").get<std::string>())) << name << " is placed on a picture that is not listed";
    }

    // A part's pivot in the shared rig frame: its viewBox origin plus its pivot in pixels.
    auto framePivot = [&](const std::string& name, double& x, double& y) {
        // With a viewBox origin of (-20, 40) and a pivot at (30, 10) pixels the result is (10,
        // 50). The at() calls throw for a picture without a rig, so a parent is checked before it
        // is passed in.
        const json& rig = byName.at(name).at("rig");
        x = boxes.at(name).x + rig.at("pivotPx")[0].get<double>();
        y = boxes.at(name).y + rig.at("pivotPx")[1].get<double>();
    };
    // Keyed by rig name and order together: two rigs may use the same order, two parts of one rig
    // may not.
    std::set<std::pair<std::string, int>> orders;
    int parts = 0;
    for (const auto& [name, p] : byName) {
        if (!p.contains("rig")) continue;
        SCOPED_TRACE(name);
        ++parts;
        const json& rig = p.at("rig");
        const std::string rigName = rig.at("rig");
        ASSERT_TRUE(manifest.at("rigs").contains(rigName));
        EXPECT_TRUE(orders.emplace(rigName, rig.at("order").get<int>()).second) << "two parts share a draw order";
        const double w = p.at("size")[0], h = p.at("size")[1];
        // pivot is a fraction measured from the bottom left, pivotPx is in pixels from the top
        // left. For a 200 x 100 picture, pivotPx (50, 25) goes with pivot (0.25, 0.75).
        EXPECT_NEAR(p.at("pivot")[0].get<double>(), rig.at("pivotPx")[0].get<double>() / w, 1e-3);
        EXPECT_NEAR(p.at("pivot")[1].get<double>(), 1.0 - rig.at("pivotPx")[1].get<double>() / h, 1e-3);

        double x = 0, y = 0, px = 0, py = 0;
        framePivot(name, x, y);
        const std::string parent = rig.at("parent");
        // A part without a parent is measured from the rig's own root point, given in the same
        // frame.
        if (parent.empty()) {
            px = manifest["rigs"][rigName].at("root")[0];
            py = manifest["rigs"][rigName].at("root")[1];
        } else {
            ASSERT_TRUE(byName.count(parent) && byName.at(parent).contains("rig")) << "parent " << parent;
            framePivot(parent, px, py);
        }
        // Pixels become units at 100 to one, and y is negated because the frame's y grows
        // downwards. A pivot at (130, 80) under a parent's at (100, 200) gives (0.3, 1.2). The
        // tolerance leaves room for positions rounded to two decimals.
        EXPECT_NEAR(rig.at("localPosition")[0].get<double>(), (x - px) / 100.0, 0.006);
        EXPECT_NEAR(rig.at("localPosition")[1].get<double>(), -(y - py) / 100.0, 0.006);
    }
    // Without this count, a manifest that had lost its rig entries would pass the loop above
    // unchecked.
    EXPECT_EQ(parts, 8) << "Zuno has a body, a head, two arms, two legs and two shoes";
}

}  // namespace
