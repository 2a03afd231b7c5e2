#include "platform/core/services.h"

namespace platform {

static Services g_services;

Services &services() { return g_services; }

void installServices(const Services &s) { g_services = s; }

} // namespace platform
