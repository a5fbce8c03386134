// Settings kept in a small file. Saving writes a fresh file beside it (a unique name, created
// exclusively, so nothing planted there is written through) and renames it over the old one,
// so a crash or a full disk never leaves half a file; the folder is made when missing.
// DefaultSettingsFile is where the desktop game keeps them: $XDG_CONFIG_HOME/zuno/settings.json,
// else ~/.config/zuno/settings.json (empty when neither variable is set).
// Depends on the standard library's files, POSIX (mkstemp, rename) and SettingsStore.
#pragma once

#include <string>

#include "platform/services/SettingsStore.h"

namespace zuno {

class FileSettingsStore : public SettingsStore {
public:
    explicit FileSettingsStore(std::string file) : file_(std::move(file)) {}

    Loaded Load(std::string& text, std::string& error) override;
    bool Save(const std::string& text, std::string& error) override;
    std::string Where() const override { return file_; }

private:
    std::string file_;
};

// `xdgConfigHome` and `home` are the environment's values (null when unset).
std::string DefaultSettingsFile(const char* xdgConfigHome, const char* home);

}  // namespace zuno
