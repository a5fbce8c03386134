// The one owner of scene changes. Everything that leaves a scene asks it: GoTo(scene,
// seconds) closes the current scene's curtain over `seconds` (0: no curtain, at once), then
// loads the scene, waiting for its content where the browser fetches it; the new scene opens
// its own curtain. A later request replaces one under way (bedtime replaces a room's way
// home; a second tap on back is the same request again), and a slide still running on the
// curtain stops where it is when the navigator closes it. The navigator never waits on a
// callback that a load or a kill of every tween could take away: it watches its closing slide
// each frame and loads when the slide has ended, however it ended.
// A load that cannot be had (a content pack that cannot be fetched, a scene file missing):
// the error is in the log, the curtain opens again on the scene the child was in, its music
// comes back, and the requester's `stayed` callback runs so it can take taps again.
// One per process (in the services scene, kept across loads), reached through `instance`.
// Depends on the curtain, the audio service, the engine's scene loading.
#pragma once

#include <string>

#include "core/Callback.h"
#include "platform/content/Fields.h"
#include "platform/scene/Component.h"
#include "platform/tween/Tween.h"

namespace zuno {

class Navigator : public Component {
    static inline Ref<Navigator> instance_;

public:
    static inline const Ref<Navigator>& instance = instance_;   // the live navigator; empty until the first is created
    static constexpr float kReopenSeconds = 1.0f;                 // the curtain's slide back open after a failed load

    // Kept at run time.
    std::string target;                          // the scene asked for, while a change is under way
    bool closing = false;                        // the curtain closes for it
    bool loading = false;                        // its load is asked of the engine
    bool overruling = false;                     // the change under way is one no request replaces

    // Closes the curtain over `seconds`, then loads `scene`; `stayed` (guarded by the caller)
    // runs if the scene cannot be had and the child stays where they are.
    void GoTo(const std::string& scene, float seconds, Callback stayed = {});
    // The same, for a change that no later request replaces until its scene is in (bedtime:
    // a room's way home that comes after it changes nothing).
    void Overrule(const std::string& scene, float seconds);
    // Whether a change is under way.
    bool Busy() const { return closing || loading; }

    static void Describe(Fields<Navigator>& f);

protected:
    void OnCreate() override;
    void OnUpdate() override;

private:
    void Load();
    void Settle();                               // a load asked for has come in, or has been dropped
    void Stay();                                 // the load was dropped: back to the scene the child is in
    Tween slide_;                                // the closing slide being watched
    int fromSerial_ = 0;                         // the scene being left
    Callback stayed_;
};

// How every scene leaves: through the navigator; without one (a test's bare engine), one
// content error naming `caller` and the scene loads at once.
void GoTo(const Component& caller, const std::string& scene, float seconds, Callback stayed = {});
void Overrule(const Component& caller, const std::string& scene, float seconds);

}  // namespace zuno
