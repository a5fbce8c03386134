// The study room's hub (the kit's hub, kit/RoomHub.h): shows the room with its three tap
// targets, opens a mini-game behind the curtain when one is tapped, takes the child back to
// the room when the game is left, and returns to the house ("Main Menu") from its back
// button. The room has no view of its own that a game hides: a game's panel shows over it.
// One per scene: the hub created last is `Instance`.
// Limits: every room sound is a one-shot on `sfxSource`; the hub plays no music and leaves
// the audio service alone. Every way out of a game plays the click.
// Depends on the kit's hub and the three games.
#pragma once

#include "kit/RoomHub.h"

namespace zuno {

class DrawingGame;
class BackpackGame;
class CardMatchingGame;

class StudyingGameManager : public RoomHub {
    static inline Ref<StudyingGameManager> instance_;

public:
    static inline const Ref<StudyingGameManager>& Instance = instance_;   // the hub of the loaded room

    // Set in the scene. Study Games:
    Ref<DrawingGame> drawingGame;
    Ref<BackpackGame> backpackGame;
    Ref<CardMatchingGame> cardMatchingGame;

    // Bound to the room's tap targets.
    void StartDrawingGame();
    void StartBackPackGame();
    void StartCardMatchingGame();

    static void Describe(Fields<StudyingGameManager>& f);

protected:
    void OnCreate() override;
    void OnStart() override;
    std::vector<RoomGame*> Games() override;
    void GameLeaving() override { PlayClickSound(); }
};

}  // namespace zuno
