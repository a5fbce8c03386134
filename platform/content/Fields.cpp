/*
 * Reads scene values from JSON into fields and words the errors for values, fields and nodes that
 * do not fit. Each Load here returns false with a message in e, and writes its target only once
 * the whole value has passed. Vectors and colour arrays go through LoadFloats, which shares
 * FloatOf with the plain float. Node references are looked up in the context's scene, and work put
 * off during loading is run by RunFixups.
 */
#include "platform/content/Fields.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdint>
#include <limits>

#include "platform/scene/Component.h"
#include "platform/scene/Node.h"
#include "platform/scene/Scene.h"

namespace zuno {

std::string JsonKind(const Json& j) {
    switch (j.type()) {
        case Json::value_t::null: return "null";
        case Json::value_t::boolean: return "a bool";
        case Json::value_t::number_integer:
        case Json::value_t::number_unsigned:
        case Json::value_t::number_float: return "a number";
        case Json::value_t::string: return "a string";
        case Json::value_t::array: return "an array";
        case Json::value_t::object: return "an object";
        default: return "something else";
    }
}

bool LoadContext::RunFixups(std::string& error) {
    // The first failure ends the run and leaves the list as it is; it is emptied only after every
    // fixup has succeeded.
    for (auto& f : fixups_) {
        std::string e;
        if (!f.fn(e)) {
            error = f.where.empty() ? e : f.where + ": " + e;
            return false;
        }
    }
    fixups_.clear();
    return true;
}

// The result points into the description's own list and must not outlive it; null means there is
// no such name.
const FieldInfo* Description::FindField(const std::string& name) const {
    for (auto& f : fields)
        if (f.name == name) return &f;
    return nullptr;
}

const MethodInfo* Description::FindMethod(const std::string& name) const {
    for (auto& m : methods)
        if (m.name == name) return &m;
    return nullptr;
}

namespace {
std::string Lower(std::string s) {
    // tolower is undefined for most negative values, which a plain char can hold, hence the
    // unsigned char.
    for (char& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return s;
}

// Letters to insert, delete or change to turn a into b.
std::size_t EditDistance(const std::string& a, const std::string& b) {
    // One row of the table is enough: row[j] is the cost of turning the first i letters of a into
    // the first j of b. It starts at i = 0, where j letters must be inserted.
    std::vector<std::size_t> row(b.size() + 1);
    for (std::size_t j = 0; j <= b.size(); ++j) row[j] = j;
    for (std::size_t i = 1; i <= a.size(); ++i) {
        std::size_t diagonal = row[0];
        row[0] = i;
        for (std::size_t j = 1; j <= b.size(); ++j) {
            const std::size_t up = row[j];
            // The choices are to delete, to insert, and to keep or change a letter; diagonal saves
            // the old row[j - 1], already overwritten by now. For "cat" and "cart" the last row is
            // 3 2 1 1 1, so the distance is 1.
            row[j] = std::min({row[j] + 1, row[j - 1] + 1, diagonal + (a[i - 1] == b[j - 1] ? 0 : 1)});
            diagonal = up;
        }
    }
    return row[b.size()];
}
}  // namespace

std::string ClosestName(const std::string& wanted, const std::vector<std::string>& names) {
    const std::string w = Lower(wanted);
    // A third of the letters may differ, but at least one: "postion" has 7, so 2 are allowed and
    // "position", at distance 1, qualifies.
    const std::size_t allowed = std::max<std::size_t>(1, w.size() / 3);
    std::string best;
    // Starting one past the limit lets the single comparison below enforce it; on a tie the
    // earlier name stays.
    std::size_t bestDistance = allowed + 1;
    for (const std::string& n : names) {
        const std::size_t d = EditDistance(w, Lower(n));
        if (d < bestDistance) {
            best = n;
            bestDistance = d;
        }
    }
    return best;
}

std::string UnknownField(const Description& d, const std::string& owner, const std::string& name) {
    // Only fields marked sceneSet are gathered, for the hint as well as for the list.
    std::vector<std::string> names;
    for (auto& f : d.fields)
        if (f.sceneSet) names.push_back(f.name);
    std::string e = "unknown field \"" + name + "\"";
    if (const std::string close = ClosestName(name, names); !close.empty()) e += " (did you mean \"" + close + "\"?)";
    if (names.empty()) return e + "; " + owner + " has no fields a scene sets";
    e += "; " + owner + " has the fields";
    for (std::size_t i = 0; i < names.size(); ++i) e += (i ? ", " : " ") + names[i];
    return e;
}

bool Codec<bool>::Load(bool& v, const Json& j, LoadContext&, std::string& e) {
    if (!j.is_boolean()) {
        e = "expected a bool, got " + JsonKind(j);
        return false;
    }
    v = j.get<bool>();
    return true;
}

bool Codec<int>::Load(int& v, const Json& j, LoadContext&, std::string& e) {
    // A number written with a decimal point is refused even when its value is whole, such as 2.0.
    if (!j.is_number_integer()) {
        e = "expected a whole number, got " + JsonKind(j);
        return false;
    }
    // Numbers past the signed range are read as unsigned: compare them as such, never wrapped.
    const bool fits = j.is_number_unsigned()
                          ? j.get<std::uint64_t>() <= static_cast<std::uint64_t>(std::numeric_limits<int>::max())
                          : j.get<std::int64_t>() >= std::numeric_limits<int>::min() &&
                                j.get<std::int64_t>() <= std::numeric_limits<int>::max();
    if (!fits) {
        e = "expected a whole number from " + std::to_string(std::numeric_limits<int>::min()) + " to " +
            std::to_string(std::numeric_limits<int>::max()) + ", got " + j.dump();
        return false;
    }
    // The range check makes this narrowing lossless; 3000000000, for instance, has been refused by
    // now.
    v = static_cast<int>(j.get<std::int64_t>());
    return true;
}

bool FloatOf(const Json& j, float& out) {
    if (!j.is_number()) return false;
    const double d = j.get<double>();
    // Converting a double beyond the float range is undefined, so 1e39 is refused before the cast
    // and out is left alone.
    if (!std::isfinite(d) || std::fabs(d) > std::numeric_limits<float>::max()) return false;
    out = static_cast<float>(d);
    return true;
}

bool Codec<float>::Load(float& v, const Json& j, LoadContext&, std::string& e) {
    if (!FloatOf(j, v)) {
        // FloatOf fails for two reasons, and the message tells a number out of range from a value
        // that is no number.
        e = j.is_number() ? "expected a number that fits a float, got " + j.dump() : "expected a number, got " + JsonKind(j);
        return false;
    }
    return true;
}

bool Codec<std::string>::Load(std::string& v, const Json& j, LoadContext&, std::string& e) {
    if (!j.is_string()) {
        e = "expected a string, got " + JsonKind(j);
        return false;
    }
    v = j.get<std::string>();
    return true;
}

namespace {
bool LoadFloats(const Json& j, float* out, std::size_t n, std::string& e, const char* what) {
    if (!j.is_array() || j.size() != n) {
        e = std::string("expected ") + what + ", got " + (j.is_array() ? "an array of " + std::to_string(j.size()) : JsonKind(j));
        return false;
    }
    for (std::size_t i = 0; i < n; ++i) {
        // Elements before a failing one are already in out, so callers pass a local array and copy
        // it only after success.
        if (!FloatOf(j[i], out[i])) {
            e = std::string("expected ") + what + ", element " + std::to_string(i) + " is " +
                (j[i].is_number() ? "a number too large for a float (" + j[i].dump() + ")" : JsonKind(j[i]));
            return false;
        }
    }
    return true;
}
}  // namespace

bool Codec<Vec2>::Load(Vec2& v, const Json& j, LoadContext&, std::string& e) {
    float f[2];
    if (!LoadFloats(j, f, 2, e, "[x, y]")) return false;
    v = {f[0], f[1]};
    return true;
}

bool Codec<Vec3>::Load(Vec3& v, const Json& j, LoadContext&, std::string& e) {
    float f[3];
    if (!LoadFloats(j, f, 3, e, "[x, y, z]")) return false;
    v = {f[0], f[1], f[2]};
    return true;
}

bool Codec<Color>::Load(Color& v, const Json& j, LoadContext&, std::string& e) {
    if (j.is_string()) {
        const std::string s = j.get<std::string>();
        // Exactly '#' and six or eight hex digits: no sign, no "0x", no spaces, no tail.
        const bool hex = std::all_of(s.begin() + (s.empty() ? 0 : 1), s.end(),
                                     [](char c) { return std::isxdigit(static_cast<unsigned char>(c)) != 0; });
        if ((s.size() == 7 || s.size() == 9) && s[0] == '#' && hex) {
            unsigned long bits = std::stoul(s.substr(1), nullptr, 16);
            // Six digits get a full alpha byte, so both forms unpack alike: "#FF8000" becomes
            // FF8000FF, giving 1, 128/255, 0 and 1.
            if (s.size() == 7) bits = (bits << 8) | 0xFF;
            v = {((bits >> 24) & 0xFF) / 255.0f, ((bits >> 16) & 0xFF) / 255.0f, ((bits >> 8) & 0xFF) / 255.0f,
                 (bits & 0xFF) / 255.0f};
            return true;
        }
        e = "\"" + s + "\" is not a colour like \"#RRGGBB\"";
        return false;
    }
    // The preset alpha of 1 survives when only three numbers are given. Array components are not
    // limited to 0 to 1 here.
    float f[4] = {1, 1, 1, 1};
    if (j.is_array() && j.size() == 3) {
        if (!LoadFloats(j, f, 3, e, "[r, g, b]")) return false;
    } else if (!LoadFloats(j, f, 4, e, "[r, g, b, a] or \"#RRGGBB\"")) {
        return false;
    }
    v = {f[0], f[1], f[2], f[3]};
    return true;
}

bool ResolveNodeRef(const Json& j, LoadContext& ctx, Node*& out, std::string& e) {
    std::string path;
    // A plain path and an object with the path under "node" are both accepted.
    if (j.is_string()) path = j.get<std::string>();
    else if (j.is_object() && j.contains("node") && j["node"].is_string()) path = j["node"].get<std::string>();
    else {
        e = "expected a node path, got " + JsonKind(j);
        return false;
    }
    out = ctx.GetScene().Find(path);
    if (!out) {
        e = "no node at \"" + path + "\"";
        return false;
    }
    return true;
}

// A null node gives an empty path, not an error.
std::string NodePathOf(const Node* n) { return n ? n->Path() : std::string(); }

Node* NodeOfComponent(const Component* c) { return c ? c->NodePtr() : nullptr; }

}  // namespace zuno
