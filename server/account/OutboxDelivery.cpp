/*
 * Builds the line first, then opens the file, appends, flushes and closes it for each code; a
 * failure to open, write or flush becomes a DeliveryError that names the file but not the code.
 */
#include "server/account/OutboxDelivery.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "engine/platform/LocalTime.h"

namespace server {

OutboxDelivery::OutboxDelivery(std::filesystem::path file, const Clock& clock)
    : m_file(std::move(file)), m_clock(clock) {}

void OutboxDelivery::Deliver(const std::string& account, AccountKind kind, const std::string& code) {
    const std::string line = engine::FormatUtcTime(m_clock.Now(), "yyyy-MM-dd'T'HH:mm:ss'Z'") + " " +
                             (kind == AccountKind::Phone ? "phone" : "email") + " " + account + " " + code +
                             "\n";
    // Held from open to close, so threads sharing this object cannot mix their lines when one line
    // takes several writes.
    std::lock_guard lock(m_mutex);
    const int descriptor = ::open(m_file.c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0600);
    if (descriptor < 0)
        throw DeliveryError("cannot open the outbox " + m_file.string() + ": " + std::strerror(errno));
    std::size_t written = 0;
    while (written < line.size()) {
        // A write may take only part of the line: after 20 of 50 bytes, the next starts at byte 20
        // with 30 left.
        const ssize_t result = ::write(descriptor, line.data() + written, line.size() - written);
        if (result < 0 && errno == EINTR) continue;
        if (result <= 0) {
            // Saved first, because close may overwrite errno.
            const int error = errno;
            ::close(descriptor);
            throw DeliveryError("cannot write the outbox " + m_file.string() + ": " + std::strerror(error));
        }
        written += static_cast<std::size_t>(result);
    }
    // The result is kept so that the descriptor is closed before a failure is raised.
    const bool synced = ::fsync(descriptor) == 0;
    ::close(descriptor);
    if (!synced) throw DeliveryError("cannot flush the outbox " + m_file.string());
}

}  // namespace server
