/*
 * Runs the per-frame test that the bathroom's cleaning spots have in common. The derived class
 * supplies nodes, threshold, sound and flag through virtual calls, and OnUpdate decides between a
 * cleaning step and silence. A missing reference costs one log line per spot, whichever fault
 * comes first.
 */
#include "rooms/bathroom/CleaningSpot.h"

#include <cmath>

#include "core/ContentError.h"
#include "core/SoundManager.h"
#include "platform/engine/Engine.h"
#include "platform/world/Camera.h"
#include "rooms/bathroom/PersonnalHygieneManager.h"

namespace zuno {

void CleaningSpot::Describe(Fields<CleaningSpot>& f) {
    f.Field("personnalHygieneManager", &CleaningSpot::personnalHygieneManager);
}

void CleaningSpot::ReportOnce(const char* what) {
    if (reported_) return;
    reported_ = true;
    ContentError(*this, what);
}

PersonnalHygieneManager* CleaningSpot::Flow() {
    if (!personnalHygieneManager) ReportOnce("personnalHygieneManager is not set: the spot cannot report");
    return personnalHygieneManager.Get();
}

void CleaningSpot::OnUpdate() {
    // An unset flow does not stop the cleaning here; it is reported when a step calls Flow().
    if (const PersonnalHygieneManager* flow = personnalHygieneManager.Get(); flow && flow->isLeaving) return;
    Node* tool = ToolNode();
    Node* spot = SpotNode();
    if (!tool || !spot) {
        ReportOnce(tool ? "the spot's picture is not set" : "the spot's tool is not set");
        return;
    }
    const View view = Camera::MainView(GetEngine());
    const Vec3 a = view.ScreenToWorld(tool->Position());
    const Vec3 b = view.ScreenToWorld(spot->Position());
    const float distance = std::hypot(a.x - b.x, a.y - b.y);
    SoundManager* sound = SoundManager::instance.Get();
    // The step that sets the done flag still runs with the loop on; the next frame takes the other
    // branch and stops it.
    if (ToolMoving() && distance < Threshold() && !Done()) {
        if (sound) sound->PlaySfxLoop(RubSfx(), true);
        CleaningStep();
    } else if (sound) {
        sound->StopSfxLoop();
    }
}

}  // namespace zuno
