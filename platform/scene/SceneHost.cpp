/*
 * Holds the process's current host pointer and forwards the free Destroy and KeepAcrossLoads calls
 * to it, dropping them when none is set.
 */
#include "platform/scene/SceneHost.h"

namespace zuno {

namespace {
SceneHost* g_current = nullptr;
}

SceneHost* SceneHost::Current() { return g_current; }

void SceneHost::MakeCurrent(SceneHost* host) { g_current = host; }

void Destroy(Node& node) {
    if (SceneHost* h = SceneHost::Current()) h->Destroy(node);
}

void KeepAcrossLoads(Node& node) {
    if (SceneHost* h = SceneHost::Current()) h->KeepAcrossLoads(node);
}

}  // namespace zuno
