/*
 * Binds each concrete bathroom component type to the string that stands for it in the shared
 * registry; the abstract bases CleaningSpot and DragTool are left out, since they cannot be
 * instantiated.
 */
#include "rooms/bathroom/BathroomTypes.h"

#include "platform/content/Registry.h"
#include "rooms/bathroom/Dirty.h"
#include "rooms/bathroom/DragSprite.h"
#include "rooms/bathroom/FadePanel.h"
#include "rooms/bathroom/HandWashing.h"
#include "rooms/bathroom/ImageFill.h"
#include "rooms/bathroom/PersonnalHygieneManager.h"
#include "rooms/bathroom/PickSprite.h"
#include "rooms/bathroom/PunchScale.h"
#include "rooms/bathroom/SoapBubble.h"
#include "rooms/bathroom/ToothBrush.h"
#include "rooms/bathroom/WaterDrop.h"

namespace zuno {

void RegisterBathroomTypes() {
    Registry& r = Registry::Instance();
    // The string is a separate literal: renaming a class leaves it as it was, and the compiler
    // does not compare the two.
    r.Register<PersonnalHygieneManager>("PersonnalHygieneManager");
    r.Register<DragSprite>("DragSprite");
    r.Register<ToothBrush>("ToothBrush");
    r.Register<SoapBubble>("SoapBubble");
    r.Register<WaterDrop>("WaterDrop");
    r.Register<Dirty>("Dirty");
    r.Register<PunchScale>("PunchScale");
    r.Register<FadePanel>("FadePanel");
    r.Register<ImageFill>("ImageFill");
    r.Register<PickSprite>("PickSprite");
    r.Register<HandWashing>("HandWashing");
}

}  // namespace zuno
