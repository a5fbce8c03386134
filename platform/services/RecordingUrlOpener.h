// A URL opener that opens nothing: it records the addresses it was asked to open and
// passed, for tests, the headless runner and builds without a browser. The check and the
// trace are those of every opener. Depends on UrlOpener.
#pragma once

#include <string>
#include <vector>

#include "platform/services/UrlOpener.h"

namespace zuno {

class RecordingUrlOpener : public UrlOpener {
public:
    using UrlOpener::UrlOpener;
    const std::vector<std::string>& Opened() const { return opened_; }   // in order

protected:
    bool Launch(const std::string& address, std::string& error) override;

private:
    std::vector<std::string> opened_;
};

// Installs a RecordingUrlOpener as the engine's URL opener; returns it.
RecordingUrlOpener* InstallRecordingUrlOpener(Engine& engine);

}  // namespace zuno
