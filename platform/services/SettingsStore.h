// Where a few settings are kept between runs: one small text that a backend stores (a file in
// the user's config folder on the desktop, local storage in the browser). The memory version
// keeps it for the run only (the headless runner, tests). A text larger than kMaxBytes is not
// read. Depends on nothing.
#pragma once

#include <cstddef>
#include <memory>
#include <string>

namespace zuno {

class Engine;

class SettingsStore {
public:
    enum class Loaded { Missing, Ok, Failed };
    static constexpr std::size_t kMaxBytes = 64 * 1024;

    virtual ~SettingsStore() = default;
    // Ok with the text; Missing when nothing was stored yet; Failed with `error` set.
    virtual Loaded Load(std::string& text, std::string& error) = 0;
    // Replaces what is stored; false with `error` set when it could not be kept.
    virtual bool Save(const std::string& text, std::string& error) = 0;
    // Where it is kept, for log lines ("/home/ann/.config/zuno/settings.json", "local storage").
    virtual std::string Where() const = 0;
};

class MemorySettingsStore : public SettingsStore {
public:
    Loaded Load(std::string& text, std::string& error) override;
    bool Save(const std::string& text, std::string& error) override;
    std::string Where() const override { return "memory"; }

private:
    bool saved_ = false;
    std::string text_;
};

// Makes `store` the engine's service (Service<SettingsStore>()), owned by the engine.
SettingsStore* InstallSettingsStore(Engine& engine, std::unique_ptr<SettingsStore> store);

}  // namespace zuno
