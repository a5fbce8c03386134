// What the study room's three games add to the kit's game (kit/RoomGame.h): when the curtain
// has opened, the game's start animation brings its pieces in; the end sequence is
// EndGameCo. Not a scene type of its own.
// Depends on the kit's game.
#pragma once

#include "kit/RoomGame.h"

namespace zuno {

class StudyGame : public RoomGame {
public:
    static void Describe(Fields<StudyGame>& f);

protected:
    // Brings the pieces into view; started when the curtain has opened.
    virtual Sequence PlayStartAnimation() = 0;
    void CurtainOpened() override { StartSequence(PlayStartAnimation()); }
    // Waits, plays the success effect and the finish sound, waits, leaves.
    Sequence EndGameCo() { return EndGame(); }
};

}  // namespace zuno
