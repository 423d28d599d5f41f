// The real platform services of the program.
#include "platform/platform_services.h"

#include "platform/curl_web_fetcher.h"
#include "platform/editor_process.h"
#include "platform/services.h"
#include "platform/soffice_converter.h"

#include <memory>

namespace qiv {

// Each install replaces whatever sat in that interface's slot, so a second call swaps in fresh
// instances; the old ones go once no caller still holds them.
void installPlatformServices()
{
    services::install<WebFetcher>(std::make_shared<CurlWebFetcher>());
    services::install<WordConverter>(std::make_shared<SofficeConverter>());
    services::install<EditorLauncher>(std::make_shared<DesktopEditorLauncher>());
}

} // namespace qiv
