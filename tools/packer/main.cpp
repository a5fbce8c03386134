// packer: the browser build's content packs and the files of the site that name them.
//
//   packer packs --content DIR --files LIST --first SCENE... --site SITE
//       plans the packs of the content folder DIR (LIST: its files, one relative path a
//       line) and writes SITE/packs/<pack>.<fingerprint>.pack and SITE/packs.json; the boot
//       pack also carries packs.json with the scenes' packs, for the game
//   packer page IN OUT SITE     IN with "<!--packs-->" replaced by SITE/packs.json inline and a
//                               preload of the boot pack
//   packer worker IN OUT SITE   IN with "/*files*/" replaced by the site's files, the size and
//                               fingerprint of each, and their version (a fingerprint of them all)
//
// tools/packer/Packs.h says how the packs are planned; docs/web.md how they are used.
#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "tools/packer/Packs.h"

namespace fs = std::filesystem;
using nlohmann::json;
using namespace zuno::packer;

namespace {

int Fail(const std::string& what) {
    std::cerr << "packer: " << what << "\n";
    return 1;
}

bool Spill(const std::string& path, const std::string& bytes) {
    {
        std::ofstream o(path + ".part", std::ios::binary);
        o.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
        if (!o) return false;
    }
    std::error_code ec;
    fs::rename(path + ".part", path, ec);
    return !ec;
}

int Packs(const std::vector<std::string>& args) {
    std::string content, list, site;
    std::vector<std::string> first;
    for (std::size_t i = 0; i + 1 < args.size(); i += 2) {
        if (args[i] == "--content") content = args[i + 1];
        else if (args[i] == "--files") list = args[i + 1];
        else if (args[i] == "--site") site = args[i + 1];
        else if (args[i] == "--first") first.push_back(args[i + 1]);
        else return Fail("unknown option " + args[i]);
    }
    if (content.empty() || list.empty() || site.empty() || first.empty())
        return Fail("packs needs --content, --files, --site and at least one --first");
    std::string listed;
    if (!ReadFile(list, listed)) return Fail("cannot read " + list);
    std::set<std::string> files;
    std::istringstream lines(listed);
    for (std::string line; std::getline(lines, line);)
        if (!line.empty()) files.insert(line);

    Plan plan;
    std::string error;
    if (!MakePlan(content, files, first, plan, error)) return Fail(error);

    fs::create_directories(site + "/packs");
    for (auto& old : fs::directory_iterator(site + "/packs")) fs::remove(old.path());
    json scenes = plan.scenes;
    json site_manifest = {{"packs", json::object()}, {"bytes", json::object()}, {"scenes", scenes}};
    for (auto& [name, list_of_files] : plan.packs) {
        std::vector<std::pair<std::string, std::string>> entries;
        if (!ReadFiles(content, list_of_files, entries, error)) return Fail(error);
        if (name == kBootPack) entries.emplace_back("packs.json", json{{"scenes", scenes}}.dump(1));
        const std::string bytes = MakePack(entries);
        const std::string file = "packs/" + name + "." + Fingerprint(bytes) + ".pack";
        if (!Spill(site + "/" + file, bytes)) return Fail("cannot write " + site + "/" + file);
        site_manifest["packs"][name] = file;
        site_manifest["bytes"][name] = bytes.size();
        std::cout << "packer: " << file << " " << bytes.size() << " bytes, " << entries.size() << " files\n";
    }
    if (!Spill(site + "/packs.json", site_manifest.dump(1) + "\n")) return Fail("cannot write " + site + "/packs.json");
    return 0;
}

// IN with `mark` replaced by `with`.
int Fill(const std::string& in, const std::string& out, const std::string& mark, const std::string& with) {
    std::string text;
    if (!ReadFile(in, text)) return Fail("cannot read " + in);
    const std::size_t at = text.find(mark);
    if (at == std::string::npos) return Fail(in + " has no " + mark);
    text.replace(at, mark.size(), with);
    return Spill(out, text) ? 0 : Fail("cannot write " + out);
}

int Page(const std::string& in, const std::string& out, const std::string& site) {
    std::string text;
    if (!ReadFile(site + "/packs.json", text)) return Fail("cannot read " + site + "/packs.json: run packer packs first");
    const json manifest = json::parse(text, nullptr, false);
    if (manifest.is_discarded() || !manifest.contains("packs") || !manifest["packs"].contains(kBootPack))
        return Fail(site + "/packs.json has no boot pack");
    const std::string boot = manifest["packs"][kBootPack].get<std::string>();
    return Fill(in, out, "<!--packs-->",
                "<link rel=\"preload\" href=\"" + boot + "\" as=\"fetch\" crossorigin>\n"
                "<script>window.zunoPacks = " + manifest.dump() + ";</script>");
}

int Worker(const std::string& in, const std::string& out, const std::string& site) {
    std::vector<std::string> files;
    json checks = json::object();   // file -> [size, fingerprint], what the worker caches only as they are
    std::string all;
    std::vector<fs::path> paths;
    for (auto& e : fs::recursive_directory_iterator(site))
        if (e.is_regular_file()) paths.push_back(e.path());
    std::sort(paths.begin(), paths.end());
    const std::string self = fs::path(out).filename().string();
    for (auto& p : paths) {
        const std::string rel = fs::relative(p, site).generic_string();
        const std::string ext = p.extension().string();
        if (rel == self || ext == ".br" || ext == ".gz" || ext == ".part" || rel.rfind("test-", 0) == 0) continue;
        std::string body;
        if (!ReadFile(p.string(), body)) return Fail("cannot read " + p.string());
        const std::string print = Fingerprint(body);
        all += rel + '\n' + print + '\n';
        files.push_back(rel == "index.html" ? "./" : rel);
        checks[files.back()] = {body.size(), print};
    }
    const json list = {{"version", Fingerprint(all)}, {"files", files}, {"checks", checks}};
    return Fill(in, out, "/*files*/", "const SITE = " + list.dump() + ";");
}

}  // namespace

int main(int argc, char** argv) {
    const std::vector<std::string> args(argv + 1, argv + argc);
    if (!args.empty() && args[0] == "packs") return Packs({args.begin() + 1, args.end()});
    if (args.size() == 4 && args[0] == "page") return Page(args[1], args[2], args[3]);
    if (args.size() == 4 && args[0] == "worker") return Worker(args[1], args[2], args[3]);
    std::cerr << "usage: packer packs --content DIR --files LIST --first SCENE... --site SITE\n"
                 "       packer page IN OUT SITE\n"
                 "       packer worker IN OUT SITE\n";
    return 2;
}
