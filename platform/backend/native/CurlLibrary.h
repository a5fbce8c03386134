// libcurl, opened when the HTTP client first needs it instead of with the program: the
// library and the thirty or so it brings along (TLS, Kerberos, LDAP, ...) take several
// milliseconds to load and set up, which the desktop's start can spend on its first frame
// instead. Opened once per process, set up once (its global init) and kept to the end.
// Depends on the dynamic loader and libcurl's header (for the functions' types only).
#pragma once

#include <curl/curl.h>

#include <string>

namespace zuno {

// The functions of libcurl the HTTP client calls.
struct CurlApi {
    decltype(&curl_easy_init) easyInit;
    decltype(&curl_easy_setopt) easySetopt;
    decltype(&curl_easy_getinfo) easyGetinfo;
    decltype(&curl_easy_cleanup) easyCleanup;
    decltype(&curl_easy_strerror) easyStrerror;
    decltype(&curl_multi_init) multiInit;
    decltype(&curl_multi_add_handle) multiAddHandle;
    decltype(&curl_multi_remove_handle) multiRemoveHandle;
    decltype(&curl_multi_perform) multiPerform;
    decltype(&curl_multi_info_read) multiInfoRead;
    decltype(&curl_multi_poll) multiPoll;
    decltype(&curl_multi_cleanup) multiCleanup;
};

// The library's file name, as the dynamic loader looks it up.
inline constexpr const char* kCurlLibraryFile = "libcurl.so.4";

// Opens and sets up libcurl (the first call; later calls, from any thread, return the same
// result). nullptr when it cannot be opened, lacks a function or fails to set up, with the
// reason in `error`.
const CurlApi* LoadCurl(std::string& error);

}  // namespace zuno
