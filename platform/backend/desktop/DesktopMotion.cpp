#include "platform/backend/desktop/DesktopMotion.h"

#include <dlfcn.h>

namespace zuno {

namespace {

constexpr const char* kGio = "libgio-2.0.so.0";
constexpr const char* kSchema = "org.gnome.desktop.interface";
constexpr const char* kKey = "enable-animations";

// GIO's own functions, by their C signatures (opaque pointers for its objects).
using SourceDefault = void* (*)();
using SourceLookup = void* (*)(void* source, const char* schema, int recursive);
using SchemaHasKey = int (*)(void* schema, const char* key);
using SchemaUnref = void (*)(void* schema);
using SettingsNew = void* (*)(const char* schema);
using GetBoolean = int (*)(void* settings, const char* key);
using ObjectUnref = void (*)(void* object);

template <class F> F Find(void* library, const char* name) { return reinterpret_cast<F>(dlsym(library, name)); }

}  // namespace

bool DesktopAsksForLessMotion() {
    // Kept open: GIO registers its types for the life of the process.
    void* gio = dlopen(kGio, RTLD_LAZY | RTLD_LOCAL);
    if (!gio) return false;
    const auto sourceDefault = Find<SourceDefault>(gio, "g_settings_schema_source_get_default");
    const auto lookup = Find<SourceLookup>(gio, "g_settings_schema_source_lookup");
    const auto hasKey = Find<SchemaHasKey>(gio, "g_settings_schema_has_key");
    const auto schemaUnref = Find<SchemaUnref>(gio, "g_settings_schema_unref");
    const auto settingsNew = Find<SettingsNew>(gio, "g_settings_new");
    const auto getBoolean = Find<GetBoolean>(gio, "g_settings_get_boolean");
    const auto objectUnref = Find<ObjectUnref>(gio, "g_object_unref");
    if (!sourceDefault || !lookup || !hasKey || !schemaUnref || !settingsNew || !getBoolean || !objectUnref) return false;
    // Asking for a schema that is not installed would end the program: look it up first.
    void* source = sourceDefault();
    void* schema = source ? lookup(source, kSchema, 1) : nullptr;
    if (!schema) return false;
    const bool known = hasKey(schema, kKey) != 0;
    schemaUnref(schema);
    if (!known) return false;
    void* settings = settingsNew(kSchema);
    if (!settings) return false;
    const bool animations = getBoolean(settings, kKey) != 0;
    objectUnref(settings);
    return !animations;
}

}  // namespace zuno
