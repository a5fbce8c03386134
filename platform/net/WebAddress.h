// Web addresses: the one test of whether an address may be fetched or opened outside the
// app. Only http and https addresses with a host pass; everything else (javascript:,
// file:, data:, custom app schemes, a bare path) is refused by the callers.
// Depends on nothing.
#pragma once

#include <string_view>

namespace zuno {

// True for "http://HOST..." and "https://HOST..." (scheme in any letter case).
bool IsWebAddress(std::string_view address);

}  // namespace zuno
