#include "platform/platform_components.h"

void registerPlatformComponents() {}
