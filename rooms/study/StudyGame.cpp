/*
 * Describes the inherited isOpen flag as state of StudyGame itself.
 */
#include "rooms/study/StudyGame.h"

namespace zuno {

void StudyGame::Describe(Fields<StudyGame>& f) {
    // The cast makes the base's member pointer one of StudyGame, the type these fields describe.
    f.Base<RoomGame>().State("isOpen", static_cast<bool StudyGame::*>(&RoomGame::isOpen));
}

}  // namespace zuno
