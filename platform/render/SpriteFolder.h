// Sprites from a folder of PNG pictures: the asset "name" is <folder>/<name>.png, with its
// pivot and pixels per unit from the folder's manifest.json ("pictures": [{"name", "pivot",
// "pixelsPerUnit"}]); a picture the manifest does not list gets a centred pivot and 100
// pixels per unit. A room's pictures are scoped by its folder: "study/desk" is
// <folder>/study/desk.png with the manifest <folder>/study/manifest.json. Decoded on first
// use; a missing or broken file is one error line.
#pragma once

#include <memory>
#include <string>

namespace zuno {

class Engine;
class Sprite;

void AddSpriteFolder(Engine& engine, const std::string& folder);
// One sprite of such a folder, read with its manifest's layout; touches no engine, so it may
// run on another thread. nullptr (and `error`) when the picture is missing or broken.
std::shared_ptr<Sprite> ReadSprite(const std::string& folder, const std::string& name, std::string& error);

}  // namespace zuno
