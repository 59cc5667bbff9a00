#pragma once

namespace server {

/// The cores this process may run on (its affinity, so `taskset` counts); at least 1.
int UsableCores();

}  // namespace server
