/*
 * Registers the study room's hub, its three games and the card under the type names given here.
 * StudyGame is not among them: it has pure virtual methods and cannot be created itself.
 */
#include "rooms/study/StudyTypes.h"

#include "platform/content/Registry.h"
#include "rooms/study/BackpackGame.h"
#include "rooms/study/Card.h"
#include "rooms/study/CardMatchingGame.h"
#include "rooms/study/DrawingGame.h"
#include "rooms/study/StudyingGameManager.h"

namespace zuno {

void RegisterStudyTypes() {
    Registry& r = Registry::Instance();
    r.Register<StudyingGameManager>("StudyingGameManager");
    r.Register<DrawingGame>("DrawingGame");
    r.Register<BackpackGame>("BackpackGame");
    r.Register<CardMatchingGame>("CardMatchingGame");
    r.Register<Card>("Card");
}

}  // namespace zuno
