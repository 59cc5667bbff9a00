#pragma once

#include <memory>

#include "server/config/ServerConfig.h"
#include "server/storage/Storage.h"

namespace server {

/// The storage the configuration names: PostgreSQL when database.url names it, else the SQLite
/// file in the data folder. The schema is migrated before this returns.
std::unique_ptr<Storage> OpenStorage(const ServerConfig& config);

}  // namespace server
