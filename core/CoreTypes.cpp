/*
 * Enters the shared services' component classes in the one registry instance, each under a text
 * name. A new shared component needs its include and its own line here.
 */
#include "core/CoreTypes.h"

#include "core/AutoPunchScale.h"
#include "core/Clickable.h"
#include "core/DragableUI.h"
#include "core/FpsCounter.h"
#include "core/Navigator.h"
#include "core/PlayTimer.h"
#include "core/ScreenTouchEffectSpawner.h"
#include "core/SoundManager.h"
#include "core/Transition.h"
#include "core/TutorialPointer.h"
#include "core/UIScaleAnimation.h"
#include "core/VfxPool.h"
#include "platform/content/Registry.h"

namespace zuno {

void RegisterCoreTypes() {
    Registry& r = Registry::Instance();
    // The string is the name that scenes use, apart from the C++ class name: change it without the
    // scenes and they no longer find the class.
    r.Register<SoundManager>("SoundManager");
    r.Register<Transition>("Transition");
    r.Register<DragableUI>("DragableUI");
    r.Register<Clickable>("Clickable");
    r.Register<AutoPunchScale>("AutoPunchScale");
    r.Register<UIScaleAnimation>("UIScaleAnimation");
    r.Register<TutorialPointer>("TutorialPointer");
    r.Register<ScreenTouchEffectSpawner>("ScreenTouchEffectSpawner");
    r.Register<FpsCounter>("FpsCounter");
    r.Register<VfxPool>("VfxPool");
    r.Register<PlayTimer>("PlayTimer");
    r.Register<Navigator>("Navigator");
}

}  // namespace zuno
