/*
 * Passes web addresses to the current display server; false means the address was refused here or
 * the display could not open it.
 */
#include "platform/servers/browser.h"

#include <fmt/format.h>

#include "platform/core/debug.h"
#include "platform/net/http_request.h"
#include "platform/servers/servers.h"

namespace engine {

bool Browser::OpenURL(const std::string& url) {
    if (!HttpRequest::IsWebAddress(url)) {
        Debug::LogWarning(fmt::format("'{}' is not a web address; it is not opened", url));
        return false;
    }
    return Servers::Current().display().OpenURL(url);
}

}  // namespace engine
