// SPDX-FileCopyrightText: 2026 Vemra developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "cups_library.h"

#include <dlfcn.h>

namespace vemra {

namespace {

// Looks up name in the loaded library and stores it, cast to the member's own function type, in
// function; reports whether the symbol was found.
template <class Pointer> bool resolve(void* library, const char* name, Pointer& function) {
    function = reinterpret_cast<Pointer>(dlsym(library, name));
    return function != nullptr;
}

} // namespace

const CupsLibrary* cupsLibrary() {
    // The lambda runs once, on the first call; every later call returns the same result, a null
    // one included, so a missing library is never looked for again.
    static const CupsLibrary* const loaded = []() -> const CupsLibrary* {
        // RTLD_NOW binds all of the library's symbols at load time rather than on first call;
        // RTLD_LOCAL keeps them out of the global symbol scope.
        void* library = dlopen("libcups.so.2", RTLD_NOW | RTLD_LOCAL);
        if (library == nullptr) {
            return nullptr;
        }
        static CupsLibrary cups;
        // The && chain stops at the first missing symbol, leaving later members unset; such a
        // table is never handed out.
        const bool complete = resolve(library, "cupsGetNamedDest", cups.getNamedDest) &&
                              resolve(library, "cupsFreeDests", cups.freeDests) &&
                              resolve(library, "cupsGetOption", cups.getOption) &&
                              resolve(library, "cupsLastError", cups.lastError) &&
                              resolve(library, "cupsLastErrorString", cups.lastErrorString) &&
                              resolve(library, "cupsServer", cups.server) &&
                              resolve(library, "ippPort", cups.port) &&
                              resolve(library, "cupsEncryption", cups.encryption) &&
                              resolve(library, "httpConnect2", cups.connect) &&
                              resolve(library, "httpClose", cups.close) &&
                              resolve(library, "cupsPrintFile2", cups.printFile);
        // Only a table with all eleven functions found is returned.
        return complete ? &cups : nullptr;
    }();
    return loaded;
}

} // namespace vemra
