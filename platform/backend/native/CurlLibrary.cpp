/*
 * Opens libcurl at run time, looks up its functions by name and runs its global setup, behind a
 * once-only gate. LoadCurl hands out a pointer into a static table, so it stays valid for the rest
 * of the process; a failure is remembered as well and not tried again.
 */
#include "platform/backend/native/CurlLibrary.h"

#include <dlfcn.h>

#include <mutex>

namespace zuno {

namespace {

struct Loaded {
    CurlApi api{};
    bool ok = false;
    std::string error;
};

// Reads one function of the open library into `to`; false, with the reason, if it is missing.
template <typename F>
bool Find(void* library, const char* name, F& to, std::string& error) {
    // F comes from the CurlApi field, whose type is taken from curl's header, so the cast matches
    // the declared signature.
    to = reinterpret_cast<F>(dlsym(library, name));
    if (!to) error = std::string(kCurlLibraryFile) + " has no " + name;
    return to != nullptr;
}

Loaded Open() {
    Loaded l;
    // RTLD_NOW makes an unresolvable symbol fail here rather than at a later call; RTLD_LOCAL
    // keeps the library's symbols out of later lookups by others.
    void* library = dlopen(kCurlLibraryFile, RTLD_NOW | RTLD_LOCAL);
    if (!library) {
        const char* why = dlerror();
        l.error = std::string("cannot open ") + kCurlLibraryFile + (why ? std::string(": ") + why : std::string());
        return l;
    }
    CurlApi& a = l.api;
    decltype(&curl_global_init) globalInit = nullptr;
    // The chain stops at the first missing function, so the error names that one.
    const bool found = Find(library, "curl_global_init", globalInit, l.error) &&
                       Find(library, "curl_easy_init", a.easyInit, l.error) &&
                       Find(library, "curl_easy_setopt", a.easySetopt, l.error) &&
                       Find(library, "curl_easy_getinfo", a.easyGetinfo, l.error) &&
                       Find(library, "curl_easy_cleanup", a.easyCleanup, l.error) &&
                       Find(library, "curl_easy_strerror", a.easyStrerror, l.error) &&
                       Find(library, "curl_multi_init", a.multiInit, l.error) &&
                       Find(library, "curl_multi_add_handle", a.multiAddHandle, l.error) &&
                       Find(library, "curl_multi_remove_handle", a.multiRemoveHandle, l.error) &&
                       Find(library, "curl_multi_perform", a.multiPerform, l.error) &&
                       Find(library, "curl_multi_info_read", a.multiInfoRead, l.error) &&
                       Find(library, "curl_multi_poll", a.multiPoll, l.error) &&
                       Find(library, "curl_multi_cleanup", a.multiCleanup, l.error);
    if (!found) return l;   // the library stays open: a half-resolved one is never used
    // Has to succeed before any other curl function is called; only then does ok let the table
    // out.
    if (const CURLcode code = globalInit(CURL_GLOBAL_DEFAULT); code != CURLE_OK) {
        l.error = std::string(kCurlLibraryFile) + " did not set up (code " + std::to_string(code) + ")";
        return l;
    }
    l.ok = true;
    return l;
}

}  // namespace

const CurlApi* LoadCurl(std::string& error) {
    static std::once_flag once;
    static Loaded loaded;
    // Threads arriving during the first call wait here until loaded is complete; afterwards it is
    // only read.
    std::call_once(once, [] { loaded = Open(); });
    error = loaded.error;
    return loaded.ok ? &loaded.api : nullptr;
}

}  // namespace zuno
