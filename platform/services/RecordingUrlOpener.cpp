/*
 * Launch stores the address and reports success, so Open traces each address that passed its check
 * as opened.
 */
#include "platform/services/RecordingUrlOpener.h"

#include "platform/engine/Engine.h"

namespace zuno {

bool RecordingUrlOpener::Launch(const std::string& address, std::string&) {
    opened_.push_back(address);
    return true;
}

RecordingUrlOpener* InstallRecordingUrlOpener(Engine& engine) {
    // The downcast relies on getting back the very opener passed in.
    return static_cast<RecordingUrlOpener*>(InstallUrlOpener(engine, std::make_unique<RecordingUrlOpener>(engine)));
}

}  // namespace zuno
