/*
 * Puts a caught failure into words for the log: callbackSite names the component, callback and
 * object path, and logFailure writes the line at Error level.
 */
#include "engine/core/guarded.h"

#include "engine/core/component.h"
#include "engine/core/log.h"

namespace eng {

void logFailure(std::string_view where, std::string_view message) {
    logError("Error in {}: {}", where, message);
}

std::string callbackSite(const Component& component, std::string_view callback) {
    return fmt::format("{}.{} on {}", component.typeName(), callback,
                       component.owner_ ? component.owner_->path() : std::string("<detached>"));
}

}  // namespace eng
