/*
 * Turns a controller's JSON into parameters, states with key tracks, and transitions, and samples
 * such tracks at a given time. Parse drives the reading: a Reader checks each piece and writes any
 * fault with its place into the caller's error text, and one fault drops the whole controller.
 * Names become hash keys and then indices, so parameters and states must be complete before the
 * transitions and the default state that refer to them. The sampling functions rely on the time
 * order that Reader::Track gives the keys.
 */
#include "platform/anim/AnimationController.h"

#include <algorithm>
#include <cmath>
#include <initializer_list>

#include "platform/content/Fields.h"

namespace zuno {

using Json = nlohmann::json;

// Xors in each byte and then multiplies, in unsigned arithmetic so that overflow wraps instead of
// being undefined. The result may be negative: an empty name gives 2166136261, which becomes
// -2128831035 as an int. A key is therefore no index, and -1 is not reserved among keys.
int AnimationKey(std::string_view name) {
    std::uint32_t h = 2166136261u;
    for (unsigned char c : name) {
        h ^= c;
        h *= 16777619u;
    }
    return static_cast<int>(static_cast<std::int32_t>(h));
}

// Returns the first match, or -1. Parse refuses two parameters with equal keys, so in a parsed
// controller there is at most one.
int AnimationController::ParamIndex(int key) const {
    for (std::size_t i = 0; i < params.size(); ++i)
        if (params[i].key == key) return static_cast<int>(i);
    return -1;
}

int AnimationController::StateIndex(int key) const {
    for (std::size_t i = 0; i < states.size(); ++i)
        if (states[i].key == key) return static_cast<int>(i);
    return -1;
}

namespace {

// The index of the key at or before t (keys sorted by time, at least one).
template <class V> std::size_t KeyBefore(const std::vector<AnimKey<V>>& keys, float t) {
    // Among keys of equal time the last one wins: with times 0, 1, 1, 2 and t = 1 this stops at
    // index 2. A t before the first key gives 0.
    std::size_t i = 0;
    while (i + 1 < keys.size() && keys[i + 1].time <= t) ++i;
    return i;
}

template <class V, class Blend> V Blended(const std::vector<AnimKey<V>>& keys, float t, Blend blend) {
    if (keys.empty()) return V{};
    const std::size_t i = KeyBefore(keys, t);
    // Outside the keys nothing is extrapolated: the first value holds before its time and the last
    // one after it. The second test also keeps keys[i + 1] in range below.
    if (t <= keys[i].time || i + 1 == keys.size()) return keys[i].value;
    const float span = keys[i + 1].time - keys[i].time;
    return blend(keys[i].value, keys[i + 1].value, span > 0 ? (t - keys[i].time) / span : 1.0f);
}

// Reading the file, with the place of every fault in its error text.
class Reader {
public:
    Reader(Assets& assets, std::string& error) : assets_(assets), error_(error) {}

    // Returns false so that a check can report and leave in one statement. A later call replaces
    // the text of an earlier one.
    bool Fail(const std::string& where, const std::string& what) {
        error_ = where + ": " + what;
        return false;
    }
    // Refusing unknown fields turns a misspelt optional field into an error instead of a silently
    // used default. It also proves that `o` is an object, which the lookups by name after it need.
    bool Keys(const Json& o, const std::string& where, std::initializer_list<const char*> allowed) {
        if (!o.is_object()) return Fail(where, "expected an object");
        for (auto it = o.begin(); it != o.end(); ++it)
            if (std::none_of(allowed.begin(), allowed.end(), [&](const char* a) { return it.key() == a; }))
                return Fail(where, "unknown field \"" + it.key() + "\"");
        return true;
    }
    bool Text(const Json& o, const char* key, std::string& out, const std::string& where) {
        // The contains test must come first: reading a missing key from a const Json with [] is
        // not allowed.
        if (!o.contains(key) || !o[key].is_string()) return Fail(where, std::string("\"") + key + "\" must be a string");
        out = o[key].get<std::string>();
        return true;
    }
    // An absent flag leaves `out` untouched, so the default already stored in the target stays.
    bool Flag(const Json& o, const char* key, bool& out, const std::string& where) {
        if (!o.contains(key)) return true;
        if (!o[key].is_boolean()) return Fail(where, std::string("\"") + key + "\" must be true or false");
        out = o[key].get<bool>();
        return true;
    }
    bool Number(const Json& j, float& out, const std::string& where) {
        if (!FloatOf(j, out)) return Fail(where, "expected a number that fits a float");
        return true;
    }
    // Track calls Value with the key's value type, and the overloads pick the JSON form: a number,
    // an [x, y] pair or a sprite name.
    bool Value(const Json& j, float& out, const std::string& where) { return Number(j, out, where); }
    bool Value(const Json& j, Vec2& out, const std::string& where) {
        if (!j.is_array() || j.size() != 2) return Fail(where, "expected [x, y]");
        return Number(j[0], out.x, where) && Number(j[1], out.y, where);
    }
    bool Value(const Json& j, std::shared_ptr<Sprite>& out, const std::string& where) {
        if (!j.is_string()) return Fail(where, "expected a sprite name");
        // Sprites are resolved while the file is read, so an unknown name fails the controller
        // here and not during play.
        out = assets_.Get<Sprite>(j.get<std::string>());
        if (!out) return Fail(where, "no sprite \"" + j.get<std::string>() + "\"");
        return true;
    }
    // Reads one optional list of keys into `out`; an absent list succeeds and leaves it empty. The
    // element type of `out` decides what a value must look like.
    template <class V>
    bool Track(const Json& t, const char* key, std::vector<AnimKey<V>>& out, const std::string& where) {
        if (!t.contains(key)) return true;
        const std::string w = where + ", " + key;
        if (!t[key].is_array()) return Fail(w, "expected a list of [time, value] keys");
        for (std::size_t i = 0; i < t[key].size(); ++i) {
            const Json& k = t[key][i];
            const std::string kw = w + " key " + std::to_string(i);
            if (!k.is_array() || k.size() != 2) return Fail(kw, "expected [time, value]");
            AnimKey<V> key1;
            if (!Number(k[0], key1.time, kw) || !Value(k[1], key1.value, kw)) return false;
            if (key1.time < 0) return Fail(kw, "the time is negative");
            out.push_back(std::move(key1));
        }
        // The file may list keys in any order, but KeyBefore needs them by time. The sort is
        // stable so that keys of equal time keep their file order, which lets two of them make a
        // sudden jump to the later value.
        std::stable_sort(out.begin(), out.end(), [](const auto& a, const auto& b) { return a.time < b.time; });
        return true;
    }

private:
    Assets& assets_;
    std::string& error_;
};

template <class V> float LastTime(const std::vector<AnimKey<V>>& keys) { return keys.empty() ? 0.0f : keys.back().time; }

// Reads one state and works out its length. If the latest sprite key is at 0.5 and the latest
// position key at 0.8, the length is 0.8, unless the file gives "length".
bool ReadState(Reader& r, const Json& s, AnimState& out, const std::string& where) {
    if (!r.Keys(s, where, {"name", "loop", "length", "tracks"}) || !r.Text(s, "name", out.name, where) ||
        !r.Flag(s, "loop", out.loop, where))
        return false;
    // The name is known from here on, so later errors quote it beside the state's number.
    const std::string w = where + " \"" + out.name + "\"";
    out.key = AnimationKey(out.name);
    if (s.contains("tracks")) {
        if (!s["tracks"].is_array()) return r.Fail(w, "\"tracks\" must be a list");
        for (std::size_t i = 0; i < s["tracks"].size(); ++i) {
            const Json& t = s["tracks"][i];
            const std::string tw = w + ", track " + std::to_string(i);
            AnimTrack track;
            if (!r.Keys(t, tw, {"path", "sprite", "position", "rotation", "scale"})) return false;
            if (t.contains("path") && !r.Text(t, "path", track.path, tw)) return false;
            if (!r.Track(t, "sprite", track.sprite, tw) || !r.Track(t, "position", track.position, tw) ||
                !r.Track(t, "rotation", track.rotation, tw) || !r.Track(t, "scale", track.scale, tw))
                return false;
            out.length = std::max({out.length, LastTime(track.sprite), LastTime(track.position),
                                   LastTime(track.rotation), LastTime(track.scale)});
            out.tracks.push_back(std::move(track));
        }
    }
    if (s.contains("length")) {
        // A given length replaces the one taken from the keys, whether longer or shorter; zero is
        // accepted.
        if (!r.Number(s["length"], out.length, w + ", length")) return false;
        if (out.length < 0) return r.Fail(w, "the length is negative");
    }
    return true;
}

bool ReadParam(Reader& r, const Json& p, AnimParam& out, const std::string& where) {
    std::string type;
    if (!r.Keys(p, where, {"name", "type", "default"}) || !r.Text(p, "name", out.name, where) ||
        !r.Text(p, "type", type, where))
        return false;
    if (type != "bool" && type != "trigger") return r.Fail(where, "type \"" + type + "\" is not \"bool\" or \"trigger\"");
    out.trigger = type == "trigger";
    out.key = AnimationKey(out.name);
    return r.Flag(p, "default", out.initial, where);
}

// Resolves names against the parameters and states already in `c`, so it must run after both lists
// are filled. What it stores are indices, which reordering those lists would break.
bool ReadTransition(Reader& r, const AnimationController& c, const Json& t, AnimTransition& out,
                    const std::string& where) {
    if (!r.Keys(t, where, {"from", "to", "when", "atEnd"}) || !r.Flag(t, "atEnd", out.atEnd, where)) return false;
    auto state = [&](const char* key, int& index) {
        std::string name;
        if (!r.Text(t, key, name, where)) return false;
        index = c.StateIndex(AnimationKey(name));
        return index >= 0 || r.Fail(where, "no state \"" + name + "\"");
    };
    // A missing "from" and "*" mean the same: `out.from` keeps its initial value. "to" has no such
    // form and must name a state.
    if (t.contains("from") && !(t["from"] == "*")) {
        if (!state("from", out.from)) return false;
    }
    if (!state("to", out.to)) return false;
    if (!t.contains("when")) return true;
    if (!t["when"].is_array()) return r.Fail(where, "\"when\" must be a list of conditions");
    for (std::size_t i = 0; i < t["when"].size(); ++i) {
        const Json& w = t["when"][i];
        const std::string cw = where + ", condition " + std::to_string(i);
        AnimCondition cond;
        // An entry that is not an object counts as no trigger and goes to the "param" branch,
        // where Keys reports it.
        const bool isTrigger = w.is_object() && w.contains("trigger");
        std::string name;
        if (isTrigger ? !(r.Keys(w, cw, {"trigger"}) && r.Text(w, "trigger", name, cw))
                      : !(r.Keys(w, cw, {"param", "equals"}) && r.Text(w, "param", name, cw) &&
                          r.Flag(w, "equals", cond.equals, cw)))
            return false;
        cond.param = c.ParamIndex(AnimationKey(name));
        if (cond.param < 0) return r.Fail(cw, "no parameter \"" + name + "\"");
        // The form of the condition must match the parameter's declared type in both directions,
        // so a trigger cannot be tested with "equals", nor a bool named as a trigger.
        if (c.params[cond.param].trigger != isTrigger)
            return r.Fail(cw, "\"" + name + "\" is a " + (isTrigger ? "bool: use {\"param\": ...}" : "trigger: use {\"trigger\": ...}"));
        out.when.push_back(cond);
    }
    return true;
}

}  // namespace

float SampleKeys(const std::vector<AnimKey<float>>& keys, float t) {
    return Blended(keys, t, [](float a, float b, float u) { return Lerp(a, b, u); });
}

Vec2 SampleKeys(const std::vector<AnimKey<Vec2>>& keys, float t) {
    return Blended(keys, t, [](Vec2 a, Vec2 b, float u) { return Vec2{Lerp(a.x, b.x, u), Lerp(a.y, b.y, u)}; });
}

// Sprites cannot be blended, so each one holds until the next key's time: with keys at 0 and 0.5,
// t = 0.49 still gives the first. No keys give a null sprite.
std::shared_ptr<Sprite> SampleKeys(const std::vector<AnimKey<std::shared_ptr<Sprite>>>& keys, float t) {
    return keys.empty() ? nullptr : keys[KeyBefore(keys, t)].value;
}

// Returns null with `error` filled in on any fault; on success `error` is left as it was.
std::shared_ptr<AnimationController> AnimationController::Parse(const Json& j, Assets& assets, std::string& error) {
    Reader r(assets, error);
    auto c = std::make_shared<AnimationController>();
    if (!r.Keys(j, "controller", {"parameters", "states", "transitions", "defaultState"})) return nullptr;
    auto list = [&](const char* key) -> const Json* {
        // Static, because the lambda returns its address and the pointer is used after the call
        // has ended.
        static const Json empty = Json::array();
        if (!j.contains(key)) return &empty;
        if (!j[key].is_array()) {
            r.Fail(key, "expected a list");
            return nullptr;
        }
        return &j[key];
    };
    const Json* params = list("parameters");
    const Json* states = list("states");
    const Json* transitions = list("transitions");
    // All three lists are looked up before this test, so if several have the wrong type the error
    // names the last of them.
    if (!params || !states || !transitions) return nullptr;

    // Reads a list of named entries whose keys must all differ.
    auto named = [&r](const Json& list, const char* what, auto& out, auto read) {
        for (std::size_t i = 0; i < list.size(); ++i) {
            typename std::decay_t<decltype(out)>::value_type item;
            const std::string where = std::string(what) + " " + std::to_string(i);
            if (!read(r, list[i], item, where)) return false;
            // Compares keys, not names: later lookups see only the key, so two different names
            // with the same hash would be indistinguishable and are refused too.
            for (const auto& other : out)
                if (other.key == item.key)
                    return r.Fail(where, "\"" + item.name + "\" is declared twice or shares its key with \"" +
                                             other.name + "\"");
            out.push_back(std::move(item));
        }
        return true;
    };
    // Each call checks its own list, so a state and a parameter may share a name.
    if (!named(*params, "parameter", c->params, ReadParam) || !named(*states, "state", c->states, ReadState))
        return nullptr;
    if (c->states.empty()) {
        r.Fail("controller", "it has no states");
        return nullptr;
    }
    for (std::size_t i = 0; i < transitions->size(); ++i) {
        AnimTransition t;
        if (!ReadTransition(r, *c, (*transitions)[i], t, "transition " + std::to_string(i))) return nullptr;
        c->transitions.push_back(std::move(t));
    }
    // Without this field `defaultState` keeps the value the controller was created with.
    if (j.contains("defaultState")) {
        std::string name;
        if (!r.Text(j, "defaultState", name, "controller")) return nullptr;
        c->defaultState = c->StateIndex(AnimationKey(name));
        if (c->defaultState < 0) {
            r.Fail("controller", "the default state \"" + name + "\" is not one of its states");
            return nullptr;
        }
    }
    return c;
}

}  // namespace zuno
