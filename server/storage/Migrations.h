#pragma once

#include "server/storage/SqlConnection.h"

namespace server {

/// The schema version this server writes. Every release that changes the schema adds the next
/// numbered migration and never edits a released one.
int LatestSchemaVersion();

/// Brings the database to the latest schema in one transaction, and returns the version.
/// Several servers starting at once on one PostgreSQL take turns. A database from a newer
/// server raises StorageError and is left alone.
int Migrate(SqlConnection& connection);

}  // namespace server
