// Installing the real platform services, once, when the program starts.
#pragma once

namespace qiv {

// The web fetcher (libcurl), the word-processor converter (LibreOffice
// headless) and the editor launcher go into the service registry
// (services.h). Only the program's main calls this; tests install fakes or
// their own configured services.
void installPlatformServices();

} // namespace qiv
