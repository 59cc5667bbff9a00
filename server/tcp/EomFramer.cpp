#include "server/tcp/EomFramer.h"

namespace server {

void EomFramer::Append(std::string_view bytes) {
    if (m_overflowed) return;
    m_buffer.append(bytes);
}

std::optional<std::string> EomFramer::Next() {
    if (m_overflowed) return std::nullopt;
    const std::size_t found = m_buffer.find(Marker, m_searched);
    if (found == std::string::npos || found > MaxMessageBytes) {
        // A marker may begin in the last few bytes; search again from there next time.
        m_searched = m_buffer.size() >= Marker.size() ? m_buffer.size() - Marker.size() + 1 : 0;
        if (found != std::string::npos || m_buffer.size() > MaxMessageBytes + Marker.size() - 1) {
            m_overflowed = true;
            m_buffer.clear();
        }
        return std::nullopt;
    }
    std::string message = m_buffer.substr(0, found);
    m_buffer.erase(0, found + Marker.size());
    m_searched = 0;
    return message;
}

}  // namespace server
