# Sourced by the scripts that play every room: the rooms of the house's list, so that they
# find the rooms as the house does (docs/rooms.md).
# house_rooms ROOT: one line per room of the `rooms` of MainMenu in
# ROOT/content/scenes/Main Menu.json, by door index: DOOR<TAB>SCENE<TAB>FOLDER, where FOLDER
# is the rooms/<folder> that holds the scene (empty when none does).
# visit_script ROOT FOLDER: the script that visits the room from the house and back, playable
# as it is: tests/rooms/FOLDER/visit.script where the room has one, else FOLDER.script.
house_rooms() {
  python3 - "$1" <<'PY'
import json, os, sys
root = sys.argv[1]
def rooms(data):
    if isinstance(data, dict):
        for c in data.get("components", []):
            if isinstance(c, dict) and c.get("type") == "MainMenu" and "rooms" in c.get("fields", {}):
                return c["fields"]["rooms"]
        for key in ("nodes", "children"):
            for n in data.get(key, []):
                found = rooms(n)
                if found:
                    return found
    return []
with open(os.path.join(root, "content", "scenes", "Main Menu.json")) as f:
    listed = rooms(json.load(f))
folders = sorted(os.listdir(os.path.join(root, "rooms")))
for door, room in enumerate(listed):
    scene = room.get("scene", "")
    folder = next((d for d in folders if os.path.isfile(os.path.join(root, "rooms", d, "scenes", scene + ".json"))), "")
    print(f"{door}\t{scene}\t{folder}")
PY
}

visit_script() {
  local dir="$1/tests/rooms/$2"
  if [ -f "$dir/visit.script" ]; then echo "$dir/visit.script"; else echo "$dir/$2.script"; fi
}
