// SPDX-FileCopyrightText: 2026 Vemra developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The print service library, loaded the first time the window is printed
// rather than at start-up: libcups brings a chain of some twenty libraries
// (TLS, Kerberos, service discovery) whose loading would cost start-up time
// and several megabytes of memory in every session, printed or not.
#pragma once

#include <cups/cups.h>

namespace vemra {

// The CUPS functions the printer code calls.
struct CupsLibrary {
    decltype(&::cupsGetNamedDest) getNamedDest;
    decltype(&::cupsFreeDests) freeDests;
    decltype(&::cupsGetOption) getOption;
    decltype(&::cupsLastError) lastError;
    decltype(&::cupsLastErrorString) lastErrorString;
    decltype(&::cupsServer) server;
    decltype(&::ippPort) port;
    decltype(&::cupsEncryption) encryption;
    decltype(&::httpConnect2) connect;
    decltype(&::httpClose) close;
    decltype(&::cupsPrintFile2) printFile;
};

// Loads libcups on first use; null when it or one of its functions is missing.
const CupsLibrary* cupsLibrary();

} // namespace vemra
