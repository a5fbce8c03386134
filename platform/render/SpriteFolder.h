// Sprites from a folder of PNG pictures: the asset "name" is <folder>/<name>.png, with its
// pivot and pixels per unit from the folder's manifest.json ("pictures": [{"name", "pivot",
// "pixelsPerUnit"}]); a picture the manifest does not list gets a centred pivot and 100
// pixels per unit. A room's pictures are scoped by its folder: "study/desk" is
// <folder>/study/desk.png with the manifest <folder>/study/manifest.json. Decoded on first
// use; a missing or broken file is one error line.
#pragma once

#include <string>

namespace zuno {

class Engine;

void AddSpriteFolder(Engine& engine, const std::string& folder);

}  // namespace zuno
